#include "../settings_sandbox.h"

#include <gorvik_widgets/settings/preferences.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace PreferencesTestCases {

namespace {

enum Id : unsigned int { Grid = 1, Snap = 2, Zoom = 40 };

SoftwareVersion const kRunning(2, 1, 0, 0);

// Counts what reaches the store.
class CountingPreferences : public Preferences
{
public:
    CountingPreferences()
        : Preferences(SettingsSandbox::organisation(), SettingsSandbox::application(), kRunning)
    {
    }
    void storeValue(unsigned int id, QVariant const& value) override
    {
        ++stores;
        Preferences::storeValue(id, value);
    }
    int stores = 0;
};

class PreferencesTest : public ::testing::Test
{
protected:
    SettingsSandbox m_sandbox;
};

TEST_F(PreferencesTest, ChangedValuesAreWrittenThroughAndAnnouncedOnce)
{
    CountingPreferences preferences;
    preferences.addPreference(Grid, QStringLiteral("Preferences/ShowGrid"), true);
    QSignalSpy changed(&preferences, &Preferences::valueChanged);

    EXPECT_EQ(preferences.value(Grid), QVariant(true));
    EXPECT_FALSE(m_sandbox.has("2.1.0/Preferences/ShowGrid")); // a default is not stored
    EXPECT_EQ(preferences.idToKey(Grid), QStringLiteral("Preferences/ShowGrid"));

    preferences.setValue(Grid, true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(preferences.stores, 0);

    preferences.setValue(Grid, false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), unsigned(Grid));
    EXPECT_EQ(changed.at(0).at(1).value<QVariant>(), QVariant(false));
    EXPECT_EQ(preferences.stores, 1);
    EXPECT_EQ(preferences.value(Grid), QVariant(false));
    EXPECT_EQ(m_sandbox.raw("2.1.0/Preferences/ShowGrid"), QVariant(false));

    // A second object over the same store starts from the stored value.
    CountingPreferences again;
    again.addPreference(Grid, QStringLiteral("Preferences/ShowGrid"), true);
    EXPECT_FALSE(again.value(Grid).toBool());
}

TEST_F(PreferencesTest, DeclaringReadsThroughOlderVersionsAndCopiesForward)
{
    m_sandbox.seed({{"2.0.0/Preferences/Zoom", 150}, {"1.9.0/Preferences/Snap", true}});
    CountingPreferences preferences;
    preferences.addPreference(Zoom, QStringLiteral("Preferences/Zoom"), 100);
    preferences.addPreference(Snap, QStringLiteral("Preferences/Snap"), false);

    EXPECT_EQ(preferences.value(Zoom).toInt(), 150);
    EXPECT_TRUE(preferences.value(Snap).toBool());
    EXPECT_EQ(m_sandbox.raw("2.1.0/Preferences/Zoom").toInt(), 150);
    EXPECT_EQ(preferences.stores, 0);

    // Declaring again re-reads the store, under the new key.
    m_sandbox.seed({{"2.1.0/Preferences/Zoom2", 75}});
    preferences.addPreference(Zoom, QStringLiteral("Preferences/Zoom2"), 100);
    EXPECT_EQ(preferences.value(Zoom).toInt(), 75);
}

TEST_F(PreferencesTest, UndeclaredIdsHaveNoValue)
{
    CountingPreferences preferences;
    QSignalSpy changed(&preferences, &Preferences::valueChanged);
    EXPECT_FALSE(preferences.value(Grid).isValid());
    DebugCapture capture;
    preferences.setValue(Grid, 1);
    EXPECT_EQ(capture.taken().size(), 1u); // a logic error, reported
    EXPECT_FALSE(preferences.value(Grid).isValid());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_sandbox.allKeys(), QStringList());
}

TEST_F(PreferencesTest, EnabledStateIsAnnouncedOnEveryChangeRequest)
{
    CountingPreferences preferences;
    QSignalSpy enabled(&preferences, &Preferences::enabledChanged);
    auto taken = [&enabled] {
        QStringList out;
        for (QList<QVariant> const& args : enabled)
            out << QStringLiteral("%1:%2").arg(args.at(0).toUInt()).arg(args.at(1).toBool());
        enabled.clear();
        return out;
    };

    EXPECT_TRUE(preferences.isEnabled(Zoom));
    preferences.setEnabled(Zoom, true); // never disabled: nothing to announce
    EXPECT_EQ(taken(), QStringList());

    preferences.setEnabled(Zoom, false);
    preferences.setEnabled(Zoom, false);
    EXPECT_EQ(taken(), (QStringList{"40:0", "40:0"}));
    EXPECT_FALSE(preferences.isEnabled(Zoom));
    EXPECT_TRUE(preferences.isEnabled(Snap));
    EXPECT_TRUE(preferences.isEnabled(Zoom + 1));

    preferences.setEnabled(Zoom, true);
    preferences.setEnabled(Snap, true); // below a disabled id: inside the vector, so announced
    EXPECT_EQ(taken(), (QStringList{"40:1", "2:1"}));
    EXPECT_TRUE(preferences.isEnabled(Zoom));
}

} // namespace

} // namespace PreferencesTestCases
