/*
 * Checks the wording given to hardware status values, from start-up flags to storage sizes. Each
 * test runs through tables of raw numbers, among them values that have no name of their own, and
 * compares the result with an expected text. Those texts go through MarkingTranslator::marked,
 * except for overtemperature states and sizes, which are compared as plain words.
 */
#include <halcyte_objects/processor/processor_status_texts.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using namespace Hardware;

QString initText(char const* text)
{
    return MarkingTranslator::marked("Hardware::InitResult", QString::fromLatin1(text));
}

TEST(ProcessorStatusTexts, InitResults)
{
    // Named so that it lives until the test ends; an unnamed temporary would be gone before the
    // first comparison.
    MarkingTranslator const translator;
    // The position in this array is the bit number: "Fans" at index 11 belongs to 0x800. A flag
    // added at bit 22 needs its text here and a higher loop bound, and changes the 0x400000 and
    // 0x400001 cases below.
    char const* const flagTexts[] = {
        "PIC", "Persistent Storage", "Main FPGA", "DVI IO Card", "SDI IO Card", "DMX IO Card", "Ethernet IO Card",
        "User Storage Missing", "User Storage Read Only", "Switch", "Local User Interface", "Fans",
        "Incorrect Hardware Type", "LEDs", "Unprogrammed Crypto Chip", "SSD Storage", "Coprocessor",
        "HDMI Coprocessor", "Internals", "DDR Calibration", "SFP+ Identity", "DIP",
    };
    for (unsigned int bit = 0; bit < 22; ++bit) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(toString(InitResult(1u << bit)), initText(flagTexts[bit]));
    }

    struct Case {
        quint32 result;
        QString text;
        QStringList list;
    };
    // Bits come out lowest first. A set bit without a name still yields an empty entry, so
    // 0x400000 gives a list of one and 0 an empty list, though both read as empty text; 0x400001
    // ends in the separator.
    Case const cases[] = {
        {0, QString(), {}},
        {0x400000, QString(), {QString()}},
        {0x80000000, QString(), {QString()}},
        {0x800, initText("Fans"), {initText("Fans")}},
        {0x801, initText("PIC") + ", " + initText("Fans"), {initText("PIC"), initText("Fans")}},
        {0x400001, initText("PIC") + ", ", {initText("PIC"), QString()}},
        {0x200004, initText("Main FPGA") + ", " + initText("DIP"), {initText("Main FPGA"), initText("DIP")}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(toString(InitResult(c.result)), c.text);
        EXPECT_EQ(toStringList(InitResult(c.result)), c.list);
    }
    // Every set bit counts, named or not: 22 with a name and 10 without.
    EXPECT_EQ(toStringList(InitResult(0xFFFFFFFF)).size(), 32);
}

TEST(ProcessorStatusTexts, BootSourcesAndReasons)
{
    MarkingTranslator const translator;
    // Source and reason each have their own translation context, so "Unknown" is expected
    // separately for the two.
    auto source = [](char const* text) { return MarkingTranslator::marked("Hardware::BootSource", QString::fromLatin1(text)); };
    auto reason = [](char const* text) { return MarkingTranslator::marked("Hardware::BootReason", QString::fromLatin1(text)); };
    struct Case {
        int value;
        QString text;
    };
    Case const sources[] = {
        {0, source("SD Card")}, {1, source("Network")}, {2, source("Flash 1")}, {3, source("Flash 2")},
        {4, source("USB")}, {5, source("SSD")}, {6, source("Unknown")}, {-1, source("Unknown")},
    };
    for (Case const& c : sources) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toString(BootSource(c.value)), c.text);
    }
    // Values 7 to 9 are a gap inside the range, while 14 and -1 lie outside it; all of them share
    // the fallback text.
    Case const reasons[] = {
        {0, reason("Power Up")}, {1, reason("MCU Watchdog")}, {2, reason("MCU Reset")},
        {3, reason("Front Panel Reset")}, {4, reason("Front Panel Reset Hard")}, {5, reason("Brownout")},
        {6, reason("Front Panel Reset Held")}, {7, reason("Unknown")}, {8, reason("Unknown")},
        {9, reason("Unknown")}, {10, reason("CPU Reset")}, {11, reason("MCU Power Error")},
        {12, reason("Overtemp")}, {13, reason("CPU Watchdog")}, {14, reason("Unknown")}, {-1, reason("Unknown")},
    };
    for (Case const& c : reasons) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toString(BootReason(c.value)), c.text);
    }
}

TEST(ProcessorStatusTexts, OvertempStates)
{
    MarkingTranslator const translator;
    char const* const texts[] = {"Safe", "Hot", "Very Hot", "Overtemp", "Invalid", "Invalid"};
    quint32 const states[] = {0, 1, 2, 3, 4, 0xFFFFFFFF};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(states[i]);
        EXPECT_EQ(overtempStateToQString(OvertempState{states[i]}), QLatin1String(texts[i]));
    }
    QVariant const variant = QVariant::fromValue(OvertempState{2});
    EXPECT_EQ(variant.value<OvertempState>().state, 2u);
}

TEST(ProcessorStatusTexts, DipSwitches)
{
    MarkingTranslator const translator;
    QString const on = MarkingTranslator::marked("QObject", QStringLiteral("On"));
    QString const off = MarkingTranslator::marked("QObject", QStringLiteral("Off"));
    struct Case {
        unsigned int word;
        QStringList entries;
    };
    // The lowest bit is the first switch: 5 is binary 0101 and gives on, off, on, off. Only the
    // low four bits count, so 0xFFFFFFF8 shows just the fourth switch on.
    Case const cases[] = {
        {0, {off, off, off, off}},
        {5, {on, off, on, off}},
        {0xF, {on, on, on, on}},
        {0xFFFFFFF8, {off, off, off, on}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dipSwitchString(c.word), c.entries.join(QStringLiteral(", ")));
    }
}

TEST(ProcessorStatusTexts, StorageSizes)
{
    struct Case {
        unsigned int kilobytes;
        char const* text;
    };
    // Below 1048576 kilobytes the size is cut to whole megabytes, so 1023 gives 0. From there on
    // it is in gigabytes, rounded to one decimal: 0xFFFFFFFF / 1048576 is just under 4096 and
    // reads 4096.0.
    Case const cases[] = {
        {0, "0 MB"},
        {1023, "0 MB"},
        {2048, "2 MB"},
        {1048575, "1023 MB"},
        {1048576, "1.0 GB"},
        {1572864, "1.5 GB"},
        {0xFFFFFFFF, "4096.0 GB"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.kilobytes);
        EXPECT_EQ(kilobytesToString(c.kilobytes), QLatin1String(c.text));
    }
}

} // namespace
