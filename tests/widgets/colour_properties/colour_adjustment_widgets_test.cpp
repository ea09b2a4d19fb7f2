/*
 * Tests the gain widget, the adjustment block and two helpers, the tab order chain and the spin
 * box that trims zeros. A typical test opens the global model, binds a widget with makeShown(),
 * works a control and compares the model value, the display and the number of undo steps. The step
 * count reveals edits that are sent too early, twice or without need. The model holds scaled
 * integers: a gain of 65535 is 100%, and gamma is stored in 4096ths.
 */
#include "colour_widgets_database.h"

#include <marking_translator.h>

#include <widgets/colour_properties/colour_gain_properties_widget.h>
#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/colour_properties/colour_properties_helpers.h>
#include <widgets/colour_properties/colour_properties_widget.h>
#include <widgets/colour_properties/tab_order_chain.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/property_view/spin_box_without_zeros.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>
#include <memory>

namespace ColourAdjustmentWidgetsTestCases {

class ColourAdjustmentWidgetsTest : public ColourWidgetsDatabaseTest
{
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The caller
    // owns the widget as a local, so it is gone before the fixture's TearDown() runs.
    template <class Widget>
    std::unique_ptr<Widget> makeShown(AbstractPropertyModel* model)
    {
        auto widget = std::make_unique<Widget>();
        widget->setPropertyModel(model);
        widget->resize(360, 240);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        return widget;
    }
};

TEST_F(ColourAdjustmentWidgetsTest, FullGainShowsAsOneHundredPercentAndTheEndOfTheSliderSendsIt)
{
    open();
    // Starts the intensity well below full, so that the End key has something to change.
    globalProxy.setValue(21, 1000u);
    m_stack.clear();
    auto gains = makeShown<ColourGainPropertiesWidget>(&globalProxy);
    EXPECT_EQ(gains->redGainSpinBox->text(), QStringLiteral("100.00%"));
    EXPECT_EQ(gains->redGainSlider->value(), 65535);

    gains->intensityGainSlider->setFocus();
    QTest::keyClick(gains->intensityGainSlider, Qt::Key_End);
    EXPECT_EQ(globalProxy.value(21), QVariant(65535u));
    EXPECT_EQ(gains->intensityGainSpinBox->text(), QStringLiteral("100.00%"));
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(ColourAdjustmentWidgetsTest, ATypedGainIsSentWhenTheEditIsFinished)
{
    open();
    auto gains = makeShown<ColourGainPropertiesWidget>(&globalProxy);
    typeWithoutFinishing(gains->redGainSpinBox, QStringLiteral("50"));
    EXPECT_EQ(m_stack.count(), 0) << "typing alone sends nothing";
    EXPECT_EQ(globalProxy.value(22), QVariant(65535u));
    QTest::keyClick(gains->redGainSpinBox, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 1);
    // Half of 65535 is 32767.5, which is rounded up to 32768.
    EXPECT_EQ(globalProxy.value(22), QVariant(32768u));
    EXPECT_EQ(gains->redGainSlider->value(), 32768);
}

TEST_F(ColourAdjustmentWidgetsTest, LiveControlsMarkTheirRowsAndDisableThemWhileDriving)
{
    enableLiveControl(true);
    // The control is set to 50.0 while the stored gain is full, so the row must show 32768 in
    // place of 65535.
    addControl(1, Controllable::Global, Controllable::RedGain, 50.0);
    open();
    auto gains = makeShown<ColourGainPropertiesWidget>(&globalProxy);
    EXPECT_TRUE(gains->redGainLabel->isControlled());
    EXPECT_TRUE(gains->redGainLabel->isActive());
    EXPECT_FALSE(gains->redGainSlider->isEnabled());
    EXPECT_FALSE(gains->redGainSpinBox->isEnabled());
    EXPECT_EQ(gains->redGainSlider->value(), 32768) << "half of the stored full gain";
    EXPECT_FALSE(gains->greenGainLabel->isControlled());
    EXPECT_TRUE(gains->greenGainSlider->isEnabled());

    // The control stays assigned, so isControlled() holds, but it no longer drives the row. The
    // slider returns to 65535, which shows that the live value had not overwritten the stored
    // gain.
    enableLiveControl(false);
    EXPECT_TRUE(gains->redGainLabel->isControlled());
    EXPECT_FALSE(gains->redGainLabel->isActive());
    EXPECT_TRUE(gains->redGainSlider->isEnabled());
    EXPECT_EQ(gains->redGainSlider->value(), 65535);
}

TEST_F(ColourAdjustmentWidgetsTest, TheAdjustmentBlockShowsAndSendsItsProperties)
{
    open();
    auto block = makeShown<ColourPropertiesWidget>(&globalProxy);
    EXPECT_EQ(block->luminancePropertiesWidget->propertyModel(), &globalProxy) << "the brightness block is bound too";
    EXPECT_FALSE(block->lowEndBoostLabel->isVisible()) << "the global model hides the low-end boost";
    EXPECT_FALSE(block->lowEndBoostSlider->isVisible());
    EXPECT_FALSE(block->lowEndBoostSpinBox->isVisible());
    // The flags go straight to the block, past the model, to show that the row's visibility
    // follows them.
    block->updatePropertyFlags(27, AbstractPropertyModel::Flags(3));
    EXPECT_TRUE(block->lowEndBoostSlider->isVisible());

    globalProxy.setValue(25, 6500u);
    EXPECT_EQ(block->temperatureSpinBox->text(), QStringLiteral("6500K"));
    globalProxy.setValue(28, false);
    EXPECT_FALSE(block->solvenorEdit->isEnabled()) << "Solvenor waits for Nightveil";
    // Counting starts here, so the totals below add up from the clicks and the key press alone.
    m_stack.clear();

    clickIndicator(block->nightveilEdit);
    EXPECT_EQ(globalProxy.value(28), QVariant(true));
    EXPECT_TRUE(block->solvenorEdit->isEnabled());
    clickIndicator(block->solvenorEdit);
    EXPECT_EQ(m_stack.count(), 2) << "one step; the model shows Solvenor on only where the panels support it";
    // Read before the click, so the test does not depend on how this property starts out.
    bool const extended = globalProxy.value(29).toBool();
    clickIndicator(block->extendedBitDepthEdit);
    EXPECT_EQ(globalProxy.value(29), QVariant(!extended));
    EXPECT_EQ(m_stack.count(), 3);

    block->gammaSlider->setFocus();
    // Home goes to the lower end, gamma 0.2. 0.2 * 4096 = 819.2 is stored as 819, and 819 / 4096 =
    // 0.19995 is shown as 0.2 again.
    QTest::keyClick(block->gammaSlider, Qt::Key_Home);
    EXPECT_EQ(globalProxy.value(26).toInt(), 819);
    EXPECT_EQ(block->gammaSpinBox->text(), QStringLiteral("0.2"));
    EXPECT_EQ(m_stack.count(), 4);
}

TEST_F(ColourAdjustmentWidgetsTest, ATypedValueOutsideTheRangeIsRefusedWithoutAnEdit)
{
    open();
    globalProxy.setValue(25, 6500u);
    // 9625 / 4096 = 2.3499, which the box shows as 2.35.
    globalProxy.setValue(26, 9625u);
    auto block = makeShown<ColourPropertiesWidget>(&globalProxy);
    // A refused case has 0 edits and keeps the start value in both stored and shown. The value is
    // not moved to the nearest limit: 9.99 goes back to 2.35.
    struct Case {
        char const* name;
        bool gamma;
        char const* keys;
        int edits;
        unsigned int stored;
        char const* shown;
    } const cases[] = {
        {"gamma above the range", true, "9.99", 0, 9625u, "2.35"},
        {"gamma below the range", true, "0.1", 0, 9625u, "2.35"},
        {"gamma in the range", true, "2.5", 1, 10240u, "2.5"},
        {"temperature above the range", false, "20000", 0, 6500u, "6500K"},
        {"temperature below the range", false, "1500", 0, 6500u, "6500K"},
        {"temperature in the range", false, "7000", 1, 7000u, "7000K"},
    };
    // The cases share one block and one model, so their order matters. The accepted case comes
    // last for each property, because after it the gamma would be 10240 and no longer the 9625
    // that the refused cases expect.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_stack.clear();
        // The casts give both branches of the conditional the same pointer type.
        QAbstractSpinBox* const box = c.gamma ? static_cast<QAbstractSpinBox*>(block->gammaSpinBox)
                                              : static_cast<QAbstractSpinBox*>(block->temperatureSpinBox);
        typeWithoutFinishing(box, QString::fromLatin1(c.keys));
        EXPECT_EQ(m_stack.count(), 0) << "nothing is sent while typing";
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(m_stack.count(), c.edits);
        EXPECT_EQ(globalProxy.value(c.gamma ? 26 : 25).toUInt(), c.stored);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
}

// One support state and the note expected for it. If present is false there is no support data at
// all. A null text means that the label is hidden, while an empty text means that it is visible
// but blank.
struct SolvenorNoteCase
{
    char const* name;
    bool present;
    quint32 state;
    int unsupported;
    char const* text;
    QColor colour;
};

TEST_F(ColourAdjustmentWidgetsTest, TheSolvenorNoteFollowsTheSupportStateAndCount)
{
    QColor const plain = QApplication::palette().color(QPalette::WindowText);
    // The state picks the wording, not the count: with state 0 and 2 of 8 bits set, the note still
    // says "all panels", while state 2 puts the number in the text. With state 0 and no bit set
    // the note stays blank.
    SolvenorNoteCase const cases[] = {
        {"nothing known", false, 0, 0, nullptr, plain},
        {"some do not", true, 2, 3, "Not supported by 3 panel(s)", HalcyteColours::red},
        {"none do", true, 0, 2, "Not supported by all panels", HalcyteColours::orange},
        {"none do, none counted", true, 0, 0, "", plain},
        {"all do", true, 1, 0, "", plain},
    };
    open();
    auto block = makeShown<ColourPropertiesWidget>(&globalProxy);
    for (SolvenorNoteCase const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.present) {
            Solvenor::SupportData data;
            data.state = c.state;
            // The bits are set with gaps, so 3 unsupported panels are bits 0, 2 and 4. i * 2 must
            // stay below 8, which limits a case to 4 panels.
            data.panels.resize(8);
            for (int i = 0; i < c.unsupported; ++i)
                data.panels.set(static_cast<std::size_t>(i * 2));
            support.global = data;
        } else {
            support.global = std::nullopt;
        }
        // Reported after the data is in place; the other way round, the block would be told of the
        // previous case's state.
        support.report(Archive::ObjectIdSet{0xFFFFFFFF});
        QLabel* const note = block->solvenorSupportLabel;
        if (!c.text) {
            EXPECT_FALSE(note->isVisible());
            // Text and colour do not matter while the label is hidden.
            continue;
        }
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(note->palette().color(QPalette::WindowText), c.colour);
    }
    // Showing the support state must not count as an edit.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourAdjustmentWidgetsTest, ALanguageChangeTranslatesTheNoteAnew)
{
    Solvenor::SupportData data;
    data.state = 0;
    data.panels.resize(2);
    data.panels.set(1);
    // Set before the block is bound, so the note has to appear without a report.
    support.global = data;
    open();
    auto block = makeShown<ColourPropertiesWidget>(&globalProxy);
    ASSERT_EQ(block->solvenorSupportLabel->text(), QStringLiteral("Not supported by all panels"));
    MarkingTranslator translator;
    // Lets a queued language change reach the block before its texts are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(block->solvenorSupportLabel->text(),
              MarkingTranslator::marked("ColourPropertiesWidget", QStringLiteral("Not supported by all panels")));
    EXPECT_EQ(block->gammaLabel->text(), MarkingTranslator::marked("ColourPropertiesWidget", QStringLiteral("Gamma")));
}

TEST_F(ColourAdjustmentWidgetsTest, UnreadableModelNumbersAreHeldToTheSliders)
{
    // There is no model here; the values are passed to the block directly.
    auto block = makeShown<ColourPropertiesWidget>(nullptr);
    block->updatePropertyValue(25, QVariant(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(block->temperatureSlider->isCleared());
    // 1e300 does not fit into an int, and converting it would be undefined behaviour, so the limit
    // has to be applied while the value is still a double.
    block->updatePropertyValue(25, QVariant(1e300));
    EXPECT_EQ(block->temperatureSlider->value(), 11000);
    EXPECT_FALSE(block->temperatureSlider->isCleared());
    block->updatePropertyValue(25, QVariant(-1e300));
    EXPECT_EQ(block->temperatureSlider->value(), 2000);
    // Three outcomes: 37.5 * 100 gives position 3750, a text that is no number gives the lower
    // end, here 100, and an invalid variant gives no position.
    EXPECT_EQ(ColourPropertiesHelpers::sliderPosition(QVariant(37.5), 100.0, 0, 10000), std::optional<int>(3750));
    EXPECT_EQ(ColourPropertiesHelpers::sliderPosition(QVariant(QStringLiteral("x")), 100.0, 100, 500),
              std::optional<int>(100));
    EXPECT_EQ(ColourPropertiesHelpers::sliderPosition(QVariant(), 1.0, 0, 1), std::nullopt);
}

TEST(TabOrderChainTest, ANullWidgetOnlyDropsItsOwnLink)
{
    QWidget window;
    // The window owns the four edits and deletes them with itself.
    auto* const a = new QLineEdit(&window);
    auto* const b = new QLineEdit(&window);
    auto* const c = new QLineEdit(&window);
    auto* const d = new QLineEdit(&window);
    // The chain runs against the order of creation, because Qt's default focus order follows
    // creation and would satisfy the checks for a forward chain without any work. The null is cast
    // so that it is still passed as a widget pointer.
    QWidget* const last = setTabOrderChain(d, static_cast<QWidget*>(nullptr), c, b, a);
    EXPECT_EQ(last, a);
    EXPECT_EQ(c->nextInFocusChain(), b);
    EXPECT_EQ(b->nextInFocusChain(), a);
    EXPECT_NE(d->nextInFocusChain(), c) << "no link from d to c across the missing widget";
}

TEST(SpinBoxWithoutZerosTest, TrailingZerosGoDownToOneDecimal)
{
    SpinBoxWithoutZeros box;
    // With two decimals the plain texts would be 37.50 and 100.00. Trimming stops at one decimal,
    // so the second becomes 100.0 and not 100.
    box.setDecimals(2);
    box.setRange(0, 100);
    struct Case
    {
        double value;
        char const* text;
    } const cases[] = {{37.5, "37.5"}, {100.0, "100.0"}, {2.35, "2.35"}, {0.2, "0.2"}};
    for (Case const& c : cases)
        EXPECT_EQ(box.textFromValue(c.value), QString::fromLatin1(c.text));
}

} // namespace ColourAdjustmentWidgetsTestCases
