/*
 * Prepares the ground for tests of the outside-control and failover panels: a template library in
 * a temporary folder, a database holding the objects those panels show, and routes from committed
 * changes to the platform configuration. SetUp stores the objects first and attaches the routes
 * afterwards; openControls then creates the configuration the routes forward to. A test changes
 * stored state through the change helpers, and the commit carries the change along a route into
 * the configuration, which the panel under test was built on.
 */
#pragma once

#include "../video_properties/video_panel_database.h"

#include <appengine/live_controls/engine_live_control_template_access.h>
#include <appengine/live_controls/live_control_library.h>
#include <appengine/parts/group_model.h>

#include <models/live_control/live_control_template_access.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>

#include <gorvik_widgets/settings/versioned_settings.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The process's live-control template library, made once over a built-in
// folder with "Twelve" (twelve 8-bit channels) and "Three" (three).
inline LiveControlLibrary& controlPanelLibrary()
{
    // Static, so the folder outlives each single test and is removed at process exit; the library
    // keeps being used by later tests.
    static QTemporaryDir folders;
    // Later calls skip the whole block and return the existing library. A library initialised
    // elsewhere first would be returned as it is, without these two templates.
    if (!LiveControlLibrary::isInitialised()) {
        QString const builtIn = folders.filePath(QStringLiteral("builtin"));
        QDir().mkpath(builtIn);
        // The order matters: a profile with n channels takes the first n types, so "Three" gets
        // the red, green and blue gains.
        QStringList const types{QStringLiteral("Red Gain"),          QStringLiteral("Green Gain"),
                                QStringLiteral("Blue Gain"),         QStringLiteral("Intensity Gain"),
                                QStringLiteral("Active Area Top"),   QStringLiteral("Active Area Left"),
                                QStringLiteral("Active Area Width"), QStringLiteral("Active Area Height"),
                                QStringLiteral("Test Pattern"),      QStringLiteral("Preset Activate"),
                                QStringLiteral("Brightness"),        QStringLiteral("Temperature")};
        // The channel count must not exceed 12, the length of the list, because at() does not
        // accept an index past the end.
        auto const write = [&](QString const& name, int channels) {
            QString controls;
            for (int i = 0; i < channels; ++i)
                controls += QStringLiteral("<LiveControl><Type>%1</Type></LiveControl>").arg(types.at(i));
            // The file closes when the lambda returns, so its content is on disk before initialise
            // runs below.
            QFile file(QDir(builtIn).filePath(name.toLower() + QStringLiteral(".xml")));
            if (file.open(QIODevice::WriteOnly))
                file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?StreamVersion 60?>\n"
                                          "<LiveControlProfile><Name>%1</Name><LiveControls>%2</LiveControls>"
                                          "</LiveControlProfile>\n")
                               .arg(name, controls)
                               .toUtf8());
        };
        write(QStringLiteral("Twelve"), 12);
        write(QStringLiteral("Three"), 3);
        // Comes after both writes, so that the library is given a folder which already holds its
        // templates.
        LiveControlLibrary::initialise(builtIn, folders.filePath(QStringLiteral("user")));
    }
    return *LiveControlLibrary::get();
}

// The project's outside-control and failover settings (IP control, the
// live-control profile and input, stacking, the front-panel buttons, the
// failover settings and the live pair state) over the video panels'
// database, with a family configuration that the committed changes reach as
// the application's dispatch passes them on. Edits land on m_stack.
class ControlPanelDatabaseTest : public VideoPanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base leaves only that function; the macro makes this SetUp stop
        // too instead of going on without a database.
        ASSERT_NO_FATAL_FAILURE(VideoPanelDatabaseTest::SetUp());
        edit([] {
            put(Halcyte::ipControlProfileTag, new IpControlProfile);
            put(Halcyte::liveControlStateTag, new LiveControlState);
            put(Halcyte::stackingCommunicationStateTag, new StackingCommunicationState);
            put(Halcyte::failoverPropertiesTag, new FailoverProperties);
            put(Halcyte::failoverNetworkStateTag, new FailoverNetworkState);
        });
        using Hook = void (PlatformConfiguration::*)(Archive::ObjectChangeSignal const&);
        struct Route {
            Archive::ObjectTag tag;
            Hook hook;
        };
        // One row ties a stored object to the configuration method that hears of its changes. A
        // further observed object needs a row here, or its changes never reach the configuration
        // by this path.
        Route const routes[] = {
            {Halcyte::ipControlProfileTag, &PlatformConfiguration::onIpControlProfileChange},
            {Halcyte::liveControlProfileTag, &PlatformConfiguration::onLiveControlProfileChange},
            {Halcyte::liveControlStateTag, &PlatformConfiguration::onLiveControlStateChange},
            {Halcyte::projectPropertiesTag, &PlatformConfiguration::onProjectPropertiesChange},
            {Halcyte::stackingPropertiesTag, &PlatformConfiguration::onStackingPropertiesChange},
            {Halcyte::stackingMemberStateTag, &PlatformConfiguration::onStackingMemberStateChange},
            {Halcyte::stackingCommunicationStateTag, &PlatformConfiguration::onStackingCommsStateChange},
            {Halcyte::failoverPropertiesTag, &PlatformConfiguration::onFailoverPropertiesChange},
            {Halcyte::failoverNetworkStateTag, &PlatformConfiguration::onFailoverNetworkStateChange},
        };
        for (Route const& route : routes) {
            // Copied out of the row because the lambda outlives the local table; capturing the row
            // by reference would dangle after SetUp.
            Hook const hook = route.hook;
            watch(route.tag, [this, hook](Archive::ObjectChangeSignal const& s) {
                // Looked at when the change arrives, not when the watch is made: the configuration
                // is opened later and may be replaced or closed, and without one the change is
                // dropped.
                if (m_configuration)
                    (m_configuration.get()->*hook)(s);
            });
        }
        // The group list hears of the change before the configuration does, and also while no
        // configuration is open.
        watchArray(Halcyte::GROUP_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            GroupModel::get()->onGroupArrayChange(s);
            if (m_configuration)
                m_configuration->onGroupArrayChange(s);
        });
        // install gets a bare pointer, so m_access stays the owner and must live until TearDown
        // has uninstalled it.
        m_access = std::make_unique<EngineLiveControlTemplateAccess>(&controlPanelLibrary());
        LiveControlTemplateAccess::install(m_access.get());
        // Drops a remembered splitter position, so the layout does not depend on an earlier run.
        VersionedSettings::get()->remove(QStringLiteral("Geometry/LiveControlProfileSplitter"), true);
    }

    void TearDown() override
    {
        // The configuration goes first, while the group list and the template access are still
        // there. The access is uninstalled before it is destroyed, so the installed pointer never
        // dangles.
        closeConfiguration();
        GroupModel::get()->onProjectClosed();
        LiveControlTemplateAccess::install(nullptr);
        m_access.reset();
        VideoPanelDatabaseTest::TearDown();
    }

    // Opens the configuration and the project's group list.
    PlatformConfiguration& openControls(Platform platform, bool offline)
    {
        PlatformConfiguration& configuration = open(platform, offline);
        GroupModel::get()->onProjectOpened();
        // Whatever opening left on the stack is dropped, so tests can count undo steps from zero.
        m_stack.clear();
        return configuration;
    }

    unsigned int addNamedGroup(QString const& name)
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* group = new Group;
            group->setName(name);
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(group),
                               Archive::CurrentDatabase);
        });
        return id;
    }

    // The callback alters the stored object in place inside one edit, so several fields set in one
    // callback are committed together. The object must already be in the database.
    void changeProfile(std::function<void(LiveControlProfile&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))); });
    }
    void changeFailover(std::function<void(FailoverProperties&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<FailoverProperties>(Archive::getMod(Halcyte::failoverPropertiesTag))); });
    }
    void changePair(std::function<void(FailoverNetworkState&)> const& change)
    {
        edit([&] {
            change(*Archive::ObjectPtr<FailoverNetworkState>(Archive::getMod(Halcyte::failoverNetworkStateTag)));
        });
    }

private:
    std::unique_ptr<EngineLiveControlTemplateAccess> m_access;
};
