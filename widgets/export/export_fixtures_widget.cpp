#include "export_fixtures_widget.h"

#include "export_file_name.h"

#include <appengine/files/file_picker.h>
#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/main_window/window_geometry.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/models/model_writer.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLineF>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>

#include <charconv>
#include <cmath>

namespace {

constexpr unsigned int layoutExportNoId = 0xFFFFFFFF;

enum LayoutColumn {
    TypeName = 0,
    ProductId = 1,
    FamilyId = 2,
    ManufacturerId = 3,
    XPosition = 4,
    YPosition = 5,
    Rotation = 6,
    GroupColumn = 7,
    LayerColumn = 8,
    FixtureId = 9,
    MacAddress = 11,
    SerialNumber = 12,
    TopologyOffset = 13,
};

QString layoutExportHex(unsigned int value, int digits)
{
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0'));
}

// A whole number as QString::number() writes it, without its path through
// the locale's number formatting: the export writes several a row.
QString layoutExportInteger(qint64 value)
{
    char text[24];
    char const* const end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, int(end - text));
}

// A coordinate or angle as QString::number(value, 'g', 6) writes it. The
// whole numbers it writes without an exponent (every canvas position) are
// written as integers, which skips the general conversion of a double.
QString layoutExportNumber(double value)
{
    if (std::abs(value) < 1e6 && value == std::trunc(value))
        return layoutExportInteger(qint64(value));
    return QString::number(value, 'g', 6);
}

} // namespace

ExportFixturesWidget::ExportFixturesWidget(PanelTopology& panelTopology, FixtureTopology& fixtureTopology,
                                           QWidget* parent)
    : TranslatableWidget(parent)
    , m_panelTopology(panelTopology)
    , m_fixtureTopology(fixtureTopology)
{
    setWindowTitle(tr("Export Device Layout"));
    std::pair<char const*, int> const columns[] = {
        {QT_TR_NOOP("Type Name"), TypeName},         {QT_TR_NOOP("Product ID"), ProductId},
        {QT_TR_NOOP("Family ID"), FamilyId},         {QT_TR_NOOP("Manufacturer ID"), ManufacturerId},
        {QT_TR_NOOP("X Position"), XPosition},       {QT_TR_NOOP("Y Position"), YPosition},
        {QT_TR_NOOP("Rotation"), Rotation},          {QT_TR_NOOP("Group"), GroupColumn},
        {QT_TR_NOOP("Layer"), LayerColumn},          {QT_TR_NOOP("Fixture ID"), FixtureId},
        {QT_TR_NOOP("MAC Address"), MacAddress},     {QT_TR_NOOP("Serial Number"), SerialNumber},
        {QT_TR_NOOP("Topology Offset"), TopologyOffset},
    };
    for (auto const& [text, id] : columns)
        m_columns.emplace(tr(text), id);
    for (auto const& column : m_columns)
        listAll->addItem(column.first);

    listAll->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listSelected->setDragDropMode(QAbstractItemView::InternalMove);
    listSelected->setDefaultDropAction(Qt::MoveAction);

    selectButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/arrow_right_16x16.png")}));
    unselectButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/arrow_left_16x16.png")}));
    selectButton->setAutoRaise(true);
    unselectButton->setAutoRaise(true);
    connect(selectButton, &QToolButton::clicked, this, &ExportFixturesWidget::selectRows);
    connect(unselectButton, &QToolButton::clicked, this, &ExportFixturesWidget::unselectRows);

    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Export"));
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Close"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ExportFixturesWidget::exportFixtures);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A file of no columns says nothing: Export waits for a column. The
    // columns come and go one by one; the list's reset when it is destroyed,
    // after the button, is no change to follow.
    QAbstractItemModel* const chosen = listSelected->model();
    QPushButton* const exportButton = buttonBox->button(QDialogButtonBox::Ok);
    auto const followChosenColumns = [chosen, exportButton] { exportButton->setEnabled(chosen->rowCount() > 0); };
    connect(chosen, &QAbstractItemModel::rowsInserted, exportButton, followChosenColumns);
    connect(chosen, &QAbstractItemModel::rowsRemoved, exportButton, followChosenColumns);
    followChosenColumns();

    if (VersionedSettings* const settings = VersionedSettings::get())
        restoreWindowGeometry(*settings, this, QStringLiteral("ExportFixtures"), QRect());
}

ExportFixturesWidget::~ExportFixturesWidget()
{
    if (VersionedSettings* const settings = VersionedSettings::get())
        saveWindowGeometry(*settings, this, QStringLiteral("ExportFixtures"));
}

void ExportFixturesWidget::selectRows()
{
    QStringList batch;
    for (QListWidgetItem const* item : listAll->selectedItems()) {
        QString const text = item->text();
        if (listSelected->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty() &&
            !batch.contains(text))
            batch << text;
    }
    listSelected->addItems(batch);
}

void ExportFixturesWidget::unselectRows()
{
    qDeleteAll(listSelected->selectedItems());
}

std::map<int, QString> ExportFixturesWidget::getFixtureDetails(Fixture const& fixture) const
{
    std::unordered_map<quint32, quint32> const one{
        {fixture.getObjectId(), m_fixtureTopology.indexOfFixtureInString(fixture.getObjectId())}};
    return getFixtureDetails(fixture, one);
}

// What the rows of one export share, read once: the canvas's scale, the
// geometry cache, every fixture's place in its data string, and each
// template's, layer's and group's cells when first asked for (nothing
// changes the project while the rows are built).
struct ExportFixturesWidget::RowContext {
    struct TemplateCells {
        QString name;
        QString productId;
        QString familyId;
        QString manufacturerId;
    };

    explicit RowContext(std::unordered_map<quint32, quint32> const& indexes)
        : cache(GeometryCache::get())
        , stringIndexes(indexes)
    {
        Archive::ConstObjectPtr<CanvasProperties> const properties(Archive::get(Halcyte::canvasPropertiesTag));
        scale = properties && properties->interpolated ? properties->pixelPitch : 1.0;
    }

    // A missing template leaves its cells empty.
    TemplateCells const& templateCells(unsigned int templateId)
    {
        auto found = templates.find(templateId);
        if (found != templates.end())
            return found->second;
        TemplateCells cells;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
        if (fixtureTemplate) {
            FixTemplateKey const& key = fixtureTemplate->key();
            cells.name = fixtureTemplate->name();
            cells.productId = layoutExportHex(key.productId, 2);
            cells.familyId = layoutExportHex(key.familyId, 2);
            cells.manufacturerId = layoutExportHex(key.manufacturerId, 4);
        }
        return templates.emplace(templateId, std::move(cells)).first->second;
    }

    // Empty for a missing layer.
    QString const& layerName(unsigned int layerId)
    {
        auto found = layerNames.find(layerId);
        if (found != layerNames.end())
            return found->second;
        Archive::ConstObjectPtr<Layer> const layer(
            Archive::get(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase));
        return layerNames.emplace(layerId, layer ? layer->name() : QString()).first->second;
    }

    // Empty for a fixture in no group.
    QString const& groupName(unsigned int groupId)
    {
        auto found = groupNames.find(groupId);
        if (found != groupNames.end())
            return found->second;
        return groupNames.emplace(groupId, groupId != layoutExportNoId ? Halcyte::groupName(groupId) : QString())
            .first->second;
    }

    // The angle of the group's first edge, against which its fixtures'
    // rotations are given; 0 outside a group. Needs the cache.
    double groupEdgeAngle(unsigned int groupId)
    {
        if (groupId == layoutExportNoId)
            return 0;
        auto found = groupEdgeAngles.find(groupId);
        if (found != groupEdgeAngles.end())
            return found->second;
        double angle = 0;
        QPolygonF const& shape = cache->groupShape(groupId);
        if (shape.size() >= 2)
            angle = QLineF(shape[0], shape[1]).angle();
        groupEdgeAngles.emplace(groupId, angle);
        return angle;
    }

    double scale = 1.0;
    GeometryCache* cache = nullptr;
    std::unordered_map<quint32, quint32> const& stringIndexes;
    std::unordered_map<unsigned int, TemplateCells> templates;
    std::unordered_map<unsigned int, QString> layerNames;
    std::unordered_map<unsigned int, QString> groupNames;
    std::unordered_map<unsigned int, double> groupEdgeAngles;
};

std::map<int, QString> ExportFixturesWidget::getFixtureDetails(
    Fixture const& fixture, std::unordered_map<quint32, quint32> const& stringIndexes) const
{
    std::vector<int> columns;
    for (auto const& column : m_columns)
        columns.push_back(column.second);
    RowContext context(stringIndexes);
    QStringList row;
    appendCells(fixture, columns, context, row);
    // Every column has its cell, empty until known.
    std::map<int, QString> cells;
    for (std::size_t i = 0; i < columns.size(); ++i)
        cells[columns[i]] = row[int(i)];
    return cells;
}

void ExportFixturesWidget::appendCells(Fixture const& fixture, std::vector<int> const& columns, RowContext& context,
                                       QStringList& row) const
{
    unsigned int const fixtureId = fixture.getObjectId();
    unsigned int const groupId = fixture.groupId();
    double const s = context.scale;
    // The canvas position, worked out for the first column that needs it.
    bool placed = false;
    QPointF p;
    auto position = [&]() -> QPointF const& {
        if (!placed) {
            p = context.cache->fixtureTransform(fixtureId, true).map(QPointF(-s / 2, -s / 2));
            placed = true;
        }
        return p;
    };
    for (int column : columns) {
        switch (column) {
        case TypeName:
            row << context.templateCells(fixture.templateId()).name;
            break;
        case ProductId:
            row << context.templateCells(fixture.templateId()).productId;
            break;
        case FamilyId:
            row << context.templateCells(fixture.templateId()).familyId;
            break;
        case ManufacturerId:
            row << context.templateCells(fixture.templateId()).manufacturerId;
            break;
        case XPosition:
            row << (context.cache ? layoutExportNumber(std::floor(position().x() / s + 0.5)) : QString());
            break;
        case YPosition:
            row << (context.cache ? layoutExportNumber(std::floor(position().y() / s + 0.5)) : QString());
            break;
        case Rotation: {
            if (!context.cache) {
                row << QString();
                break;
            }
            double a = fixture.rotation() - context.groupEdgeAngle(groupId);
            if (a > 180)
                a -= 360;
            else if (a < -180)
                a += 360;
            row << layoutExportNumber(a);
            break;
        }
        case GroupColumn:
            row << context.groupName(groupId);
            break;
        case LayerColumn:
            row << context.layerName(fixture.layerId());
            break;
        case FixtureId:
            row << layoutExportInteger(fixtureId);
            break;
        case MacAddress: {
            // Hex digits, colons and a decimal sub-device: ASCII only.
            std::string const address = formatNodeAddress(fixture.address());
            row << QString::fromLatin1(address.data(), int(address.size()));
            break;
        }
        case SerialNumber: {
            unsigned int const panelId = m_panelTopology.panelForNodeAddress(fixture.address());
            Archive::ConstObjectPtr<Panel> const panel =
                panelId == layoutExportNoId ? Archive::ConstObjectPtr<Panel>()
                                            : Archive::ConstObjectPtr<Panel>(Archive::get(
                                                  Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
            row << (panel ? panel->serialNumber() : QString());
            break;
        }
        case TopologyOffset: {
            auto const index = context.stringIndexes.find(fixtureId);
            row << layoutExportInteger(qint32(index != context.stringIndexes.end()
                                                  ? index->second
                                                  : m_fixtureTopology.indexOfFixtureInString(fixtureId)));
            break;
        }
        default:
            row << QString();
            break;
        }
    }
}

QList<QStringList> ExportFixturesWidget::fixtureRows(QStringList const& header) const
{
    std::vector<int> columns;
    columns.reserve(std::size_t(header.size()));
    for (QString const& name : header) {
        auto const column = m_columns.find(name);
        columns.push_back(column == m_columns.end() ? TypeName : column->second);
    }
    std::vector<Archive::ConstObjectPtr<Fixture>> fixtures;
    Archive::TypedObjectIterator<Fixture> it(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (it.next())
        fixtures.push_back(it.current());
    // One walk of the links for every fixture's offset, not one per fixture.
    std::unordered_map<quint32, quint32> const stringIndexes = m_fixtureTopology.indexesOfFixturesInStrings();
    RowContext context(stringIndexes);
    QList<QStringList> rows{header};
    rows.reserve(int(fixtures.size()) + 1);
    for (Archive::ConstObjectPtr<Fixture> const& fixture : fixtures) {
        QStringList row;
        row.reserve(int(columns.size()));
        appendCells(*fixture, columns, context, row);
        rows << row;
    }
    return rows;
}

namespace {

// The block as UTF-8 in one write; false when the device takes less than all
// of it.
bool writeUtf8(QIODevice* device, QString const& block)
{
    QByteArray const bytes = block.toUtf8();
    return device->write(bytes) == bytes.size();
}

} // namespace

bool ExportFixturesWidget::writeCsv(QIODevice* device, QList<QStringList> const& rows)
{
    if (!device || !device->isOpen() || !device->isWritable())
        return false;
    // Whole lines are gathered into a block that is encoded and written at
    // once, rather than each cell passing through a stream: a block ends
    // with a line feed, so no pair of UTF-16 surrogates is split between two
    // encodings, and the bytes are those of one encoding of the whole text.
    // Small enough to stay clear of the allocator's fresh mappings for large
    // blocks, whose pages would be faulted in again on every export.
    constexpr int blockSize = 1 << 14;
    QString block;
    block.reserve(blockSize + 1024);
    for (QStringList const& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                block += QLatin1Char(',');
            ModelWriter::appendCommaSeparatedField(block, row[i]);
        }
        block += QLatin1Char('\n');
        if (block.size() >= blockSize) {
            if (!writeUtf8(device, block))
                return false;
            // Keeps the block's memory for the next one.
            block.resize(0);
        }
    }
    if (!block.isEmpty() && !writeUtf8(device, block))
        return false;
    // A file keeps small writes in its buffer, so a write that fails when the
    // buffer is passed on shows only here: a save file's commit does not
    // report it.
    auto* const file = qobject_cast<QFileDevice*>(device);
    return !file || file->flush();
}

void ExportFixturesWidget::exportFixtures()
{
    listSelected->selectAll();
    QStringList header;
    for (int i = 0; i < listSelected->count(); ++i)
        header << listSelected->item(i)->text();

    QList<QStringList> const rows = fixtureRows(header);

    QString const name = exportFileName(QStringLiteral("%1 - %2.csv"));
    boost::shared_ptr<MountGuard> guard;
    FilePicker::Result result = FilePicker::Cancelled;
    // The old file stays until the new one is written whole.
    QString const path = FilePicker::browseForSavePath(this, tr("Export To"), tr("CSV files"), QStringLiteral("csv"),
                                                       name, QStringLiteral("File/LastFixtureExport"), &guard,
                                                       &result);
    if (path.isEmpty() || result != FilePicker::PathChosen)
        return;
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok)
        ok = writeCsv(&file, rows) && file.commit();
    // The cause the user is told, read before cancelling puts its own in
    // its place. A short write (a full disk, a size limit) leaves the file
    // with no words of its own: a fresh file's text says so.
    QString cause = file.errorString();
    if (cause == QFile().errorString())
        cause = tr("only part of the layout could be written");
    if (!ok)
        file.cancelWriting();
    guard.reset();
    if (ok)
        QMessageBox::information(this, windowTitle(), tr("The layout was exported successfully"), QMessageBox::Ok);
    else
        QMessageBox::critical(this, windowTitle(),
                              tr("Failed to export the layout") + QLatin1Char('\n') +
                                  tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), cause),
                              QMessageBox::Ok);
}
