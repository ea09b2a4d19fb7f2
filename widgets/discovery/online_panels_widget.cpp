/*
 * Shows the discovered devices in a table and owns the actions that work on them. The constructor
 * creates actions and view once; setPlatformConfiguration later binds the filter model and its
 * selection model and applies the stored column layout. After that, header changes flow through
 * saveColumns into the settings, filter actions go to the model, and counter resets go to
 * PanelOperations without passing through the table. Several actions are published through static
 * HalcyteActions pointers, so retranslate and the destructor check an action's parent before they
 * change or clear it.
 */
#include "online_panels_widget.h"

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/panel_operations.h>
#include <models/panels/panel_delegate.h>
#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_selection_model.h>
#include <platform_configurations/platform_configuration.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/fixture/fixture.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/models/model_writer.h>
#include <gorvik_widgets/settings/versioned_settings.h>
#include <gorvik_widgets/views/header_column_menu.h>

#include <archive/object_access.h>

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QMessageBox>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

char const* const OnlinePanelsWidget::geometryKey = "Geometry/OnlinePanels";
char const* const OnlinePanelsWidget::exportFolderKey = "File/LastPanelExport";

namespace {

struct OnlinePanelsColumn {
    int points;
    bool shown;
};

// The position in this array is the logical column number, so the order has to match the model's
// columns. Surplus rows fail to compile, but a missing row does not: the remaining entries become
// {0, false}, a hidden column of width 0. Change columnCount and this table together.
constexpr std::array<OnlinePanelsColumn, OnlinePanelsWidget::columnCount> onlinePanelsColumns{{
    {60, true},   // Port
    {130, false}, // Address
    {120, true},  // Type
    {150, true},  // Serial Number
    {150, false}, // Name
    {100, true},  // Firmware
    {100, true},  // Panel Config
    {180, true},  // Progress
    {120, true},  // Port 1 Status
    {120, true},  // Port 2 Status
    {120, false}, // Port 1 Segment ID
    {120, false}, // Port 2 Segment ID
    {70, true},   // Temperature
    {70, false},  // Voltage
    {70, true},   // Orientation
    {150, true},  // Status
    {240, true},  // Authentication
    {180, false}, // Author
    {180, false}, // Timestamp
    {40, false},  // Golden
    {150, false}, // Device ID
    {120, false}, // Panel Card Type
    {120, false}, // Factory Firmware
}};

// The export takes each cell's displayed text (the progress as text).
constexpr int onlinePanelsExportRole = Qt::UserRole + 7;

// Both network receive-error counters, zeroed.
PanelParameterWriter::ParameterWrites onlinePanelsReceiveErrorReset()
{
    QByteArray const zero(4, '\0');
    return {{PID(0xA500, 0), zero}, {PID(0xA501, 0), zero}};
}

} // namespace

OnlinePanelsWidget::OnlinePanelsWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
    // The actions come first: retranslate fills in their texts, and the view's context menu below
    // takes the action pointers, which are null before this call.
    createActions();
    retranslate();

    m_view = new QTableView(this);
    m_view->setItemDelegate(new PanelDelegate(this));
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::All, QPalette::Base, HalcyteColours::nearBlack);
    palette.setColor(QPalette::All, QPalette::Text, Qt::white);
    m_view->setPalette(palette);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSortingEnabled(true);
    // Rows start in Address order even though that column is hidden by default. The sort signal is
    // connected to saveColumns only further down, so this initial sort does not overwrite the
    // user's stored layout.
    m_view->sortByColumn(1, Qt::AscendingOrder);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* const header = m_view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    connect(header, &QHeaderView::sectionMoved, this, &OnlinePanelsWidget::saveColumns);
    connect(header, &QHeaderView::sectionResized, this, &OnlinePanelsWidget::saveColumns);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &OnlinePanelsWidget::saveColumns);
    new HeaderColumnMenu(header);
    m_view->verticalHeader()->hide();
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->addAction(m_resetColumnsAction);
    m_view->addAction(m_resetSelectedAction);
    m_view->addAction(m_resetAllAction);

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

OnlinePanelsWidget::~OnlinePanelsWidget()
{
    // The process-wide pointers must not outlive the actions they name.
    for (QAction** global :
         {&HalcyteActions::showAllPanels, &HalcyteActions::showUsedPanels, &HalcyteActions::showUnusedPanels,
          &HalcyteActions::exportPanels, &HalcyteActions::reloadIncorrectPanelFirmware,
          &HalcyteActions::configureRootNode, &HalcyteActions::copyRootNodeConfiguration,
          &HalcyteActions::pasteRootNodeConfiguration, &HalcyteActions::getPanelProvenance}) {
        // An action made by another object is left alone. This widget's own actions are still
        // alive here, because QObject deletes its children only after this destructor's body has
        // run.
        if (*global && (*global)->parent() == this)
            *global = nullptr;
    }
}

// Creates twelve actions as children of this widget. The reset, filter and export actions get
// their handlers here; the firmware, root node and provenance actions are only created and
// published, and their triggered signals are not connected here.
void OnlinePanelsWidget::createActions()
{
    m_resetColumnsAction = new QAction(this);
    connect(m_resetColumnsAction, &QAction::triggered, this, &OnlinePanelsWidget::resetColumns);
    m_resetSelectedAction = new QAction(this);
    connect(m_resetSelectedAction, &QAction::triggered, this,
            &OnlinePanelsWidget::resetSelectedPanelReceiveErrorCounters);
    m_resetAllAction = new QAction(this);
    connect(m_resetAllAction, &QAction::triggered, this, &OnlinePanelsWidget::resetAllPanelReceiveErrorCounters);

    auto* const group = new QActionGroup(this);
    group->setExclusive(true);
    auto filterAction = [this, group](int filter) {
        auto* const action = new QAction(this);
        action->setCheckable(true);
        action->setData(filter);
        group->addAction(action);
        return action;
    };
    HalcyteActions::showAllPanels = filterAction(PanelFilterModel::AllPanels);
    // setChecked does not emit triggered, so marking the default choice does not reach the filter
    // handler.
    HalcyteActions::showAllPanels->setChecked(true);
    HalcyteActions::showUsedPanels = filterAction(PanelFilterModel::UsedPanels);
    HalcyteActions::showUnusedPanels = filterAction(PanelFilterModel::UnusedPanels);
    connect(group, &QActionGroup::triggered, this, [this](QAction* action) {
        if (m_model)
            m_model->setFilter(PanelFilterModel::Filter(action->data().toInt()));
    });

    auto* const exportAction = new QAction(this);
    // Two conditions control this action separately: setPlatformConfiguration shows it once a
    // model is bound, and the project callbacks enable it. It can be used when both have happened.
    exportAction->setVisible(false);
    exportAction->setEnabled(false);
    exportAction->setText(tr("Export Discovered Devices"));
    exportAction->setToolTip(tr("Export Discovered Devices as CSV"));
    exportAction->setStatusTip(tr("Export Discovered Devices as CSV"));
    connect(exportAction, &QAction::triggered, this, &OnlinePanelsWidget::exportPanels);
    HalcyteActions::exportPanels = exportAction;

    HalcyteActions::reloadIncorrectPanelFirmware = new QAction(this);
    auto iconAction = [this](char const* path) {
        auto* const action = new QAction(this);
        action->setIcon(Gorvik::getDpiScaledIcon({QString::fromLatin1(path)}));
        return action;
    };
    HalcyteActions::configureRootNode = iconAction(":/icons/root_node_configure_22x22.png");
    HalcyteActions::copyRootNodeConfiguration = iconAction(":/icons/root_node_copy_22x22.png");
    HalcyteActions::pasteRootNodeConfiguration = iconAction(":/icons/root_node_paste_22x22.png");
    HalcyteActions::getPanelProvenance = iconAction(":/icons/get_panel_provenance_22x22.png");
}

// Sets the texts of all twelve actions from one table. The table is rebuilt on each call because
// tr returns the string for the language installed at that moment; a static table would freeze the
// first language.
void OnlinePanelsWidget::retranslate()
{
    struct Texts {
        QAction* action;
        QString text;
        QString toolTip;
        QString statusTip;
    };
    QString const resetColumnsTip = tr("Reset Column Order and Sizes", "The main view of this widget is a table");
    QString const resetSelected = tr("Reset Receive Errors for Selected Devices");
    QString const resetAll = tr("Reset Receive Errors for All Devices");
    Texts const texts[] = {
        {m_resetColumnsAction, tr("Reset Columns"), resetColumnsTip, resetColumnsTip},
        {m_resetSelectedAction, resetSelected, resetSelected, QString()},
        {m_resetAllAction, resetAll, resetAll, QString()},
        {HalcyteActions::showAllPanels, tr("All"), tr("Show all online panels"), QString()},
        {HalcyteActions::showUsedPanels, tr("Used"), tr("Show all used panels"), QString()},
        {HalcyteActions::showUnusedPanels, tr("Unused"), tr("Show all unused panels"), QString()},
        {HalcyteActions::exportPanels, tr("Export Discovered Devices"), tr("Export Discovered Devices as CSV"),
         tr("Export Discovered Devices as CSV")},
        {HalcyteActions::reloadIncorrectPanelFirmware, tr("Reload Firmware For Devices On Incorrect Version"),
         tr("Reload Firmware For Devices Running Incorrect Version"),
         tr("Reload the firmware on all devices that do not have the correct firmware version")},
        {HalcyteActions::configureRootNode, tr("Configure"), tr("Configure Root Node"),
         tr("Specify the sub-fixtures on each port")},
        {HalcyteActions::copyRootNodeConfiguration, tr("Copy Configuration"), tr("Copy Root Node Configuration"),
         tr("Copy the configuration for the selected root node")},
        {HalcyteActions::pasteRootNodeConfiguration, tr("Paste Configuration"), tr("Paste Root Node Configuration"),
         tr("Paste the copied configuration for the selected root node")},
        {HalcyteActions::getPanelProvenance, tr("Get Provenance"),
         tr("Get Provenance Information for Selected Panels"), tr("Get Provenance Information for Selected Panels")},
    };
    for (Texts const& entry : texts) {
        if (!entry.action || entry.action->parent() != this)
            continue;
        entry.action->setText(entry.text);
        entry.action->setToolTip(entry.toolTip);
        entry.action->setStatusTip(entry.statusTip);
    }
}

// Binds the table to a configuration or, when there is none or it has no filter model, empties the
// table and hides the export action. Only a plain model pointer is kept and nothing here holds the
// configuration alive, so the caller must rebind or pass null before that model is destroyed.
void OnlinePanelsWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_model = configuration ? configuration->panelFilterModel() : nullptr;
    if (!m_model) {
        m_view->setModel(nullptr);
        if (HalcyteActions::exportPanels)
            HalcyteActions::exportPanels->setVisible(false);
        return;
    }
    PanelSelectionModel* const selection = configuration->panelSelectionModel();
    if (selection) {
        // setModel installs a selection model of its own, so the shared one has to be set
        // afterwards. Qt refuses a selection model that belongs to a different model than the
        // view's.
        m_view->setModel(m_model);
        m_view->setSelectionModel(selection);
    }
    if (HalcyteActions::exportPanels)
        HalcyteActions::exportPanels->setVisible(true);
    restoreColumns();
}

void OnlinePanelsWidget::onProjectOpened()
{
    if (HalcyteActions::exportPanels)
        HalcyteActions::exportPanels->setEnabled(true);
}

void OnlinePanelsWidget::onProjectClosed()
{
    if (HalcyteActions::exportPanels)
        HalcyteActions::exportPanels->setEnabled(false);
}

int OnlinePanelsWidget::defaultColumnWidth(int column)
{
    if (column < 0 || column >= columnCount)
        return 0;
    // A point is 1/72 inch: at 96 dpi the Port column's 60 points give 96 * 60 / 72 = 80 pixels.
    // The cast drops the fraction, so Address with 130 points becomes 173.
    return int(double(Gorvik::defaultDpi()) * onlinePanelsColumns[std::size_t(column)].points / 72.0);
}

bool OnlinePanelsWidget::defaultColumnShown(int column)
{
    return column >= 0 && column < columnCount && onlinePanelsColumns[std::size_t(column)].shown;
}

void OnlinePanelsWidget::saveColumns()
{
    // Restoring emits the same header signals as the user's own changes; without this test a
    // half-applied layout would be written over the stored one.
    if (m_restoring)
        return;
    if (VersionedSettings* const settings = VersionedSettings::get())
        settings->setValue(QString::fromLatin1(geometryKey), m_view->horizontalHeader()->saveState());
}

void OnlinePanelsWidget::restoreColumns()
{
    m_restoring = true;
    VersionedSettings* const settings = VersionedSettings::get();
    QByteArray const state =
        settings ? settings->value(QString::fromLatin1(geometryKey), QVariant(), true).toByteArray() : QByteArray();
    // Without settings or without the key the state is empty, and restoreState rejects it just as
    // it rejects data it cannot read, so one test covers both cases. m_restoring is still set
    // here, so the defaults are not written back.
    if (!m_view->horizontalHeader()->restoreState(state))
        resetColumns();
    m_restoring = false;
}

// Started from its action, this also saves the result, since the header signals reach saveColumns;
// called from restoreColumns it does not.
void OnlinePanelsWidget::resetColumns()
{
    QHeaderView* const header = m_view->horizontalHeader();
    for (int column = 0; column < columnCount; ++column) {
        int const visual = header->visualIndex(column);
        // Working upwards, the columns below the current one are already in place and a move does
        // not disturb them. From the order 2, 0, 1, column 0 moves to the front (0, 2, 1), then
        // column 1 to the second place (0, 1, 2). A negative index means that the header has no
        // such section.
        if (visual >= 0 && visual != column)
            header->moveSection(visual, column);
        // A hidden section remembers this width and takes it when the user shows the column later.
        header->resizeSection(column, defaultColumnWidth(column));
        header->setSectionHidden(column, !defaultColumnShown(column));
    }
}

// Collects the writes for each selected address and hands them over in a single call. The
// selection comes from HalcyteSelectionManager, not from this table.
void OnlinePanelsWidget::resetSelectedPanelReceiveErrorCounters()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    PanelOperations* const operations = PanelOperations::get();
    if (!selection || !operations)
        return;
    PanelParameterWriter::ParameterWritesByPanel writes;
    for (NodeAddress const address : selection->selectedNodeAddresses())
        writes[address] = onlinePanelsReceiveErrorReset();
    operations->setPanelParameters(writes, true);
}

// Walks the fixtures of the current database, not the table's rows, so the used/unused filter has
// no influence on which devices are reset. Fixtures with address 0 are left out.
void OnlinePanelsWidget::resetAllPanelReceiveErrorCounters()
{
    PanelOperations* const operations = PanelOperations::get();
    if (!operations)
        return;
    PanelParameterWriter::ParameterWritesByPanel writes;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        if (fixtures->address() != 0)
            writes[fixtures->address()] = onlinePanelsReceiveErrorReset();
    }
    operations->setPanelParameters(writes, true);
}

// m_model is the filter model, so rows that the current filter removes do not reach the file. The
// device is neither closed nor committed here; that is the caller's part.
bool OnlinePanelsWidget::writeExport(QIODevice& device) const
{
    if (!m_model)
        return false;
    bitvector hidden(columnCount);
    QHeaderView* const header = m_view->horizontalHeader();
    // A set bit marks a column to leave out. The loop stops at the smaller of the two counts, so
    // neither the bit vector nor the model is indexed past its end.
    for (int column = 0; column < columnCount && column < m_model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            hidden.set(std::size_t(column));
    }
    ModelWriter::write(&device, m_model, ModelWriter::CommaSeparated, hidden, onlinePanelsExportRole);
    return true;
}

void OnlinePanelsWidget::exportPanels()
{
    QString const title = tr("Export Discovered Devices");
    QString const name = QObject::tr("Discovered Devices - %1.csv")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("ddd MMM dd hh.mm.ss yyyy")));
    // Declared before the QSaveFile, so it is destroyed after it and is still held during the
    // commit.
    boost::shared_ptr<MountGuard> guard;
    FilePicker::Result result = FilePicker::Cancelled;
    // The old file stays until the new one is complete.
    QString const path = FilePicker::browseForSavePath(this, title, tr("CSV files"), QStringLiteral("csv"), name,
                                                       QString::fromLatin1(exportFolderKey), &guard, &result);
    if (path.isEmpty() || result != FilePicker::PathChosen)
        return;
    // Written whole or not at all: a failed write or commit leaves any
    // earlier file untouched and is reported as a failure.
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (saved) {
        saved = writeExport(file);
        // QSaveFile remembers a write error, so a disk that fills up during writeExport shows here
        // as a failed commit.
        if (saved)
            saved = file.commit();
        else
            file.cancelWriting();
    }
    QString const text = saved ? tr("Device data has been saved")
                               : tr("Failed to save device data") + QLatin1Char('\n') +
                                     tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    QMessageBox::information(this, title, text, QMessageBox::Ok);
}
