/*
 * Presents the fixture index as a two-level tree by storing the parent in each model index's
 * internal id: a manufacturer's index carries manufacturerRowId, an entry's the row of its
 * manufacturer. index() writes that id, and parent(), rowCount() and data() read it back to tell
 * the levels apart. Rows are positions in the live fixture index, so after a change there a model
 * index held from before may point at another row; invalidate() makes views drop theirs.
 */
#include "all_fix_packs_model.h"

#include "library_model_roles.h"

#include <fixture_library/fix_and_pack_key.h>
#include <fixture_library/fixture_library_data.h>
#include <fixture_library/fixture_template_cache.h>
#include <fixture_library/internals/fixture_library_multi_index.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/text_constants.h>

#include <os/debug.h>

#include <QBrush>
#include <QCoreApplication>

using FixtureLibraryDetail::FixtureSource;

AllFixPacksModel::AllFixPacksModel(
    FixtureTemplateCache const& cache, FixtureLibraryMultiIndex const& index, FixtureLibraryData const& data)
    : m_cache(cache)
    , m_index(index)
    , m_data(data)
{
    LibraryModelRoles::registerMetaTypes();
}

QList<QModelIndex> AllFixPacksModel::indexesForKey(FixTemplateKey const& key, int column) const
{
    unsigned int const row = m_index.manufacturerRow(key.manufacturerId);
    if (row == FixtureLibraryMultiIndex::noRow)
        return {};
    // One wildcard field is enough to mean the manufacturer as a whole: with manufacturer 812 in
    // row 2, both (812, 0xFF, 0xFF) and (812, 3, 0xFF) give the single top-level index of row 2.
    // The row lookup comes first, so a manufacturer without a row gives an empty list.
    if (key.manufacturerId == 0xFFFF || key.familyId == 0xFF || key.productId == 0xFF)
        return {createIndex(int(row), column, manufacturerRowId)};

    QList<QModelIndex> result;
    FixtureLibraryDetail::SourceContainer const& sources = m_index.manufacturerAt(row)->sources;
    auto const& byKey = sources.get<FixtureLibraryDetail::ByKey>();
    auto const& bySource = sources.get<FixtureLibraryDetail::BySource>();
    auto const range = byKey.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        // ByKey finds the sources, but a model row is a position in BySource. project() finds the
        // same source in that order and rank() counts the sources before it, so a source with
        // three before it gets row 3.
        auto const position = bySource.rank(sources.project<FixtureLibraryDetail::BySource>(it));
        result.append(createIndex(int(position), column, quintptr(row)));
    }
    return result;
}

void AllFixPacksModel::invalidate()
{
    // Nothing changes between the two calls because the model holds no data. The reset tells views
    // to forget their indexes, and its modelReset signal makes AllPacksFilterModel rebuild its set
    // of visible manufacturers.
    beginResetModel();
    endResetModel();
}

void AllFixPacksModel::printContents() const
{
    _gDebugPrint("    Type      Firmware      Revision        Source\n");
    for (int row = 0; row < rowCount(); ++row) {
        QByteArray texts[5];
        for (int column = 0; column < 5; ++column)
            texts[column] = index(row, column).data().toString().toLocal8Bit();
        _gDebugPrint("    %s    %s    %s    %s    %s\n", texts[0].constData(), texts[1].constData(),
            texts[2].constData(), texts[3].constData(), texts[4].constData());
    }
}

QModelIndex AllFixPacksModel::index(int row, int column, QModelIndex const& parent) const
{
    // hasIndex() checks against rowCount() and columnCount(), so a parent that is an entry, or
    // lies outside column 0, gets no children and the tree stays two levels deep.
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) : manufacturerRowId);
}

QModelIndex AllFixPacksModel::parent(QModelIndex const& index) const
{
    if (!index.isValid() || index.internalId() == manufacturerRowId)
        return {};
    // The parent is given in column 0, the only one for which rowCount() reports children. An
    // entry with internal id 4 has the parent at row 4, column 0.
    return createIndex(int(index.internalId()), 0, manufacturerRowId);
}

int AllFixPacksModel::rowCount(QModelIndex const& parent) const
{
    if (!parent.isValid())
        return int(m_index.size());
    // Only the first column has children: an entry's index cannot tell which
    // column of its manufacturer it hangs from.
    if (parent.internalId() != manufacturerRowId || parent.column() != 0)
        return 0;
    FixtureLibraryDetail::ManufacturerEntry const* manufacturer = m_index.manufacturerAt(unsigned(parent.row()));
    return manufacturer ? int(manufacturer->sources.size()) : 0;
}

int AllFixPacksModel::columnCount(QModelIndex const&) const
{
    return columns;
}

QVariant AllFixPacksModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0)
        return {};
    bool const isManufacturer = index.internalId() == manufacturerRowId;
    // Both levels come down to a manufacturer row here, so one bounds check serves both. An index
    // kept from before the rows shrank then reads as empty.
    unsigned int const row = isManufacturer ? unsigned(index.row()) : unsigned(index.internalId());
    if (row >= m_index.size())
        return {};
    if (isManufacturer)
        return manufacturerData(row, index.column(), role);
    FixtureSource const* source = m_index.sourceAt(row, unsigned(index.row()));
    return source ? entryData(*source, index.column(), role) : QVariant();
}

QVariant AllFixPacksModel::manufacturerData(unsigned int row, int column, int role) const
{
    // data() has checked the row against the index's size, so the pointer is not null here;
    // another caller would have to do the same.
    FixtureLibraryDetail::ManufacturerEntry const* manufacturer = m_index.manufacturerAt(row);
    if (role == Qt::DisplayRole && column == TypeColumn)
        return manufacturer->name;
    if (role == LibraryModelRoles::keyRole)
        return QVariant::fromValue(FixTemplateKey(manufacturer->manufacturerId, 0xFF, 0xFF));
    return {};
}

QVariant AllFixPacksModel::entryData(FixtureSource const& source, int column, int role) const
{
    // Without a pack record every role comes back empty, the key included, and AllPacksFilterModel
    // then falls back on its default key.
    FixturePackInfo const* info = m_data.getPackInfo(source.packId);
    if (!info)
        return {};
    switch (role) {
    case Qt::ForegroundRole:
        if (!m_cache.isWinningPackId(FixAndPackKey(source.key, info->id)))
            return QBrush(Qt::gray);
        // An empty brush leaves the winning entry in the view's normal colour.
        return {};
    case LibraryModelRoles::keyRole:
        return QVariant::fromValue(source.key);
    case LibraryModelRoles::fixtureClassRole:
        return QVariant::fromValue(source.fixtureEntry.fixtureClass);
    case LibraryModelRoles::packIdRole:
        return QVariant::fromValue(info->id);
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }

    switch (column) {
    case TypeColumn:
        return source.fixtureEntry.name;
    case FirmwareColumn: {
        // Tested before the version, so a subdevice shows "N/A" even when its pack's version is
        // 0.0.0, which otherwise shows as "Missing".
        if (source.fixtureEntry.fixtureClass == FixtureClass::Subdevice)
            return tr("N/A");
        SoftwareVersion const& version = info->firmwareVersion;
        if (version.majorVersion() == 0 && version.minorVersion() == 0 && version.patchVersion() == 0)
            return tr("Missing");
        return version.toString(QString::fromLatin1(Halcyte::versionFormat));
    }
    case StatusColumn:
        return FixturePack::typeStr(info->type);
    case ConfigVersionColumn: {
        if (info->type == FixturePack::Testing)
            return tr("N/A");
        // If the version text is "2.1" and the revision 5, a golden pack shows "2.1 r5" and other
        // packs "2.1 r5+"; testing packs have already left with "N/A".
        QString text = source.fixtureEntry.tilesmithVersion.toString(false) + QStringLiteral(" r")
            + QString::number(source.fixtureEntry.revision);
        if (info->type != FixturePack::Golden)
            text += QLatin1Char('+');
        return text;
    }
    case SourcePackColumn:
        return info->name;
    case ResolutionColumn: {
        // The template is looked up by key alone, so entries of the same key from different packs
        // show the same resolution and frame rate.
        FixtureTemplate const* fixtureTemplate = m_cache.getFixtureTemplate(source.key);
        if (!fixtureTemplate || fixtureTemplate->horizontalPixels() == 0 || fixtureTemplate->verticalPixels() == 0)
            return {};
        return QStringLiteral("%1x%2").arg(fixtureTemplate->horizontalPixels()).arg(fixtureTemplate->verticalPixels());
    }
    case FrameRateColumn: {
        FixtureTemplate const* fixtureTemplate = m_cache.getFixtureTemplate(source.key);
        // The negated comparison also turns away NaN, which a test for <= 0.0 would let through.
        if (!fixtureTemplate || !(fixtureTemplate->maxFrameRate() > 0.0))
            return {};
        // The text is translated in the "QObject" context, not in this class's as with tr(). A
        // rate of 60 shows as "60.00Hz".
        return QCoreApplication::translate("QObject", "%1Hz").arg(fixtureTemplate->maxFrameRate(), 0, 'f', 2);
    }
    default:
        return {};
    }
}

QVariant AllFixPacksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TypeColumn:
        return tr("Type");
    case FirmwareColumn:
        return tr("Firmware");
    case StatusColumn:
        return tr("Status");
    case ConfigVersionColumn:
        return tr("Config Version");
    case SourcePackColumn:
        return tr("Source Pack");
    case ResolutionColumn:
        return tr("Resolution");
    case FrameRateColumn:
        return tr("Maximum Frame Rate");
    default:
        return {};
    }
}

Qt::ItemFlags AllFixPacksModel::flags(QModelIndex const& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Item views open an editor only in cells that carry this flag.
    if (index.column() == FirmwareColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}
