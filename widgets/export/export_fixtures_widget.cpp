#include "export_fixtures_widget.h"

#include "export_file_name.h"

#include <appengine/files/file_picker.h>
#include <topology/fixture_topology.h>
#include <topology/panel_topology.h>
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

#include <QDialogButtonBox>
#include <QLineF>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QToolButton>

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

std::map<int, QString> ExportFixturesWidget::getFixtureDetails(
    Fixture const& fixture, std::unordered_map<quint32, quint32> const& stringIndexes) const
{
    // Every column has its cell, empty until known.
    std::map<int, QString> cells;
    for (auto const& column : m_columns)
        cells[column.second];
    unsigned int const fixtureId = fixture.getObjectId();

    // A missing template or layer leaves its cells empty.
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId(), Archive::CurrentDatabase));
    if (fixtureTemplate) {
        FixTemplateKey const& key = fixtureTemplate->key();
        cells[TypeName] = fixtureTemplate->name();
        cells[ProductId] = layoutExportHex(key.productId, 2);
        cells[FamilyId] = layoutExportHex(key.familyId, 2);
        cells[ManufacturerId] = layoutExportHex(key.manufacturerId, 4);
    }

    Archive::ConstObjectPtr<CanvasProperties> const properties(Archive::get(Halcyte::canvasPropertiesTag));
    double const s = properties && properties->interpolated ? properties->pixelPitch : 1.0;
    GeometryCache* const cache = GeometryCache::get();
    unsigned int const groupId = fixture.groupId();
    if (cache) {
        QPointF const p = cache->fixtureTransform(fixtureId, true).map(QPointF(-s / 2, -s / 2));
        cells[XPosition] = QString::number(std::floor(p.x() / s + 0.5), 'g', 6);
        cells[YPosition] = QString::number(std::floor(p.y() / s + 0.5), 'g', 6);
        double edgeAngle = 0;
        if (groupId != layoutExportNoId) {
            QPolygonF const& shape = cache->groupShape(groupId);
            if (shape.size() >= 2)
                edgeAngle = QLineF(shape[0], shape[1]).angle();
        }
        double a = fixture.rotation() - edgeAngle;
        if (a > 180)
            a -= 360;
        else if (a < -180)
            a += 360;
        cells[Rotation] = QString::number(a, 'g', 6);
    }

    cells[GroupColumn] = groupId != layoutExportNoId ? Halcyte::groupName(groupId) : QString();
    Archive::ConstObjectPtr<Layer> const layer(
        Archive::get(Halcyte::LAYER_ARRAY_ID, fixture.layerId(), Archive::CurrentDatabase));
    cells[LayerColumn] = layer ? layer->name() : QString();
    cells[FixtureId] = QString::number(fixtureId);
    cells[MacAddress] = QString::fromStdString(formatNodeAddress(fixture.address()));
    unsigned int const panelId = m_panelTopology.panelForNodeAddress(fixture.address());
    Archive::ConstObjectPtr<Panel> const panel =
        panelId == layoutExportNoId
            ? Archive::ConstObjectPtr<Panel>()
            : Archive::ConstObjectPtr<Panel>(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
    cells[SerialNumber] = panel ? panel->serialNumber() : QString();
    auto const index = stringIndexes.find(fixtureId);
    cells[TopologyOffset] = QString::number(qint32(
        index != stringIndexes.end() ? index->second : m_fixtureTopology.indexOfFixtureInString(fixtureId)));
    return cells;
}

bool ExportFixturesWidget::writeCsv(QIODevice* device, QList<QStringList> const& rows)
{
    if (!device || !device->isOpen() || !device->isWritable())
        return false;
    QTextStream stream(device);
    // The same bytes whatever the locale.
    stream.setCodec("UTF-8");
    for (QStringList const& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                stream << ',';
            stream << ModelWriter::commaSeparatedField(row[i]);
        }
        stream << '\n';
    }
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

void ExportFixturesWidget::exportFixtures()
{
    listSelected->selectAll();
    QStringList header;
    for (int i = 0; i < listSelected->count(); ++i)
        header << listSelected->item(i)->text();

    QList<QStringList> rows{header};
    std::map<unsigned int, Archive::ConstObjectPtr<Fixture>> fixtures;
    Archive::TypedObjectIterator<Fixture> it(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (it.next())
        fixtures.emplace(it->getObjectId(), Archive::ConstObjectPtr<Fixture>(
                                                Archive::get(Halcyte::FIXTURE_ARRAY_ID, it->getObjectId(),
                                                             Archive::CurrentDatabase)));
    // One walk of the links for every fixture's offset, not one per fixture.
    std::unordered_map<quint32, quint32> const stringIndexes = m_fixtureTopology.indexesOfFixturesInStrings();
    for (auto const& entry : fixtures) {
        if (!entry.second)
            continue;
        std::map<int, QString> const details = getFixtureDetails(*entry.second, stringIndexes);
        QStringList row;
        for (QString const& name : header) {
            auto const column = m_columns.find(name);
            auto const cell = details.find(column == m_columns.end() ? 0 : column->second);
            row << (cell == details.end() ? QString() : cell->second);
        }
        rows << row;
    }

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
    if (ok) {
        ok = writeCsv(&file, rows) && file.commit();
        if (!ok)
            file.cancelWriting();
    }
    guard.reset();
    if (ok)
        QMessageBox::information(this, windowTitle(), tr("The layout was exported successfully"), QMessageBox::Ok);
    else
        QMessageBox::critical(this, windowTitle(), tr("Failed to export the layout"), QMessageBox::Ok);
}
