/*
 * Checks which answers the property model base class gives when nothing is overridden, and that
 * its emit helpers take a property id and send along whatever the model's own getters return at
 * that moment.
 */
#include <gorvik_widgets/models/abstract_property_model.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(AbstractPropertyModel, AModelThatOverridesNothingGivesTheDefaults)
{
    AbstractPropertyModel model;
    EXPECT_TRUE(model.name().isEmpty());
    EXPECT_EQ(model.tag(), 0);
    EXPECT_FALSE(model.value(1).isValid());
    EXPECT_FALSE(model.setValue(1, 5));
    EXPECT_FALSE(model.offsetValue(1, 1.0));
    EXPECT_FALSE(model.metaData(1, 0).isValid());
    EXPECT_EQ(int(model.flags(1)), 3);
    EXPECT_EQ(model.action(1), nullptr);
    model.retranslate();
}

// Answers for property 1 alone; another id gets an invalid value and the inherited flags.
class TwoProperties : public AbstractPropertyModel
{
public:
    int level = 7;
    bool locked = false;

    QVariant value(int propertyId) const override { return propertyId == 1 ? QVariant(level) : QVariant(); }
    Flags flags(int propertyId) const override
    {
        Flags const base = AbstractPropertyModel::flags(propertyId);
        // The base flags are 3. Clearing Editable leaves 2, and adding 0x100 gives the 0x102
        // expected below.
        return propertyId == 1 && locked ? (base & ~Flags(Editable)) | Flags(0x100) : base;
    }
};

TEST(AbstractPropertyModel, EmitHelpersSignalWhatTheModelAnswersNow)
{
    TwoProperties model;
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);

    model.level = 9;
    // Only the id is passed in, so the 9 in the signal must come from value(), read after level
    // was changed from 7.
    model.emitValueChanged(1);
    model.emitValueChanged(42);
    model.locked = true;
    model.emitFlagsChanged(1);

    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.at(0).at(0).toInt(), 1);
    EXPECT_EQ(values.at(0).at(1), QVariant(9));
    EXPECT_EQ(values.at(1).at(0).toInt(), 42);
    EXPECT_FALSE(values.at(1).at(1).isValid()) << "an unknown id signals an invalid value";
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(int(flags.at(0).at(1).value<AbstractPropertyModel::Flags>()), 0x102);
}

} // namespace
