/*
 * Checks the lookup between driver chip numbers and names, in both directions, against a list of
 * the named chips. The lookup table is filled on first use, which several threads attempt at once
 * in the first test. The later tests cover exact matching, numbers without a name and repeated
 * filling.
 */
#include <halcyte_objects/hardware/driver_chip.h>

#include <qt_printers.h>

#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace PWM;

struct Chip {
    int value;
    char const* name;
};

// Every named chip; 7, 12, 19 and 20 are deprecated and nameless.
Chip const chips[] = {
    {0, "MBI6023"}, {1, "MBI5153"}, {2, "MBI5152"}, {3, "MBI5051A"}, {4, "MBI5050"}, {5, "MBI5042B"},
    {6, "MBI5042A"}, {8, "MY9366"}, {9, "MY9269"}, {10, "MY9266"}, {11, "MBI5252A"}, {13, "MBI5043"},
    {14, "MBI5041B"}, {15, "MBI5051B"}, {16, "MBI5151"}, {17, "MBI5155"}, {18, "MBI5353A"}, {21, "MBI5353B"},
    {22, "ICN2050"}, {23, "ICN2053"}, {24, "SCL8060"}, {25, "MBI5359"}, {26, "SCL8080"}, {27, "MBI5759A"},
    {28, "SUM2035"}, {29, "ICND2055"}, {30, "MY9748"}, {31, "MBI5253A"}, {32, "SUM2036"}, {33, "MBI5754A"},
    {34, "ICND2069"}, {35, "ICND2059"}, {36, "MBI5850A"}, {37, "MBI5158"}, {38, "MBI5251"}, {39, "ICND2153"},
    {40, "MBI5264"}, {41, "ICND2065"}, {42, "MBI5252B"}, {43, "MBI5253B"}, {44, "RT5965"}, {45, "RT5966"},
    {46, "FM6569"}, {47, "MY9758"}, {48, "ICND2076"}, {49, "MBI5754B"}, {50, "MBI5850B"}, {51, "MBI5759B"},
    {52, "ICND2055S"}, {53, "ICND2165"}, {54, "MBI5762"}, {55, "ICND2169"}, {56, "MBI5268"}, {57, "XM10486G"},
    {58, "ICND3065"}, {59, "NT27052"}, {60, "MY9758A"}, {61, "ICND1069"}, {62, "ICND1065S"},
};

TEST(DriverChip, FirstUseFromManyThreadsFindsEveryName)
{
    // Runs first in its own process, so the threads race to fill the table.
    std::atomic<int> misses{0};
    // The threads only count misses, in an atomic because they share it, and the assertion runs
    // after the joins, when the count is final.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&misses] {
            // Starts with the highest number: if the table is filled in order, its entry appears
            // last, so this lookup is the likeliest to notice a table that is still incomplete.
            if (strToicType(QStringLiteral("ICND1065S")) != ICType(62))
                ++misses;
            for (Chip const& chip : chips) {
                if (strToicType(QString::fromLatin1(chip.name)) != ICType(chip.value))
                    ++misses;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(misses, 0);
}

TEST(DriverChip, NamesAndParsing)
{
    // Numbers 0 to 62 are 63 values, less the 4 without a name. A new chip has to be added to the
    // list and to this count.
    static_assert(std::size(chips) == 59);
    for (Chip const& chip : chips) {
        SCOPED_TRACE(chip.name);
        EXPECT_EQ(icTypeTostr(ICType(chip.value)), QLatin1String(chip.name));
        EXPECT_EQ(strToicType(QString::fromLatin1(chip.name)), ICType(chip.value));
        // Every name contains capitals, so the lower-case form is a different text and must not
        // parse.
        EXPECT_EQ(strToicType(QString::fromLatin1(chip.name).toLower()), ICType(-1));
    }
    for (int value : {7, 12, 19, 20, 63, -1}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(icTypeTostr(ICType(value)), QStringLiteral("???"));
    }
    for (char const* text : {"", "???", "MBI6023 ", "mbi6023", "ICND1065"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(strToicType(QString::fromLatin1(text)), ICType(-1));
    }
}

TEST(DriverChip, RepeatedFillingChangesNothing)
{
    initICStrings();
    initICStrings();
    EXPECT_EQ(icTypeTostr(ICType(0)), QStringLiteral("MBI6023"));
    EXPECT_EQ(strToicType(QStringLiteral("ICND1065S")), ICType(62));
}

TEST(DriverChip, DeprecatedChips)
{
    EXPECT_EQ(deprecatedIcTypes(), (std::set<ICType>{ICType(7), ICType(12), ICType(19), ICType(20)}));
}

} // namespace
