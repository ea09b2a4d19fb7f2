/*
 * Checks a canvas capacity, which joins a size, a frame rate and the custom and ultra-low latency
 * flags, from construction through its pixel budget, setters, comparison and binary stream form.
 * The capacity() helper builds the values, so a case spells out little more than what sets it
 * apart. Tables of named cases run under SCOPED_TRACE, which puts the case name in a failure
 * message. The last test covers the label made from a capacity and a name.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/canvas_capacity_definition.h>

#include <gorvik_core/io/tag_registry.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <limits>
#include <memory>

namespace CanvasCapacityTestCases {

namespace {

// Sets the two flags after construction because the constructor call carries just size and rate.
// The last three parameters are adjacent bools, so capacity(1920, 1080, 60.0, false, false, true)
// turns on ultra-low latency, not custom.
CanvasCapacity capacity(int width, int height, double rate, bool fractional = false, bool custom = false,
                        bool ultraLowLatency = false)
{
    CanvasCapacity c(QSize(width, height), FrameRate{rate, fractional});
    c.custom = custom;
    c.ultraLowLatency = ultraLowLatency;
    return c;
}

TEST(CanvasCapacity, DefaultsAndFactory)
{
    std::unique_ptr<CanvasCapacity> const made(
        static_cast<CanvasCapacity*>(TagRegistry::makeObjectAs(205, typeid(CanvasCapacity))));
    EXPECT_EQ(made->size, QSize(1920, 1080));
    EXPECT_FALSE(made->custom);
    EXPECT_EQ(made->frameRate.rate, 60.0);
    EXPECT_FALSE(made->frameRate.fractional);
    EXPECT_FALSE(made->ultraLowLatency);
    EXPECT_EQ(made->getInstanceTag(), 205u);
    EXPECT_EQ(TagRegistry::getString(205), QStringLiteral("CanvasCapacity"));
    EXPECT_EQ(CanvasCapacity(QSize(1920, 1080), FrameRate{60.0, false}), CanvasCapacity());
}

// The budget is 9000000 pixels up to 60 Hz and 9000000 * 60 / rate above it, with the fraction
// dropped: 540000000 / 61 gives 8852459. A fractional rate is divided by 1.001 first, so 120
// becomes about 119.88 and yields 4504500. Ultra-low latency counts the rate twice, which is why
// 30 Hz keeps the full budget while 60 Hz drops to 4500000.
TEST(CanvasCapacity, PixelBudgetFallsWithTheRateAbove60Hz)
{
    // NaN fails every ordered comparison, so the sense in which a range check is written decides
    // where it ends up. It must give 0 like the negative and infinite rates, whereas a rate of
    // exactly 0 gives the full budget.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infinity = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        FrameRate rate;
        bool ultraLowLatency;
        int budget;
    };
    Case const cases[] = {
        {"24Hz", {24.0, false}, false, 9000000},
        {"59.94Hz", {60.0, true}, false, 9000000},
        {"60Hz", {60.0, false}, false, 9000000},
        {"61Hz", {61.0, false}, false, 8852459},
        {"100Hz", {100.0, false}, false, 5400000},
        {"119.88Hz", {120.0, true}, false, 4504500},
        {"120Hz", {120.0, false}, false, 4500000},
        {"144Hz", {144.0, false}, false, 3750000},
        {"250Hz", {250.0, false}, false, 2160000},
        {"30Hz ultra-low latency", {30.0, false}, true, 9000000},
        {"60Hz ultra-low latency", {60.0, false}, true, 4500000},
        {"120Hz ultra-low latency", {120.0, false}, true, 2250000},
        {"0Hz is no limit", {0.0, false}, false, 9000000},
        {"0Hz ultra-low latency", {0.0, false}, true, 9000000},
        // Rates that only a damaged file holds.
        {"negative", {-60.0, false}, false, 0},
        {"infinite", {infinity, false}, false, 0},
        {"NaN", {nan, false}, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanvasCapacity::maxPixelCount(c.rate, c.ultraLowLatency), c.budget);
    }
}

// Changing width or height on its own turns custom on. setCustomSize does the same and leaves the
// rate and the latency flag alone, while setSize turns both flags off and still keeps the 120 Hz
// rate.
TEST(CanvasCapacity, SettersAndTheCustomFlag)
{
    CanvasCapacity widened;
    widened.setWidth(3840);
    EXPECT_EQ(widened, capacity(3840, 1080, 60.0, false, true));

    CanvasCapacity heightened;
    heightened.setHeight(720);
    EXPECT_EQ(heightened, capacity(1920, 720, 60.0, false, true));

    CanvasCapacity custom = capacity(1000, 1000, 120.0, false, false, true);
    custom.setCustomSize(QSize(800, 600));
    EXPECT_EQ(custom, capacity(800, 600, 120.0, false, true, true)) << "a custom size keeps ultra-low latency";

    custom.setSize(QSize(1600, 1200));
    EXPECT_EQ(custom, capacity(1600, 1200, 120.0)) << "a predefined size clears custom and ultra-low latency";
}

TEST(CanvasCapacity, EveryValueTakesPartInEquality)
{
    CanvasCapacity const base = capacity(1920, 1080, 60.0);
    // Each entry differs from base in one field, so an equality that skipped a field would take
    // that entry for base.
    CanvasCapacity const others[] = {
        capacity(1921, 1080, 60.0),
        capacity(1920, 1081, 60.0),
        capacity(1920, 1080, 60.0, false, true),
        capacity(1920, 1080, 59.0),
        capacity(1920, 1080, 60.0, true),
        capacity(1920, 1080, 60.0, false, false, true),
    };
    for (CanvasCapacity const& other : others) {
        // EXPECT_NE goes through operator!= and the next line through operator==, so the two are
        // held to agree.
        EXPECT_NE(base, other);
        EXPECT_FALSE(base == other);
    }
    EXPECT_EQ(base, capacity(1920, 1080, 60.0));
}

// The order is width, height, custom, effective rate, then ultra-low latency. In the first case
// height, rate and both flags all point the other way, so only a comparison that starts with width
// passes. 120 fractional is about 119.88 and so sorts below 119.9.
TEST(CanvasCapacity, Ordering)
{
    struct Case {
        char const* name;
        CanvasCapacity smaller;
        CanvasCapacity larger;
    };
    Case const cases[] = {
        {"width first", capacity(1920, 2160, 240.0, false, true, true), capacity(3840, 1080, 24.0)},
        {"then height", capacity(1920, 1080, 240.0, false, true), capacity(1920, 1200, 24.0)},
        {"then custom, off first", capacity(1920, 1080, 240.0, false, false, true), capacity(1920, 1080, 24.0, false, true)},
        {"same rate: ultra-low latency off first", capacity(1920, 1080, 60.0), capacity(1920, 1080, 60.0, false, false, true)},
        {"fractional 60 before 60", capacity(1920, 1080, 60.0, true, false, true), capacity(1920, 1080, 60.0)},
        {"slower rate first", capacity(1920, 1080, 50.0, false, false, true), capacity(1920, 1080, 60.0)},
        {"effective rate decides", capacity(1920, 1080, 120.0, true), capacity(1920, 1080, 119.9)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.smaller < c.larger);
        EXPECT_FALSE(c.larger < c.smaller);
        // A value must not sort before itself; std::sort and ordered containers rely on that.
        EXPECT_FALSE(c.smaller < c.smaller);
    }
}

TEST(CanvasCapacity, QVariantComparesByValue)
{
    QVariant const a = QVariant::fromValue(capacity(3840, 2160, 60.0));
    EXPECT_EQ(a, QVariant::fromValue(capacity(3840, 2160, 60.0)));
    EXPECT_NE(a, QVariant::fromValue(capacity(3840, 2160, 60.0, false, false, true)));
    CanvasCapacity const smaller = capacity(1920, 1080, 60.0);
    int order = 0;
    // compare returns false when the type has no registered comparators, and order would then say
    // nothing.
    ASSERT_TRUE(QMetaType::compare(&smaller, a.constData(), qMetaTypeId<CanvasCapacity>(), &order));
    EXPECT_LT(order, 0);
    EXPECT_EQ(a.value<CanvasCapacity>(), capacity(3840, 2160, 60.0));
}

TEST(CanvasCapacity, StreamForm)
{
    CanvasCapacity const stored = capacity(4096, 2160, 60.0, false, false, true);
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { stored.save(out); });
    // 19 bytes, big-endian: width and height in 4 bytes each, custom in 1, the rate as an 8-byte
    // double, then a byte each for fractional and ultra-low latency.
    EXPECT_EQ(bytes, QByteArray::fromHex("00001000" "00000870" // size
                                         "00"                   // custom
                                         "404e000000000000" "00" // 60 Hz, not fractional
                                         "01"));                // ultra-low latency

    // Differs from the stored value in all its fields, so one that load skipped would show in the
    // comparison.
    CanvasCapacity read = capacity(1, 1, 1.0, true, true, false);
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, stored);

    // These cuts fall at the start and after the width, height, custom, rate and fractional
    // fields, so the next field is missing in full.
    for (int length : {0, 4, 8, 9, 17, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        CanvasCapacity truncated;
        EXPECT_EQ(errorOf([&] {
                      readFrom(bytes.left(length), Halcyte::archiveVersion, [&](InStream& in) { truncated.load(in); });
                  }),
                  "Error reading from file");
    }
}

// With a name, the size follows it in parentheses; without one the size stands alone. The rate
// shown is the effective one, so fractional 60 reads 59.94.
TEST(CanvasCapacityDefinition, DisplayName)
{
    struct Case {
        CanvasCapacityDefinition definition;
        char const* text;
    };
    Case const cases[] = {
        {{capacity(4096, 2160, 60.0), QStringLiteral("4K DCI")}, "4K DCI (4096 x 2160) up to 60Hz"},
        {{capacity(1920, 1080, 60.0), QString()}, "1920 x 1080 up to 60Hz"},
        {{capacity(720, 2880, 60.0, true), QString()}, "720 x 2880 up to 59.94Hz"},
        {{capacity(3840, 1080, 120.0, true), QStringLiteral("UHD")}, "UHD (3840 x 1080) up to 119.88Hz"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.definition.displayName(), QLatin1String(c.text));
    }
}

} // namespace

} // namespace CanvasCapacityTestCases
