/*
 * Sets up, starts and stops the canvas mode for adjusting seams, modules and panels, and handles
 * its actions and settings. The constructor creates the global actions and wires the tool's
 * signals to its notifier; initialise then reads the stored mode, collects the selected items and
 * triggers the matching mode and colour actions. A mode action writes only to the project's mode
 * data, while a colour action updates the tool and sends a redraw over the application link. The
 * m_initialised flag brackets the mode: initialise sets it last, and cleanup, softReset and
 * exitIvraMode clear it.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <widgets/clipboard/clipboard.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/panel_operations.h>
#include <appengine/parts/ivra_application_link.h>
#include <commands/archive_command.h>
#include <commands/live_controls/enable_module_cms_command.h>
#include <commands/live_controls/enable_seam_correction_command.h>
#include <commands/live_controls/hide_adjustments_command.h>
#include <commands/live_controls/ivra_fine_controls_command.h>
#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/helpers/widget_helpers.h>

#include <os/logging.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>

#include <functional>
#include <set>

namespace {

// Covers the four seam bits that seamBelongsToMode tests: 4 + 8 + 16 + 32 = 60 = 0x3c. Bits 1 and
// 2, used for modules and panels, lie outside it.
constexpr int ivraToolSeamBits = 0x3c;
// Adjustment types run from 0 to 14, so the mask needs 15 entries.
constexpr int ivraToolAdjustmentKinds = 15;

// True as soon as one seam bit is set: mode 48 gives 48 & 60 = 48, so true; mode 1 gives 0, so
// false.
bool ivraToolHasSeamBits(Halcyte::IvraModeFlags mode)
{
    return (int(mode) & ivraToolSeamBits) != 0;
}

// Looks the text up under the fixed context "IvraModeTool", which translation files must use too.
// Without a matching translation Qt returns the source text.
QString ivraToolText(char const* text)
{
    return QCoreApplication::translate("IvraModeTool", text);
}

// A direct (not undoable) edit, committed only when it changed something; a
// failed edit is logged and the tool carries on.
void ivraToolEdit(std::function<bool()> const& edit)
{
    // Only archive_exception is absorbed; anything else the callback throws reaches the caller.
    // Since nothing is returned, a caller cannot tell a failed write from an edit that had nothing
    // to change.
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        if (edit())
            context.commit();
    } catch (Archive::archive_exception const& error) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The colour adjustment mode could not be written: %1")
                                               .arg(QString::fromUtf8(error.what())));
    }
}

// The fixture id is the index into the items array. The result can be null, so test it before use.
Archive::ConstObjectPtr<IvraItems> ivraToolItems(unsigned int fixtureId)
{
    return Archive::ConstObjectPtr<IvraItems>(
        Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
}

} // namespace

// The order of the colours must match IvraPatternSelectColour, because sendRedraw and
// patternColour use the enum value as the index: 0 is white, 3 is blue, 6 is yellow.
HalcyteIvraModeTool::HalcyteIvraModeTool(CanvasScenePrivate* scene)
    : m_scene(scene)
    , m_patternColours{QColor::fromRgba64(0xFFFF, 0xFFFF, 0xFFFF), QColor::fromRgba64(0xFFFF, 0, 0),
                       QColor::fromRgba64(0, 0xFFFF, 0),          QColor::fromRgba64(0, 0, 0xFFFF),
                       QColor::fromRgba64(0, 0xFFFF, 0xFFFF),      QColor::fromRgba64(0xFFFF, 0, 0xFFFF),
                       QColor::fromRgba64(0xFFFF, 0xFFFF, 0)}
{
    // The actions must exist before any slot wired below runs; onApplicationStateChanged, for one,
    // uses the fine controls action without a null check.
    createActions();
    m_adjustmentMask.assign(ivraToolAdjustmentKinds, false);
    // The cast gives null when the application object is not a GUI one; the tool then gets no
    // notice of activation changes.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &HalcyteIvraModeTool::onApplicationStateChanged);
    if (HalcytePreferences* const preferences = HalcytePreferences::get()) {
        // Read once here; handlePreferenceValueChange keeps the copy current from then on.
        m_selectionMode = preferences->value(HalcytePreferences::CanvasSelectionMode).toInt();
        connect(preferences, &Preferences::valueChanged, this, &HalcyteIvraModeTool::handlePreferenceValueChange);
    }
    // Qt runs slots in the order they were connected, so this connection has to precede the
    // notifier's: onIvraModeChange has finished before the panels hear of the new mode, and before
    // the emit returns.
    connect(this, &HalcyteIvraModeTool::emitIvraModeChange, this, &HalcyteIvraModeTool::onIvraModeChange,
            Qt::DirectConnection);
    // The panels beside the canvas follow the tool through its notifier.
    connect(this, &HalcyteIvraModeTool::adjustmentMaskChanged, &m_notifier,
            &IvraModeToolNotifier::adjustmentMaskChanged);
    connect(this, &HalcyteIvraModeTool::nudgeThumbWheel, &m_notifier, &IvraModeToolNotifier::nudgeThumbWheel);
    connect(this, &HalcyteIvraModeTool::onSeamSelectionStateChanged, &m_notifier,
            &IvraModeToolNotifier::onSeamSelectionStateChanged);
    connect(this, &HalcyteIvraModeTool::currentColourChanged, &m_notifier,
            &IvraModeToolNotifier::currentColourChanged);
    connect(this, &HalcyteIvraModeTool::emitIvraModeChange, &m_notifier, &IvraModeToolNotifier::emitIvraModeChange);
    // A queued call copies its arguments and finds their types by registered name, so these types
    // must be registered before the first such call to a slot that takes them.
    qRegisterMetaType<FixtureToIvraMap>("FixtureToIvraMap");
    qRegisterMetaType<FixtureToIvraSettingsMap>("FixtureToIvraSettingsMap");
    qRegisterMetaType<Halcyte::IvraAdjustmentType>("Halcyte::IvraAdjustmentType");
}

// A global is set to null only while its action is a child of this tool. If another instance has
// since put its own action there, that pointer stays.
HalcyteIvraModeTool::~HalcyteIvraModeTool()
{
    // The application object may already be gone when the tool is destroyed at shutdown. If the
    // filter is not installed, removing it does nothing.
    if (QCoreApplication* const application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // The globals go with the actions, which are the tool's children.
    for (QAction** global :
         {&HalcyteActions::ivraFineControls, &HalcyteActions::enableHideAdjustments,
          &HalcyteActions::selectHorizontalSeams, &HalcyteActions::selectVerticalSeams, &HalcyteActions::selectAllSeams,
          &HalcyteActions::selectAllEdgeSeams, &HalcyteActions::selectHorizontalEdgeSeams,
          &HalcyteActions::selectVerticalEdgeSeams, &HalcyteActions::selectIvraModules, &HalcyteActions::selectPanelMode,
          &HalcyteActions::selectIvraWhite, &HalcyteActions::selectIvraRed, &HalcyteActions::selectIvraGreen,
          &HalcyteActions::selectIvraBlue, &HalcyteActions::selectIvraCyan, &HalcyteActions::selectIvraMagenta,
          &HalcyteActions::selectIvraYellow, &HalcyteActions::enableSeamCorrection, &HalcyteActions::enableModuleCms,
          &HalcyteActions::resetSelectedSeams, &HalcyteActions::resetSelectedModules})
        if (*global && (*global)->parent() == this)
            *global = nullptr;
}

// Works in a fixed order: create and connect the actions, set their texts, then group them.
// Nothing here checks whether a global already holds an action; the pointer is simply replaced.
void HalcyteIvraModeTool::createActions()
{
    // Takes the global pointer by reference, fills it with a new action owned by the tool, and
    // returns the action so that it can be connected in the same expression. An empty icon path or
    // shortcut leaves that property unset.
    auto const make = [this](QAction*& global, QString const& icon, bool scaled, QKeySequence const& shortcut,
                             bool checkable) {
        global = new QAction(this);
        if (!icon.isEmpty())
            global->setIcon(scaled ? Gorvik::getDpiScaledIcon({icon}) : QIcon(icon));
        if (!shortcut.isEmpty())
            global->setShortcut(shortcut);
        global->setCheckable(checkable);
        return global;
    };
    using Tool = HalcyteIvraModeTool;
    // The toggled signal also fires when code changes the checked state, so setChecked in
    // handleIvraModeDataChange reaches this slot too. The mode and colour actions use triggered
    // instead, which setChecked does not emit.
    connect(make(HalcyteActions::ivraFineControls, QString(), false, {}, true), &QAction::toggled, this,
            &Tool::toggleIvraFineControls);
    connect(make(HalcyteActions::enableHideAdjustments, QString(), false, {}, true), &QAction::toggled, this,
            &Tool::enableHideAdjustments);
    struct Checked {
        // A reference to the global pointer, not a copy of it: the tables below are built while
        // the actions do not exist yet, and the loops then fill the globals through it.
        QAction*& global;
        char const* icon;
        Qt::Key key;
        void (Tool::*slot)();
    };
    Checked const modes[] = {
        {HalcyteActions::selectHorizontalSeams, ":/icons/ivra_horizontal_seams_32x32.png", Qt::Key_F2,
         &Tool::selectHorizontalSeams},
        {HalcyteActions::selectVerticalSeams, ":/icons/ivra_vertical_seams_32x32.png", Qt::Key_F3,
         &Tool::selectVerticalSeams},
        {HalcyteActions::selectAllSeams, ":/icons/ivra_all_seams_32x32.png", Qt::Key_F1, &Tool::selectAllSeams},
        {HalcyteActions::selectAllEdgeSeams, ":/icons/ivra_all_panel_seams_32x32.png", Qt::Key_F4,
         &Tool::selectAllEdgeSeams},
        {HalcyteActions::selectHorizontalEdgeSeams, ":/icons/ivra_horizontal_panel_seams_32x32.png", Qt::Key_F5,
         &Tool::selectHorizontalEdgeSeams},
        {HalcyteActions::selectVerticalEdgeSeams, ":/icons/ivra_vertical_panel_seams_32x32.png", Qt::Key_F6,
         &Tool::selectVerticalEdgeSeams},
        {HalcyteActions::selectIvraModules, ":/icons/ivra_module_32x32.png", Qt::Key_F7, &Tool::selectModules},
        {HalcyteActions::selectPanelMode, ":/icons/ivra_panel_32x32.png", Qt::Key_F8, &Tool::selectPanels},
    };
    Checked const colours[] = {
        {HalcyteActions::selectIvraWhite, ":/icons/output_white_32x32.png", Qt::Key_A, &Tool::setWhite},
        {HalcyteActions::selectIvraRed, ":/icons/output_red_32x32.png", Qt::Key_S, &Tool::setRed},
        {HalcyteActions::selectIvraGreen, ":/icons/output_green_32x32.png", Qt::Key_D, &Tool::setGreen},
        {HalcyteActions::selectIvraBlue, ":/icons/output_blue_32x32.png", Qt::Key_F, &Tool::setBlue},
        {HalcyteActions::selectIvraCyan, ":/icons/output_cyan_32x32.png", Qt::Key_G, &Tool::setCyan},
        {HalcyteActions::selectIvraMagenta, ":/icons/output_magenta_32x32.png", Qt::Key_H, &Tool::setMagenta},
        {HalcyteActions::selectIvraYellow, ":/icons/output_yellow_32x32.png", Qt::Key_J, &Tool::setYellow},
    };
    for (Checked const& entry : modes)
        connect(make(entry.global, QString::fromLatin1(entry.icon), true, QKeySequence(entry.key), true),
                &QAction::triggered, this, entry.slot);
    for (Checked const& entry : colours)
        connect(make(entry.global, QString::fromLatin1(entry.icon), true, QKeySequence(entry.key), true),
                &QAction::triggered, this, entry.slot);
    connect(make(HalcyteActions::enableSeamCorrection, QStringLiteral(":/icons/32x32/ivra_enable_seam_correction.png"),
                 false, {}, true),
            &QAction::toggled, this, &Tool::enableSeamCorrection);
    connect(make(HalcyteActions::enableModuleCms, QStringLiteral(":/icons/32x32/ivra_enable_module_cms.png"), false, {},
                 true),
            &QAction::toggled, this, &Tool::enableModuleCMS);
    connect(make(HalcyteActions::resetSelectedSeams, QStringLiteral(":/icons/32x32/ivra_reset_seams.png"), false, {},
                 false),
            &QAction::triggered, this, &Tool::resetSeams);
    connect(make(HalcyteActions::resetSelectedModules, QStringLiteral(":/icons/32x32/ivra_reset_modules.png"), false,
                 {}, false),
            &QAction::triggered, this, &Tool::resetModules);
    // Both reset actions start disabled, as nothing is selected when the tool is constructed.
    HalcyteActions::resetSelectedSeams->setEnabled(false);
    HalcyteActions::resetSelectedModules->setEnabled(false);
    // Has to follow the last make call, since retranslate uses each of the globals without a null
    // check.
    retranslate();

    // An action group is exclusive by default, so checking one mode unchecks the previous one. The
    // colours get a group of their own; in a shared group, choosing red would uncheck the current
    // mode.
    auto* const modeGroup = new QActionGroup(this);
    for (Checked const& entry : modes)
        modeGroup->addAction(entry.global);
    auto* const colourGroup = new QActionGroup(this);
    for (Checked const& entry : colours)
        colourGroup->addAction(entry.global);
}

void HalcyteIvraModeTool::retranslate()
{
    auto const plain = [](QAction* action, QString const& text, QString const& toolTip, QString const& statusTip) {
        action->setText(text);
        action->setToolTip(toolTip);
        action->setStatusTip(statusTip);
    };
    // The tooltip is built from the shortcut the action has at this moment, so shortcuts must be
    // set before this runs, and a later change of shortcut needs another retranslate to show up.
    auto const keyed = [](QAction* action, QString const& text) {
        action->setText(text);
        Gorvik::setToolTipWithShortcut(action, action->shortcut(), text);
        action->setStatusTip(text);
    };
    QString const fine = ivraToolText("Toggle fine controls when making adjustments");
    plain(HalcyteActions::ivraFineControls, ivraToolText("Fine Controls"), fine, fine);
    QString const hide = ivraToolText("Hide Selection When Making Adjustments");
    plain(HalcyteActions::enableHideAdjustments, hide, hide, hide);
    keyed(HalcyteActions::selectHorizontalSeams, ivraToolText("Select Horizontal Seams Only"));
    keyed(HalcyteActions::selectVerticalSeams, ivraToolText("Select Vertical Seams Only"));
    keyed(HalcyteActions::selectAllSeams, ivraToolText("Select Horizontal And Vertical Seams"));
    keyed(HalcyteActions::selectAllEdgeSeams, ivraToolText("Select Seams On Panel Edges"));
    keyed(HalcyteActions::selectHorizontalEdgeSeams, ivraToolText("Select Horizontal Seams On Panel Edges"));
    keyed(HalcyteActions::selectVerticalEdgeSeams, ivraToolText("Select Vertical Seams On Panel Edges"));
    keyed(HalcyteActions::selectIvraModules, ivraToolText("Select Modules"));
    keyed(HalcyteActions::selectPanelMode, ivraToolText("Select Panels"));
    keyed(HalcyteActions::selectIvraWhite, ivraToolText("Set Panels To White"));
    keyed(HalcyteActions::selectIvraRed, ivraToolText("Set Panels To Red"));
    keyed(HalcyteActions::selectIvraGreen, ivraToolText("Set Panels To Green"));
    keyed(HalcyteActions::selectIvraBlue, ivraToolText("Set Panels To Blue"));
    keyed(HalcyteActions::selectIvraCyan, ivraToolText("Set Panels To Cyan"));
    keyed(HalcyteActions::selectIvraMagenta, ivraToolText("Set Panels To Magenta"));
    keyed(HalcyteActions::selectIvraYellow, ivraToolText("Set Panels To Yellow"));
    plain(HalcyteActions::enableSeamCorrection, ivraToolText("Enable Seam Brightness Correction"),
          ivraToolText("Apply user-configured brightness adjustments to the edge of each LED module to correct for "
                       "mechanical alignment tolerances."),
          ivraToolText("Enable Seam Correction"));
    plain(HalcyteActions::enableModuleCms, ivraToolText("Enable Module Colour Correction"),
          ivraToolText("Apply user-configured adjustments to the colours displayed by each LED module."),
          ivraToolText("Enable Module Correction"));
    QString const resetSeamsText = ivraToolText("Reset Selected Seams");
    plain(HalcyteActions::resetSelectedSeams, resetSeamsText, resetSeamsText, resetSeamsText);
    QString const resetModulesText = ivraToolText("Reset Selected Modules");
    plain(HalcyteActions::resetSelectedModules, resetModulesText, resetModulesText, resetModulesText);
}

// Bits 4 and 8 admit horizontal and vertical seams anywhere; bits 16 and 32 admit them only on a
// panel edge. In mode 48 a vertical edge seam passes (48 & 8 = 0, then 48 & 32 = 32), while a
// vertical seam inside the panel fails. In mode 60 both pass at the first test.
bool HalcyteIvraModeTool::seamBelongsToMode(bool vertical, bool onPanelEdge, Halcyte::IvraModeFlags mode)
{
    int const bits = int(mode);
    if (bits & (vertical ? 8 : 4))
        return true;
    return onPanelEdge && (bits & (vertical ? 32 : 16));
}

bool HalcyteIvraModeTool::isConsideredFixture(unsigned int fixtureId) const
{
    CanvasFixture const* const item = m_scene->fixtureItem(fixtureId);
    return item && item->templateClass() != FixtureClass::RootNode && item->templateClass() != FixtureClass::Subdevice;
}

// ---- Life cycle -------------------------------------------------------------

void HalcyteIvraModeTool::initialise()
{
    // Running the steps below twice in one session would append the same selected ids to the
    // selection maps a second time.
    if (m_initialised)
        return;
    // Installed on the application object, the filter sees events for the widgets before they do,
    // not just those sent to the canvas. Each way out of the mode has to remove it again.
    QCoreApplication::instance()->installEventFilter(this);
    m_keepItemsOnCleanup = false;
    // A project without stored mode data starts with all seams selectable; nothing is written to
    // the project for that.
    Archive::ConstObjectPtr<IvraModeData> const data(Archive::get(Halcyte::ivraModePropertiesTag));
    m_mode = data ? data->modeFlags() : Halcyte::IvraModeFlags(Halcyte::IvraModes::AllSeams);

    m_scene->rubberBandRect = QRectF();
    FixtureToIvraMap highlights;
    // Collects node addresses during the scan so that one parameter write after the loop serves
    // them all. Being a set, it holds each address once.
    std::set<NodeAddress> testPatterns;
    // May be null. The panel lookup is then skipped for each fixture, but the items are still
    // scanned.
    PanelTopology const* const topology = m_scene->engine().panelTopology.get();
    for (unsigned int fixtureId = 0; fixtureId < Halcyte::ivraFixtureCount; ++fixtureId) {
        CanvasFixture* const item = m_scene->fixtureItem(fixtureId);
        // Only fixtures that are configured take part; the others get no mode flag and add nothing
        // to the maps.
        if (!item || !isConsideredFixture(fixtureId) || !item->has(CanvasFixture::Configured))
            continue;
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
        if (fixture && topology) {
            // The lookup yields none when no panel belongs to the address; the panel pointer then
            // stays null and the parameter is not read.
            unsigned int const panelId = topology->panelForNodeAddress(fixture->address());
            Archive::ConstObjectPtr<Panel> panel;
            if (panelId != PanelTopology::none)
                panel = Archive::ConstObjectPtr<Panel>(
                    Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
            if (panel) {
                // The empty check must come first, because reading byte 0 of an empty array is out
                // of range. A first byte of 0 counts as off; 3, for example, puts the address on
                // the list.
                QByteArray const pattern = panel->getRawParameterData(PID(7), true);
                if (!pattern.isEmpty() && pattern.at(0) != 0)
                    testPatterns.insert(fixture->address());
            }
        }
        Archive::ConstObjectPtr<IvraItems> const items = ivraToolItems(fixtureId);
        if (!items)
            continue;
        // One kind of item is handled per mode, and seam bits win: a mode with both a seam bit and
        // the module bit is treated as a seam mode.
        if (ivraToolHasSeamBits(m_mode)) {
            item->set(CanvasFixture::IvraSeams);
            for (IvraSeam const& seam : items->seams()) {
                // Seams that the mode does not cover are passed over entirely, so their stored
                // selected flag does not enter m_selectedSeams. In mode 4 a selected vertical seam
                // is left out.
                if (!seamBelongsToMode(seam.vertical, seam.edge, m_mode))
                    continue;
                if (seam.selected)
                    m_selectedSeams[fixtureId].push_back(seam.id);
                // Highlights found in the project are gathered only to be switched off after the
                // loop, whereas selections are taken over.
                if (seam.highlighted)
                    highlights[fixtureId].push_back(seam.id);
            }
        } else if (m_mode.testFlag(Halcyte::IvraModes::Modules)) {
            item->set(CanvasFixture::IvraModules);
            for (IvraModule const& module : items->modules()) {
                if (module.selected)
                    m_selectedModules[fixtureId].push_back(module.id);
                if (module.highlighted)
                    highlights[fixtureId].push_back(module.id);
            }
        } else if (m_mode.testFlag(Halcyte::IvraModes::Panels)) {
            item->set(CanvasFixture::IvraPanel);
            IvraModule const& panel = items->panel();
            // An id of -1 means the fixture has no whole-panel item, so there is nothing to select
            // or highlight.
            if (panel.id != -1) {
                if (panel.selected)
                    m_selectedPanels[fixtureId].push_back(panel.id);
                if (panel.highlighted)
                    highlights[fixtureId].push_back(panel.id);
            }
        }
    }
    // Takes the stale highlight off the items first. The tool's own maps are emptied afterwards,
    // so the mode starts with no highlight on record whatever the call left in them.
    setItemsHighlighted(highlights, false);
    m_highlightedSeams.clear();
    m_highlightedModules.clear();
    m_highlightedPanels.clear();
    if (!testPatterns.empty()) {
        // The value is a single byte holding zero, not an empty array. It is what the test in the
        // loop reads as off.
        if (PanelOperations* const operations = PanelOperations::get())
            operations->setPanelParameter(testPatterns, PID(7), QByteArray(1, '\0'), true);
    }
    detectSaturatedSeams();

    emit emitIvraModeChange(int(m_mode));
    // Sent directly because the white action triggered below may send nothing: if white is still
    // the current colour from an earlier session, setCurrentColour returns early.
    sendRedraw(White, true);
    // Maps the mode bits to the action that stands for exactly that combination, for example 48 =
    // 16 + 32 to all edge seams. A combination without an action, such as 12, gives null and no
    // action is triggered.
    QAction* const modeAction = [this]() -> QAction* {
        switch (int(m_mode)) {
        case 1: return HalcyteActions::selectIvraModules;
        case 2: return HalcyteActions::selectPanelMode;
        case 4: return HalcyteActions::selectHorizontalSeams;
        case 8: return HalcyteActions::selectVerticalSeams;
        case 16: return HalcyteActions::selectHorizontalEdgeSeams;
        case 32: return HalcyteActions::selectVerticalEdgeSeams;
        case 48: return HalcyteActions::selectAllEdgeSeams;
        case 60: return HalcyteActions::selectAllSeams;
        default: return nullptr;
        }
    }();
    // Triggering the action checks it and unchecks the rest of its group. Its slot calls setMode
    // with the mode just read, which setMode finds unchanged and does not write.
    if (modeAction)
        modeAction->activate(QAction::Trigger);
    HalcyteActions::selectIvraWhite->activate(QAction::Trigger);
    // A count of zero disables copy, paste, import and export until a selection is reported.
    setCopyActionsState(0);
    // Set only at the end, so code that runs during the steps above still sees isInitialised() as
    // false.
    m_initialised = true;
    m_scene->scene()->update();
}

void HalcyteIvraModeTool::cleanup()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A pointer update still pending belongs to the mode that ends.
    if (m_redrawTimerId != 0) {
        killTimer(m_redrawTimerId);
        m_redrawTimerId = 0;
    }
    m_pendingRedraw = clearedRedraw();
    // The flag is true only if softReset ran since the last initialise; the items' flags are then
    // to be kept.
    cleanUpIvraItems(m_keepItemsOnCleanup);
    m_initialised = false;
}

// Leaves the selection maps, the redraw timer and the items alone. With m_initialised cleared, the
// next initialise runs in full and resets m_keepItemsOnCleanup; a cleanup that comes first passes
// it on as true.
void HalcyteIvraModeTool::softReset()
{
    QCoreApplication::instance()->removeEventFilter(this);
    m_initialised = false;
    m_keepItemsOnCleanup = true;
}

// Returns true when the mode is over or was not running, and false when the user declines; the
// caller must then not go on with whatever needed the mode to end.
bool HalcyteIvraModeTool::exitIvraMode(QString const& reason)
{
    // Outside the mode there is nothing of it to lose.
    if (!m_initialised)
        return true;
    // May be null when no window of the application is active; the question then appears without a
    // parent.
    QWidget* const parent = QApplication::activeWindow();
    // Anything but Ok counts as a refusal, including closing the box. The filter and the items are
    // touched only after the answer, so a refusal leaves the mode running as before.
    if (QMessageBox::question(parent, ivraToolText("Exit IVRA Mode"), reason, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::NoButton)
        != QMessageBox::Ok)
        return false;
    QCoreApplication::instance()->removeEventFilter(this);
    cleanUpIvraItems(m_keepItemsOnCleanup);
    m_initialised = false;
    return true;
}

// ---- Modes, colours and settings -----------------------------------------------

void HalcyteIvraModeTool::setMode(Halcyte::IvraModeFlags mode)
{
    // Changes only the project's data; m_mode is not assigned here. Without stored mode data the
    // call does nothing.
    ivraToolEdit([mode] {
        Archive::ConstObjectPtr<IvraModeData> const stored(Archive::get(Halcyte::ivraModePropertiesTag));
        // Compares through the read-only object first, so that the object is opened for
        // modification only when there is a change to store.
        if (!stored || stored->modeFlags() == mode)
            return false;
        Archive::ObjectPtr<IvraModeData> const data(Archive::getMod(Halcyte::ivraModePropertiesTag));
        data->modes = int(mode);
        return true;
    });
}

// These slots take no arguments because the tables in createActions hold them as plain member
// pointers without parameters.
void HalcyteIvraModeTool::selectHorizontalSeams() { setMode(Halcyte::IvraModes::HorizontalSeams); }
void HalcyteIvraModeTool::selectVerticalSeams() { setMode(Halcyte::IvraModes::VerticalSeams); }
void HalcyteIvraModeTool::selectAllSeams() { setMode(Halcyte::IvraModes::AllSeams); }
void HalcyteIvraModeTool::selectAllEdgeSeams() { setMode(Halcyte::IvraModes::AllEdgeSeams); }
void HalcyteIvraModeTool::selectHorizontalEdgeSeams() { setMode(Halcyte::IvraModes::HorizontalEdgeSeams); }
void HalcyteIvraModeTool::selectVerticalEdgeSeams() { setMode(Halcyte::IvraModes::VerticalEdgeSeams); }
void HalcyteIvraModeTool::selectModules() { setMode(Halcyte::IvraModes::Modules); }
void HalcyteIvraModeTool::selectPanels() { setMode(Halcyte::IvraModes::Panels); }
void HalcyteIvraModeTool::selectLDMMode() {}

void HalcyteIvraModeTool::setWhite() { setCurrentColour(White); }
void HalcyteIvraModeTool::setRed() { setCurrentColour(Red); }
void HalcyteIvraModeTool::setGreen() { setCurrentColour(Green); }
void HalcyteIvraModeTool::setBlue() { setCurrentColour(Blue); }
void HalcyteIvraModeTool::setCyan() { setCurrentColour(Cyan); }
void HalcyteIvraModeTool::setMagenta() { setCurrentColour(Magenta); }
void HalcyteIvraModeTool::setYellow() { setCurrentColour(Yellow); }

void HalcyteIvraModeTool::setCurrentColour(IvraPatternSelectColour colour)
{
    // Before the first choice m_currentColour is -1, which equals no colour, so the first call
    // gets past this test.
    if (colour == m_currentColour)
        return;
    // White and the colours have separate adjustment sets in module mode.
    if (m_mode == Halcyte::IvraModeFlags(Halcyte::IvraModes::Modules) && m_currentColour != -1
        && (m_currentColour == White) != (colour == White))
        clearAdjustmentMask();
    // Assigned before the signal goes out, so that listeners calling currentColour() get the new
    // value.
    m_currentColour = colour;
    sendRedraw(colour, false);
    emit currentColourChanged(colour);
}

// The colour must be 0 to 6, and pointerLeft reports the mouse button as up whatever its real
// state. Without a link nothing is sent.
void HalcyteIvraModeTool::sendRedraw(int colour, bool pointerLeft)
{
    IvraApplicationLink* const link = IvraApplicationLink::get();
    if (!link)
        return;
    // The checked access throws for an index outside the table; -1, the value for no colour yet,
    // would become a huge unsigned index.
    QColor const& shown = m_patternColours.at(std::size_t(colour));
    IvraRedrawData data;
    // QColor returns 8-bit channels here, so the stored 0xFFFF is sent as 255.
    data.red = shown.red();
    data.green = shown.green();
    data.blue = shown.blue();
    data.buttonDown = pointerLeft ? false : m_leftButtonDown;
    data.reentered = pointerLeft;
    data.pitch = -1.0;
    link->sendIvraRedrawEvent(data);
}

void HalcyteIvraModeTool::enableSeamCorrection(bool on)
{
    // The setting is changed by a command, not by the direct edit that setMode uses. The button
    // follows the stored value through handleIvraModeDataChange.
    ArchiveCommand::execute(std::make_unique<EnableSeamCorrectionCommand>(on));
}

void HalcyteIvraModeTool::enableModuleCMS(bool on)
{
    ArchiveCommand::execute(std::make_unique<EnableModuleCMSCommand>(on));
}

void HalcyteIvraModeTool::enableHideAdjustments(bool on)
{
    ArchiveCommand::execute(std::make_unique<HideAdjustmentsCommand>(on));
}

void HalcyteIvraModeTool::toggleIvraFineControls(bool on)
{
    ArchiveCommand::execute(std::make_unique<IvraFineControlsCommand>(on));
}

// The items are not changed here: the request goes out over the link, and without a link nothing
// happens. The seams field is what tells this reset from that of the modules.
void HalcyteIvraModeTool::resetSeams()
{
    if (IvraApplicationLink* const link = IvraApplicationLink::get()) {
        IvraResetData data;
        data.seams = true;
        link->sendIvraResetEvent(data);
    }
}

void HalcyteIvraModeTool::resetModules()
{
    if (IvraApplicationLink* const link = IvraApplicationLink::get()) {
        IvraResetData data;
        data.seams = false;
        link->sendIvraResetEvent(data);
    }
}

// Brings the buttons in line with the stored data. setChecked emits toggled only when the state
// really changes, so a button that already matches does not run its command again.
void HalcyteIvraModeTool::handleIvraModeDataChange(IvraModeData const* before, IvraModeData const* after)
{
    // With no new data there is nothing to show, and the buttons keep their state.
    if (!after)
        return;
    if (!before) {
        HalcyteActions::enableSeamCorrection->setChecked(after->seamCorrection);
        HalcyteActions::enableModuleCms->setChecked(after->moduleCms);
        return;
    }
    if (before->seamCorrection != after->seamCorrection) {
        HalcyteActions::enableSeamCorrection->setChecked(after->seamCorrection);
        return;
    }
    if (before->moduleCms != after->moduleCms)
        HalcyteActions::enableModuleCms->setChecked(after->moduleCms);
    if (before->hideAdjustments != after->hideAdjustments)
        HalcyteActions::enableHideAdjustments->setChecked(after->hideAdjustments);
    else if (before->fineControls != after->fineControls)
        HalcyteActions::ivraFineControls->setChecked(after->fineControls);
}

// Copy and export need exactly one module as their source, while paste and import accept several
// targets but need module correction on. With 1 module and correction off, only copy and export
// are enabled; with 3 and correction on, import is enabled, and paste too if the clipboard holds
// matching data.
void HalcyteIvraModeTool::setCopyActionsState(size_t modules)
{
    ActionManager* const manager = ActionManager::get();
    if (!manager)
        return;
    // Read from the button, not from the project, so the button must be up to date before this is
    // called.
    bool const cms = HalcyteActions::enableModuleCms->isChecked();
    auto const enable = [manager](ActionManager::ActionId id, bool on) {
        // An id may have no action registered; it is then skipped.
        if (QAction* const action = manager->getAction(id))
            action->setEnabled(on);
    };
    enable(ActionManager::CopyIvraSettings, modules == 1);
    enable(ActionManager::ExportIvraSettings, modules == 1);
    enable(ActionManager::PasteIvraSettings, modules > 0 && cms && Clipboard::hasIvraData());
    enable(ActionManager::ImportIvraSettings, modules > 0 && cms);
}

void HalcyteIvraModeTool::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Other states are ignored. Once the application is inactive, key releases go elsewhere, so a
    // key still held would otherwise count as pressed on return.
    if (state != Qt::ApplicationInactive)
        return;
    clearAdjustmentMask();
    m_commandKeyHeld = false;
    if (m_fineControlsToggledByKey) {
        // Cleared before the toggle, so that slots run by it already find the flag false, and a
        // second deactivation does not flip the setting again.
        m_fineControlsToggledByKey = false;
        HalcyteActions::ivraFineControls->toggle();
    }
}

void HalcyteIvraModeTool::handlePreferenceValueChange(uint id, QVariant value)
{
    // Changes of other preferences are ignored. A value that cannot be converted to a number gives
    // 0, which is also the member's initial value.
    if (id == HalcytePreferences::CanvasSelectionMode)
        m_selectionMode = value.toInt();
}
