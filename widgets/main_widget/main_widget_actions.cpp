/*
 * Builds the editor's own actions and its menu bar, and carries out the properties toggle,
 * select-all and the two exports. createActions fills members and slots of HalcyteActions, which
 * createMenuBar then reads, so it has to run first: a null action is left out of its menu without
 * a message. Texts are set apart from construction, in the retranslate functions, so they can be
 * applied again after a language change. Select-all follows the current body tab, and the exports
 * run dialogs taken from MainWidgetParts.
 */
#include "main_widget.h"
#include "main_widget_parts.h"
#include "parts/canvas_transform_controller.h"
#include "preset_hot_keys.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/run_mode.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/helpers/widget_helpers.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

#include <memory>

namespace {

// The capacity of the panel array.
constexpr unsigned int kMainWidgetPanelCapacity = 2048;

QKeySequence propertiesToggleKeys()
{
    return QKeySequence(Qt::CTRL + Qt::Key_I);
}

// Null entries are skipped, so a menu holds just the actions that exist at the time of this call;
// one created later does not appear by itself. The menu does not take ownership of the actions.
void addToMenu(QMenu* menu, std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        if (action)
            menu->addAction(action);
}

// Every panel of the current database, or only the data-distribution units.
bitvector mainWidgetPanels(bool distributionUnitsOnly)
{
    // One bit per panel, indexed by object id, not by position in the array.
    bitvector panels(kMainWidgetPanelCapacity);
    // An exception part way through the iteration also discards the bits already set, since the
    // handler returns a new vector.
    try {
        Archive::TypedObjectIterator<Panel> it(Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase));
        while (it.next()) {
            if (distributionUnitsOnly && !(it->templateKey() == FixTemplateKey::quibKey))
                continue;
            unsigned int const id = it->getObjectId();
            // Keeps the index inside the vector: id 2047 sets the last bit, id 2048 is passed
            // over.
            if (id < kMainWidgetPanelCapacity)
                panels.set(id);
        }
    } catch (Archive::archive_exception const&) {
        // No database: nothing to select.
        return bitvector(kMainWidgetPanelCapacity);
    }
    return panels;
}

} // namespace

void MainWidget::createActions()
{
    auto make = [this](char const* name, bool enabled) {
        auto* const action = new QAction(this);
        // The name is a lookup key as well: retranslateActions finds some of these actions with
        // findChild, so a name changed here must be changed there too.
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };
    HalcyteActions::showRedundancyErrors = make("showRedundancyErrors", true);
    connect(HalcyteActions::showRedundancyErrors, &QAction::triggered, this, [this] {
        // The tab switch below happens even when this action does not exist.
        if (HalcyteActions::showPanelNetworkProperties)
            HalcyteActions::showPanelNetworkProperties->activate(QAction::Trigger);
        showTab(Topology);
    });
    HalcyteActions::showOnlinePanels = make("showOnlinePanels", true);
    connect(HalcyteActions::showOnlinePanels, &QAction::triggered, this, [this] { showTab(Online); });
    m_exportDeviceLayoutAction = make("exportDeviceLayout", false);
    connect(m_exportDeviceLayoutAction, &QAction::triggered, this, [this] { runExportDialog(true); });
    m_exportCanvasImageAction = make("exportCanvasImage", false);
    connect(m_exportCanvasImageAction, &QAction::triggered, this, [this] { runExportDialog(false); });
    HalcyteActions::selectAll = make("selectAll", false);
    HalcyteActions::selectAll->setShortcut(QKeySequence::SelectAll);
    connect(HalcyteActions::selectAll, &QAction::triggered, this, [this] { selectAll(); });
    // Must come last, because it looks up the actions made above and skips those it cannot find.
    retranslateActions();
}

void MainWidget::retranslateActions()
{
    struct Texts
    {
        QAction* action;
        QString text;
        QString toolTip;
        QString statusTip;
    };
    // The table is rebuilt on each call so that tr() is evaluated in the language installed at
    // that moment. Actions held in HalcyteActions are found as children of this widget by object
    // name, the others through their members.
    Texts const texts[] = {
        {findChild<QAction*>(QStringLiteral("showRedundancyErrors")), tr("Show Redundancy Errors"),
         tr("Show Redundancy Errors"), QString()},
        {findChild<QAction*>(QStringLiteral("showOnlinePanels")), tr("Show Online Devices"), tr("Show Online Devices"),
         QString()},
        {m_exportDeviceLayoutAction, tr("Export Device Layout"), tr("Export Device Layout as CSV"),
         tr("Export Device Layout as CSV")},
        {m_exportCanvasImageAction, tr("Export Canvas Image"), tr("Export Canvas Image"), tr("Export Canvas Image")},
        {findChild<QAction*>(QStringLiteral("selectAll")), tr("Select All"), tr("Select All"),
         tr("Select all fixtures")},
    };
    for (Texts const& entry : texts) {
        // findChild gives null when no child has that name.
        if (!entry.action)
            continue;
        entry.action->setText(entry.text);
        entry.action->setToolTip(entry.toolTip);
        entry.action->setStatusTip(entry.statusTip);
    }
}

void MainWidget::createShortcuts()
{
    m_presetHotKeys = new PresetHotKeys(MainWidgetParts::get().applyPresetCommand, this);
}

void MainWidget::createMenuBar()
{
    // Applies to the whole application, not just this menu bar. Actions that set their own icon
    // visibility for menus are not affected.
    QApplication::setAttribute(Qt::AA_DontShowIconsInMenus, true);
    // Created without a parent, so nothing owns it until it is placed in another widget.
    m_menuBar = new QMenuBar;
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_menuBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    ActionManager* const manager = ActionManager::get();

    m_projectMenu = new QMenu(m_menuBar);
    addToMenu(m_projectMenu, {HalcyteActions::saveProjectAs, HalcyteActions::saveProjectCopy});
    // QMenu by default collapses neighbouring separators and hides those at either end, so a group
    // whose actions are all null leaves no doubled line.
    m_projectMenu->addSeparator();
    addToMenu(m_projectMenu, {HalcyteActions::closeProject, HalcyteActions::disconnect});
    m_projectMenu->addSeparator();
    addToMenu(m_projectMenu, {HalcyteActions::exit});
    m_menuBar->addMenu(m_projectMenu);

    m_editMenu = new QMenu(m_menuBar);
    addToMenu(m_editMenu, {HalcyteActions::undo, HalcyteActions::redo});
    m_editMenu->addSeparator();
    addToMenu(m_editMenu, {HalcyteActions::copy, HalcyteActions::paste});
    m_editMenu->addSeparator();
    addToMenu(m_editMenu, {HalcyteActions::addFixtureFromLibrary, HalcyteActions::addFixtureFromNetwork,
                           HalcyteActions::addFixtureFromNetworkBlind});
    m_editMenu->addSeparator();
    addToMenu(m_editMenu, {HalcyteActions::editTopology, HalcyteActions::correctAllTopology});
    m_editMenu->addSeparator();
    addToMenu(m_editMenu, {HalcyteActions::selectAll, manager->getAction(ActionManager::GroupSelection),
                           manager->getAction(ActionManager::UngroupSelection),
                           manager->getAction(ActionManager::RotateSelection)});
    m_editMenu->addSeparator();
    addToMenu(m_editMenu,
              {manager->getAction(ActionManager::DisassociateSelection), HalcyteActions::correctAssociation});
    m_editMenu->addSeparator();
    addToMenu(m_editMenu, {HalcyteActions::deleteSelection});
    m_menuBar->addMenu(m_editMenu);

    m_viewMenu = new QMenu(m_menuBar);
    // The controller comes from an optional slot; without it the menu starts at the zoom-to-fit
    // group. It has to be created before the menu bar for its two actions to appear.
    if (m_transformController)
        addToMenu(m_viewMenu, {m_transformController->zoomInAction(), m_transformController->zoomOutAction()});
    addToMenu(m_viewMenu, {HalcyteActions::zoomToFit, HalcyteActions::zoomToSelection, HalcyteActions::zoomOneToOne,
                           HalcyteActions::showMinimap});
    m_viewMenu->addSeparator();
    addToMenu(m_viewMenu, {HalcyteActions::canvasEditMode, HalcyteActions::canvasRearEditMode,
                           HalcyteActions::canvasHeatMapMode});
    m_viewMenu->addSeparator();
    addToMenu(m_viewMenu, {HalcyteActions::showRootNodes, HalcyteActions::showTopology,
                           HalcyteActions::showTopologyErrors, HalcyteActions::showGroupNames,
                           HalcyteActions::showOnlineState});
    m_viewMenu->addSeparator();
    addToMenu(m_viewMenu, {HalcyteActions::canvasShowGrid, HalcyteActions::canvasSnapToGrid,
                           HalcyteActions::canvasSnapToFixtures});
    m_viewMenu->addSeparator();
    // The toggle action must exist by now, or addToMenu drops it.
    addToMenu(m_viewMenu, {m_propertiesToggleAction, HalcyteActions::toggleFullScreen});
    m_menuBar->addMenu(m_viewMenu);

    m_toolsMenu = new QMenu(m_menuBar);
    addToMenu(m_toolsMenu, {HalcyteActions::showSettings, HalcyteActions::ivraMode, HalcyteActions::enterGraviskMode});
    m_toolsMenu->addSeparator();
    addToMenu(m_toolsMenu, {m_exportDeviceLayoutAction});
    if (!m_offline)
        addToMenu(m_toolsMenu, {HalcyteActions::exportPanels});
    addToMenu(m_toolsMenu, {m_exportCanvasImageAction});
    m_menuBar->addMenu(m_toolsMenu);

    // The menus have no titles until this call.
    retranslateMenuBar();
}

void MainWidget::retranslateMenuBar()
{
    m_projectMenu->setTitle(tr("Project"));
    m_editMenu->setTitle(tr("Edit"));
    m_viewMenu->setTitle(tr("View"));
    m_toolsMenu->setTitle(tr("Tools"));
}

// Takes the state the panel is in now, while the text and icon describe what the next click does:
// with shown true the action reads "Hide Properties".
void MainWidget::refreshPropertiesToggleAction(bool shown)
{
    QString const statusTip = shown ? tr("Hide the properties") : tr("Show the properties");
    m_propertiesToggleAction->setText(shown ? tr("Hide Properties") : tr("Show Properties"));
    m_propertiesToggleAction->setIcon(Gorvik::getDpiScaledIcon(
        {shown ? QStringLiteral(":/icons/properties_hide_16x16.png") : QStringLiteral(":/icons/properties_show_16x16.png")}));
    m_propertiesToggleAction->setStatusTip(statusTip);
    Gorvik::setToolTipWithShortcut(m_propertiesToggleAction, propertiesToggleKeys(), statusTip);
}

void MainWidget::togglePropertiesVisible()
{
    // isVisibleTo ignores whether the main widget itself is on screen. With isVisible, a toggle
    // made while the window is hidden would always read the panel as hidden and could never hide
    // it.
    bool const shown = !m_sideStack->isVisibleTo(this);
    m_sideStack->setVisible(shown);
    // Gets the new state, so the action offers the opposite one.
    refreshPropertiesToggleAction(shown);
}

void MainWidget::selectAll()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    // What "all" means depends on the tab: the layer cache's visible fixtures on Canvas, every
    // panel on Online, and just the panels with the quibKey template on Topology. Without a layer
    // cache the Canvas case leaves the selection as it was.
    switch (m_currentBodyTab) {
    case Canvas:
        if (LayerCache* const layers = LayerCache::get())
            selection->selectFixtures(layers->visibleFixtures, SelectionManager::ClearAndSelect);
        break;
    case Online:
        selection->selectPanels(mainWidgetPanels(false), SelectionManager::ClearAndSelect);
        break;
    case Topology:
        selection->selectPanels(mainWidgetPanels(true), SelectionManager::ClearAndSelect);
        break;
    default:
        break;
    }
}

void MainWidget::runExportDialog(bool deviceLayout)
{
    MainWidgetParts const& parts = MainWidgetParts::get();
    MainWidgetParts::Dialog const& slot = deviceLayout ? parts.exportDeviceLayoutDialog : parts.exportCanvasImageDialog;
    // Calling an empty std::function would throw, so an unfilled slot ends here.
    if (!slot)
        return;
    // The unique_ptr deletes the dialog on return, once exec() has finished. Being a child of this
    // widget as well does no harm, since a deleted QObject removes itself from its parent.
    std::unique_ptr<QDialog> const dialog(slot(m_engine, this));
    // A filled slot may still make nothing.
    if (dialog)
        dialog->exec();
}
