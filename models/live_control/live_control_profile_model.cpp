/*
 * Turns the flat control list of a live-control profile into a two-level tree and keeps it in step
 * with the archive. setProfile gathers neighbouring controls into m_items, and the other methods
 * find their way from an index back to an item and a control through itemOf and controlOf. Editing
 * changes nothing here directly: setData runs a command, and onLiveControlProfileChange later
 * takes in the committed profile. That hook patches the items in place while the profile's name
 * and control count stay the same, and rebuilds them otherwise.
 */
#include "live_control_profile_model.h"

#include <commands/archive_command.h>
#include <commands/live_controls/set_live_control_group_command.h>
#include <commands/live_controls/set_live_control_maximum_command.h>
#include <commands/live_controls/set_live_control_minimum_command.h>
#include <commands/live_controls/set_live_control_video_input_command.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <gorvik_core/bitvector.h>

#include <limits>
#include <memory>

namespace {

// Reserved in both halves of an id, so no real row or child position may reach 65535.
constexpr quint32 liveControlTreeRowMark = 0xFFFF;
// The group array's capacity: every group id is below it.
constexpr unsigned int liveControlTreeGroupCapacity = 200;

// Child 2 of top-level row 3 becomes 0x00030002, set row 3 itself 0x0003FFFF, and a control
// outside any set at row 4 0xFFFF0004.
quint32 liveControlTreeId(quint32 high, quint32 low)
{
    return (high << 16) | (low & 0xFFFF);
}

// The properties whose controls act as switches: they have no range.
bool liveControlHasNoLimits(quint8 property)
{
    // Display, flags and editing all ask this one function, so a limit cell shown empty is also
    // one that cannot be edited.
    switch (property) {
    case Controllable::TestPattern:
    case Controllable::PresetActivate:
    case Controllable::Freeze:
    case Controllable::Blackout:
        return true;
    default:
        return false;
    }
}

bool liveControlNoVideoInput(VideoInputKey const& key)
{
    // Only the type counts, so the key an Item starts with already reads as no input.
    return key.type == VideoInputType::Internal;
}

} // namespace

LiveControlProfileModel::LiveControlProfileModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

LiveControlProfileModel::~LiveControlProfileModel() = default;

QModelIndex LiveControlProfileModel::index(int row, int column, QModelIndex const& parent) const
{
    if (m_items.empty() || row < 0 || column < 0 || column >= ColumnCount)
        return QModelIndex();
    if (parent.isValid()) {
        Item const* const item = itemOf(parent);
        // Only a set row can be a parent: a control outside any set has the mark in the high half,
        // and a child lacks it in the low half.
        if (!item || parent.internalId() >> 16 == liveControlTreeRowMark
            || (parent.internalId() & 0xFFFF) != liveControlTreeRowMark
            || row >= int(item->controlIndexes.size()))
            return QModelIndex();
        // The parent's row goes into the id because parent() has nothing else from which to find
        // the set row again.
        return createIndex(row, column, liveControlTreeId(quint32(parent.row()), quint32(row)));
    }
    if (row >= int(m_items.size()))
        return QModelIndex();
    if (m_items[std::size_t(row)].controlSet == -1)
        return createIndex(row, column, liveControlTreeId(liveControlTreeRowMark, quint32(row)));
    return createIndex(row, column, liveControlTreeId(quint32(row), liveControlTreeRowMark));
}

QModelIndex LiveControlProfileModel::parent(QModelIndex const& child) const
{
    if (!child.isValid())
        return QModelIndex();
    quint32 const high = quint32(child.internalId() >> 16) & 0xFFFF;
    quint32 const low = quint32(child.internalId()) & 0xFFFF;
    // A mark in either half means a top-level row, which has no parent. The bound on the high half
    // stops an index that was kept from before the list shrank.
    if (high == liveControlTreeRowMark || low == liveControlTreeRowMark || high >= m_items.size())
        return QModelIndex();
    // This is the same row, column and id that index() gives for column 0 of the set row, so the
    // two compare equal.
    return createIndex(int(high), 0, liveControlTreeId(high, liveControlTreeRowMark));
}

int LiveControlProfileModel::rowCount(QModelIndex const& parent) const
{
    if (!parent.isValid())
        return int(m_items.size());
    // Children hang under column 0 alone, and the test on the low half turns away children and
    // controls outside any set.
    if (parent.column() != 0 || (parent.internalId() & 0xFFFF) != liveControlTreeRowMark)
        return 0;
    Item const* const item = itemOf(parent);
    return item ? int(item->controlIndexes.size()) : 0;
}

int LiveControlProfileModel::columnCount(QModelIndex const&) const
{
    return ColumnCount;
}

QVariant LiveControlProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ChannelColumn:
        return tr("Channel");
    case PropertyColumn:
        return tr("Property");
    case MinimumColumn:
        return tr("Minimum");
    case MaximumColumn:
        return tr("Maximum");
    default:
        return QVariant();
    }
}

QVariant LiveControlProfileModel::data(QModelIndex const& index, int role) const
{
    Item const* const item = itemOf(index);
    if (!item || !m_profile)
        return QVariant();
    int const control = controlOf(index);
    // A set row has no control of its own, and only its first column holds anything.
    if (control < 0) {
        if (index.column() != ChannelColumn || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return setRowData(*item, role);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // A control outside any set is the sole one of its item, at position 0; its row number counts
    // top-level rows and would pick a wrong offset or none.
    std::size_t const position = (index.internalId() >> 16) == liveControlTreeRowMark
                                     ? 0
                                     : std::size_t(index.row());
    if (position >= item->channelOffsets.size())
        return QVariant();
    return controlData(control, item->channelOffsets[position], index.column());
}

// Relies on the caller for a profile that is not null and a control that is not negative, since
// the conversion to unsigned would turn -1 into a huge index.
QVariant LiveControlProfileModel::controlData(int control, int offset, int column) const
{
    if (control >= int(m_profile->count()))
        return QVariant();
    LiveControlDef const& def = m_profile->controlDef(unsigned(control));
    switch (column) {
    case ChannelColumn: {
        // Sizes other than 16 show just the first channel, counted from 1: offset 0 reads "1".
        if (def.size != 16)
            return QString::number(offset + 1);
        // With offset 4 the control lies on channels 5 and 6. Little-endian reads "6/5", since the
        // high byte is in the second channel; otherwise the cell reads "5/6".
        bool const little = def.byteOrder == LiveControlDef::LittleEndian;
        // The channel of the most significant byte comes first.
        int const first = offset + 1 + (little ? 1 : 0);
        int const second = offset + 1 + (little ? 0 : 1);
        return QStringLiteral("%1/%2").arg(first).arg(second);
    }
    case PropertyColumn:
        return Controllable::toString(Controllable::Property(def.property));
    case MinimumColumn:
        return liveControlHasNoLimits(def.property) ? QVariant() : QVariant(int(def.minimum));
    case MaximumColumn:
        return liveControlHasNoLimits(def.property) ? QVariant() : QVariant(int(def.maximum));
    default:
        return QVariant();
    }
}

QVariant LiveControlProfileModel::setRowData(Item const& item, int role) const
{
    if (item.target == Controllable::VideoInput) {
        // The edit role hands out the key itself, which is the form setData takes back.
        if (role == Qt::EditRole)
            return QVariant::fromValue(item.videoInput);
        if (liveControlNoVideoInput(item.videoInput))
            return tr("No assigned video input");
        return VideoCommon::videoInputUiString(item.videoInput, Platform(m_platform));
    }
    if (item.target == Controllable::Group) {
        // Handed out as a uint so that setData can take it back without a conversion.
        if (role == Qt::EditRole)
            return QVariant(uint(item.groupId));
        if (item.groupId == LiveControlProfile::noGroup)
            return tr("No assigned group");
        return Halcyte::groupName(item.groupId);
    }
    return QVariant();
}

Qt::ItemFlags LiveControlProfileModel::flags(QModelIndex const& index) const
{
    Item const* const item = itemOf(index);
    if (!item || !m_profile)
        return Qt::NoItemFlags;
    Qt::ItemFlags const plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    int const control = controlOf(index);
    if (control < 0) {
        // A set's binding is offered for editing only while live control is off. The answer hangs
        // on the profile's enabled flag, so a change of that flag has to be announced for the set
        // rows.
        if (index.column() == ChannelColumn && !liveControlEnabled())
            return plain | Qt::ItemIsEditable;
        return plain;
    }
    // Limits, unlike bindings, stay editable while live control is enabled.
    if ((index.column() == MinimumColumn || index.column() == MaximumColumn) && control < int(m_profile->count())
        && !liveControlHasNoLimits(m_profile->controlDef(unsigned(control)).property))
        return plain | Qt::ItemIsEditable;
    return plain;
}

bool LiveControlProfileModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    Item const* const item = itemOf(index);
    if (role != Qt::EditRole || !item || !m_profile)
        return false;
    int const control = controlOf(index);
    switch (index.column()) {
    case MinimumColumn:
    case MaximumColumn: {
        // The switches have no range to set.
        if (control < 0 || control >= int(m_profile->count())
            || liveControlHasNoLimits(m_profile->controlDef(unsigned(control)).property))
            return false;
        // A typed limit beyond the 16-bit range is held at the range's end
        // rather than wrapped round to a value of the other sign.
        int const typed = qBound(int(std::numeric_limits<qint16>::min()), value.toInt(),
                                 int(std::numeric_limits<qint16>::max()));
        // After the clamp the cast to short loses nothing: 40000 has become 32767 and -40000 has
        // become -32768. A value that does not convert to a number arrives as 0. The cell keeps
        // its old limit until the profile change comes in.
        if (index.column() == MinimumColumn)
            return ArchiveCommand::execute(std::make_unique<SetLiveControlMinimumCommand>(unsigned(control), short(typed)));
        return ArchiveCommand::execute(std::make_unique<SetLiveControlMaximumCommand>(unsigned(control), short(typed)));
    }
    case ChannelColumn: {
        // A control outside any set has no binding to choose.
        if (item->controlSet == -1)
            return false;
        // The indexes are copied before a command runs. The item lies in m_items, which a profile
        // change can rebuild, so nothing may be read through the pointer after execute.
        std::vector<unsigned int> const controls(item->controlIndexes.begin(), item->controlIndexes.end());
        if (item->target == Controllable::VideoInput)
            return ArchiveCommand::execute(
                std::make_unique<SetLiveControlVideoInputCommand>(controls, value.value<VideoInputKey>()));
        if (item->target == Controllable::Group) {
            uint groupId = 0;
            if (value.userType() == QMetaType::UInt) {
                groupId = value.toUInt();
            } else {
                bool converted = false;
                groupId = value.toUInt(&converted);
                if (!converted)
                    groupId = 0;
            }
            return ArchiveCommand::execute(std::make_unique<SetLiveControlGroupCommand>(controls, groupId));
        }
        return false;
    }
    default:
        return false;
    }
}

int LiveControlProfileModel::indexToControlIdx(QModelIndex const& index) const
{
    return itemOf(index) ? controlOf(index) : -1;
}

QModelIndex LiveControlProfileModel::controlIdxToIndex(unsigned int controlIndex, int column) const
{
    for (std::size_t row = 0; row < m_items.size(); ++row) {
        Item const& item = m_items[row];
        // setProfile puts each control into exactly one item, so the first hit is the only one.
        for (std::size_t position = 0; position < item.controlIndexes.size(); ++position) {
            if (item.controlIndexes[position] != int(controlIndex))
                continue;
            // A control outside any set is itself a top-level row. A control of a set is a child
            // and needs the index of its set row, in column 0, as the parent.
            if (item.controlSet == -1)
                return index(int(row), column);
            return index(int(position), column, index(int(row), 0));
        }
    }
    return QModelIndex();
}

void LiveControlProfileModel::emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight)
{
    // The empty role list tells the views that any role may have changed.
    emit dataChanged(topLeft, bottomRight, {});
}

void LiveControlProfileModel::onProjectOpened(PlatformDefinition const& definition)
{
    // The platform is taken before the profile: the reset in setProfile makes views read the rows
    // again, and the names of video inputs depend on it.
    m_platform = quint32(definition.getPlatform());
    Archive::ConstObjectPtr<LiveControlProfile> profile(Archive::get(Halcyte::liveControlProfileTag));
    setProfile(profile);
}

void LiveControlProfileModel::onProjectClosed()
{
    beginResetModel();
    // Profile and items go within one reset, so views are not left with rows whose profile is
    // gone.
    m_profile = Archive::ConstObjectPtr<LiveControlProfile>();
    m_items.clear();
    endResetModel();
}

void LiveControlProfileModel::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_items.empty() || !signal.changes)
        return;
    bitvector renamed(liveControlTreeGroupCapacity);
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<Group> const before(change.oldObject);
        Archive::ConstObjectPtr<Group> const after(change.newObject);
        // Only groups present both before and after with a different name are marked. The bound
        // keeps an id from reaching past the end of the bitvector.
        if (before && after && change.objectId < liveControlTreeGroupCapacity && before->name() != after->name())
            renamed.set(change.objectId);
    }
    if (renamed.none())
        return;
    for (std::size_t row = 0; row < m_items.size(); ++row) {
        quint32 const groupId = m_items[row].groupId;
        // Items without a group keep the id 0xFFFFFFFF, which fails the bound before the bitvector
        // is asked.
        if (m_items[row].controlSet != -1 && groupId < liveControlTreeGroupCapacity && renamed.test(groupId)) {
            QModelIndex const cell = index(int(row), 0);
            emit dataChanged(cell, cell, {});
        }
    }
}

void LiveControlProfileModel::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<LiveControlProfile> before(signal.oldObject);
    Archive::ConstObjectPtr<LiveControlProfile> after(signal.newObject);
    // A missing object, another name or another count means that the rows may differ, so the tree
    // is built anew; a null new profile leaves it empty. Otherwise the grouping is taken as
    // unchanged, and without a reset the views can keep their selection and expanded rows.
    if (!before || !after || !m_profile || before->name() != after->name() || before->count() != after->count()) {
        setProfile(after);
        return;
    }
    // Read before m_profile is replaced, as the comparison would otherwise see the new flag twice.
    bool const wasEnabled = m_profile->enabled;
    // Must come before any signal below, because views answer dataChanged by reading the limits
    // through m_profile.
    m_profile = after;
    bool const enabledChanged = wasEnabled != after->enabled;

    // One bit per top-level row, so a set with both a new binding and a changed enabled flag is
    // marked once.
    bitvector rows(m_items.size());
    for (std::size_t row = 0; row < m_items.size(); ++row) {
        Item& item = m_items[row];
        if (item.controlSet == -1 || item.controlIndexes.empty())
            continue;
        // The flag alters no text, but it decides whether column 0 of a set can be edited, so the
        // views have to ask again.
        if (enabledChanged)
            rows.set(row);
        // The first control speaks for the whole set, as it does in setProfile; a binding command
        // is given all of the set's controls.
        unsigned int const first = unsigned(item.controlIndexes.front());
        if (item.target == Controllable::VideoInput && before->sourceKey(first) != after->sourceKey(first)) {
            item.videoInput = after->sourceKey(first);
            rows.set(row);
        } else if (item.target == Controllable::Group && before->groupId(first) != after->groupId(first)) {
            item.groupId = after->groupId(first);
            rows.set(row);
        }
    }
    // Only the first column of set rows is concerned up to here; the limits follow cell by cell.
    emitBatchedDataChanged(this, rows, 0, 0);

    // The counts were found equal at the top, so one index fits both profiles.
    for (unsigned int control = 0; control < after->count(); ++control) {
        if (before->minimum(control) != after->minimum(control)) {
            QModelIndex const cell = controlIdxToIndex(control, MinimumColumn);
            emit dataChanged(cell, cell, {});
        }
        if (before->maximum(control) != after->maximum(control)) {
            QModelIndex const cell = controlIdxToIndex(control, MaximumColumn);
            emit dataChanged(cell, cell, {});
        }
    }
}

void LiveControlProfileModel::setProfile(Archive::ConstObjectPtr<LiveControlProfile>& profile)
{
    beginResetModel();
    m_profile = profile;
    m_items.clear();
    if (m_profile) {
        // Runs on across items without starting again. Controls with 1, 2 and 1 channels get the
        // offsets 0, 1 and 3, and so begin at channels 1, 2 and 4.
        int offset = 0;
        bool open = false;
        int previousSet = -2;
        for (unsigned int control = 0; control < m_profile->count(); ++control) {
            LiveControlDef const& def = m_profile->controlDef(control);
            // An instance of 255 puts the control outside any set; other values number the set.
            int const set = def.instance == 255 ? -1 : int(def.instance);
            // A row starts when the instance changes and after each control outside any set.
            // Instances 0, 0, 1, 255, 255 give four rows: a set of two, a set of one, and two
            // single controls.
            if (!open || set != previousSet) {
                Item item;
                item.controlSet = set;
                item.target = def.target;
                // The binding is read once, from the control that opens the set; the controls
                // added later do not alter it.
                if (set != -1 && def.target == Controllable::Group)
                    item.groupId = m_profile->groupId(control);
                if (set != -1 && def.target == Controllable::VideoInput)
                    item.videoInput = m_profile->sourceKey(control);
                m_items.push_back(item);
            }
            Item& item = m_items.back();
            item.controlIndexes.push_back(int(control));
            item.channelOffsets.push_back(offset);
            offset += int(def.channelCount());
            previousSet = set;
            // A control outside any set is a row of its own.
            open = set != -1;
        }
    }
    endResetModel();
}

LiveControlProfileModel::Item const* LiveControlProfileModel::itemOf(QModelIndex const& index) const
{
    // An index of another model, such as a proxy on top of this one, has an id that means
    // something else and must not be decoded here.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    quint32 const high = quint32(index.internalId() >> 16) & 0xFFFF;
    quint32 const low = quint32(index.internalId()) & 0xFFFF;
    std::size_t const row = high == liveControlTreeRowMark ? low : high;
    // The pointer leads into m_items and holds only until the next setProfile or onProjectClosed.
    // The bound covers indexes that outlived a rebuild.
    return row < m_items.size() ? &m_items[row] : nullptr;
}

int LiveControlProfileModel::controlOf(QModelIndex const& index) const
{
    Item const* const item = itemOf(index);
    if (!item)
        return -1;
    quint32 const high = quint32(index.internalId() >> 16) & 0xFFFF;
    quint32 const low = quint32(index.internalId()) & 0xFFFF;
    if (high == liveControlTreeRowMark)
        return item->controlIndexes.empty() ? -1 : item->controlIndexes.front();
    // The mark in the low half is the set row itself, which gives -1; so does a child position
    // beyond the set's controls.
    if (low == liveControlTreeRowMark || low >= item->controlIndexes.size())
        return -1;
    return item->controlIndexes[low];
}

bool LiveControlProfileModel::liveControlEnabled() const
{
    // No profile counts as live control being off.
    return m_profile && m_profile->enabled;
}
