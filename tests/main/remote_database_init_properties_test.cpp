/*
 * Checks how remoteDatabaseInitProperties chooses a platform definition in three situations: with
 * a processor connected, offline for a new project, and offline for a project stored in the
 * database. The fixture passes a factory that records the platforms requested, so a test can see
 * which platform was decided on as well as whether a result came back. An empty optional is the
 * answer expected when no usable platform is found.
 */
#include "project_database_fixture.h"

#include <main/project/remote_database_init_properties.h>

#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/project/legacy_project_properties.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

namespace RemoteDatabaseInitPropertiesTestCases {

// Object 6 of the misc array is where the stored-project rows put legacy properties. It has to
// match the place the tested function reads, or the "legacy properties" row finds nothing.
Archive::ObjectTag const legacyTag(Archive::CurrentDatabase, Halcyte::MISC_ARRAY_ID, 6);

class RemoteDatabaseInitPropertiesTest : public ProjectFolderDatabase
{
protected:
    // Records the platform asked for; makes a definition for the known ones.
    std::shared_ptr<PlatformDefinition> make(Platform platform)
    {
        asked.push_back(platform);
        // A definition comes back whatever platform is passed, so an empty result in these tests
        // is decided by the tested function and not by this factory.
        return std::make_shared<ChosenPlatform>();
    }

    // The argument order differs from that of the tested function: newProject and data come before
    // hasConfiguration and current here, so that the offline tests can leave the last two out.
    std::optional<DatabaseInitProperties> ask(bool connected, bool newProject, NewProjectData const* data,
                                              bool hasConfiguration = true,
                                              std::shared_ptr<PlatformDefinition const> current = nullptr)
    {
        // Without this, requests from earlier loop rounds would pile up and the comparisons with a
        // one-element vector would fail.
        asked.clear();
        return remoteDatabaseInitProperties(connected, hasConfiguration, current, newProject, data,
                                            [this](Platform p) { return make(p); });
    }

    std::vector<Platform> asked;
};

TEST_F(RemoteDatabaseInitPropertiesTest, ConnectedTheProcessorsDatabaseIsTakenAsItStands)
{
    auto const current = std::make_shared<ChosenPlatform>();
    auto const properties = ask(true, false, nullptr, true, current);
    ASSERT_TRUE(properties);
    EXPECT_FALSE(properties->definitionFromProject);
    EXPECT_FALSE(properties->ownsLiveState);
    // Compares pointers: the very definition passed in has to come back, not an equal one. The
    // factory must stay unused as well.
    EXPECT_EQ(properties->definition, current);
    EXPECT_TRUE(asked.empty());
    // Being connected is not enough: a missing configuration and a missing current definition lead
    // to an empty result, each on its own.
    EXPECT_FALSE(ask(true, false, nullptr, false, current));
    EXPECT_FALSE(ask(true, false, nullptr, true, nullptr));
}

TEST_F(RemoteDatabaseInitPropertiesTest, OfflineANewProjectsPlatformMakesTheDefinition)
{
    struct Case {
        quint8 platform;
        bool supported;
    };
    // Platform 3 yields a definition, 4 and 5 do not, yet 6 does again, so support cannot be
    // tested with a simple upper bound.
    Case const cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}, {7, false}, {200, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.platform));
        NewProjectData data;
        data.platform = c.platform;
        auto const properties = ask(false, true, &data);
        EXPECT_EQ(bool(properties), c.supported);
        if (!properties)
            continue;
        EXPECT_TRUE(properties->definitionFromProject);
        EXPECT_TRUE(properties->ownsLiveState);
        EXPECT_TRUE(properties->definition);
        EXPECT_EQ(asked, std::vector<Platform>{Platform(c.platform)});
    }
}

TEST_F(RemoteDatabaseInitPropertiesTest, OfflineAStoredProjectNamesItsPlatform)
{
    struct Case {
        char const* label;
        std::optional<quint8> projectPlatform;
        std::optional<quint8> legacyPlatform;
        std::optional<quint32> testPatternPlatform;
        std::optional<Platform> expected;
    };
    // The rows fix the order of precedence. With 1, 3 and 2 stored, the project properties win;
    // without them the legacy 3 does. A test pattern platform counts when the project properties
    // hold 7, as in the fourth row, but not when neither properties object is stored, as in the
    // third.
    Case const cases[] = {
        {"project properties", 1, 3, 2, Platform::Q7},
        {"legacy properties", std::nullopt, 3, 2, Platform::KV70},
        {"nothing stored", std::nullopt, std::nullopt, 2, std::nullopt},
        {"no platform defers to the test pattern", 7, std::nullopt, 6, Platform::X9},
        {"no platform anywhere", 7, std::nullopt, std::nullopt, std::nullopt},
        {"unsupported", 4, std::nullopt, std::nullopt, std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Comes before the next open so that a row depends on its own objects; project properties
        // left from the first row would outrank the legacy ones of the second.
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::fromLatin1(c.label)));
        edit([&] {
            // An empty optional means that no object is put at all, which is a different case from
            // an object that holds 7.
            if (c.projectPlatform) {
                auto* properties = new ProjectProperties;
                properties->platform = *c.projectPlatform;
                put(Halcyte::projectPropertiesTag, properties);
            }
            if (c.legacyPlatform) {
                auto* legacy = new LegacyProjectProperties;
                legacy->platform = *c.legacyPlatform;
                put(legacyTag, legacy);
            }
            if (c.testPatternPlatform) {
                auto* testPattern = new TestPatternProperties;
                testPattern->platform = *c.testPatternPlatform;
                put(Halcyte::testPatternPropertiesTag, testPattern);
            }
        });
        auto const properties = ask(false, false, nullptr);
        EXPECT_EQ(bool(properties), bool(c.expected));
        if (c.expected) {
            EXPECT_EQ(asked, std::vector<Platform>{*c.expected});
        }
    }
}

} // namespace RemoteDatabaseInitPropertiesTestCases
