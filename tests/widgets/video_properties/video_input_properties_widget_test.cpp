#include "video_panel_database.h"

#include <widgets/video_properties/video_input_properties_widget.h>

#include <models/stages/video_input_property_model.h>

#include <widgets/controls/histogram_widget.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/stacking/stacking_overlay_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <models/platform/property_id.h>

#include <halcyte_objects/video/video_input_setting_types.h>

#include <gorvik_widgets/buttons/progressive_disclosure_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <memory>

namespace VideoInputPropertiesWidgetTestCases {

// Opens the stacking operations the container calls itself.
class StackableVideoInputPanel : public VideoInputPropertiesWidget
{
public:
    using VideoInputPropertiesWidget::createStackingOverlays;
    using VideoInputPropertiesWidget::setStackedWidgetsEnabled;
    using VideoInputPropertiesWidget::VideoInputPropertiesWidget;
};

QStringList segmentTexts(SegmentedControl const* control)
{
    QStringList texts;
    for (int i = 0; i < control->count(); ++i)
        texts << control->text(i);
    return texts;
}

class VideoInputPropertiesWidgetTest : public VideoPanelDatabaseTest
{
protected:
    void makePanel(Platform platform, PropertyId id, bool offline = false)
    {
        open(platform, offline);
        m_panel = std::make_unique<StackableVideoInputPanel>(id, m_configuration);
        m_panel->resize(420, 900);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        recorder->calls.clear();
    }

    AbstractPropertyModel& model() const { return *m_panel->propertyModel(); }

    static void typeInto(QAbstractSpinBox* box, QString const& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    static void clickSegment(SegmentedControl* control, int index)
    {
        // Segments are as wide as their texts: the middle of the columns that hit it.
        int first = -1;
        int last = -1;
        for (int x = 0; x < control->width(); ++x) {
            if (control->hitTest(x) == index) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        ASSERT_GE(first, 0);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint((first + last) / 2, control->height() / 2));
    }

    // A press on the box's indicator, where the user clicks it.
    static void clickIndicator(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        QRect const indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    bool shown(QWidget* widget) const { return widget->isVisibleTo(m_panel.get()); }

    void TearDown() override
    {
        m_panel.reset();
        VideoPanelDatabaseTest::TearDown();
    }

    std::unique_ptr<StackableVideoInputPanel> m_panel;
};

TEST_F(VideoInputPropertiesWidgetTest, SectionsFollowTheInputAndThePlatform)
{
    struct Case {
        Platform platform;
        PropertyId id;
        char const* name;
        bool hdmi, dvi, hdr, sampling, sdiStandard, hdrStatus, infoFrames;
        QStringList hdrFormats;
    } const cases[] = {
        {Platform::KV70, PropertyId::HdmiInput0, "HDMI", true, false, true, true, false, true, true,
         {"From Input", "SDR", "PQ", "HLG"}},
        {Platform::X9, PropertyId::HdmiInput0, "HDMI", true, false, true, true, false, true, true,
         {"From Input", "SDR", "PQ", "HLG"}},
        {Platform::KV70, PropertyId::SdiInput0, "SDI", false, false, true, false, true, false, false,
         {"SDR", "PQ", "HLG"}},
        {Platform::X9, PropertyId::SdiInput0, "SDI", false, false, true, false, true, false, false,
         {"SDR", "PQ", "HLG"}},
        {Platform::W6, PropertyId::SdiInput0, "SDI", false, false, false, false, false, false, false, {}},
        {Platform::W6, PropertyId::DviInput0, "DVI", false, true, false, false, false, false, false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.platform)) + " " + c.name);
        ASSERT_NO_FATAL_FAILURE(makePanel(c.platform, c.id));
        EXPECT_EQ(m_panel->headerLabel()->text().toUpper(), model().name().toUpper());
        EXPECT_EQ(shown(m_panel->hdmiContainer), c.hdmi);
        EXPECT_EQ(shown(m_panel->dviContainer), c.dvi);
        EXPECT_EQ(shown(m_panel->hdrContainer), c.hdr);
        EXPECT_EQ(shown(m_panel->samplingDisplay), c.sampling);
        EXPECT_EQ(shown(m_panel->colourDepthDisplay), c.sampling);
        EXPECT_EQ(shown(m_panel->sdiStandardDisplay), c.sdiStandard);
        EXPECT_EQ(shown(m_panel->hdrStatusButton), c.hdrStatus);
        EXPECT_EQ(shown(m_panel->hdrStatusDisplay), c.hdrStatus);
        EXPECT_EQ(shown(m_panel->inputOverridesTargetsEdit), c.infoFrames);
        EXPECT_EQ(segmentTexts(m_panel->hdrFormatEdit), c.hdrFormats);
        for (QWidget* const common : {m_panel->statusContainer, m_panel->colourSpaceContainer,
                                      m_panel->procAmpContainer, m_panel->histogramContainer})
            EXPECT_TRUE(shown(common)) << common->objectName().toStdString();
        EXPECT_FALSE(shown(m_panel->hdrStatusContainer)) << "details start closed";
        EXPECT_FALSE(m_panel->connectorPicture().isNull());
        EXPECT_TRUE(m_panel->actions().contains(model().action(1))) << "reset in the header";
        EXPECT_EQ(m_panel->getToggleAction(), model().action(0));
        EXPECT_TRUE(recorder->calls.isEmpty()) << recorder->calls.join(", ").toStdString();
        EXPECT_EQ(m_stack.count(), 0);
        m_panel.reset();
    }
}

TEST_F(VideoInputPropertiesWidgetTest, OfflineHidesStatusAndHistogramAndRecordsNothing)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0, true));
    EXPECT_FALSE(shown(m_panel->statusContainer));
    EXPECT_FALSE(shown(m_panel->histogramContainer));
    EXPECT_TRUE(shown(m_panel->procAmpContainer));
    m_panel->hide();
    m_panel->show();
    EXPECT_EQ(changesOf(Halcyte::remoteAppStateTag), 0);
}

TEST_F(VideoInputPropertiesWidgetTest, StatusTexts)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6, PropertyId::DviInput0));
    EXPECT_EQ(m_panel->frameRateDisplay->text(), QString()) << "no signal, no rate";
    lockInput(3, QSize(1920, 1080));
    change<VideoTimingState>(Halcyte::videoTimingStateTag,
                             [](VideoTimingState& state) { state.setFrameRate(dviInput, 59.94); });
    EXPECT_EQ(m_panel->resolutionDisplay->text(), QStringLiteral("1920x1080"));
    EXPECT_EQ(m_panel->frameRateDisplay->text(), QStringLiteral("59.94Hz"));
    EXPECT_EQ(m_panel->resolutionOutOfRangeLabel->text(), QStringLiteral("(Out of range)")) << "wider than the canvas";
    m_panel->updatePropertyValue(10, 50.0);
    EXPECT_EQ(m_panel->frameRateDisplay->text(), QStringLiteral("50.00Hz"));

    struct Flags {
        int flags;
        char const* text;
    } const resolutionFlags[] = {{0x3003, "(Out of range)"}, {0x2003, "(Unstable)"}, {0x1003, "(Out of range)"}, {3, ""}};
    for (Flags const& f : resolutionFlags) {
        m_panel->updatePropertyFlags(8, AbstractPropertyModel::Flags(f.flags));
        EXPECT_EQ(m_panel->resolutionOutOfRangeLabel->text(), QLatin1String(f.text)) << f.flags;
    }

    struct Sampling {
        QVariant sampling, range;
        char const* text;
    } const samplings[] = {
        {1u, 2u, "4:2:2 Limited Range"}, {7u, 1u, "Unknown Full Range"}, {0u, 9u, "RGB "},
        {2u, 0x103u, "4:4:4 Full Range"}, {QVariant(), 1u, ""},           {3u, QVariant(), ""},
    };
    for (Sampling const& s : samplings) {
        m_panel->refreshSamplingDisplay(s.sampling, s.range);
        EXPECT_EQ(m_panel->samplingDisplay->text(), QLatin1String(s.text)) << s.text;
    }

    struct Standard {
        QVariant value;
        char const* text;
    } const standards[] = {{1u, "SD"},   {2u, "HD"},   {4u, "3G Level A"}, {8u, "3G Level B Dual Link"},
                           {16u, "3G Level B Dual Stream"}, {32u, "6G"}, {64u, "12G"}, {0u, "Unknown"},
                           {QVariant(), ""}};
    for (Standard const& s : standards) {
        m_panel->updatePropertyValue(12, s.value);
        EXPECT_EQ(m_panel->sdiStandardDisplay->text(), QLatin1String(s.text));
    }
    m_panel->updatePropertyValue(14, 255u);
    EXPECT_EQ(m_panel->colourDepthDisplay->text(), QStringLiteral("Unknown"));
    m_panel->updatePropertyValue(14, 10u);
    EXPECT_EQ(m_panel->colourDepthDisplay->text(), QStringLiteral("10 bits per channel"));
    m_panel->updatePropertyValue(11, true);
    EXPECT_EQ(m_panel->frameRateOutOfRangeLabel->text(), QStringLiteral("(Out of range)"));

    m_panel->updatePropertyFlags(18, AbstractPropertyModel::Flags(0x4003));
    EXPECT_EQ(m_panel->statusDisplay->palette().color(QPalette::WindowText), HalcyteColours::red);
    EXPECT_TRUE(m_panel->statusDisplay->font().bold());
    m_panel->updatePropertyFlags(18, AbstractPropertyModel::Flags(3));
    EXPECT_EQ(m_panel->statusDisplay->palette().color(QPalette::WindowText), HalcyteColours::white);
    EXPECT_TRUE(recorder->calls.isEmpty());
}

TEST_F(VideoInputPropertiesWidgetTest, ProcAmpEditsAreOneWriteEachAndControlledRowsAreMarked)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6, PropertyId::DviInput0));
    EXPECT_EQ(m_panel->brightnessSpinBox->value(), model().value(32).toInt());
    typeInto(m_panel->brightnessSpinBox, QStringLiteral("150"));
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setBrightness 150")});
    EXPECT_EQ(m_panel->brightnessSlider->value(), 150);
    recorder->calls.clear();
    m_panel->hueSlider->setFocus();
    QTest::keyClick(m_panel->hueSlider, Qt::Key_PageUp);
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setHue 15")});
    EXPECT_EQ(m_panel->hueSpinBox->value(), 15);
    recorder->calls.clear();

    // A model value is shown without going back.
    m_panel->updatePropertyValue(41, 42);
    EXPECT_EQ(m_panel->blueHighlightSpinBox->value(), 42);
    EXPECT_EQ(m_panel->blueHighlightSlider->value(), 42);
    EXPECT_TRUE(recorder->calls.isEmpty());

    m_panel->updatePropertyFlags(36, AbstractPropertyModel::Flags(0x3002));
    auto* const label = static_cast<ControlledPropertyLabel*>(m_panel->redShadowLabel);
    EXPECT_TRUE(label->isControlled());
    EXPECT_TRUE(label->isActive());
    EXPECT_FALSE(m_panel->redShadowSlider->isEnabled());
    EXPECT_FALSE(m_panel->redShadowSpinBox->isEnabled());
    m_panel->updatePropertyFlags(36, AbstractPropertyModel::Flags(0x1003));
    EXPECT_TRUE(label->isControlled());
    EXPECT_FALSE(label->isActive());
    EXPECT_TRUE(m_panel->redShadowSlider->isEnabled());
}

TEST_F(VideoInputPropertiesWidgetTest, SegmentsAndItemsAreFoundByData)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    EXPECT_EQ(segmentTexts(m_panel->hdmiColourFormatEdit),
              (QStringList{QStringLiteral("From Input"), QStringLiteral("RGB"), QStringLiteral("YCbCr")}));
    EXPECT_EQ(segmentTexts(m_panel->graviskTargetsEdit),
              (QStringList{QStringLiteral("Rec. 2020"), QStringLiteral("DCI-P3"), QStringLiteral("Rec. 709"),
                           QStringLiteral("ACEScg"), QStringLiteral("Custom")}));
    ASSERT_NO_FATAL_FAILURE(clickSegment(m_panel->hdmiColourFormatEdit, 2));
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setHdmiColourFormat 2")});
    m_panel->updatePropertyValue(43, QVariant::fromValue(HdmiQuantisationRange(1)));
    EXPECT_EQ(m_panel->hdmiQuantisationRangeEdit->currentIndex(), 1);
    m_panel->updatePropertyValue(43, QVariant());
    EXPECT_EQ(m_panel->hdmiQuantisationRangeEdit->currentIndex(), -1);

    // The colour-space choice is one undoable step, shown back from the project.
    int const rec709 = m_panel->graviskTargetsEdit->findData(QVariant::fromValue(Gravisk::RgbTargets(2)));
    ASSERT_EQ(rec709, 2);
    EXPECT_EQ(m_panel->graviskTargetsEdit->currentIndex(),
              m_panel->graviskTargetsEdit->findData(model().value(45)));
    ASSERT_NE(m_panel->graviskTargetsEdit->currentIndex(), rec709);
    ASSERT_NO_FATAL_FAILURE(clickSegment(m_panel->graviskTargetsEdit, rec709));
    EXPECT_EQ(model().value(45), QVariant::fromValue(Gravisk::RgbTargets(2)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_panel->graviskTargetsEdit->currentIndex(), rec709);
    m_stack.undo();
    EXPECT_EQ(m_panel->graviskTargetsEdit->currentIndex(),
              m_panel->graviskTargetsEdit->findData(model().value(45)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(recorder->calls.size(), 1);

    m_panel.reset();
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6, PropertyId::DviInput0));
    m_panel->dviColourFormatEdit->setFocus();
    QTest::keyClick(m_panel->dviColourFormatEdit, Qt::Key_End);
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setDVIInputColourSpace 2")});
    m_panel->updatePropertyValue(44, 1);
    EXPECT_EQ(m_panel->dviColourFormatEdit->currentText(), QStringLiteral("YPbPr601"));
    m_panel->updatePropertyValue(44, 7);
    EXPECT_EQ(m_panel->dviColourFormatEdit->currentIndex(), -1);
    EXPECT_EQ(recorder->calls.size(), 1);
}

TEST_F(VideoInputPropertiesWidgetTest, HdrStatusTextsAndDetails)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    EXPECT_EQ(m_panel->hdrStatusDisplay->text(), QStringLiteral("No signal"));
    for (QLabel* const detail : {m_panel->hdrStatusFormatDisplay, m_panel->hdrStatusColourSpaceDisplay,
                                 m_panel->hdrStatusMinMasteringLuminanceDisplay,
                                 m_panel->hdrStatusMaxMasteringLuminanceDisplay, m_panel->hdrStatusMaxLevelDisplay,
                                 m_panel->hdrStatusFrameAverageLevelDisplay, m_panel->hdrStatusRedTargetDisplay,
                                 m_panel->hdrStatusWhiteTargetDisplay})
        EXPECT_EQ(detail->text(), QStringLiteral("Unspecified")) << detail->objectName().toStdString();

    m_panel->updatePropertyValue(26, 1000u);
    EXPECT_EQ(m_panel->hdrStatusMaxLevelDisplay->text(), QStringLiteral("1000 Nits"));
    m_panel->updatePropertyValue(24, 0.005);
    EXPECT_EQ(m_panel->hdrStatusMinMasteringLuminanceDisplay->text(), QStringLiteral("0.0050 Nits"));
    m_panel->updatePropertyValue(28, QPointF(0.708, 0.292));
    EXPECT_EQ(m_panel->hdrStatusRedTargetDisplay->text(), QStringLiteral("0.7080, 0.2920"));
    m_panel->updatePropertyValue(22, 0x103u);
    EXPECT_EQ(m_panel->hdrStatusFormatDisplay->text(), QStringLiteral("PQ"));
    m_panel->updatePropertyValue(23, 5u);
    EXPECT_EQ(m_panel->hdrStatusColourSpaceDisplay->text(), QStringLiteral("Rec. 2020"));

    QTest::mouseClick(m_panel->hdrStatusButton, Qt::LeftButton);
    EXPECT_TRUE(shown(m_panel->hdrStatusContainer));
    EXPECT_EQ(m_panel->hdrStatusButton->toolTip(), QStringLiteral("Show details"));
    m_panel->updatePropertyFlags(20, AbstractPropertyModel::Flags(1));
    EXPECT_FALSE(shown(m_panel->hdrStatusContainer));
    EXPECT_FALSE(shown(m_panel->hdrStatusButton));
    m_panel->updatePropertyFlags(20, AbstractPropertyModel::Flags(3));
    EXPECT_TRUE(shown(m_panel->hdrStatusContainer));
    QTest::mouseClick(m_panel->hdrStatusButton, Qt::LeftButton);
    EXPECT_FALSE(shown(m_panel->hdrStatusContainer));
    EXPECT_TRUE(recorder->calls.isEmpty());
}

TEST_F(VideoInputPropertiesWidgetTest, HdrSettingsSendTheirProperties)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    m_panel->hdrPqGainSlider->setValue(30);
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setHdrPqGain 1.995")});
    EXPECT_EQ(m_panel->hdrPqGainSpinBox->text(), QStringLiteral("2.00"));
    recorder->calls.clear();
    typeInto(m_panel->hdrPqGainSpinBox, QStringLiteral("0.5"));
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setHdrPqGain 0.500")});
    EXPECT_EQ(m_panel->hdrPqGainSlider->value(), -30);
    recorder->calls.clear();

    int const pq = m_panel->hdrFormatEdit->findData(3);
    ASSERT_NO_FATAL_FAILURE(clickSegment(m_panel->hdrFormatEdit, pq));
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setHdrFormat 3")});
    recorder->calls.clear();
    int const autoBrighten = int(!model().value(51).toBool());
    clickIndicator(m_panel->hdrPqAutoBrightenEdit);
    clickIndicator(m_panel->hdrPqMaxCllOverrideEnabledEdit);
    typeInto(m_panel->hdrPqMaxCllOverrideEdit, QStringLiteral("4000"));
    EXPECT_EQ(recorder->calls,
              (QStringList{QStringLiteral("setHdrPqAutoBrighten %1").arg(autoBrighten),
                           QStringLiteral("setHdrPqMaxCllOverrideEnabled 1"),
                           QStringLiteral("setHdrPqMaxCllOverride 4000")}));

    m_panel->updatePropertyFlags(50, AbstractPropertyModel::Flags(2));
    EXPECT_FALSE(m_panel->hdrPqGainSlider->isEnabled());
    EXPECT_FALSE(m_panel->hdrPqGainSpinBox->isEnabled());
}

TEST_F(VideoInputPropertiesWidgetTest, AGainOutsideTheSpinBoxRangeIsClampedAndNotANumberShowsNothing)
{
    struct Case {
        double gain;
        int position;
    } const cases[] = {{1.0, 0},     {0.5, -30},   {1.995, 29}, {10.0, 100}, {0.1, -100},
                       {0.0, -100},  {-3.0, -100}, {1e9, 100},  {std::numeric_limits<double>::infinity(), 100}};
    for (Case const& c : cases)
        EXPECT_EQ(VideoInputPropertiesWidget::pqGainSliderPosition(c.gain), c.position) << c.gain;
    EXPECT_EQ(VideoInputPropertiesWidget::pqGainSliderPosition(std::nan("")), 0);

    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    m_panel->updatePropertyValue(50, 0.0);
    EXPECT_EQ(m_panel->hdrPqGainSlider->value(), -100);
    m_panel->updatePropertyValue(50, std::nan(""));
    EXPECT_EQ(m_panel->hdrPqGainSpinBox->text(), QString());
    EXPECT_TRUE(recorder->calls.isEmpty());
}

TEST_F(VideoInputPropertiesWidgetTest, ThumbnailShowsTheConnectorOrTheScaledPicture)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::SdiInput0));
    QSize const box = m_panel->thumbnailDisplay->size();
    ASSERT_FALSE(m_panel->thumbnailDisplay->pixmap(Qt::ReturnByValue).isNull()) << "the SDI connector";
    EXPECT_EQ(m_panel->thumbnailDisplay->pixmap(Qt::ReturnByValue).toImage(), m_panel->connectorPicture().toImage());

    QImage picture(box.height() * 4 / 3 * 2, box.height() * 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    m_panel->updatePropertyValue(54, picture);
    EXPECT_EQ(m_panel->thumbnailDisplay->pixmap(Qt::ReturnByValue).size(), QSize(box.height() * 4 / 3, box.height()));
    EXPECT_EQ(m_panel->thumbnailDisplay->alignment(), Qt::AlignCenter) << "bars at the sides";
    QImage exact(box, QImage::Format_RGB32);
    exact.fill(Qt::red);
    m_panel->updatePropertyValue(54, exact);
    EXPECT_EQ(m_panel->thumbnailDisplay->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32), exact);
    m_panel->updatePropertyValue(54, QVariant());
    EXPECT_EQ(m_panel->thumbnailDisplay->pixmap(Qt::ReturnByValue).toImage(), m_panel->connectorPicture().toImage());
}

TEST_F(VideoInputPropertiesWidgetTest, HistogramViewAndScaleGoToTheWidgetOnly)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    EXPECT_EQ(m_panel->histogramViewEdit->count(), 6);
    EXPECT_EQ(m_panel->histogramScaleEdit->currentText(), QStringLiteral("Logarithmic"));
    EXPECT_EQ(m_panel->histogramWidget->scale(), HistogramWidget::Logarithmic);
    m_panel->histogramViewEdit->setFocus();
    QTest::keyClick(m_panel->histogramViewEdit, Qt::Key_End);
    EXPECT_EQ(m_panel->histogramWidget->view(), HistogramWidget::RedGreenBlueOverlaid);
    m_panel->histogramScaleEdit->setFocus();
    QTest::keyClick(m_panel->histogramScaleEdit, Qt::Key_Home);
    EXPECT_EQ(m_panel->histogramWidget->scale(), HistogramWidget::Linear);
    m_panel->updatePropertyValue(55, QVariant::fromValue(std::make_shared<Histogram const>()));
    m_panel->updatePropertyValue(55, QVariant());
    m_panel->updatePropertyValue(55, QStringLiteral("not a histogram"));
    EXPECT_TRUE(recorder->calls.isEmpty());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(VideoInputPropertiesWidgetTest, ShowingAndHidingRecordTheHistogramOnce)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    EXPECT_TRUE(histogramRecordedVisible(hdmiInput));
    int const afterShow = changesOf(Halcyte::remoteAppStateTag);
    EXPECT_EQ(afterShow, 1);
    m_panel->hide();
    EXPECT_FALSE(histogramRecordedVisible(hdmiInput));
    EXPECT_EQ(changesOf(Halcyte::remoteAppStateTag), 2);
    VideoInputPropertiesWidget::setHistogramVisible(hdmiInput, false);
    EXPECT_EQ(changesOf(Halcyte::remoteAppStateTag), 2) << "already recorded";
    m_panel->show();
    EXPECT_EQ(changesOf(Halcyte::remoteAppStateTag), 3);
    EXPECT_EQ(m_stack.count(), 0) << "never an undo step";
    EXPECT_FALSE(histogramRecordedVisible(sdiInput));

    // Without the state object nothing happens.
    edit([] {
        Archive::removeObject(Halcyte::remoteAppStateTag.getArrayId(), Archive::get(Halcyte::remoteAppStateTag),
                              Archive::CurrentDatabase);
    });
    m_panel->hide();
    EXPECT_EQ(changesOf(Halcyte::remoteAppStateTag), 4) << "only the removal";
}

TEST_F(VideoInputPropertiesWidgetTest, StackingCoversTheFiveEditSections)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, PropertyId::HdmiInput0));
    m_panel->setStackedWidgetsEnabled(false);
    for (QWidget* const section : {m_panel->colourSpaceContainer, m_panel->dviContainer, m_panel->hdmiContainer,
                                   m_panel->hdrContainer, m_panel->procAmpContainer})
        EXPECT_FALSE(section->isEnabled()) << section->objectName().toStdString();
    EXPECT_TRUE(m_panel->statusContainer->isEnabled());
    EXPECT_TRUE(m_panel->histogramContainer->isEnabled());
    EXPECT_TRUE(m_panel->histogramViewEdit->isEnabled());
    auto overlays = m_panel->createStackingOverlays();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays.front()->contentsMargins(), QMargins(1, 0, 1, 0));
    EXPECT_EQ(overlays.front()->contentsPadding(), QMargins(0, 1, 0, 0));
    m_panel->setStackedWidgetsEnabled(true);
    EXPECT_TRUE(m_panel->procAmpContainer->isEnabled());
}

TEST_F(VideoInputPropertiesWidgetTest, WithoutAModelThePanelKeepsItsForm)
{
    open(Platform::W6, false);
    VideoInputPropertiesWidget panel(PropertyId::HdmiInput0, m_configuration);
    EXPECT_EQ(panel.propertyModel(), nullptr);
    EXPECT_FALSE(panel.hdmiContainer->isHidden());
    EXPECT_FALSE(panel.dviContainer->isHidden());
    EXPECT_EQ(panel.hdrFormatEdit->count(), 0);
    EXPECT_TRUE(panel.connectorPicture().isNull());
    panel.brightnessSpinBox->setValue(120);
    EXPECT_TRUE(recorder->calls.isEmpty());
}

} // namespace VideoInputPropertiesWidgetTestCases
