#include <gorvik_core/natural_ordering.h>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

QString text(char const* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(NaturalOrdering, ComparesDigitRunsByValue)
{
    struct Case {
        char const* a;
        char const* b;
        int expected;
    };
    Case const cases[] = {
        {"panel2", "panel10", -1},
        {"panel10", "panel2", +1},
        {"panel02", "panel1", -1}, // left-aligned: 0 is less than 1
        {"x1.05", "x1.5", -1},
        {"007", "7", -1},
        {"7", "007", +1},
        {"a b", "a  b", -1}, // after the common space the extra space sorts last
        {"a  b", "a b", +1},
        {"abc", "abc", 0},
        {"abc", "abcd", -1},
        {"abcd", "abc", +1},
        {"", "", 0},
        {"", "a", -1},
        {"Apple", "apple", -1},
        {"item 12 b", "item 12 a", +1},
        {"v1.10", "v1.9", +1},
        {"123", "124", -1},
        {"1234", "999", +1},
        {"10", "10a", -1},
        {"01", "01", 0},
        {"01", "012", -1},
        {"a\xd9\xa2", "a\xd9\xa1\xd9\xa0", -1}, // Arabic-Indic digits count as digits: 2 < 10
        {"x\xc2\xa0y", "xay", +1}, // a no-break space is a space, sorted last only after skipped spaces
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(Gorvik::naturalOrdering(text(c.a), text(c.b)), c.expected);
        EXPECT_EQ(Gorvik::naturalOrdering(text(c.b), text(c.a)), -c.expected) << "reversed";
    }
}

TEST(NaturalOrdering, CaseInsensitiveFormComparesOutsideDigitsInUpperCase)
{
    struct Case {
        char const* a;
        char const* b;
        int expected;
    };
    Case const cases[] = {
        {"Apple", "apple", 0},
        {"apple2", "APPLE10", -1},
        {"a_", "A[", +1}, // '_' stays above '[' once letters are upper case
        {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", 0},
        {"b", "A", +1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(Gorvik::naturalOrderingCaseInsensitive(text(c.a), text(c.b)), c.expected);
    }
}

TEST(NaturalOrdering, SortsAListOfNames)
{
    QStringList names{"panel10", "panel2", "panel1", "panel 3", "Panel4", "panel02"};
    std::sort(names.begin(), names.end(),
              [](QString const& a, QString const& b) { return Gorvik::naturalOrderingCaseInsensitive(a, b) < 0; });
    EXPECT_EQ(names, (QStringList{"panel 3", "panel02", "panel1", "panel2", "Panel4", "panel10"}));
}

TEST(NaturalOrdering, ChunkComparisonSaysWhetherTheFirstSortsBefore)
{
    struct Case {
        char const* a;
        char const* b;
        CaseSensitivity cs;
        int expected;
    };
    Case const cases[] = {
        {"item10", "item9", CaseSensitive, 0},
        {"item9", "item10", CaseSensitive, 1},
        {"Item", "item", CaseInsensitiveUpperFirst, 1},
        {"item", "Item", CaseInsensitiveUpperFirst, 0},
        {"Item", "item", CaseSensitive, 1},
        {"item", "Item", CaseSensitive, 0},
        {"Item", "item", CaseInsensitive, 1}, // all runs equal: a runs out first
        {"abc", "abc", CaseSensitive, 0},
        {"abc", "abcd", CaseSensitive, 1},
        {"abcd", "abc", CaseSensitive, 0},
        {"b", "A", CaseInsensitive, 0},
        {"a", "B", CaseInsensitive, 1},
        {"aB", "ab", CaseInsensitiveUpperFirst, 1},
        {"ab", "abc", CaseInsensitiveUpperFirst, 1},
        {"x2y", "x2z", CaseSensitive, 1},
        {"", "a", CaseSensitive, 1},
        {"a", "", CaseSensitive, 0},
        {"10000000000", "2", CaseSensitive, 1}, // too long for an int: compared as text
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << "\" cs " << c.cs);
        EXPECT_EQ(strCmpNumSensitive(text(c.a), text(c.b), c.cs), c.expected);
    }
}

} // namespace
