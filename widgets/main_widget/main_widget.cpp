/*
 * Assembles the application's main widget: a top bar, a task strip, a tabbed upper pane over a
 * lower pane, and a side stack. The pieces come from factories in MainWidgetParts and from actions
 * published in HalcyteActions; either may be null, and then an empty page or nothing takes the
 * place. Stacks hold the pages of the different tasks, and page pointers are kept as members
 * because page numbers differ between offline and online. Texts are set apart from construction,
 * in retranslateWidgets(), so that a language change can repeat them. The constructor restores the
 * lower pane's height and the destructor saves it.
 */
#include "main_widget.h"
#include "main_widget_parts.h"
#include "parts/canvas_transform_controller.h"
#include "parts/canvas_view.h"
#include "parts/main_widget_panel.h"
#include "parts/preset_directory_widget.h"
#include "preset_hot_keys.h"
#include "serial_number_label.h"

#include <widgets/controls/beta_warning_label.h>
#include <widgets/controls/horizontal_scroll_area.h>
#include <widgets/controls/language_picker.h>
#include <widgets/controls/vertical_scroll_area.h>
#include <widgets/notifications/notification_tool_bar.h>
#include <widgets/notifications/notification_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/styled_frame.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/parts/array_tool_property_model.h>
#include <appengine/parts/panel_osd_controller.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_ui_core.h>

#include <appengine/topology/redundancy_error_monitor.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/action_group_tool_button.h>
#include <gorvik_widgets/actions/popover_widget_action.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Read by restoreGuiState() and written by saveGuiState(); with another key, the height saved so
// far would no longer be found.
char const* const kMainWidgetSplitterKey = "Geometry/TabSplitter";

// A separator line: frame style 4 across, 5 upright.
StyledFrame* mainWidgetLine(QFrame::Shape shape, QWidget* parent)
{
    auto* const line = new StyledFrame(parent);
    line->setFrameShape(shape);
    return line;
}

// Giving the layout an owner installs it on that widget, and a widget takes only one, so call this
// once per owner. Rows nested in another layout are made by hand below, since addLayout() wants a
// layout that has no parent yet.
QHBoxLayout* mainWidgetRow(QWidget* owner)
{
    auto* const layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The same rule of one layout per widget holds here. The zero margins are a starting point: the
// two side panels replace them with k afterwards.
QVBoxLayout* mainWidgetColumn(QWidget* owner)
{
    auto* const layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The main widget's background shows through the area.
void clearScrollAreaBackground(QScrollArea* area)
{
    // Only the Window brush changes, in a copy of the palette the area already has, so its text
    // and control colours stay. Child widgets inherit the transparent brush unless they are given
    // a palette of their own.
    QPalette palette = area->palette();
    palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    area->setPalette(palette);
}

// The main widget's side scroll areas scroll only vertically, without frame
// or background; the area given is set up so and returned.
QScrollArea* mainWidgetScrollArea(QScrollArea* area)
{
    // With a resizable content widget the content follows the area's width. That matters because
    // the horizontal bar is off: whatever stuck out sideways could not be scrolled to.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    clearScrollAreaBackground(area);
    return area;
}

// Passes a missing panel on as a null widget, which pageOrEmpty() then turns into an empty page.
QWidget* panelWidget(MainWidgetPanel* panel)
{
    return panel ? panel->widget() : nullptr;
}

// The widget, or an empty page in its place.
QWidget* pageOrEmpty(QWidget* widget, QWidget* parent, char const* name)
{
    if (widget)
        return widget;
    auto* const page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// The pointer is read once, at the time of the call. An action published after its tool bar was
// filled does not appear there, so actions have to be created before the bars.
void addIfPresent(QToolBar* toolBar, QAction* action)
{
    if (action)
        toolBar->addAction(action);
}

} // namespace

MainWidget::MainWidget(bool offline, HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_offline(offline)
    , m_engine(engine)
{
    // The order matters: createWidgets() fills its tool bars from the published action pointers
    // and skips those still null, so the actions have to come first.
    createActions();
    createShortcuts();
    createWidgets(engine, monitor, offline);
    createStates(offline);
    // These actions are attached to the widget itself and not to a tool bar, which lets their
    // shortcuts work without a button.
    if (!offline && engine.processorUiCore && engine.processorUiCore->panelOsdController)
        addActions(engine.processorUiCore->panelOsdController->actions());
    // Naming this as the context object ends the connection with the widget, so the captured
    // pointer is not used after it.
    connect(HalcytePreferences::get(), &Preferences::valueChanged, this,
            [this](uint id, QVariant const& value) { handlePreferenceValueChange(id, value); });
    // The widget starts showing no task: the menu bar, the pipeline and the
    // property editors.
    setCurrentTask(ProjectEditTask::None);
    // Needs the splitter with both of its panes, so it can only run after createWidgets().
    restoreGuiState();
}

// The body runs before QWidget deletes the children, so the splitter, the actions and the tool
// bars can still be reached here. Whatever refers to this widget from outside has to be undone in
// this body.
MainWidget::~MainWidget()
{
    saveGuiState();
    // The callback captured this widget, and the controller does not know when the widget goes;
    // left installed, it would be called with a dangling pointer.
    NotificationController::removeCallback(m_notificationCallback);
    m_canvasPropertiesWidget.reset();
    m_taskStack.clear();
    // The process-wide pointers to actions that go with this widget.
    auto forget = [](QAction*& published, QAction* own) {
        // The pointer is cleared only while it still holds this widget's action. If a second main
        // widget has published its own since, that one stays. An action that was not found gives
        // null and changes nothing.
        if (own && published == own)
            published = nullptr;
    };
    // These lookups go by object name, so each string must equal the one given where the action is
    // made. A renamed action would not be found, and its published pointer would outlive it.
    forget(HalcyteActions::showRedundancyErrors, findChild<QAction*>(QStringLiteral("showRedundancyErrors")));
    forget(HalcyteActions::showOnlinePanels, findChild<QAction*>(QStringLiteral("showOnlinePanels")));
    forget(HalcyteActions::selectAll, findChild<QAction*>(QStringLiteral("selectAll")));
    forget(HalcyteActions::manageLayers, findChild<QAction*>(QStringLiteral("manageLayers")));
    // This action is a child of the view tool bar and not of the main widget; findChild() searches
    // the whole tree below, so the name alone is enough.
    forget(HalcyteActions::canvasDisplayMode, findChild<QAction*>(QStringLiteral("canvasDisplayMode")));
    // The controller is asked for its action directly, as it was when the action was published, so
    // no object name is involved.
    if (m_transformController)
        forget(HalcyteActions::zoomOneToOne, m_transformController->zoomOneToOneAction());
}

// Builds the widgets in numbered steps whose order carries dependencies. makeTaskBar() puts its
// bars in m_titleStack, so step 1 comes before step 6; steps 6, 8 and 9 add pages to the stacks of
// step 5; step 12 uses actions published in steps 10 and 11; and steps 21 to 25 lay out what the
// earlier steps made.
void MainWidget::createWidgets(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, bool offline)
{
    MainWidgetParts const& parts = MainWidgetParts::get();
    // The margin and spacing shared by the panels and the strip: 4 scaled for the screen's DPI,
    // with the fraction cut off to give whole pixels.
    int const k = static_cast<int>(Gorvik::dpiScaled(4));
    // A factory that is not installed gives null, and so may one that is. The callers have to test
    // the result or send it through panelWidget() and pageOrEmpty().
    auto makePanel = [&](MainWidgetParts::Panel const& slot, QWidget* parent) -> MainWidgetPanel* {
        return slot ? slot(engine, parent) : nullptr;
    };

    // 1. The top bar's pieces.
    m_titleStack = new QStackedWidget(this);
    m_titleStack->setObjectName(QStringLiteral("titleStack"));
    m_notificationToolBar = new NotificationToolBar(this);
    // Whether this label exists is what step 21 tests, so the offline client gets neither the
    // label nor the separator line beside it.
    if (!offline) {
        m_serialNumberLabel = new SerialNumberLabel(this);
        m_serialNumberLabel->setObjectName(QStringLiteral("serialNumberLabel"));
        m_serialNumberLabel->setProperty(HalcyteStyle::LabelStyleProperty, 2);
        m_serialNumberLabel->setAlignment(Qt::AlignVCenter);
    }
    m_projectLabel = new QLabel(this);
    m_projectLabel->setObjectName(QStringLiteral("projectLabel"));
    m_projectLabel->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    m_projectLabel->setIndent(4);
    m_projectLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // 2. The side panels' widgets.
    m_propertyEditorsWidget = makePanel(parts.propertyEditorsWidget, this);
    m_addFixtureWidget = makePanel(parts.addFixtureWidget, this);
    m_fixturePainterWidget = makePanel(parts.fixturePainterWidget, this);
    // The panels ask for their width: the side stack is never narrower.
    auto* const addFixtureArea = new VerticalScrollArea(this);
    // The member and addFixtureArea are the same object. The local keeps the derived type, which
    // setScrolledWidget() below needs, while the member is a plain QScrollArea.
    m_addFixturePanel = mainWidgetScrollArea(addFixtureArea);
    m_addFixturePanel->setObjectName(QStringLiteral("addFixturePanel"));
    auto* const addFixtureBody = new QWidget;
    auto* const addFixtureLayout = mainWidgetColumn(addFixtureBody);
    addFixtureLayout->setContentsMargins(k, k, k, k);
    for (MainWidgetPanel* panel : {m_addFixtureWidget, m_fixturePainterWidget}) {
        if (!panel)
            continue;
        // The scroll area's Window brush is transparent and would be inherited by the panel; the
        // application palette gives it an opaque background again.
        panel->widget()->setPalette(QGuiApplication::palette());
        addFixtureLayout->addWidget(panel->widget());
    }
    // Takes up the spare height, so that the panels stay at the top of a tall area instead of
    // being spread over it.
    addFixtureLayout->addStretch();
    addFixtureArea->setScrolledWidget(addFixtureBody);

    // 3. The side stack.
    m_sideStack = new QStackedWidget(this);
    m_sideStack->setObjectName(QStringLiteral("sideStack"));
    // The first page added to a QStackedWidget becomes the current one, so the property editors
    // show until another page is chosen.
    m_propertyEditorsPage = pageOrEmpty(panelWidget(m_propertyEditorsWidget), this, "propertyEditorsPage");
    m_sideStack->addWidget(m_propertyEditorsPage);
    m_sideStack->addWidget(m_addFixturePanel);
    if (!offline) {
        m_ivraAdjustmentWidget = makePanel(parts.ivraModeAdjustmentWidget, this);
        m_ivraAdjustmentPage = pageOrEmpty(panelWidget(m_ivraAdjustmentWidget), this, "ivraAdjustmentPage");
        m_sideStack->addWidget(m_ivraAdjustmentPage);
    }

    // 4. The properties toggle.
    m_propertiesToggleAction = new QAction(this);
    m_propertiesToggleAction->setObjectName(QStringLiteral("propertiesToggle"));
    m_propertiesToggleAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_I));
    m_propertiesToggleAction->setEnabled(false);
    connect(m_propertiesToggleAction, &QAction::triggered, this, [this] { togglePropertiesVisible(); });
    m_propertiesButton = new QToolButton(this);
    m_propertiesButton->setObjectName(QStringLiteral("propertiesButton"));
    // The button takes its text, icon, tool tip and enabled state from the action, so refreshing
    // the action is enough to refresh the button.
    m_propertiesButton->setDefaultAction(m_propertiesToggleAction);
    m_propertiesButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_propertiesButton->setAutoRaise(true);

    // 5. The strip and the task tool rows.
    m_stripStack = new QStackedWidget(this);
    m_stripStack->setObjectName(QStringLiteral("stripStack"));
    m_taskToolBarStack = new QStackedWidget(this);
    m_taskToolBarStack->setObjectName(QStringLiteral("taskToolBarStack"));
    // Both stacks get their empty page first. It is page 0 and so what they show until a task asks
    // for another one.
    m_emptyStripPage = pageOrEmpty(nullptr, this, "emptyStripPage");
    m_stripStack->addWidget(m_emptyStripPage);
    m_emptyToolBarPage = pageOrEmpty(nullptr, this, "emptyToolBarPage");
    m_taskToolBarStack->addWidget(m_emptyToolBarPage);
    m_pipelineWidget = makePanel(parts.pipelineWidget, this);
    m_pipelineTileGroupWidget = makePanel(parts.pipelineTileGroupWidget, this);
    m_pipelineStrip = new QWidget(this);
    m_pipelineStrip->setObjectName(QStringLiteral("pipelineStrip"));
    auto* const stripLayout = mainWidgetRow(m_pipelineStrip);
    stripLayout->setContentsMargins(k, 0, k, 0);
    stripLayout->setSpacing(k);
    if (m_pipelineWidget) {
        // The row of a processor with many stages is wider than a small
        // screen: it scrolls rather than widen the window past the screen.
        auto* const pipelineArea = new HorizontalScrollArea(m_pipelineStrip);
        pipelineArea->setObjectName(QStringLiteral("pipelineArea"));
        clearScrollAreaBackground(pipelineArea);
        pipelineArea->setScrolledWidget(m_pipelineWidget->widget());
        stripLayout->addWidget(pipelineArea, 1);
    } else {
        // Without the pipeline row the stretch takes its room, which keeps the separator and the
        // tile groups at the right end of the strip.
        stripLayout->addStretch(1);
    }
    stripLayout->addWidget(mainWidgetLine(QFrame::VLine, m_pipelineStrip));
    if (m_pipelineTileGroupWidget)
        stripLayout->addWidget(m_pipelineTileGroupWidget->widget());
    m_stripStack->addWidget(m_pipelineStrip);

    // 6. Drawing an array, adding offline fixtures, dynamic calibration.
    ArrayToolPropertyModel* const arrayTool =
        engine.processorUiCore ? engine.processorUiCore->arrayToolPropertyModel.get() : nullptr;
    // The index is the task's number and has to agree with the titles in retranslateWidgets().
    // Slots 0 and 7 get no bar in this function and have no title there. Without an array tool
    // model both actions are null, and the bar is made with an empty tool bar.
    m_taskBars[4] = makeTaskBar({arrayTool ? arrayTool->action(0) : nullptr, arrayTool ? arrayTool->action(1) : nullptr},
                                "taskBar4");
    m_taskBars[1] = makeTaskBar({HalcyteActions::endAddOfflineFixture}, "taskBar1");
    m_addOfflineToolBar = new QToolBar(this);
    m_addOfflineToolBar->setObjectName(QStringLiteral("addOfflineToolBar"));
    // The same undo and redo actions go into several tool bars. A QAction can be shown in many
    // places at once, and its state changes in all of them together.
    addIfPresent(m_addOfflineToolBar, HalcyteActions::undo);
    addIfPresent(m_addOfflineToolBar, HalcyteActions::redo);
    m_addOfflineToolBar->addSeparator();
    addIfPresent(m_addOfflineToolBar, HalcyteActions::selectPreviousRootNodePort);
    addIfPresent(m_addOfflineToolBar, HalcyteActions::selectNextRootNodePort);
    m_taskToolBarStack->addWidget(m_addOfflineToolBar);
    m_taskBars[8] = makeTaskBar({HalcyteActions::exitGraviskMode}, "taskBar8");
    m_graviskWidget = makePanel(parts.graviskWidget, this);
    m_graviskColourPropertiesWidget = makePanel(parts.graviskColourPropertiesWidget, this);
    m_inputColourSpaceWidget = makePanel(parts.inputColourSpacePropertiesWidget, this);
    m_outputColourSpaceWidget = makePanel(parts.outputColourSpacePropertiesWidget, this);
    // This factory gives a plain widget and not a MainWidgetPanel, so its result goes to
    // pageOrEmpty() without panelWidget().
    m_graviskToolBar = pageOrEmpty(parts.graviskToolBar ? parts.graviskToolBar(offline, this) : nullptr, this,
                                   "graviskToolBarPage");
    m_taskToolBarStack->addWidget(m_graviskToolBar);
    if (!offline) {
        m_graviskTaskWidget = makePanel(parts.graviskTaskWidget, this);
        m_graviskTaskPage = pageOrEmpty(panelWidget(m_graviskTaskWidget), this, "graviskTaskPage");
        m_stripStack->addWidget(m_graviskTaskPage);
    }

    // 7. The colour side panel of dynamic calibration.
    // Its three panels together are taller than a small screen: they scroll.
    auto* const colourArea = new VerticalScrollArea(this);
    m_graviskColourSidePanel = mainWidgetScrollArea(colourArea);
    m_graviskColourSidePanel->setObjectName(QStringLiteral("graviskColourSidePanel"));
    auto* const colourBody = new QWidget;
    auto* const colourLayout = mainWidgetColumn(colourBody);
    colourLayout->setContentsMargins(k, k, k, k);
    // The order of this list is the order from top to bottom; a panel that was not made simply
    // leaves no gap.
    for (MainWidgetPanel* panel : {m_graviskColourPropertiesWidget, m_inputColourSpaceWidget, m_outputColourSpaceWidget})
        if (panel)
            colourLayout->addWidget(panel->widget());
    colourLayout->addStretch();
    colourArea->setScrolledWidget(colourBody);
    // This page has no fixed number. Online it is page 3, after the property editors, the
    // add-fixture panel and the adjustment page; offline there is no adjustment page and it is
    // page 2. Choose it by the member pointer.
    m_sideStack->addWidget(m_graviskColourSidePanel);

    // 8. The remote client's tasks: adding online fixtures, associating,
    // on-screen colour adjustment.
    if (!offline) {
        // Bars 2, 3 and 6 exist online only. retranslateWidgets() tests each slot before it looks
        // for a title label, so the offline client passes over them.
        m_taskBars[2] = makeTaskBar({HalcyteActions::endAddOnlineFixture}, "taskBar2");
        m_taskBars[3] = makeTaskBar({HalcyteActions::commitAssociation, HalcyteActions::discardAssociation}, "taskBar3");
        m_discoveredPanelsWidget = makePanel(parts.discoveredPanelsWidget, this);
        m_discoveredPanelsPage = pageOrEmpty(panelWidget(m_discoveredPanelsWidget), this, "discoveredPanelsPage");
        m_stripStack->addWidget(m_discoveredPanelsPage);
        // Left without text here; retranslateWidgets() fills it in and tests the pointer first,
        // because the offline client has no such label.
        m_stringCodeLabel = new QLabel(this);
        m_addOnlineToolBar = new QToolBar(this);
        m_addOnlineToolBar->setObjectName(QStringLiteral("addOnlineToolBar"));
        addIfPresent(m_addOnlineToolBar, HalcyteActions::undo);
        addIfPresent(m_addOnlineToolBar, HalcyteActions::redo);
        addIfPresent(m_addOnlineToolBar, HalcyteActions::colouriseStrings);
        addIfPresent(m_addOnlineToolBar, HalcyteActions::blindMode);
        m_addOnlineToolBar->addSeparator();
        m_addOnlineToolBar->addWidget(m_stringCodeLabel);
        addIfPresent(m_addOnlineToolBar, HalcyteActions::acceleratedAssociation);
        m_taskToolBarStack->addWidget(m_addOnlineToolBar);
        m_associateToolBar = new QToolBar(this);
        m_associateToolBar->setObjectName(QStringLiteral("associateToolBar"));
        addIfPresent(m_associateToolBar, HalcyteActions::unwindAssociation);
        m_taskToolBarStack->addWidget(m_associateToolBar);
        ActionManager* const manager = ActionManager::get();
        // These two actions come from the ActionManager instead of the HalcyteActions pointers. A
        // null one would be left out in the same way, since makeTaskBar() adds through
        // addIfPresent().
        m_taskBars[6] = makeTaskBar({manager->getAction(ActionManager::CommitIvraMode),
                                     manager->getAction(ActionManager::DiscardIvraMode)},
                                    "taskBar6");
        m_ivraToolBarWidget = pageOrEmpty(parts.ivraModeToolBarWidget ? parts.ivraModeToolBarWidget(this) : nullptr,
                                          this, "ivraToolBarPage");
        m_stripStack->addWidget(m_ivraToolBarWidget);
    }

    // 9. Editing topology.
    m_taskBars[5] = makeTaskBar({HalcyteActions::endEditTopology}, "taskBar5");
    m_topologyEditToolBar = new QToolBar(this);
    m_topologyEditToolBar->setObjectName(QStringLiteral("topologyEditToolBar"));
    addIfPresent(m_topologyEditToolBar, HalcyteActions::undo);
    addIfPresent(m_topologyEditToolBar, HalcyteActions::redo);
    m_topologyEditToolBar->addSeparator();
    addIfPresent(m_topologyEditToolBar, HalcyteActions::removeTopologyLink);
    addIfPresent(m_topologyEditToolBar, HalcyteActions::reverseTopologyString);
    addIfPresent(m_topologyEditToolBar, HalcyteActions::correctAllTopology);
    addIfPresent(m_topologyEditToolBar, HalcyteActions::showTopologyErrors);
    m_taskToolBarStack->addWidget(m_topologyEditToolBar);

    // 10. The canvas view with its zoom, navigator and temperature scale.
    m_transformController = parts.canvasTransformController ? parts.canvasTransformController(this) : nullptr;
    if (m_transformController) {
        m_transformController->setZoomRange(15, 800);
        m_transformController->setZoomStep(3);
        m_transformController->setZoomLevel(100);
        // Published here, ahead of step 12, so that the canvas tool bar can pick it up. With no
        // controller this code leaves the pointer as it is, and the tool bar adds whatever it
        // holds. The status tip is set in retranslateWidgets().
        HalcyteActions::zoomOneToOne = m_transformController->zoomOneToOneAction();
    }
    m_canvasView = parts.canvasView ? parts.canvasView(engine, this) : nullptr;
    if (m_canvasView) {
        // The navigator arrives in a unique_ptr and is moved on, so the view becomes its owner. A
        // factory that returns null leaves the view without a navigator.
        if (parts.canvasNavigator)
            if (std::unique_ptr<QWidget> navigator = parts.canvasNavigator())
                m_canvasView->setNavigator(std::move(navigator));
        if (QWidget* const scale = parts.canvasTemperatureScale ? parts.canvasTemperatureScale(this) : nullptr) {
            scale->hide();
            m_canvasView->setTemperatureScale(scale);
        }
        if (m_transformController)
            m_canvasView->setTransformController(m_transformController);
        // The view's own: it places the button between its scroll bars.
        auto* const corner = new QToolButton(m_canvasView->widget());
        corner->hide();
        corner->setObjectName(QStringLiteral("minimapButton"));
        if (HalcyteActions::showMinimap)
            corner->setDefaultAction(HalcyteActions::showMinimap);
        m_canvasView->setCornerWidget(corner);
    }
    m_canvasPage = pageOrEmpty(panelWidget(m_canvasView), this, "canvasPage");

    // 11. The canvas properties and the layers, in popovers.
    m_canvasPropertiesWidget.reset(makePanel(parts.canvasPropertiesWidget, nullptr));
    m_canvasPropertiesAction = new PopoverWidgetAction(panelWidget(m_canvasPropertiesWidget.get()), this);
    m_canvasPropertiesAction->setObjectName(QStringLiteral("canvasProperties"));
    m_canvasPropertiesAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/canvas_properties_22x22.png")}));
    auto* const manageLayers = new PopoverWidgetAction(this);
    manageLayers->setObjectName(QStringLiteral("manageLayers"));
    manageLayers->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/layers_22x22.png")}));
    // The action belongs to this widget although the pointer is process-wide, which is why the
    // destructor takes the pointer back. It finds the action by the object name set just above.
    HalcyteActions::manageLayers = manageLayers;

    // 12. The canvas and view tool bars.
    m_canvasToolBar = new QToolBar(this);
    m_canvasToolBar->setObjectName(QStringLiteral("canvasToolBar"));
    addIfPresent(m_canvasToolBar, HalcyteActions::undo);
    addIfPresent(m_canvasToolBar, HalcyteActions::redo);
    m_canvasToolBar->addSeparator();
    addIfPresent(m_canvasToolBar, HalcyteActions::addFixtureFromLibrary);
    addIfPresent(m_canvasToolBar, HalcyteActions::addFixtureFromNetwork);
    addIfPresent(m_canvasToolBar, HalcyteActions::editTopology);
    addIfPresent(m_canvasToolBar, ActionManager::get()->getAction(ActionManager::RotateSelection));
    m_canvasToolBar->addSeparator();
    if (m_transformController) {
        m_canvasToolBar->addAction(m_transformController->zoomOutAction());
        m_canvasToolBar->addAction(m_transformController->zoomInAction());
    }
    addIfPresent(m_canvasToolBar, HalcyteActions::zoomToFit);
    addIfPresent(m_canvasToolBar, HalcyteActions::zoomToSelection);
    addIfPresent(m_canvasToolBar, HalcyteActions::zoomOneToOne);
    addIfPresent(m_canvasToolBar, HalcyteActions::showMinimap);
    m_viewToolBar = new QToolBar(this);
    m_viewToolBar->setObjectName(QStringLiteral("viewToolBar"));
    m_viewToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button is made only if the group of display modes exists; otherwise the published
    // canvasDisplayMode pointer is not touched.
    if (HalcyteActions::canvasDisplayModeActionGroup) {
        auto* const displayMode = new ActionGroupToolButton(this);
        displayMode->setActionGroup(HalcyteActions::canvasDisplayModeActionGroup);
        displayMode->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        displayMode->setAutoRaise(true);
        // A tool bar wraps a widget in an action and returns that action. Showing or hiding the
        // button has to go through it, because hiding a widget inside a tool bar directly does not
        // work. This is the action that gets published, and not the button.
        QAction* const displayModeAction = m_viewToolBar->addWidget(displayMode);
        displayModeAction->setObjectName(QStringLiteral("canvasDisplayMode"));
        HalcyteActions::canvasDisplayMode = displayModeAction;
    }
    m_viewToolBar->addAction(m_canvasPropertiesAction);
    m_viewToolBar->addAction(manageLayers);

    // 13. The topology.
    m_topologyScrollArea = new QScrollArea(this);
    m_topologyScrollArea->setObjectName(QStringLiteral("topologyScrollArea"));
    // Lets the topology widget grow to fill the area when it is smaller; when its minimum size is
    // larger, the scroll bars appear, here in both directions.
    m_topologyScrollArea->setWidgetResizable(true);
    m_topologyScrollArea->setFrameShape(QFrame::NoFrame);
    m_topologyScrollArea->setBackgroundRole(QPalette::Base);
    m_topologyScrollArea->setAutoFillBackground(true);
    m_networkTopologyWidget = makePanel(parts.networkTopologyWidget, this);
    if (m_networkTopologyWidget)
        m_topologyScrollArea->setWidget(m_networkTopologyWidget->widget());
    m_topologyToolBar = new QToolBar(this);
    m_topologyToolBar->setObjectName(QStringLiteral("topologyToolBar"));
    addIfPresent(m_topologyToolBar, HalcyteActions::undo);
    addIfPresent(m_topologyToolBar, HalcyteActions::redo);

    // 14. The online devices (remote client).
    if (!offline) {
        m_onlinePanelsWidget = makePanel(parts.onlinePanelsWidget, this);
        m_onlinePage = pageOrEmpty(panelWidget(m_onlinePanelsWidget), this, "onlinePage");
        m_onlineToolBar = new QToolBar(this);
        m_onlineToolBar->setObjectName(QStringLiteral("onlineToolBar"));
        addIfPresent(m_onlineToolBar, HalcyteActions::undo);
        addIfPresent(m_onlineToolBar, HalcyteActions::redo);
        m_onlineToolBar->addSeparator();
        // Null entries in the list are harmless, because addIfPresent() tests each one; the order
        // of the list is the order of the buttons.
        for (QAction* action : {HalcyteActions::showFixtureLibrary, HalcyteActions::reloadIncorrectPanelFirmware,
                                HalcyteActions::getPanelProvenance, HalcyteActions::exportPanels,
                                HalcyteActions::solvenorProfilesUpload})
            addIfPresent(m_onlineToolBar, action);
        m_onlineToolBar->addSeparator();
        for (QAction* action :
             {HalcyteActions::showAllPanels, HalcyteActions::showUsedPanels, HalcyteActions::showUnusedPanels})
            addIfPresent(m_onlineToolBar, action);
    }

    // 15. The presets, and the log of the remote client.
    m_presetsToolBar = new QToolBar(this);
    m_presetsToolBar->setObjectName(QStringLiteral("presetsToolBar"));
    addIfPresent(m_presetsToolBar, HalcyteActions::recordPreset);
    m_presetsToolBar->addSeparator();
    for (QAction* action : {HalcyteActions::presetColourMask, HalcyteActions::presetPositionMask,
                            HalcyteActions::presetVideoMask, HalcyteActions::presetGraviskMask})
        addIfPresent(m_presetsToolBar, action);
    auto* const presetsArea = mainWidgetScrollArea(new QScrollArea(this));
    presetsArea->setObjectName(QStringLiteral("presetsScrollArea"));
    // The hot keys are dereferenced here when a factory is installed, so m_presetHotKeys has to be
    // set before createWidgets() runs.
    m_presetDirectoryWidget =
        parts.presetDirectoryWidget ? parts.presetDirectoryWidget(engine, *m_presetHotKeys, monitor, this) : nullptr;
    if (m_presetDirectoryWidget) {
        presetsArea->setWidget(m_presetDirectoryWidget->widget());
        // A scroll area does not pass on its content's minimum height and could be squeezed to
        // less. Copying it keeps that much of the presets in view while the lower pane is open.
        presetsArea->setMinimumHeight(m_presetDirectoryWidget->widget()->minimumHeight());
    }
    if (!offline) {
        m_logToolBar = new QToolBar(this);
        m_logToolBar->setObjectName(QStringLiteral("logToolBar"));
        addIfPresent(m_logToolBar, HalcyteActions::saveLog);
        LogFilterModel* const logModel =
            engine.processorUiCore ? engine.processorUiCore->logFilterModel.get() : nullptr;
        // The view is made only when there is both a factory and a log model to bind it to.
        // Otherwise an empty page fills the Log tab, so the tab and its page keep the same number.
        m_logView = pageOrEmpty(parts.logView && logModel ? parts.logView(*logModel, this) : nullptr, this, "logPage");
    }

    // 16. The body tabs.
    m_tabToolBarStack = new QStackedWidget(this);
    m_tabToolBarStack->setObjectName(QStringLiteral("tabToolBarStack"));
    m_bodyStack = new QStackedWidget(this);
    m_bodyStack->setObjectName(QStringLiteral("bodyStack"));
    m_bodyTabBar = new QTabBar(this);
    m_bodyTabBar->setObjectName(QStringLiteral("bodyTabBar"));
    // Adds one tab, one tool bar and one body page together. The tab and its tool bar get equal
    // indexes this way, as long as nothing else is added to either container.
    auto addBodyTab = [this](BodyTab tab, QWidget* toolBar, QWidget* body) {
        int const index = m_bodyTabBar->addTab(QString());
        // The BodyTab value travels with the tab, so retranslateWidgets() can tell the tabs apart
        // without relying on their positions or on which of them exist.
        m_bodyTabBar->setTabData(index, static_cast<qint32>(tab));
        m_tabToolBarStack->addWidget(toolBar);
        m_bodyStack->addWidget(body);
    };
    addBodyTab(Canvas, m_canvasToolBar, m_canvasPage);
    addBodyTab(Topology, m_topologyToolBar, m_topologyScrollArea);
    m_graviskPage = pageOrEmpty(panelWidget(m_graviskWidget), this, "graviskPage");
    // This page has no tab, so from here on body pages and tabs are numbered differently: Canvas
    // is 0 and Topology 1 in both, but Online is tab 2 and tool bar page 2 while its body is page
    // 3. A tab index must not be used as a body index.
    m_bodyStack->addWidget(m_graviskPage);
    if (!offline)
        addBodyTab(Online, m_onlineToolBar, m_onlinePage);
    // Connected only after the tabs are in. Adding the first tab to an empty bar already emits
    // currentChanged, which would call the handler in the middle of construction.
    connect(m_bodyTabBar, &QTabBar::currentChanged, this, [this](int index) { onBodyTabChanged(index); });
    if (engine.redundancyErrorMonitor)
        connect(engine.redundancyErrorMonitor.get(), &RedundancyErrorMonitor::badRedundancyConnectionsChanged, this,
                [this] { onBadRedundancyConnectionsChanged(); });

    // 17. The lower tabs.
    m_lowerStack = new QStackedWidget(this);
    m_lowerStack->setObjectName(QStringLiteral("lowerStack"));
    m_lowerToolBarStack = new QStackedWidget(this);
    m_lowerToolBarStack->setObjectName(QStringLiteral("lowerToolBarStack"));
    m_lowerTabBar = new QTabBar(this);
    m_lowerTabBar->setObjectName(QStringLiteral("lowerTabBar"));
    m_lowerTabBar->addTab(QString());
    m_lowerStack->addWidget(presetsArea);
    m_lowerToolBarStack->addWidget(m_presetsToolBar);
    if (!offline) {
        m_lowerTabBar->addTab(QString());
        m_lowerStack->addWidget(m_logView);
        m_lowerToolBarStack->addWidget(m_logToolBar);
    }
    // Here the tab index can drive both stacks directly, because the tab, the page and the tool
    // bar are added in step: 0 for the presets and 1 for the log. A page without a tab would break
    // this.
    connect(m_lowerTabBar, &QTabBar::currentChanged, m_lowerStack, &QStackedWidget::setCurrentIndex);
    connect(m_lowerTabBar, &QTabBar::currentChanged, m_lowerToolBarStack, &QStackedWidget::setCurrentIndex);

    // 18. The notification of a preset without group mask, in the lower bar.
    m_notificationWidget = new NotificationWidget(this);
    m_notificationWidget->setObjectName(QStringLiteral("presetNotification"));
    m_notificationWidget->hide();
    // The returned handle is kept so that the destructor can remove the callback. The lambda sees
    // notifications of every id the controller reports and drops all but the one about the missing
    // group mask.
    m_notificationCallback = NotificationController::installCallback(
        [this](QUuid const& id, NotificationController::SignalType type, void*) {
            if (id != PresetEditor::noGroupMaskNotificationId)
                return;
            // Removal hides the widget; any other signal type sets the id again and shows it, so a
            // repeated notification needs no special case.
            if (type == NotificationController::Removed) {
                m_notificationWidget->hide();
                return;
            }
            m_notificationWidget->setNotificationId(id);
            m_notificationWidget->show();
        },
        nullptr);

    // 19. The status bar with the language picker.
    auto* const languagePicker = new LanguagePicker(this);
    languagePicker->setTextVisible(false);
    languagePicker->setAutoRaise(true);
    // Keeps a click on the picker from taking the keyboard focus away from the widget being worked
    // in.
    languagePicker->setFocusPolicy(Qt::NoFocus);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setAutoFillBackground(true);
    m_statusBar->setSizeGripEnabled(false);
    // Only the starting state is read here; later changes of the preference come through
    // handlePreferenceValueChange().
    m_statusBar->setVisible(HalcytePreferences::get()->value(HalcytePreferences::ShowStatusBar).toBool());
    m_statusBar->addPermanentWidget(languagePicker);

    // 20. The menu bar, shown while no task is.
    createMenuBar();
    m_titleStack->addWidget(m_menuBar);
    // The menu bar is not the first page: the task bars were added before it, starting with
    // taskBar4 in step 6, and the stack would still show that one. Hence the explicit choice.
    m_titleStack->setCurrentWidget(m_menuBar);
    m_menuBar->show();

    // 21. The top bar.
    auto* const topBar = new QWidget(this);
    auto* const topLayout = mainWidgetRow(topBar);
    topLayout->addWidget(m_titleStack);
    topLayout->addWidget(m_notificationToolBar, 1);
    // The labels beside the notification tool bar take over its ticker's margins, so that their
    // texts are inset like the ticker's.
    QMargins const tickerMargins = m_notificationToolBar->getTickerMargins();
    if (m_serialNumberLabel) {
        topLayout->addWidget(mainWidgetLine(QFrame::VLine, topBar));
        topLayout->addWidget(m_serialNumberLabel);
        m_serialNumberLabel->setContentsMargins(tickerMargins);
    }
    topLayout->addWidget(mainWidgetLine(QFrame::VLine, topBar));
    topLayout->addWidget(m_projectLabel);
    m_projectLabel->setContentsMargins(tickerMargins);
    // The label may be null, and then its separator has to be left out with it, or the bar would
    // end in a stray line.
    if (QLabel* const beta = makeBetaWarningLabel()) {
        topLayout->addWidget(mainWidgetLine(QFrame::VLine, topBar));
        topLayout->addWidget(beta);
        beta->setContentsMargins(tickerMargins);
    }

    // 22. The tool rows, the upper pane and the lower area.
    m_tabRow = new QWidget(this);
    m_tabRow->setObjectName(QStringLiteral("tabRow"));
    auto* const tabRowLayout = mainWidgetRow(m_tabRow);
    tabRowLayout->addWidget(m_bodyTabBar);
    tabRowLayout->addWidget(m_tabToolBarStack, 1);
    m_toolRowStack = new QStackedWidget(this);
    m_toolRowStack->setObjectName(QStringLiteral("toolRowStack"));
    m_toolRowStack->addWidget(m_tabRow);
    // A stack within a stack: page 0 is the tab bar with the tool bar of its tab, page 1 the tool
    // rows of the tasks. To show a task's row, both this stack and m_taskToolBarStack have to be
    // set.
    m_toolRowStack->addWidget(m_taskToolBarStack);
    auto* const upperPane = new QWidget(this);
    upperPane->setObjectName(QStringLiteral("upperPane"));
    auto* const upperLayout = mainWidgetColumn(upperPane);
    auto* const toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(0);
    toolRow->addWidget(m_toolRowStack, 1);
    // The view tool bar and the properties button stand outside the stack, so switching between
    // the tabs and a task's row does not replace them.
    toolRow->addWidget(m_viewToolBar);
    toolRow->addWidget(m_propertiesButton);
    upperLayout->addLayout(toolRow);
    upperLayout->addWidget(m_bodyStack, 1);
    m_lowerArea = new QWidget(this);
    m_lowerArea->setObjectName(QStringLiteral("lowerArea"));
    auto* const lowerLayout = mainWidgetColumn(m_lowerArea);
    auto* const lowerBar = new QHBoxLayout;
    lowerBar->setContentsMargins(0, 0, 0, 0);
    lowerBar->setSpacing(0);
    lowerBar->addWidget(m_lowerTabBar);
    lowerBar->addWidget(m_lowerToolBarStack);
    lowerBar->addWidget(m_notificationWidget, 1);
    lowerLayout->addLayout(lowerBar);
    lowerLayout->addWidget(m_lowerStack, 1);

    // 23. The splitter between the upper pane and the lower area.
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_splitter->addWidget(upperPane);
    m_splitter->addWidget(m_lowerArea);
    // Extra height goes to the upper pane when the window grows, and the lower one keeps the
    // height the user gave it, which is the number that gets saved.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // Only the upper pane is protected. The lower one can still be dragged shut, down to a height
    // of 0.
    m_splitter->setCollapsible(0, false);
    // Qt emits this signal when the handle is moved and not for setSizes(), so restoring the
    // height does not come back as a user's change.
    connect(m_splitter, &QSplitter::splitterMoved, this, &MainWidget::onSplitterMoved);

    // 24. The strip container.
    m_stripContainer = new QWidget(this);
    auto* const stripContainerLayout = mainWidgetColumn(m_stripContainer);
    stripContainerLayout->addWidget(m_stripStack);
    // The line sits in the container with the strip, so hiding the container removes both and
    // leaves no line behind.
    stripContainerLayout->addWidget(mainWidgetLine(QFrame::HLine, m_stripContainer));

    // 25. The whole.
    auto* const layout = mainWidgetColumn(this);
    layout->addWidget(topBar);
    layout->addWidget(mainWidgetLine(QFrame::HLine, this));
    layout->addWidget(m_stripContainer);
    auto* const middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(m_splitter, 1);
    // Added without a stretch, unlike the splitter, so the side stack gets the width it asks for
    // and the splitter takes the rest.
    middle->addWidget(m_sideStack);
    layout->addLayout(middle, 1);
    layout->addWidget(m_statusBar);

    // Has to come last: it uses the tab bars, the side stack and the canvas properties action
    // without testing them, and gives the tabs and task titles made empty above their first texts.
    retranslateWidgets();
}

// Makes the bar that replaces the menu bar in the title stack while a task runs: the task's
// buttons, its title and a closing line. The bar is added to m_titleStack here, and the caller
// keeps the pointer under the task's number. Null actions are allowed and skipped.
QWidget* MainWidget::makeTaskBar(QList<QAction*> const& actions, char const* name)
{
    auto* const bar = new QWidget(this);
    bar->setObjectName(QString::fromLatin1(name));
    auto* const toolBar = new QToolBar(bar);
    int const iconSize = static_cast<int>(Gorvik::dpiScaled(16));
    toolBar->setIconSize(QSize(iconSize, iconSize));
    for (QAction* action : actions)
        addIfPresent(toolBar, action);
    // Left empty here. retranslateWidgets() finds it as the first QLabel below the bar, so another
    // label put in this bar could receive the title in its place.
    auto* const title = new QLabel(bar);
    title->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    auto* const layout = mainWidgetRow(bar);
    layout->addWidget(toolBar);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(mainWidgetLine(QFrame::VLine, bar));
    m_titleStack->addWidget(bar);
    return bar;
}

// Sets the texts that belong to this widget's own pieces. It runs at the end of createWidgets()
// and again from retranslate(), so it must only overwrite and not add anything.
void MainWidget::retranslateWidgets()
{
    // Indexed by task number, in step with m_taskBars. QT_TRANSLATE_NOOP only marks the strings
    // for the translation tools; the lookup happens in tr() below on each call, so the static
    // table holds no text of an earlier language.
    static char const* const titles[9] = {
        nullptr,
        QT_TRANSLATE_NOOP("MainWidget", "Add Fixtures From Library"),
        QT_TRANSLATE_NOOP("MainWidget", "Add Fixtures From Network"),
        QT_TRANSLATE_NOOP("MainWidget", "Associate Fixtures"),
        QT_TRANSLATE_NOOP("MainWidget", "Draw Array"),
        QT_TRANSLATE_NOOP("MainWidget", "Edit Topology"),
        QT_TRANSLATE_NOOP("MainWidget", "On-Screen Colour Adjustment"),
        nullptr,
        QT_TRANSLATE_NOOP("MainWidget", "Gravisk"),
    };
    for (int task = 0; task < 9; ++task) {
        if (!m_taskBars[task] || !titles[task])
            continue;
        // The search goes by type and not by name, which works because makeTaskBar() puts a single
        // label of its own in the bar.
        if (auto* const label = m_taskBars[task]->findChild<QLabel*>())
            label->setText(tr(titles[task]));
    }
    if (HalcyteActions::zoomOneToOne)
        HalcyteActions::zoomOneToOne->setStatusTip(tr("Map one screen pixel to one canvas pixel"));
    m_canvasPropertiesAction->setText(tr("Properties"));
    m_canvasPropertiesAction->setToolTip(tr("Set the canvas properties"));
    if (HalcyteActions::manageLayers) {
        HalcyteActions::manageLayers->setText(tr("Layers"));
        HalcyteActions::manageLayers->setToolTip(tr("Create, delete and manage layers"));
    }
    // Goes by the value stored in each tab, so the offline client, which has no Online tab, needs
    // no case of its own.
    for (int i = 0; i < m_bodyTabBar->count(); ++i) {
        switch (m_bodyTabBar->tabData(i).toInt()) {
        case Canvas:
            m_bodyTabBar->setTabText(i, tr("Canvas"));
            break;
        case Topology:
            m_bodyTabBar->setTabText(i, tr("Topology"));
            break;
        case Online:
            m_bodyTabBar->setTabText(i, tr("Online"));
            break;
        default:
            break;
        }
    }
    // A tab bar out of view tells its row nothing of its new texts, and
    // would keep the width of the texts it had before.
    m_bodyTabBar->updateGeometry();
    if (m_lowerTabBar->count() > 0)
        m_lowerTabBar->setTabText(0, tr("Presets"));
    // The second tab is the log, which only the online client adds; offline the count is 1 and
    // this is skipped.
    if (m_lowerTabBar->count() == 2)
        m_lowerTabBar->setTabText(1, tr("Log"));
    if (m_stringCodeLabel)
        m_stringCodeLabel->setText(tr("Enter a panel string code:"));
    // isVisibleTo() tells whether the stack would show if this widget did. On the first call,
    // during construction, the window is not on screen yet, and isVisible() would be false
    // whatever the stack's own state.
    refreshPropertiesToggleAction(m_sideStack->isVisibleTo(this));
}

// The menu bar and the actions have texts of their own, so all three parts are needed to carry a
// language change through. createWidgets() calls only the middle one itself.
void MainWidget::retranslate()
{
    retranslateActions();
    retranslateWidgets();
    retranslateMenuBar();
}

void MainWidget::restoreGuiState()
{
    // A value that is not a number becomes 0 through toInt(), which stands for a closed lower
    // pane.
    m_lowerPaneHeight = VersionedSettings::get()->value(QString::fromLatin1(kMainWidgetSplitterKey), 1, true).toInt();
    // Only the lower height is stored, so the upper pane gets a token 1: a saved 240 gives {1,
    // 240}. A 0 in its place would ask the splitter to hide the pane.
    m_splitter->setSizes({1, m_lowerPaneHeight});
}

void MainWidget::saveGuiState()
{
    // Writes the remembered height and not the splitter's present sizes, so a layout change that
    // the member does not record is not saved either.
    VersionedSettings::get()->setValue(QString::fromLatin1(kMainWidgetSplitterKey), m_lowerPaneHeight);
}

void MainWidget::handlePreferenceValueChange(unsigned int id, QVariant const& value)
{
    // The signal reports every preference, so other ids have to pass without effect.
    if (id == HalcytePreferences::ShowStatusBar)
        m_statusBar->setVisible(value.toBool());
}
