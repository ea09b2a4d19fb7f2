#include "../settings_sandbox.h"

#include <gorvik_widgets/settings/versioned_settings.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Entries = SettingsSandbox::Entries;

SoftwareVersion const kRunning(2, 1, 0, 0);

class VersionedSettingsTest : public ::testing::Test
{
protected:
    std::unique_ptr<VersionedSettings> open(SoftwareVersion const& version = kRunning)
    {
        return std::make_unique<VersionedSettings>(SettingsSandbox::organisation(), SettingsSandbox::application(),
                                                   version);
    }
    static QVariantList list(QStringList const& items)
    {
        QVariantList out;
        for (QString const& item : items)
            out.append(item);
        return out;
    }
    static QStringList strings(QVariantList const& items)
    {
        QStringList out;
        for (QVariant const& item : items)
            out.append(item.toString());
        return out;
    }
};

TEST_F(VersionedSettingsTest, MapsKeysUnderTheVersionGroup)
{
    SettingsSandbox sandbox;
    auto settings = open(SoftwareVersion(3, 6, 0, SoftwareVersion::Beta | 1));
    EXPECT_EQ(settings->mappedKey(QStringLiteral("File/LastFolder")), QStringLiteral("3.6.0.BETA1/File/LastFolder"));
    EXPECT_EQ(settings->mappedKey(QStringLiteral("A"), QStringLiteral("1.0.0")), QStringLiteral("1.0.0/A"));

    settings->setValue(QStringLiteral("Geometry/Main"), 4);
    EXPECT_EQ(sandbox.allKeys(), QStringList{QStringLiteral("3.6.0.BETA1/Geometry/Main")});
}

TEST_F(VersionedSettingsTest, ValueInheritsFromOlderVersionsUntilOneDoesNot)
{
    struct Case {
        char const* name;
        Entries stored;
        bool inherit;
        QVariant expected;
        bool heldByRunningVersion; // afterwards: its own or copied forward
    };
    QString const no = QStringLiteral("default");
    Case const cases[] = {
        {"own value first", {{"2.1.0/A", 7}, {"2.0.0/A", 6}}, true, 7, true},
        {"newest older version wins", {{"1.9.0/A", 5}, {"2.0.0/A", 6}}, true, 6, true},
        {"through a version without the flag", {{"1.9.0/A", 5}, {"2.0.0/B", 1}}, true, 5, true},
        {"through a version that inherits", {{"1.9.0/A", 5}, {"2.0.0/InheritsOlderVersions", true}}, true, 5, true},
        {"stops after a version that does not inherit",
         {{"1.9.0/A", 5}, {"2.0.0/InheritsOlderVersions", false}}, true, no, false},
        {"the stopping version's own value still counts",
         {{"1.9.0/A", 5}, {"2.0.0/A", 6}, {"2.0.0/InheritsOlderVersions", false}}, true, 6, true},
        {"a pre-release of the running version is older", {{"2.1.0.BETA3/A", 3}}, true, 3, true},
        {"newer versions and other groups are ignored", {{"2.2.0/A", 8}, {"notes/A", 9}, {"0.0.0/A", 1}}, true, no,
         false},
        {"no inheritance asked for", {{"2.0.0/A", 6}}, false, no, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSandbox sandbox;
        sandbox.seed(c.stored);
        auto settings = open();
        EXPECT_EQ(settings->value(QStringLiteral("A"), no, c.inherit).toString(), c.expected.toString());
        EXPECT_EQ(sandbox.has(QStringLiteral("2.1.0/A")), c.heldByRunningVersion);
        if (c.heldByRunningVersion) {
            EXPECT_EQ(sandbox.raw(QStringLiteral("2.1.0/A")).toString(), c.expected.toString());
        }
    }
}

TEST_F(VersionedSettingsTest, ValueListFillsUpFromOlderVersionsWithoutCopying)
{
    struct Case {
        char const* name;
        Entries stored;
        int maxCount;
        bool inherit;
        QStringList expected;
    };
    QString const key = QStringLiteral("L");
    Case const cases[] = {
        {"older lists in turn", {{"2.1.0/L", list({"a"})}, {"2.0.0/L", list({"b", "c"})}, {"1.9.0/L", list({"d", "e", "f"})}},
         4, true, {"a", "b", "c", "d"}},
        {"values held already are skipped", {{"2.1.0/L", list({"a"})}, {"2.0.0/L", list({"a", "b"})}}, 4, true, {"a", "b"}},
        {"a full list is not extended", {{"2.1.0/L", list({"a", "b"})}, {"2.0.0/L", list({"c"})}}, 2, true, {"a", "b"}},
        {"stops after a version that does not inherit",
         {{"2.0.0/L", list({"b"})}, {"2.0.0/InheritsOlderVersions", false}, {"1.9.0/L", list({"c"})}}, 4, true, {"b"}},
        {"no inheritance asked for", {{"2.1.0/L", list({"a"})}, {"2.0.0/L", list({"b"})}}, 4, false, {"a"}},
        {"no list at all", {}, 4, true, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSandbox sandbox;
        sandbox.seed(c.stored);
        auto settings = open();
        EXPECT_EQ(strings(settings->valueList(key, c.maxCount, c.inherit)), c.expected);
        QStringList ownBefore;
        for (auto const& entry : c.stored) {
            if (entry.first == QStringLiteral("2.1.0/L"))
                ownBefore = strings(entry.second.toList());
        }
        EXPECT_EQ(strings(sandbox.raw(QStringLiteral("2.1.0/L")).toList()), ownBefore);
    }
}

TEST_F(VersionedSettingsTest, AddListValuePutsTheValueFirstAndKeepsTheMaximum)
{
    struct Case {
        char const* name;
        QStringList before;
        QString value;
        int maxCount;
        QStringList expected;
    };
    Case const cases[] = {
        {"full list drops its last", {"a", "b", "c"}, "d", 3, {"d", "a", "b"}},
        {"a held value moves to the front", {"a", "b", "c"}, "b", 3, {"b", "a", "c"}},
        {"short list grows", {"a"}, "b", 3, {"b", "a"}},
        {"empty list", {}, "a", 3, {"a"}},
        {"a list past a lowered maximum is cut", {"a", "b", "c", "d"}, "e", 3, {"e", "a", "b"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSandbox sandbox;
        // An older version's list is not consulted.
        sandbox.seed({{"2.0.0/L", list({"x", "y"})}});
        if (!c.before.isEmpty())
            sandbox.seed({{"2.1.0/L", list(c.before)}});
        auto settings = open();
        settings->addListValue(QStringLiteral("L"), c.value, c.maxCount);
        EXPECT_EQ(strings(sandbox.raw(QStringLiteral("2.1.0/L")).toList()), c.expected);
    }
}

TEST_F(VersionedSettingsTest, ChildKeysMergeOlderVersionsAndCopyThemForward)
{
    SettingsSandbox sandbox;
    sandbox.seed({{"2.1.0/Geometry/Main", "own"},
          {"2.0.0/Geometry/Main", "older"},
          {"2.0.0/Geometry/Split", "split"},
          {"1.9.0/Geometry/Old", "old"},
          {"1.8.0/InheritsOlderVersions", false},
          {"1.8.0/Geometry/Oldest", "oldest"},
          {"1.7.0/Geometry/Ancient", "ancient"}});
    auto settings = open();

    QStringList keys = settings->childKeys(QStringLiteral("Geometry"), true);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Geometry/Main", "Geometry/Old", "Geometry/Oldest", "Geometry/Split"}));
    EXPECT_EQ(sandbox.raw("2.1.0/Geometry/Main").toString(), QStringLiteral("own"));
    EXPECT_EQ(sandbox.raw("2.1.0/Geometry/Split").toString(), QStringLiteral("split"));
    EXPECT_EQ(sandbox.raw("2.1.0/Geometry/Oldest").toString(), QStringLiteral("oldest"));
    EXPECT_FALSE(sandbox.has("2.1.0/Geometry/Ancient"));
    for (QString const& key : keys)
        EXPECT_TRUE(settings->value(key, QVariant(), false).isValid()) << key.toStdString();

    SettingsSandbox other;
    other.seed({{"2.1.0/Geometry/Main", "own"}, {"2.0.0/Geometry/Split", "split"}});
    EXPECT_EQ(open()->childKeys(QStringLiteral("Geometry"), false), QStringList{"Geometry/Main"});
}

TEST_F(VersionedSettingsTest, RemovesFromOlderVersionsOnlyWhenAsked)
{
    Entries const stored = {{"2.2.0/G/A", 1}, {"2.1.0/G/A", 1}, {"2.1.0/G/B", 1}, {"2.0.0/G/A", 1},
                            {"2.0.0/InheritsOlderVersions", false}, {"1.9.0/G/A", 1}, {"1.9.0/G/B", 1}};
    struct Case {
        char const* name;
        bool group;
        bool allVersions;
        QStringList remaining;
    };
    Case const cases[] = {
        {"key, running version", false, false,
         {"1.9.0/G/A", "1.9.0/G/B", "2.0.0/G/A", "2.0.0/InheritsOlderVersions", "2.1.0/G/B", "2.2.0/G/A"}},
        {"key, all older versions whatever their flag", false, true,
         {"1.9.0/G/B", "2.0.0/InheritsOlderVersions", "2.1.0/G/B", "2.2.0/G/A"}},
        {"group, running version", true, false,
         {"1.9.0/G/A", "1.9.0/G/B", "2.0.0/G/A", "2.0.0/InheritsOlderVersions", "2.2.0/G/A"}},
        {"group, all older versions", true, true, {"2.0.0/InheritsOlderVersions", "2.2.0/G/A"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSandbox sandbox;
        sandbox.seed(stored);
        auto settings = open();
        if (c.group)
            settings->removeGroup(QStringLiteral("G"), c.allVersions);
        else
            settings->remove(QStringLiteral("G/A"), c.allVersions);
        EXPECT_EQ(sandbox.allKeys(), c.remaining);
    }
}

TEST_F(VersionedSettingsTest, ResetOnStartupClearsTheWholeStoreAndStopsInheritance)
{
    SettingsSandbox sandbox;
    sandbox.seed({{"1.9.0/A", 5}, {"2.1.0/B", 2}, {"2.2.0/C", 3}, {"Other/D", 4}});
    {
        auto settings = open();
        settings->resetAllSettingsOnStartup();
        EXPECT_EQ(settings->value(QStringLiteral("B"), QVariant(), false).toInt(), 2);
    }

    auto settings = open();
    EXPECT_EQ(sandbox.allKeys(), (QStringList{"2.1.0/ClearSettingsOnStartup", "2.1.0/InheritsOlderVersions"}));
    EXPECT_FALSE(sandbox.raw("2.1.0/ClearSettingsOnStartup").toBool());
    EXPECT_FALSE(sandbox.raw("2.1.0/InheritsOlderVersions").toBool());
    EXPECT_EQ(settings->value(QStringLiteral("A"), -1, true).toInt(), -1);
    settings.reset();

    // A later version reads through the cleared one and stops there.
    sandbox.seed({{"1.9.0/A", 5}});
    EXPECT_EQ(open(SoftwareVersion(2, 2, 0, 0))->value(QStringLiteral("A"), -1, true).toInt(), -1);
    // Without a reset the store is left alone.
    EXPECT_TRUE(sandbox.has("1.9.0/A"));
}

TEST_F(VersionedSettingsTest, VersionZeroUsesBareKeysAndInheritsNothing)
{
    SettingsSandbox sandbox;
    sandbox.seed({{"1.0.0/A", 1}});
    auto settings = open(SoftwareVersion());
    EXPECT_EQ(settings->mappedKey(QStringLiteral("A")), QStringLiteral("A"));
    EXPECT_FALSE(settings->value(QStringLiteral("A"), QVariant(), true).isValid());
    settings->setValue(QStringLiteral("B"), 2);
    EXPECT_EQ(sandbox.allKeys(), (QStringList{"1.0.0/A", "B"}));
}

} // namespace
