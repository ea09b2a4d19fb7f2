/*
 * Builds the canvas capacity list model from the platform definition of several families and
 * compares it with that definition row by row. The default capacities come first, in the
 * definition's order, and one custom row follows where the platform offers it. The expected
 * defaults are read from the definition itself, while the custom texts are spelled out here.
 */
#include <models/canvas/canvas_capacity_model.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/x9_platform_definition.h>

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/canvas_capacity_definition.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

namespace {

struct FamilyCase {
    char const* name;
    Platform platform;
    // Empty: the family offers no custom capacity.
    char const* customText;
};

FamilyCase const familyCases[] = {
    {"X9", Platform::X9, "Custom/Ultra Low Latency..."},
    {"KV70", Platform::KV70, "Custom/Ultra Low Latency..."},
    {"W6", Platform::W6, ""},
    {"J4", Platform::J4, ""},
    {"Q7", Platform::Q7, ""},
};

TEST(CanvasCapacityModelTest, ListsTheDefaultsAndTheCustomRowPerFamily)
{
    for (FamilyCase const& c : familyCases) {
        SCOPED_TRACE(c.name);
        // The model is given a reference to the definition, which is declared first and therefore
        // outlives it within the iteration.
        std::shared_ptr<PlatformDefinition> const definition = createPlatformDefinition(c.platform);
        ASSERT_TRUE(definition);
        CanvasCapacityModel model(*definition);
        // Warning mode logs a broken model rule without failing the test, so the expectations
        // below decide the outcome.
        QAbstractItemModelTester const tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

        std::vector<CanvasCapacityDefinition> const defaults = definition->getDefaultCanvasCapacities();
        // Serves both as a flag and as the number of extra rows: 1 for X9, 0 for W6.
        int const custom = QString::fromLatin1(c.customText).isEmpty() ? 0 : 1;
        ASSERT_EQ(model.rowCount(), int(defaults.size()) + custom);
        EXPECT_EQ(model.columnCount(), 1);
        for (std::size_t row = 0; row < defaults.size(); ++row) {
            QModelIndex const index = model.index(int(row), 0);
            EXPECT_EQ(index.data().toString(), defaults[row].displayName());
            QVariant const capacity = index.data(CanvasCapacityModel::CapacityRole);
            // Reading a value of another type would yield a default-built capacity, so the type is
            // settled before the comparison.
            ASSERT_EQ(capacity.userType(), QMetaType::type("CanvasCapacity"));
            EXPECT_TRUE(capacity.value<CanvasCapacity>() == defaults[row].capacity);
            EXPECT_FALSE(index.data(Qt::ToolTipRole).isValid());
        }
        if (custom) {
            QModelIndex const index = model.index(int(defaults.size()), 0);
            EXPECT_EQ(model.customRow(), int(defaults.size()));
            EXPECT_EQ(index.data().toString(), QString::fromLatin1(c.customText));
            EXPECT_FALSE(index.data(CanvasCapacityModel::CapacityRole).isValid());
        } else {
            EXPECT_EQ(model.customRow(), -1);
        }
        // The list is flat: a row has no children and no parent, and the index one past the end is
        // invalid.
        EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
        EXPECT_FALSE(model.index(model.rowCount(), 0).isValid());
        EXPECT_FALSE(model.parent(model.index(0, 0)).isValid());
    }
}

// An X9 that offers the custom capacity without ultra-low latency: the
// custom row's text follows that flag, not the family.
class X9WithoutUltraLowLatency : public X9PlatformDefinition
{
public:
    X9WithoutUltraLowLatency()
    {
        // Clears one bit and keeps the other X9 flags; the 1 is widened first so that the shift is
        // done in 64 bits.
        setCapabilityFlags(capabilityFlags() & ~(quint64(1) << PlatformDefinition::HighFrameRateCanvas));
    }
};

TEST(CanvasCapacityModelTest, CustomRowWithoutUltraLowLatencyReadsCustom)
{
    X9WithoutUltraLowLatency const definition;
    CanvasCapacityModel model(definition);
    int const custom = int(definition.getDefaultCanvasCapacities().size());
    ASSERT_EQ(model.rowCount(), custom + 1);
    EXPECT_EQ(model.index(custom, 0).data().toString(), QStringLiteral("Custom..."));
}

} // namespace
