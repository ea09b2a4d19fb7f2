/*
 * Keeps one entry for each user number from 1 to numberCount and answers the view from those
 * entries. A refresh walks the numbers, asks the frame-store directory which frame is listed under
 * each, and checks that the frame's metadata can be fetched; project opening and directory changes
 * both end there. Reading a row goes back to the archive only for the frame name in the tooltip
 * and status tip.
 */
#include "frame_user_number_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

FrameUserNumberModel::FrameUserNumberModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

FrameUserNumberModel::~FrameUserNumberModel() = default;

int FrameUserNumberModel::rowCount(QModelIndex const& parent) const
{
    // A flat list: its rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FrameUserNumberModel::data(QModelIndex const& index, int role) const
{
    auto const found = m_rows.find(index.row());
    // An invalid index has row -1, which is no key of the map, so the lookup made before this
    // check simply misses.
    if (!index.isValid() || found == m_rows.end())
        return QVariant();
    Entry const& entry = found->second;
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(index.row());
    case Qt::ToolTipRole:
    case Qt::StatusTipRole: {
        if (!entry.used)
            return QString();
        // The frame's name as it is now, not as it was at the last refresh.
        Archive::ConstObjectPtr<FrameImageMetadata> const frame(
            Archive::get(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, entry.frameId, Archive::CurrentDatabase));
        QString const name = frame ? frame->frameName() : QString();
        return QAbstractListModel::tr("Number in use by frame \"%1\"").arg(name);
    }
    case UsedRole:
        return entry.used;
    default:
        return QVariant();
    }
}

void FrameUserNumberModel::onProjectOpened()
{
    Archive::ConstObjectPtr<FrameStoreDirectory> const directory(Archive::get(Halcyte::frameStoreDirectoryTag));
    // Without a directory the refresh still runs, on a default-made one, so the rows of an earlier
    // project do not stay.
    if (directory)
        refreshDirectory(*directory);
    else
        refreshDirectory(FrameStoreDirectory());
}

void FrameUserNumberModel::onDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    // A signal without a new object, or with one of another type, leaves the rows as they are.
    if (auto const* directory = dynamic_cast<FrameStoreDirectory const*>(signal.newObject.object()))
        refreshDirectory(*directory);
}

void FrameUserNumberModel::refreshDirectory(FrameStoreDirectory const& directory)
{
    beginResetModel();
    m_rows.clear();
    for (unsigned int number = 1; number <= numberCount; ++number) {
        Entry entry;
        auto const listed = directory.lookup(double(number));
        if (listed != directory.end()) {
            Archive::ConstObjectPtr<FrameImageMetadata> const frame(
                Archive::get(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, listed.id(), Archive::CurrentDatabase));
            // A listed id whose metadata cannot be fetched keeps the default entry and so counts
            // as unused.
            if (frame)
                entry = Entry{listed.id(), true};
        }
        // Unused numbers are stored too, so a refresh always leaves numberCount rows: number 1 at
        // row 0, number 50 at row 49.
        m_rows[rowFromUserNumber(number)] = entry;
    }
    endResetModel();
}
