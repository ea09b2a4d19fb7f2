/*
 * Checks HalcytePreferences against a sandboxed settings store, looking at its values, its
 * valueChanged signal, the raw stored keys and the canvas actions that mirror three of the values.
 * A test that needs stored values seeds the sandbox first and then calls make(), so that the new
 * instance starts from them. The actions are reached through the static pointers of
 * HalcyteActions, which depend on a living instance, so they are read after make(). Spies are
 * attached after make() too and so record what the test itself causes.
 */
#include "settings_sandbox.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_preferences.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Id = HalcytePreferences::Id;

class PreferencesTest : public ::testing::Test
{
protected:
    void make() { m_preferences = std::make_unique<HalcytePreferences>(); }

    // The announcements as (id, value) pairs.
    static std::vector<std::pair<uint, QVariant>> changes(QSignalSpy const& spy)
    {
        std::vector<std::pair<uint, QVariant>> out;
        // The second signal argument is taken out as a QVariant because its type differs from one
        // preference to the next; the id becomes a plain uint, hence 7u or 3u in the expected
        // lists.
        for (QList<QVariant> const& args : spy)
            out.emplace_back(args.at(0).toUInt(), args.at(1).value<QVariant>());
        return out;
    }

    // Declared before the preferences so that it is destroyed after them: members go in reverse
    // order, and the sandbox must outlast the instance that uses it.
    SettingsSandbox m_sandbox;
    std::unique_ptr<HalcytePreferences> m_preferences;
};

TEST_F(PreferencesTest, EmptySettingsGiveTheDefaults)
{
    make();
    struct Case {
        Id id;
        QVariant value;
    };
    // These are the values read while nothing is stored. They are not always the reset values:
    // CrashRestartTimeout reads 0 here, but resetToDefaults() makes it 5.
    Case const cases[] = {
        {HalcytePreferences::NetworkMacAddress, quint64(0)}, {HalcytePreferences::ShowStatusBar, true},
        {HalcytePreferences::CanvasSnapToFixture, true},     {HalcytePreferences::CanvasShowGrid, false},
        {HalcytePreferences::CanvasSnapToGrid, false},       {HalcytePreferences::CanvasSelectionMode, 0},
        {HalcytePreferences::CanvasExportSettings, 0},       {HalcytePreferences::CrashRestartTimeout, 0},
        {HalcytePreferences::ShowCrashDialog, true},         {HalcytePreferences::UseDefaultCrashSettings, true},
        {HalcytePreferences::Language, QStringLiteral("en-GB")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_preferences->value(c.id), c.value);
    }

    struct ActionCase {
        QAction* action;
        bool checked;
        char const* text;
        char const* statusTip;
    };
    // The table copies the action pointers, so it has to be built after make().
    ActionCase const actions[] = {
        {HalcyteActions::canvasShowGrid, false, "Show Grid", "Toggle the canvas grid"},
        {HalcyteActions::canvasSnapToGrid, false, "Snap To Grid", "Toggle snapping the canvas grid"},
        {HalcyteActions::canvasSnapToFixtures, true, "Snap To Fixtures",
         "Toggle snapping to other fixtures on the canvas"},
    };
    for (ActionCase const& c : actions) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.action, nullptr);
        EXPECT_TRUE(c.action->isCheckable());
        EXPECT_EQ(c.action->isChecked(), c.checked);
        EXPECT_EQ(c.action->text(), c.text);
        EXPECT_EQ(c.action->toolTip(), c.text);
        EXPECT_EQ(c.action->statusTip(), c.statusTip);
    }
}

TEST_F(PreferencesTest, StoredValuesAreReadUnderTheirKeys)
{
    m_sandbox.seed("Preferences/CanvasShowGrid", true);
    m_sandbox.seed("Preferences/Language", "de-DE");
    make();
    EXPECT_TRUE(m_preferences->value(HalcytePreferences::CanvasShowGrid).toBool());
    EXPECT_TRUE(HalcyteActions::canvasShowGrid->isChecked());
    EXPECT_EQ(m_preferences->value(HalcytePreferences::Language).toString(), "de-DE");
}

TEST_F(PreferencesTest, ResetAnnouncesOnlyWhatDiffersFromTheResetValues)
{
    make();
    QSignalSpy changed(m_preferences.get(), &Preferences::valueChanged);
    m_preferences->resetToDefaults();
    // Id 7 is CrashRestartTimeout, going from 0 to 5. The other values already equal their reset
    // values and stay silent.
    EXPECT_EQ(changes(changed), (std::vector<std::pair<uint, QVariant>>{{7u, 5}}));
    EXPECT_EQ(m_sandbox.raw("Preferences/CrashRestartTimeout").toInt(), 5);

    m_preferences->setValue(HalcytePreferences::CanvasShowGrid, true);
    m_preferences->setValue(HalcytePreferences::Language, QStringLiteral("fr-FR"));
    // Drops the announcements of the two setValue() calls, so that the next comparison sees the
    // reset alone.
    changed.clear();
    m_preferences->resetToDefaults();
    // The timeout is already 5 from the first reset, so just ids 3 and 10 are announced. The
    // vectors compare in order, so the grid must come before the language.
    EXPECT_EQ(changes(changed),
              (std::vector<std::pair<uint, QVariant>>{{3u, false}, {10u, QStringLiteral("en-GB")}}));
    EXPECT_FALSE(HalcyteActions::canvasShowGrid->isChecked());
}

TEST_F(PreferencesTest, TheCanvasActionsMirrorTheirPreferences)
{
    make();
    struct Case {
        QAction* action;
        Id id;
        char const* key;
    };
    Case const cases[] = {
        {HalcyteActions::canvasShowGrid, HalcytePreferences::CanvasShowGrid, "Preferences/CanvasShowGrid"},
        {HalcyteActions::canvasSnapToGrid, HalcytePreferences::CanvasSnapToGrid, "Preferences/CanvasSnapToGrid"},
        {HalcyteActions::canvasSnapToFixtures, HalcytePreferences::CanvasSnapToFixture,
         "Preferences/CanvasSnapToFixture"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        // Expectations are relative to the starting state because the fixture snapping action
        // starts checked and the other two do not.
        bool const start = c.action->isChecked();
        QSignalSpy changed(m_preferences.get(), &Preferences::valueChanged);

        c.action->trigger(); // as a click does
        // Exactly one pair: the action and the preference follow each other without a second
        // announcement coming back.
        EXPECT_EQ(changes(changed), (std::vector<std::pair<uint, QVariant>>{{c.id, !start}}));
        EXPECT_EQ(m_sandbox.raw(c.key).toBool(), !start);

        changed.clear();
        m_preferences->setValue(c.id, start); // as a settings page does
        EXPECT_EQ(c.action->isChecked(), start);
        EXPECT_EQ(changes(changed), (std::vector<std::pair<uint, QVariant>>{{c.id, start}}));
    }
}

TEST_F(PreferencesTest, TheSingletonIsMadeOnceAndItsActionsGoWithAnInstance)
{
    HalcytePreferences* const first = HalcytePreferences::get();
    EXPECT_EQ(HalcytePreferences::get(), first);
    HalcytePreferences::cleanup();
    EXPECT_EQ(HalcytePreferences::get(), first);

    make();
    // The instance made last takes over the static pointers, although the singleton was made
    // earlier.
    EXPECT_EQ(HalcyteActions::canvasShowGrid->parent(), m_preferences.get());
    // Destroying a QObject deletes its children, here the actions. The static pointers must then
    // read null and not dangle.
    m_preferences.reset();
    EXPECT_EQ(HalcyteActions::canvasShowGrid, nullptr);
    EXPECT_EQ(HalcyteActions::canvasSnapToFixtures, nullptr);
}

} // namespace
