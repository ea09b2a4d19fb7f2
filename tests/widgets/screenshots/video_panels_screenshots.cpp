// Not a test: draws the video input panel of an HDMI input on a KV70 and of
// a DVI input on a W6, and the scaler panel, bound to a family
// configuration's real models over a project database, in the application's
// look, and saves them as <folder>/video_input_hdmi_kv70.png,
// <folder>/video_input_dvi_w6.png and <folder>/scaler_kv70.png; then the
// genlock, frame-rate multiplication and frame remapping sections on a KV70
// as <folder>/genlock_kv70.png, <folder>/frm_kv70.png and
// <folder>/frame_remapping_kv70.png.
// bin/video_panels_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "output_sections_database.h"
#include "video_panel_database.h"

#include <widgets/video_properties/frame_remapping_properties_widget.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>
#include <widgets/video_properties/scaler_properties_widget.h>
#include <widgets/video_properties/video_input_properties_widget.h>

#include <widgets/style/halcyte_style.h>

#include <platform_configurations/property_id.h>

#include <models/stages/video_input_property_model.h>

#include <gorvik_widgets/buttons/progressive_disclosure_button.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace VideoPanelsScreenshots {

// Adds the application's look and a save() to the database fixture; the tests differ in whether
// they fill the database before or after opening a configuration.
class VideoPanelsScreenshot : public OutputSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutputSectionsDatabaseTest::SetUp());
        QApplication::setStyle(HalcyteStyle::get());
        QApplication::setPalette(HalcyteStyle::makePalette());
        // Falls back to the current directory when the variable is not set.
        m_folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", QStringLiteral("."));
    }

    void save(QWidget& panel, char const* name)
    {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // Runs the event loop for 50 ms rather than once, so that delayed layouts and short timers
        // are through before the grab.
        QTest::qWait(50);
        EXPECT_TRUE(panel.grab().save(m_folder + QLatin1Char('/') + QLatin1String(name)));
    }

    QString m_folder;
};

TEST_F(VideoPanelsScreenshot, VideoInputAndScalerPanels)
{
    // The input states are written before open(), and serve both the KV70 and the W6 configuration
    // below.
    lockInput(5, QSize(1920, 1080));
    lockInput(3, QSize(1280, 720));
    change<VideoTimingState>(Halcyte::videoTimingStateTag, [](VideoTimingState& state) {
        state.setFrameRate(hdmiInput, 59.94);
        state.setFrameRate(dviInput, 60.0);
    });
    open(Platform::KV70, false);
    {
        VideoInputPropertiesWidget panel(PropertyId::HdmiInput0, m_configuration);
        panel.resize(400, 980);
        // Checked so that the part behind the button is in the picture.
        panel.hdrStatusButton->setChecked(true);
        // A new QImage has undefined pixels; the loops set each one. Red grows with x and green
        // with y, multiplied before the integer division: the last column gives 159 * 255 / 160 =
        // 253 and the last row 89 * 255 / 90 = 252.
        QImage picture(160, 90, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 255 / 160, y * 255 / 90, 128));
        // Set on the model after the panel was built, so the picture has to reach the panel
        // through the model.
        m_configuration->getVideoInputPropertyModel(hdmiInput)->setThumbnail(picture);
        save(panel, "video_input_hdmi_kv70.png");
    }
    {
        ScalerPropertiesWidget panel(m_configuration);
        panel.resize(400, 420);
        save(panel, "scaler_kv70.png");
    }
    // Both KV70 panels are gone by now, so none is left bound to the configuration being replaced.
    open(Platform::W6, false);
    {
        VideoInputPropertiesWidget panel(PropertyId::DviInput0, m_configuration);
        panel.resize(400, 760);
        save(panel, "video_input_dvi_w6.png");
    }
}

TEST_F(VideoPanelsScreenshot, OutputSections)
{
    // Unlike in the test above, the configuration is opened first and then sees the following
    // settings as changes.
    openOutput(Platform::KV70);
    lockRaster(5, QSize(2200, 1125));
    setMeasuredRate(sdiInput, 50.0);
    setMeasuredRate(hdmiInput, 240.0);
    // Agrees with the settings below: a genlock rate of 60 times the multiplication factor 4 is
    // 240.
    setOutputRate(240.0);
    setGenlock([](GenlockSettings& genlock) {
        genlock.source = hdmiInput;
        genlock.frameRate = FrameRate{60.0, true};
        genlock.phaseOffsetType = PhaseOffsetType::Absolute;
        // The offset is a fraction of a frame. The raster has 2200 * 1125 = 2475000 positions, and
        // 2203 of them are one full line of 2200 and 3 pixels, about 0.00089 of the frame.
        genlock.phaseOffset = 2203.0 / (2200.0 * 1125.0);
    });
    changeVideo([](VideoProperties& video) {
        video.frameRateMultiplicationFactor = 4;
        // Two kinds of remapping, a solid colour under index 1 and a shifted picture under index
        // 2, so that both appear in one section. The offset pairs a negative number with a
        // four-digit one to try the width of the fields.
        FrameRemappingSettings colour;
        colour.setSolidColour(QColor(220, 30, 30));
        video.setFrameRemappingSettings(1, colour);
        FrameRemappingSettings shifted;
        shifted.setVideoOffset(QPoint(-12, 4095));
        video.setFrameRemappingSettings(2, shifted);
    });
    {
        // The sections are built without arguments and get what they need through setters, all
        // from the one configuration opened above.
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

} // namespace VideoPanelsScreenshots
