/*
 * Checks how fan error flags are tested, compared between two readings and turned into text. The
 * comparison functions return a flag pair per fan, and the text functions take such a list with a
 * switch that decides how to read it. For new errors a set flag is reported; for cleared ones a
 * flag that is false is.
 */
#include <halcyte_objects/processor/fan_health.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace Hardware {
// Found by argument-dependent lookup.
void PrintTo(SingleFanHealth const& fan, std::ostream* os)
{
    *os << '(' << fan.statusError << ", " << fan.speedError << ')';
}
} // namespace Hardware

namespace {

using namespace Hardware;
using Fans = std::vector<SingleFanHealth>;

// The suffix goes into the detail before the detail goes into the entry. Each arg call fills the
// lowest-numbered marker left, so the fan number takes %1 and the detail %2; an empty suffix just
// removes its marker.
QString fanEntry(int fan, char const* errors, bool cleared)
{
    QString const suffix = cleared ? MarkingTranslator::marked("QObject", QStringLiteral(" cleared")) : QString();
    QString const detail = MarkingTranslator::marked("Hardware::FanHealth", QString::fromLatin1(errors)).arg(suffix);
    return MarkingTranslator::marked("QObject", QStringLiteral("Fan %1: %2")).arg(fan).arg(detail);
}

TEST(FanHealth, ErrorsAndComparisons)
{
    EXPECT_FALSE(hasError(SingleFanHealth{false, false}));
    EXPECT_TRUE(hasError(SingleFanHealth{true, false}));
    EXPECT_TRUE(hasError(SingleFanHealth{false, true}));
    EXPECT_FALSE(hasError(Fans{}));
    EXPECT_FALSE(hasError(Fans{{false, false}, {false, false}}));
    EXPECT_TRUE(hasError(Fans{{false, false}, {false, true}}));
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((SingleFanHealth{true, false} == SingleFanHealth{true, false}));
    EXPECT_FALSE((SingleFanHealth{true, false} == SingleFanHealth{false, true}));
}

TEST(FanHealth, NewAndClearedErrors)
{
    struct Case {
        char const* name;
        Fans previous;
        Fans current;
        Fans newErrors;
        Fans cleared;
    };
    // Both results have one entry per current fan, so an empty current list gives empty results. A
    // new error is one that is set now and was not before. In the cleared list, status going from
    // true to false gives {false, true}: the true for speed means that nothing was cleared there.
    Case const cases[] = {
        {"status cleared", {{true, false}}, {{false, false}}, {{false, false}}, {{false, true}}},
        {"speed raised", {{false, false}}, {{false, true}}, {{false, true}}, {{true, true}}},
        {"both kept", {{true, true}}, {{true, true}}, {{false, false}}, {{true, true}}},
        {"per fan", {{true, false}, {false, false}}, {{true, true}, {true, false}},
         {{false, true}, {true, false}}, {{true, true}, {true, true}}},
        {"fan added", {{true, true}}, {{false, false}, {true, false}}, {{false, false}, {true, false}},
         {{false, false}, {true, false}}},
        {"fans gone", {{true, true}}, {}, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getNewFanErrors(c.previous, c.current), c.newErrors);
        EXPECT_EQ(getClearedFanErrors(c.previous, c.current), c.cleared);
    }
}

TEST(FanHealth, Texts)
{
    MarkingTranslator const translator;
    QString const noErrors = MarkingTranslator::marked("Hardware::FanHealth", QStringLiteral("No errors"));
    struct Case {
        char const* name;
        Fans fans;
        bool cleared;
        QStringList entries;
        QString text;
    };
    QStringList const twoFans = {fanEntry(1, "Speed error%1", false), fanEntry(2, "Status and speed errors%1", false)};
    // Fans are numbered from 1 by position, and one with nothing to report is skipped without
    // renumbering the rest, hence "Fan 3". With no entries the text is "No errors" for new errors
    // but empty for cleared ones.
    Case const cases[] = {
        {"new errors", {{false, true}, {true, true}}, false, twoFans, twoFans.join(QStringLiteral(", "))},
        {"one cleared", {{false, true}}, true, {fanEntry(1, "Status error%1", true)}, fanEntry(1, "Status error%1", true)},
        {"nothing new", {{false, false}}, false, {}, noErrors},
        {"nothing cleared", {{true, true}}, true, {}, QString()},
        {"no fans", {}, false, {}, noErrors},
        {"third fan", {{false, false}, {false, false}, {true, false}}, false,
         {fanEntry(3, "Status error%1", false)}, fanEntry(3, "Status error%1", false)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toStringList(c.fans, c.cleared), c.entries);
        EXPECT_EQ(toString(c.fans, c.cleared), c.text);
    }
}

} // namespace
