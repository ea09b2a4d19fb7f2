// A picture program: draws the video input panel of an HDMI input on a KV70 and of
// a DVI input on a W6, and the scaler panel, bound to a family
// configuration's real models over a project database, in the application's
// look, and saves them as <folder>/video_input_hdmi_kv70.png,
// <folder>/video_input_dvi_w6.png and <folder>/scaler_kv70.png; then the
// genlock, frame-rate multiplication and frame remapping sections on a KV70
// as <folder>/genlock_kv70.png, <folder>/frm_kv70.png and
// <folder>/frame_remapping_kv70.png; then the test pattern panel on both its
// tabs over a project with stored frames (<folder>/test_pattern_patterns.png,
// <folder>/test_pattern_frame_store.png) and the blackout, freeze and
// fallback frame panels (<folder>/blackout.png, <folder>/freeze.png,
// <folder>/fallback_frame.png).
// bin/video_panels_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "frame_panel_database.h"
#include "output_sections_database.h"
#include "panel_screenshot.h"
#include "video_panel_database.h"

#include <widgets/video_properties/blackout_properties_widget.h>
#include <widgets/video_properties/fallback_frame_properties_widget.h>
#include <widgets/video_properties/frame_remapping_properties_widget.h>
#include <widgets/video_properties/frame_store/frame_store_widget.h>
#include <widgets/video_properties/frame_store/test_pattern_properties_widget.h>
#include <widgets/video_properties/freeze_properties_widget.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>
#include <widgets/video_properties/scaler_properties_widget.h>
#include <widgets/video_properties/video_input_properties_widget.h>

#include <widgets/frame_store/frame_store_array_widget.h>

#include <models/platform/property_id.h>

#include <models/stages/video_input_property_model.h>

#include <gorvik_widgets/buttons/progressive_disclosure_button.h>

#include <fixture_program.h>

#include <QApplication>
#include <QTest>

namespace VideoPanelsScreenshots {

using VideoPanelsScreenshot = PanelScreenshot<OutputSectionsDatabaseTest>;
using FramePanelsScreenshot = PanelScreenshot<FramePanelDatabaseTest>;

// Both inputs are locked and given their rates ahead of the first open(), so the panels are built
// over a project that already has signals. The two KV70 panels come first, then the platform is
// switched to W6 for the DVI panel.
FIXTURE_STEP(VideoPanelsScreenshot, VideoInputAndScalerPanels)
{
    lockInput(5, QSize(1920, 1080));
    lockInput(3, QSize(1280, 720));
    change<VideoTimingState>(Halcyte::videoTimingStateTag, [](VideoTimingState& state) {
        state.setFrameRate(hdmiInput, 59.94);
        state.setFrameRate(dviInput, 60.0);
    });
    open(Platform::KV70, false);
    {
        // Each panel sits in its own block, so it is gone before the next open() runs and is never
        // left bound to the configuration of the previous platform.
        VideoInputPropertiesWidget panel(PropertyId::HdmiInput0, m_configuration);
        panel.resize(400, 980);
        // Checked before saving, so that the picture shows the panel as it looks with this button
        // on.
        panel.hdrStatusButton->setChecked(true);
        // A gradient made in code keeps the picture independent of image files: red grows to the
        // right, green grows downwards and blue stays at 128. The pixel at (80, 45) gets 80 * 255
        // / 160 = 127 red and 45 * 255 / 90 = 127 green.
        QImage picture(160, 90, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 255 / 160, y * 255 / 90, 128));
        // The thumbnail goes to the input's model and not to the panel, so it reaches the picture
        // by way of the binding between the two.
        m_configuration->getVideoInputPropertyModel(hdmiInput)->setThumbnail(picture);
        save(panel, "video_input_hdmi_kv70.png");
    }
    {
        ScalerPropertiesWidget panel(m_configuration);
        panel.resize(400, 420);
        save(panel, "scaler_kv70.png");
    }
    open(Platform::W6, false);
    {
        VideoInputPropertiesWidget panel(PropertyId::DviInput0, m_configuration);
        panel.resize(400, 760);
        save(panel, "video_input_dvi_w6.png");
    }
}

// Prepares one output whose values fit together, then draws three sections over the same output
// model. The multiplication factor of 4 set below turns the genlock rate of 60 into the output
// rate of 240.
FIXTURE_STEP(VideoPanelsScreenshot, OutputSections)
{
    openOutput(Platform::KV70);
    // The phase offset below is worked out from this same raster size, so the two have to be
    // changed together.
    lockRaster(5, QSize(2200, 1125));
    setMeasuredRate(sdiInput, 50.0);
    setMeasuredRate(hdmiInput, 240.0);
    setOutputRate(240.0);
    setGenlock([](GenlockSettings& genlock) {
        genlock.source = hdmiInput;
        genlock.frameRate = FrameRate{60.0, true};
        genlock.phaseOffsetType = PhaseOffsetType::Absolute;
        // The offset is a share of the whole raster: 2203 of 2200 * 1125 = 2,475,000 pixels, about
        // 0.00089. That is one full line of 2200 pixels and 3 pixels more, so neither the line
        // part nor the pixel part is zero.
        genlock.phaseOffset = 2203.0 / (2200.0 * 1125.0);
    });
    changeVideo([](VideoProperties& video) {
        video.frameRateMultiplicationFactor = 4;
        // Index 1 gets a solid colour and index 2 a shifted picture, so one image shows both kinds
        // of remapping.
        FrameRemappingSettings colour;
        colour.setSolidColour(QColor(220, 30, 30));
        video.setFrameRemappingSettings(1, colour);
        FrameRemappingSettings shifted;
        // One negative and one four-digit value, so the row has to find room for a sign as well as
        // for a wide number.
        shifted.setVideoOffset(QPoint(-12, 4095));
        video.setFrameRemappingSettings(2, shifted);
    });
    {
        // Unlike the input and scaler panels, these sections are built empty and get what they
        // need through setters: this one the whole configuration, the multiplication section only
        // the platform definition, and the remapping section nothing but the model.
        GenlockPropertiesWidget section;
        section.setPlatformConfiguration(m_configuration);
        section.setPropertyModel(outputModel());
        section.resize(400, 240);
        save(section, "genlock_kv70.png");
    }
    {
        FrmPropertiesWidget section;
        section.setPlatformDefinition(m_configuration->platformDefinition());
        section.setPropertyModel(outputModel());
        section.resize(400, 40);
        save(section, "frm_kv70.png");
    }
    {
        FrameRemappingPropertiesWidget section;
        section.setPropertyModel(outputModel());
        section.resize(400, 260);
        save(section, "frame_remapping_kv70.png");
    }
}

FIXTURE_STEP(FramePanelsScreenshot, TestPatternAndOutputStagePanels)
{
    // Bit 39 does not fit into a 32-bit int, so the shifts start from a quint64 and the mask is 64
    // bits wide.
    openFrames(customColoursBit | hdrBit | alphaFramesBit | 0x8000000 | (quint64(1) << 29) | (quint64(1) << 39));
    storeFrames({QStringLiteral("Logo"), QStringLiteral("Bars"), 3u});
    storeFrames({QStringLiteral("Overlay")}, true);
    {
        TestPatternPropertiesWidget panel(m_configuration);
        panel.resize(420, 820);
        // The index 0 picks the pattern alternative of the variant rather than the stored frame.
        // The same pattern 19 goes into the video mode state below, so that the setting and the
        // running state agree in the picture.
        panel.propertyModel()->setValue(6, QVariant::fromValue(TestPatternTypeOrFrame(std::in_place_index<0>,
                                                                                      TestPatternType(19))));
        change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& state) {
            state.testPatternOrFrame = TestPatternTypeOrFrame(std::in_place_index<0>, TestPatternType(19));
            state.testPatternEnabled = true;
        });
        save(panel, "test_pattern_patterns.png");
        // The panel is reused for the second picture. The tab is switched before the click, so
        // that the frame clicked is on the page in front, and the click passes through the
        // widget's own mouse handling.
        panel.tabWidget()->setCurrentIndex(1);
        QTest::mouseClick(panel.frameStoreWidget()->frameArray()->widget(3), Qt::LeftButton);
        save(panel, "test_pattern_frame_store.png");
    }
    {
        BlackoutPropertiesWidget panel(m_configuration);
        panel.resize(400, 90);
        save(panel, "blackout.png");
    }
    {
        FreezePropertiesWidget panel(m_configuration);
        panel.resize(400, 40);
        save(panel, "freeze.png");
    }
    {
        // Here the chosen value and the enabled state are both set before the widget is created,
        // so it has them to read from the start.
        m_configuration->getPropertyModel(PropertyId::FallbackFrame)->setValue(5, QVariant(1u));
        change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& s) { s.fallbackFrameEnabled = true; });
        FallbackFramePropertiesWidget widget(m_configuration);
        widget.resize(400, 160);
        save(widget, "fallback_frame.png");
    }
}

} // namespace VideoPanelsScreenshots
