// A picture program: draws the live-control panel and the failover panel (as
// primary and as backup, connected, and in the offline editor), bound to a
// family configuration's real models over a project database, in the
// application's look, and saves them as <folder>/live_control_panel*.png and
// <folder>/failover_panel*.png. Part of bin/property_panels_screenshots, run
// with QV_SCREENSHOT_DIR=<folder>.
#include "control_panel_database.h"
#include "panel_screenshot.h"

#include <widgets/properties/failover_properties_widget.h>
#include <widgets/properties/live_control_properties_widget.h>

#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_def.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <live_control_profile_template_of.h>

#include <fixture_program.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <chrono>

namespace ControlPanelsScreenshots {

using ControlPanelsScreenshot = PanelScreenshot<ControlPanelDatabaseTest>;

// Both steps follow one path: open the controls for a platform, write sample values into the
// underlying objects, then build a panel on m_configuration and save it. The writes come before
// the panel is constructed, so it starts from finished state. The live-control step takes one tall
// picture, while the failover step runs the whole path once per table row, with a fresh panel each
// time.
FIXTURE_STEP(ControlPanelsScreenshot, LiveControlPanel)
{
    // The returned id is kept because the profile refers to the group by it further down.
    unsigned int const group = addNamedGroup(QStringLiteral("Stage left"));
    // The KV70 has switchable front-panel buttons.
    openControls(Platform::KV70, false);
    changeProfile([&](LiveControlProfile& profile) {
        // This assignment replaces the whole profile, so the protocol, universe and assignments
        // have to be set after it or they would be lost. The four entries cover three scopes: one
        // global, two per group and one per video input.
        profile = profileTemplateOf(QStringLiteral("Twelve"), {{Controllable::Brightness, 255, Controllable::Global},
                                                               {Controllable::XOffset, 0, Controllable::Group},
                                                               {Controllable::YOffset, 0, Controllable::Group},
                                                               {Controllable::Hue, 1, Controllable::VideoInput}});
        profile.setProtocol(LiveControlProfile::ArtNet);
        profile.universe = 3;
        // Counted from 0, entries 1 and 2 of the list above are the group-scoped offsets and entry
        // 3 is the hue scoped to a video input. Reordering that list means changing these indices
        // too.
        profile.assignGroup({1, 2}, group);
        profile.assignSourceKey({3}, hdmiInput);
    });
    edit([] {
        Archive::ObjectPtr<StackingProperties> const stacking(Archive::getMod(Halcyte::stackingPropertiesTag));
        stacking->stackingMode = StackingMode::Leader;
        stacking->stackId = 7;
        stacking->stackingName = QStringLiteral("North wall");
        // 0x5 is binary 101, so bits 0 and 2 are set and two errors are reported at once.
        Archive::ObjectPtr<StackingCommunicationState>(Archive::getMod(Halcyte::stackingCommunicationStateTag))
            ->errors = StackingErrors(QFlag(0x5));
        Archive::ObjectPtr<ProjectProperties>(Archive::getMod(Halcyte::projectPropertiesTag))->freezeButtonBehaviour =
            ProjectProperties::FreezeButtonBehaviour::Frame;
    });
    LiveControlPropertiesWidget panel(m_configuration);
    panel.resize(420, 1000);
    // Rows under a collapsed parent are not painted, so the tree is expanded before the picture is
    // taken; the height of 1000 gives the opened rows room.
    panel.channelTable()->expandAll();
    save(panel, "live_control_panel.png");
}

FIXTURE_STEP(ControlPanelsScreenshot, FailoverPanel)
{
    // One row per picture. The name is the output file, so two rows sharing a name would leave
    // just the later picture.
    struct Shot {
        FailoverRole role;
        bool offline;
        char const* name;
    };
    for (Shot const shot : {Shot{FailoverRole::Primary, false, "failover_panel_primary.png"},
                            Shot{FailoverRole::Backup, false, "failover_panel_backup.png"},
                            Shot{FailoverRole::Primary, true, "failover_panel_offline.png"}}) {
        // The controls are opened anew on each pass, before the failover and pair values are
        // written, because the offline flag differs between rows.
        openControls(Platform::KV70, shot.offline);
        changeFailover([&](FailoverProperties& p) {
            p.enabled = true;
            p.role = shot.role;
            p.partnerFailTimeout = 5;
            p.partnerVideoFailTimeout = 90;
        });
        changePair([](FailoverNetworkState& state) {
            state.localActive = true;
            state.setPartnerRole(FailoverRole::Backup);
            state.setPartnerSerial(QStringLiteral("S-42"));
            state.setPartnerName(QStringLiteral("Stage right"));
            // Taken in seconds, 75 is still 15 short of the 90 set as partnerVideoFailTimeout, so
            // the picture has a loss that has not yet reached its limit.
            state.setPartnerVideoLostFor(std::chrono::seconds(75));
        });
        // The panel lives for one pass of the loop, so it is gone before the next openControls
        // call.
        FailoverPropertiesWidget panel(m_configuration);
        panel.resize(420, 420);
        save(panel, shot.name);
    }
}

} // namespace ControlPanelsScreenshots
