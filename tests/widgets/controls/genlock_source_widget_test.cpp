/*
 * Checks the widget that selects the genlock source and the internal frame rate. The platform
 * configuration decides which source rows exist, and the property model supplies the chosen
 * source, the rates and their limits. User edits must each reach the stored settings as an undo
 * step, whereas values coming from the model are shown without being sent back. Row 0 is the
 * internal source and the platform's inputs follow from row 1. Tests open an output first, then
 * build the widget on its model and clear the undo stack.
 */
#include "output_sections_database.h"

#include <widgets/controls/genlock_source_widget.h>
#include <widgets/property_view/double_spin_box_with_defaults.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <marking_translator.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

namespace GenlockSourceWidgetTestCases {

class GenlockSourceWidgetTest : public OutputSectionsDatabaseTest
{
protected:
    // The widget goes before the base class takes down the model it was given.
    void TearDown() override
    {
        m_widget.reset();
        OutputSectionsDatabaseTest::TearDown();
    }

    // A second call replaces the widget, so one test can go through several platforms. The output
    // is opened first because the configuration and the model are taken from it.
    void makeWidget(Platform platform)
    {
        AbstractPropertyModel* const model = openOutput(platform);
        ASSERT_NE(model, nullptr);
        m_widget = std::make_unique<GenlockSourceWidget>();
        m_widget->setPlatformConfiguration(m_configuration);
        m_widget->setPropertyModel(model);
        m_widget->resize(360, 200);
        m_widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
        m_stack.clear();
    }

    // Walks up until radioButton() returns null, which marks the end of the rows, so no count is
    // needed and the internal row is included.
    QStringList rowTexts() const
    {
        QStringList texts;
        for (int row = 0; m_widget->radioButton(row); ++row)
            texts << m_widget->radioButton(row)->text();
        return texts;
    }

    // A snapshot of the menu's texts. It has to be taken again after a change of the canvas rate.
    QStringList offeredRates() const
    {
        QStringList texts;
        for (QAction* action : m_widget->frameRateField()->defaultsMenu()->actions())
            texts << action->text();
        return texts;
    }

    DoubleSpinBoxWithFineControl* rateBox() const { return m_widget->frameRateField()->spinBox(); }

    std::unique_ptr<GenlockSourceWidget> m_widget;
};

TEST_F(GenlockSourceWidgetTest, RowsFollowThePlatform)
{
    struct Case {
        Platform platform;
        QStringList rows;
        bool enabled;
    } const cases[] = {
        {Platform::W6, {"Internal", "DVI", "SDI A", "SDI B", "Ref In"}, true},
        {Platform::KV70, {"Internal", "SDI", "HDMI", "Ref In", "Active Input"}, true},
        {Platform::J4, {"Internal", "DVI"}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.platform));
        ASSERT_NO_FATAL_FAILURE(makeWidget(c.platform));
        EXPECT_EQ(rowTexts(), c.rows);
        // The internal source is not counted: W6 shows five rows but has four sources, and J4
        // shows two rows and has one.
        EXPECT_EQ(m_widget->sourceCount(), unsigned(c.rows.size() - 1));
        EXPECT_EQ(m_widget->isEnabled(), c.enabled) << "by the flags of the source";
        EXPECT_EQ(m_widget->getVideoInputIndex(VideoInputKey{VideoInputType::Internal, 0}), 0);
        // An index without a row gives an internal key with number 255, which differs from the
        // real internal source with number 0.
        EXPECT_EQ(m_widget->getVideoInputKeyForIndex(99), (VideoInputKey{VideoInputType::Internal, 255}));
        EXPECT_EQ(rateBox()->objectName(), QStringLiteral("internalFrameRateSpinBox"));
    }
}

// Here the model is set before any configuration, the reverse of makeWidget(), to show what the
// widget does in between.
TEST_F(GenlockSourceWidgetTest, WithoutAConfigurationOnlyInternalRemainsAndSendsNothing)
{
    openOutput(Platform::KV70);
    GenlockSourceWidget widget;
    widget.setPropertyModel(outputModel());
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QStringList standard;
    for (QAction* action : widget.frameRateField()->defaultsMenu()->actions())
        standard << action->text();
    ASSERT_EQ(standard.size(), 32) << "the standard rates before any configuration";
    EXPECT_EQ(standard.front(), QStringLiteral("23.976"));
    EXPECT_EQ(standard.back(), QStringLiteral("250"));

    m_stack.clear();
    QTest::mouseClick(widget.internalButton(), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 0) << "the internal button is in no group yet";

    widget.setPlatformConfiguration(m_configuration);
    EXPECT_EQ(widget.sourceCount(), 4u);
    widget.setPlatformConfiguration(nullptr);
    // Removing the configuration is not a return to the starting state: the sources go and the
    // rate menu is now empty, where it held the 32 standard rates before.
    EXPECT_EQ(widget.sourceCount(), 0u);
    EXPECT_EQ(widget.radioButton(1), nullptr);
    EXPECT_TRUE(widget.frameRateField()->defaultsMenu()->actions().isEmpty());
    EXPECT_EQ(widget.internalButton()->text(), QStringLiteral("Internal"));
}

TEST_F(GenlockSourceWidgetTest, ChoosingASourceIsOneUndoStepAndTheButtonFollowsTheModel)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    // Row 2 is HDMI on this platform, after Internal and SDI.
    QRadioButton* const hdmi = m_widget->radioButton(2);
    ASSERT_NE(hdmi, nullptr);
    VideoInputKey const before = storedGenlock().source;

    QTest::mouseClick(hdmi, Qt::LeftButton);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedGenlock().source, hdmiInput);
    EXPECT_TRUE(hdmi->isChecked());

    m_stack.undo();
    // Compared with the source read before the click, so the test does not depend on which source
    // the fixture starts with.
    EXPECT_EQ(storedGenlock().source, before);
    EXPECT_FALSE(hdmi->isChecked()) << "the model's source is shown again";
    EXPECT_EQ(m_stack.count(), 1) << "showing the model's value sends nothing";
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(GenlockSourceWidgetTest, TheInternalRateShowsFractionalRatesTrimmed)
{
    struct Case {
        FrameRate rate;
        // A fractional rate is divided by 1.001 and shown with up to four decimals, trailing zeros
        // cut. 60 / 1.001 = 59.94006 becomes 59.9401, and 30 / 1.001 = 29.97003 becomes 29.97. A
        // plain 23.976 is shown as it is.
        char const* text;
    } const cases[] = {
        {{60.0, true}, "59.9401Hz"},
        {{30.0, true}, "29.97Hz"},
        {{50.0, false}, "50Hz"},
        {{23.976, false}, "23.976Hz"},
    };
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        setGenlock([&](GenlockSettings& genlock) { genlock.frameRate = c.rate; });
        EXPECT_EQ(rateBox()->text(), QLatin1String(c.text));
    }
    // Each round changed the model through the fixture, so any step counted here would have come
    // from the widget.
    EXPECT_EQ(m_stack.count(), 0) << "shown values are never sent back";
}

TEST_F(GenlockSourceWidgetTest, ATypedRateIsOneEditAndRatesAreClampedToTheRange)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    rateBox()->setFocus();
    rateBox()->selectAll();
    QTest::keyClicks(rateBox(), QStringLiteral("48"));
    // Otherwise typing 48 would first store a rate of 4.
    EXPECT_EQ(m_stack.count(), 0) << "no edit per keystroke";
    QTest::keyClick(rateBox(), Qt::Key_Return);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_DOUBLE_EQ(storedGenlock().frameRate.rate, 48.0);
    EXPECT_FALSE(storedGenlock().frameRate.fractional);

    // The limits are read from the model rather than written as numbers, since the upper one moves
    // with the canvas rate.
    double const minimum = outputModel()->value(10).toDouble();
    double const maximum = outputModel()->value(11).toDouble();
    ASSERT_LT(minimum, maximum);
    m_widget->setInternalGenlockFrameRate(maximum + 100.0);
    EXPECT_DOUBLE_EQ(storedGenlock().frameRate.rate, maximum);
    m_widget->setInternalGenlockFrameRate(minimum - 5.0);
    EXPECT_DOUBLE_EQ(storedGenlock().frameRate.rate, minimum);

    // A canvas rate below the lowest genlock rate: the minimum wins.
    setCanvasRate(FrameRate{1.0, false});
    // Confirms that the limits have really crossed, as otherwise the loop would test ordinary
    // clamping. With crossed limits the result depends on which is applied last: ending with the
    // maximum would store a rate below the minimum.
    ASSERT_GT(minimum, outputModel()->value(11).toDouble());
    for (double typed : {1.0, 30.0, 500.0}) {
        SCOPED_TRACE(typed);
        m_widget->setInternalGenlockFrameRate(typed);
        EXPECT_DOUBLE_EQ(storedGenlock().frameRate.rate, minimum);
    }
}

TEST_F(GenlockSourceWidgetTest, MeasuredRatesShowNotLockedAndOutOfRange)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    EXPECT_EQ(m_widget->frameRateLabel(1)->text(), QStringLiteral("Not locked"));
    EXPECT_EQ(m_widget->frameRateLabel(2)->text(), QStringLiteral("Not locked"));
    // A source that is not locked has no rate to judge, so it is not marked as out of range.
    EXPECT_FALSE(m_widget->outOfRangeLabel(1)->isVisible());

    setMeasuredRate(sdiInput, 50.0);
    // 240 lies outside the range while 50 and, further down, 60 lie inside it. The rate itself
    // stays readable, with the warning beside it.
    setMeasuredRate(hdmiInput, 240.0);
    EXPECT_EQ(m_widget->frameRateLabel(1)->text(), QStringLiteral("50Hz"));
    EXPECT_EQ(m_widget->frameRateLabel(2)->text(), QStringLiteral("240Hz"));
    EXPECT_FALSE(m_widget->outOfRangeLabel(1)->isVisible());
    // The same label object is checked again after the rate returns to the range, so the warning
    // is hidden and not rebuilt.
    QLabel const* const outOfRange = m_widget->outOfRangeLabel(2);
    EXPECT_TRUE(outOfRange->isVisible());
    EXPECT_EQ(outOfRange->text(), QStringLiteral("Out of range"));
    EXPECT_TRUE(outOfRange->font().bold());
    EXPECT_EQ(outOfRange->palette().color(QPalette::WindowText), HalcyteColours::red);

    setMeasuredRate(hdmiInput, 60.0);
    EXPECT_FALSE(outOfRange->isVisible());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(GenlockSourceWidgetTest, OfferedRatesFollowTheCanvasRate)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    // A rate of 50 is allowed under all the canvas rates used here, so the box should keep showing
    // it while the menu is rebuilt.
    setGenlock([](GenlockSettings& genlock) { genlock.frameRate = FrameRate{50.0, false}; });
    QStringList rates = offeredRates();
    EXPECT_EQ(rates.back(), QStringLiteral("60"));
    EXPECT_FALSE(rates.contains(QStringLiteral("120")));

    setCanvasRate(FrameRate{120.0, false});
    rates = offeredRates();
    // 119.88 is the fractional form of 120, that is 120 / 1.001, and becomes available together
    // with it.
    EXPECT_TRUE(rates.contains(QStringLiteral("119.88")));
    EXPECT_EQ(rates.back(), QStringLiteral("120"));

    setCanvasRate(FrameRate{110.0, false});
    rates = offeredRates();
    // 110 is missing from neither end by chance: the canvas rate is offered itself, while 120
    // drops out because it is now above the canvas.
    EXPECT_TRUE(rates.contains(QStringLiteral("110"))) << "the canvas's own rate";
    EXPECT_FALSE(rates.contains(QStringLiteral("120")));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("50Hz")) << "the model's rate shown again";
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(GenlockSourceWidgetTest, RowsAreRetranslated)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::W6));
    MarkingTranslator translator;
    QCoreApplication::processEvents();
    EXPECT_EQ(m_widget->internalButton()->text(), MarkingTranslator::marked("QObject", QStringLiteral("Internal")));
    EXPECT_EQ(m_widget->radioButton(1)->text(), MarkingTranslator::marked("QObject", QStringLiteral("DVI")));
    // Only the connector name is translated. The letter that tells the two SDI inputs apart is
    // appended afterwards, so it stays outside the marked text.
    EXPECT_EQ(m_widget->radioButton(2)->text(), MarkingTranslator::marked("QObject", QStringLiteral("SDI")) + " A");
    // Rows 1 to 4 are the external sources of W6; the internal row is left out. These messages
    // belong to the widget's own translation context, while the source names use QObject's.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(m_widget->outOfRangeLabel(row)->text(),
                  MarkingTranslator::marked("GenlockSourceWidget", QStringLiteral("Out of range")));
    EXPECT_EQ(m_widget->frameRateLabel(1)->text(),
              MarkingTranslator::marked("GenlockSourceWidget", QStringLiteral("Not locked")));
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace GenlockSourceWidgetTestCases
