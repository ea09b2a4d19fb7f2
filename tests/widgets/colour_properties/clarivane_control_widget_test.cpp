/*
 * Drives a shown control widget with mouse and keyboard and compares the controls, the property
 * values in globalProxy and the step count of the undo stack. Most tests fill the model first and
 * build the widget afterwards, so they also check what binding to existing values displays. Edits
 * are then tried in both directions: a control must change the model, and a model change must show
 * in the control. The numbers given to value() and setValue() are property ids.
 */
#include "colour_widgets_database.h"

#include <widgets/colour_properties/clarivane/clarivane_control_widget.h>
#include <widgets/colour_properties/clarivane/clarivane_plot_display.h>
#include <widgets/colour_properties/clarivane/clarivane_plot_widget.h>
#include <widgets/property_view/spin_box_without_zeros.h>

#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>

#include <gorvik_widgets/buttons/action_check_box.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <cmath>
#include <limits>
#include <memory>

namespace ClarivaneControlWidgetTestCases {

class ClarivaneControlWidgetTest : public ColourWidgetsDatabaseTest
{
protected:
    // A failed ASSERT leaves this function but not the test that called it, so the calls are
    // wrapped in ASSERT_NO_FATAL_FAILURE. The widget has to be shown because isVisible() is false
    // for the children of a hidden window.
    void makeWidget(AbstractPropertyModel* model)
    {
        widget = std::make_unique<ClarivaneControlWidget>();
        widget->setPropertyModel(model);
        widget->resize(380, 420);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    // The widget was given a pointer to its model, so it is destroyed before the base class takes
    // down its own state.
    void TearDown() override
    {
        widget.reset();
        ColourWidgetsDatabaseTest::TearDown();
    }

    static void doubleClickHandle(GorvikSlider* slider)
    {
        QPoint const handle = handleCentre(slider);
        QTest::mouseDClick(slider, Qt::LeftButton, {}, handle);
    }

    std::unique_ptr<ClarivaneControlWidget> widget;
};

TEST_F(ClarivaneControlWidgetTest, TheEnableSwitchShowsTheControlsAndTheBalanceSwitchGreysItsRows)
{
    open();
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    // The click below toggles, so the test first makes sure that it starts from off.
    ASSERT_EQ(globalProxy.value(11), QVariant(false));
    EXPECT_FALSE(widget->clarivaneContainer->isVisible());
    EXPECT_TRUE(widget->clarivaneEdit->isVisible()) << "the enable row stays";

    clickIndicator(widget->clarivaneEdit);
    EXPECT_EQ(globalProxy.value(11), QVariant(true));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(widget->clarivaneContainer->isVisible());
    EXPECT_TRUE(widget->previewWidget->isVisible());

    // Switched off through the model here and back on by a click below, which covers both
    // directions.
    globalProxy.setValue(14, false);
    ASSERT_EQ(globalProxy.value(14), QVariant(false));
    EXPECT_FALSE(widget->spectralBalanceContainer->isEnabled());
    EXPECT_TRUE(widget->redSpectralSlider->isVisible()) << "greyed, still shown";
    clickIndicator(widget->spectralBalanceEdit);
    EXPECT_EQ(globalProxy.value(14), QVariant(true));
    EXPECT_TRUE(widget->spectralBalanceContainer->isEnabled());
}

TEST_F(ClarivaneControlWidgetTest, PreferenceInHundredthsOfAPercent)
{
    open();
    globalProxy.setValue(11, true);
    globalProxy.setValue(12, 37.5);
    // Drops the steps of the two setup edits, so that the count of 1 below belongs to the key
    // press.
    m_stack.clear();
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    // The slider counts in hundredths of a percent: 37.5 * 100 = 3750. One arrow key moves it by
    // one unit to 3751, which is stored as 37.51.
    EXPECT_EQ(widget->spectralPreferenceSlider->value(), 3750);
    EXPECT_EQ(widget->spectralPreferenceSpinBox->text(), QStringLiteral("37.5%"));

    widget->spectralPreferenceSlider->setFocus();
    QTest::keyClick(widget->spectralPreferenceSlider, Qt::Key_Right);
    EXPECT_EQ(widget->spectralPreferenceSlider->value(), 3751);
    EXPECT_NEAR(globalProxy.value(12).toDouble(), 37.51, 1e-9);
    EXPECT_EQ(m_stack.count(), 1);

    // 250.0 scales to 25000, beyond the slider's end at 10000.
    globalProxy.setValue(15, 250.0);
    EXPECT_EQ(widget->redSpectralSlider->value(), 10000) << "out of range: the nearest end";
    // Handed straight to the widget, past the model. NaN has no place on the scale, so the slider
    // is cleared instead of being moved to an end.
    widget->updatePropertyValue(13, QVariant(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(widget->spectralBoostSlider->isCleared()) << "no number: no value";
}

TEST_F(ClarivaneControlWidgetTest, DoubleClickingAHandleRestoresItsDefault)
{
    open();
    // Both switches are on so that the rows are shown and enabled; a disabled slider would not
    // react to the double-click.
    globalProxy.setValue(11, true);
    globalProxy.setValue(14, true);
    // The start values differ from the defaults, so a double-click without effect fails: 20 must
    // become 100, 3 must become 1, -40 must become 0 and 4000 must become 6504.
    globalProxy.setValue(12, 20.0);
    globalProxy.setValue(13, 3.0);
    globalProxy.setValue(16, -40.0);
    globalProxy.setValue(18, 4000u);
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));

    struct Case
    {
        GorvikSlider* slider;
        QAbstractSpinBox* spinBox;
        char const* text;
    } const cases[] = {
        {widget->greenSpectralSlider, widget->greenSpectralSpinBox, "0.00%"},
        {widget->spectralPreferenceSlider, widget->spectralPreferenceSpinBox, "100.0%"},
        {widget->spectralBoostSlider, widget->spectralBoostSpinBox, "x1.00"},
        {widget->previewTemperatureSlider, widget->previewTemperatureSpinBox, "6504K"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        doubleClickHandle(c.slider);
        EXPECT_EQ(c.spinBox->text(), QString::fromLatin1(c.text));
    }
    // The spin box text alone would not prove that the default reached the model.
    EXPECT_NEAR(globalProxy.value(16).toDouble(), 0.0, 1e-9);
    EXPECT_NEAR(globalProxy.value(12).toDouble(), 100.0, 1e-9);
    EXPECT_NEAR(globalProxy.value(13).toDouble(), 1.0, 1e-9);
    EXPECT_EQ(globalProxy.value(18).toUInt(), 6504u);
}

TEST_F(ClarivaneControlWidgetTest, RefillingThePreviewListSendsNothing)
{
    addPanelInfo(3, QStringLiteral("Alpha"));
    Archive::ObjectId const beta = addPanelInfo(7, QStringLiteral("Beta"));
    open();
    globalProxy.setValue(11, true);
    // The stored choice is a panel id, not a row. Id 7 selects Beta in row 1, while the item data
    // of row 0 holds id 3.
    globalProxy.setValue(20, 7u);
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    ASSERT_EQ(widget->previewTypeEdit->count(), 2);
    EXPECT_EQ(widget->previewTypeEdit->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(widget->previewTypeEdit->itemData(0).toUInt(), 3u);

    // The list falls back to Alpha, but the stored id stays 7, because refilling the list is not a
    // choice by the user.
    removePanelInfo(beta);
    ASSERT_EQ(widget->previewTypeEdit->count(), 1);
    EXPECT_EQ(widget->previewTypeEdit->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(stored<SpectralPreviewUiParams>(Halcyte::spectralPreviewUiParamsTag)->previewPanelId, 7u)
        << "the vanished choice is not replaced behind the user's back";

    addPanelInfo(9, QStringLiteral("Gamma"));
    // The list now holds Alpha and Gamma with Alpha current, so Down lands on Gamma. This is a
    // user's choice and replaces the stored 7 with 9.
    QTest::keyClick(widget->previewTypeEdit, Qt::Key_Down);
    EXPECT_EQ(stored<SpectralPreviewUiParams>(Halcyte::spectralPreviewUiParamsTag)->previewPanelId, 9u);
}

TEST_F(ClarivaneControlWidgetTest, BindingShowsThePreviewAtOnce)
{
    open();
    globalProxy.setValue(11, true);
    globalProxy.setValue(18, 5000u);
    // Set before the widget exists, so the green gain of 0.5 below has to be fetched on binding
    // and cannot come from a change notice.
    setPreviewGains(1.0, 0.5, 0.25, 0.0);
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    EXPECT_EQ(widget->previewTemperatureSpinBox->value(), 5000);
    // Fetched once and used to the end, so the test also relies on the display object surviving
    // updates and unbinding.
    Clarivane::PlotDisplay const* display = widget->previewWidget->display();
    EXPECT_TRUE(display->spectra().isValid());
    EXPECT_DOUBLE_EQ(display->gains()[LedEmitterColour::Green], 0.5);

    setPreviewGains(0.0, 0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(display->gains()[LedEmitterColour::F], 1.0);
    // The F gain was 1.0 just before, so a display left untouched by the unbinding would fail
    // here.
    widget->setPropertyModel(nullptr);
    EXPECT_DOUBLE_EQ(display->gains()[LedEmitterColour::F], 0.0) << "no model: zero gains";
    EXPECT_EQ(widget->clarivaneEdit->checkState(), Qt::PartiallyChecked);
}

} // namespace ClarivaneControlWidgetTestCases
