// A picture program: draws the colour blocks, the spectral plot and the global
// colour panel (with and without the dynamic calibration section, and as a
// stack member), bound to the real colour models over a project database,
// in the application's look, and saves them as <folder>/colour_*.png.
// bin/colour_panels_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "colour_widgets_database.h"
#include "panel_database_test.h"
#include "panel_screenshot.h"

#include <widgets/colour_properties/clarivane/clarivane_control_widget.h>
#include <widgets/colour_properties/colour_gain_properties_widget.h>
#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/colour_properties/colour_properties_widget.h>
#include <widgets/colour_properties/global_colour_properties_widget.h>

#include <models/platform/property_id.h>

#include <fixture_program.h>

#include <QApplication>
#include <QTest>

namespace ColourPanelsScreenshots {

// Prepares one set of colour values that every picture below shares, so the blocks and the global
// panel show matching numbers.
class ColourPanelsScreenshot : public PanelScreenshot<ColourWidgetsDatabaseTest>
{
protected:
    void SetUp() override
    {
        // Leaves SetUp at once if the base fixture failed, since everything after it builds on
        // that fixture.
        ASSERT_NO_FATAL_FAILURE(PanelScreenshot::SetUp());
        setLuminances({{1, 900}, {2, 1500}});
        addPanelInfo(1, QStringLiteral("Simulated RGBF"));
        Solvenor::SupportData data;
        data.state = 2;
        // Sized before the bits are set, because set() needs an index within the size. Of the
        // positions 0 to 3, 1 and 3 end up set and 0 and 2 clear.
        data.panels.resize(4);
        data.panels.set(1);
        data.panels.set(3);
        support.global = data;
        // Luminances, panel info and support data are in place before this call; the property
        // values follow it, written through globalProxy.
        open();
        globalProxy.setValue(4, 1100u);
        globalProxy.setValue(11, true);
        globalProxy.setValue(14, true);
        globalProxy.setValue(12, 37.5);
        globalProxy.setValue(13, 1.5);
        globalProxy.setValue(15, 12.5);
        globalProxy.setValue(20, 1u);
        globalProxy.setValue(22, 52000u);
        globalProxy.setValue(28, true);
        setPreviewGains(0.9, 0.7, 0.5, 0.3);
    }

};

FIXTURE_STEP(ColourPanelsScreenshot, ColourBlocksAndGlobalPanel)
{
    {
        ColourLuminancePropertiesWidget block;
        block.setPropertyModel(&globalProxy);
        block.resize(360, 90);
        save(block, "colour_luminance_block.png");
    }
    {
        ColourPropertiesWidget block;
        block.setPropertyModel(&globalProxy);
        // Given straight to the widget after its model is bound, so the flags reach this block
        // alone. Flags(3) has the two lowest bits set, 1 and 2.
        block.updatePropertyFlags(27, AbstractPropertyModel::Flags(3));
        block.resize(360, 260);
        save(block, "colour_adjustment_block.png");
    }
    {
        ColourGainPropertiesWidget block;
        block.setPropertyModel(&globalProxy);
        block.resize(360, 130);
        save(block, "colour_gain_block.png");
    }
    {
        ClarivaneControlWidget block;
        block.setPropertyModel(&globalProxy);
        block.resize(380, 440);
        save(block, "colour_clarivane_block.png");
    }
    for (bool const gravisk : {true, false}) {
        // The platform gets a mask with bit 28 set in the first pass and 0 in the second, which
        // gives the panel with and without its dynamic calibration section. The quint64 cast keeps
        // the mask 64 bits wide.
        auto configuration = std::make_shared<PanelConfiguration>(
            std::make_shared<ProjectModelPlatform>(gravisk ? quint64(1) << 28 : 0));
        // Registered before the panel is built from this configuration, so the panel finds the
        // shared model there.
        configuration->registerProperty(PropertyId::GlobalColour, &globalProxy);
        GlobalColourPropertiesWidget panel(configuration);
        panel.resize(380, 1000);
        save(panel, gravisk ? "colour_global_panel.png" : "colour_global_panel_without_gravisk.png");
        if (gravisk) {
            // Switches the living panel to its stack member look for one more picture, then back,
            // so the second pass starts unstacked.
            followStackLeader(true);
            save(panel, "colour_global_panel_stack_member.png");
            followStackLeader(false);
        }
    }
}

} // namespace ColourPanelsScreenshots
