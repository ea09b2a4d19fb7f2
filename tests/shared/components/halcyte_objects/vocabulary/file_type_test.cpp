/*
 * Checks the suffix, label and file filter that belong to each numeric file type, and the way back
 * from a label to a type. Both tests walk tables of plain integers, so the numbers are pinned
 * together with their texts.
 */
#include <halcyte_objects/vocabulary/file_type.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

namespace {

using namespace Halcyte;

TEST(FileType, SuffixesLabelsAndFilters)
{
    MarkingTranslator const translator;
    QString const packFilter = MarkingTranslator::marked("FixturePackFilter", QStringLiteral("Fixture Pack (*.qfp *.qfpz)"));
    struct Case {
        int type;
        char const* suffix;
        char const* label;
    };
    Case const cases[] = {
        {0, "hfb", "Quorvel Project"},
        {1, "fw", "Processor Firmware"},
        {2, "qfc", "Fixture Config"},
        {3, "qfd", "Fixture Definition"},
        {4, "hft", "Quorvel Project (Text)"},
        {5, "qfp", "Fixture Pack Archive"},
        {6, "xml", "Manifest"},
        {7, "xml", "Manufacturer List"},
        {8, "fpga", "FPGA Image"},
        {9, "efpga", "???"},
        {10, "nios", "NIOS Image"},
        {11, "ivra", "???"},
        {12, "svp", "Solvenor Profiles"},
        {13, "zip", "Processor Status"},
        {14, "qfpz", "Fixture Pack Archive"},
        {15, "iiv2", "???"},
        {16, "???", "???"},
        {-1, "???", "???"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        FileType const type = FileType(c.type);
        EXPECT_EQ(fileSuffix(type), QString::fromLatin1(c.suffix));
        EXPECT_EQ(fileTypeToStr(type), QString::fromLatin1(c.label));
        bool const pack = c.type == 5 || c.type == 14;
        EXPECT_EQ(fileFilter(type), pack ? packFilter : QStringLiteral("*.") + QString::fromLatin1(c.suffix));
    }
}

TEST(FileType, LabelsParseIgnoringCaseToTheFirstMatch)
{
    struct Case {
        char const* label;
        int type;
    };
    Case const cases[] = {
        {"Quorvel Project", 0},
        {"QUORVEL PROJECT (TEXT)", 4},
        {"fixture pack archive", 5},
        {"Fixture Pack Archive", 5},
        {"???", 9},
        {"manufacturer list", 7},
        {"Processor Status", 13},
        {"Quorvel Project ", -1},
        {"hfb", -1},
        {"", -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(strToFileType(QString::fromLatin1(c.label)), FileType(c.type));
    }
}

} // namespace
