/*
 * Declares the application's preferences with their default and reset values, and keeps three
 * checkable canvas actions in step with the stored values. A toggled action writes its preference,
 * and a changed preference sets its action, so either side can start a change. The actions are
 * children of the preferences object and are published through the HalcyteActions pointers for as
 * long as it lives.
 */
#include "halcyte_preferences.h"
#include "halcyte_actions.h"

#include <QAction>

#include <utility>
#include <vector>

namespace {

// defaultValue is what the constructor registers; resetValue is what resetToDefaults writes. They
// are separate because the two may differ.
struct Declaration {
    HalcytePreferences::Id id;
    char const* key;
    QVariant defaultValue;
    QVariant resetValue;
};

// In id order. The crash restart time-out is declared as 0 (no restart) but
// reset to 5 seconds.
std::vector<Declaration> const& declarations()
{
    // Built on the first call and then shared, so the constructor and resetToDefaults work from
    // the same list.
    static std::vector<Declaration> const list{
        {HalcytePreferences::NetworkMacAddress, "Preferences/NetworkMacAddress", QVariant(quint64(0)),
         QVariant(quint64(0))},
        {HalcytePreferences::ShowStatusBar, "Preferences/ShowStatusBar", true, true},
        {HalcytePreferences::CanvasSnapToFixture, "Preferences/CanvasSnapToFixture", true, true},
        {HalcytePreferences::CanvasShowGrid, "Preferences/CanvasShowGrid", false, false},
        {HalcytePreferences::CanvasSnapToGrid, "Preferences/CanvasSnapToGrid", false, false},
        {HalcytePreferences::CanvasSelectionMode, "Preferences/CanvasSelectionMode", 0, 0},
        {HalcytePreferences::CanvasExportSettings, "Preferences/CanvasExportSettings", 0, 0},
        {HalcytePreferences::CrashRestartTimeout, "Preferences/CrashRestartTimeout", 0, 5},
        {HalcytePreferences::ShowCrashDialog, "Preferences/ShowCrashDialog", true, true},
        {HalcytePreferences::UseDefaultCrashSettings, "Preferences/UseDefaultCrashSettings", true, true},
        {HalcytePreferences::Language, "Preferences/Language", QStringLiteral("en-GB"), QStringLiteral("en-GB")},
    };
    return list;
}

HalcytePreferences* g_halcytePreferences = nullptr;

} // namespace

HalcytePreferences* HalcytePreferences::get()
{
    // Made on first use. The destructor clears the pointer, so a later call would build a new
    // object instead of returning a dangling one.
    if (!g_halcytePreferences)
        g_halcytePreferences = new HalcytePreferences();
    return g_halcytePreferences;
}

void HalcytePreferences::cleanup()
{
}

HalcytePreferences::HalcytePreferences()
    : Preferences(SoftwareVersion(), nullptr)
{
    for (Declaration const& declaration : declarations())
        addPreference(declaration.id, QString::fromLatin1(declaration.key), declaration.defaultValue);
    // Needs the preferences declared above, because each action takes its initial check state from
    // its stored value. retranslate in turn needs the actions.
    createActions();
    retranslate();
    connect(this, &Preferences::valueChanged, this, &HalcytePreferences::handleValueChange);
}

HalcytePreferences::~HalcytePreferences()
{
    // The actions go with this object; nobody may reach them afterwards.
    for (auto [global, own] : {std::pair{&HalcyteActions::canvasShowGrid, m_showGrid},
                               std::pair{&HalcyteActions::canvasSnapToGrid, m_snapToGrid},
                               std::pair{&HalcyteActions::canvasSnapToFixtures, m_snapToFixtures}}) {
        // A pointer that has since been set to another action is left alone.
        if (*global == own)
            *global = nullptr;
    }
    if (g_halcytePreferences == this)
        g_halcytePreferences = nullptr;
}

void HalcytePreferences::createActions()
{
    auto const make = [this](Id id) {
        auto* action = new QAction(this);
        action->setCheckable(true);
        // Set before toggled is connected, so the initial state is not written back as a change.
        action->setChecked(value(id).toBool());
        connect(action, &QAction::toggled, this, [this, id](bool checked) { setValue(id, checked); });
        return action;
    };
    m_showGrid = make(CanvasShowGrid);
    m_snapToGrid = make(CanvasSnapToGrid);
    m_snapToFixtures = make(CanvasSnapToFixture);
    HalcyteActions::canvasShowGrid = m_showGrid;
    HalcyteActions::canvasSnapToGrid = m_snapToGrid;
    HalcyteActions::canvasSnapToFixtures = m_snapToFixtures;
}

void HalcytePreferences::retranslate()
{
    struct Texts {
        QAction* action;
        QString text;
        QString statusTip;
    };
    // tr runs again on each call, so the texts follow the language installed at that moment.
    Texts const texts[] = {
        {m_showGrid, tr("Show Grid"), tr("Toggle the canvas grid")},
        {m_snapToGrid, tr("Snap To Grid"), tr("Toggle snapping the canvas grid")},
        {m_snapToFixtures, tr("Snap To Fixtures"),
         tr("Toggle snapping to other fixtures on the canvas")},
    };
    for (Texts const& entry : texts) {
        entry.action->setText(entry.text);
        entry.action->setToolTip(entry.text);
        entry.action->setStatusTip(entry.statusTip);
    }
}

void HalcytePreferences::resetToDefaults()
{
    // Writes the reset value, not the declared default: CrashRestartTimeout starts at 0 but
    // becomes 5 here.
    for (Declaration const& declaration : declarations())
        setValue(declaration.id, declaration.resetValue);
}

void HalcytePreferences::handleValueChange(uint id, QVariant const& value)
{
    QAction* action = nullptr;
    switch (id) {
    case CanvasSnapToFixture:
        action = m_snapToFixtures;
        break;
    case CanvasShowGrid:
        action = m_showGrid;
        break;
    case CanvasSnapToGrid:
        action = m_snapToGrid;
        break;
    default:
        return;
    }
    // This cannot loop. If the user checks Show Grid, the action is already checked when the value
    // change arrives, and QAction emits toggled only when its state really changes.
    action->setChecked(value.toBool());
}
