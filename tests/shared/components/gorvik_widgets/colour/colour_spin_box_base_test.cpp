/*
 * Emits the signals of both spin box base classes and reads back what arrives, then checks the bit
 * layout of the colour components. The signal test is typed, so the same body runs once for the
 * double base and once for the hexadecimal one.
 */
#include <gorvik_widgets/colour/double_colour_spin_box_base.h>
#include <gorvik_widgets/colour/hex_colour_spin_box_base.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Empty because it only carries the type parameter, which the test body sees as TypeParam.
template <class Base>
class ColourSpinBoxBaseTest : public ::testing::Test
{
};

using Bases = ::testing::Types<DoubleColourSpinBoxBase, HexColourSpinBoxBase>;
TYPED_TEST_SUITE(ColourSpinBoxBaseTest, Bases);

// The signals carry a component and its level through queued and direct
// connections alike.
TYPED_TEST(ColourSpinBoxBaseTest, SignalsCarryComponentAndLevel)
{
    TypeParam box;
    QSignalSpy levels(&box, &TypeParam::levelChanged);
    QSignalSpy components(&box, &TypeParam::componentChanged);
    ASSERT_TRUE(levels.isValid());
    emit box.levelChanged(ColourComponent::Magenta, 0.25f);
    emit box.componentChanged();
    ASSERT_EQ(levels.count(), 1);
    EXPECT_EQ(levels.at(0).at(0).template value<ColourComponent::Component>(), ColourComponent::Magenta);
    EXPECT_FLOAT_EQ(levels.at(0).at(1).toFloat(), 0.25f);
    EXPECT_EQ(components.count(), 1);

    // -1 is not a level, so it shows if the queued call never arrived.
    float received = -1;
    QObject::connect(&box, &TypeParam::levelChanged, &box,
                     [&received](ColourComponent::Component, float level) { received = level; }, Qt::QueuedConnection);
    // A queued connection stores copies of the arguments in an event, which requires Qt to know
    // their types at run time. The lambda runs only when processEvents delivers that event.
    emit box.levelChanged(ColourComponent::Hue, 0.5f);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(received, 0.5f);
}

TEST(ColourComponentTest, OneBitPerComponent)
{
    using namespace ColourComponent;
    Component const all[] = {Red, Green, Blue, Hue, Saturation, Intensity, Cyan, Magenta, Yellow, Alpha};
    uint32_t mask = 0;
    for (Component c : all) {
        // c & (c - 1) clears the lowest set bit, so it is 0 when at most one bit is set; 6 & 5,
        // for example, leaves 4.
        EXPECT_EQ(c & (c - 1), 0u) << c;
        mask |= c;
    }
    EXPECT_EQ(mask, uint32_t(AllComponents));
    // 1023 is ten set bits. Ten single-bit values can only fill it if no two are equal and none is
    // 0, which the check in the loop would not notice.
    EXPECT_EQ(uint32_t(AllComponents), 1023u);
    EXPECT_GT(uint32_t(FirstCustom), mask);
}

} // namespace
