/*
 * Compares texts so that embedded numbers order by value, in two independent ways.
 * compareNatural() walks both texts with one shared index, stepping on only while they match or
 * both hold a space; the naturalOrdering functions wrap it. strCmpNumSensitive() cuts both texts
 * into digit and non-digit runs, and compareRuns() judges them pair by pair until one differs or a
 * text ends.
 */
#include "natural_ordering.h"

#include <QChar>
#include <QRegularExpression>
#include <QRegularExpressionMatchIterator>
#include <QString>

namespace {

using LessThan = bool (*)(ushort, ushort);

bool isSpace(ushort c)
{
    // Below 128 only the codes listed here count as space; QChar is asked from 128 on.
    if ((c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0)
        return true;
    return c >= 128 && QChar(c).isSpace();
}

bool isDigit(ushort c)
{
    if (c >= '0' && c <= '9')
        return true;
    return c >= 128 && QChar(c).category() == QChar::Number_DecimalDigit;
}

bool plainLess(ushort a, ushort b)
{
    return a < b;
}

// A space sorts after every other character.
bool spaceLastLess(ushort a, ushort b)
{
    bool const aSpace = isSpace(a);
    bool const bSpace = isSpace(b);
    if (aSpace != bSpace)
        return bSpace;
    return a < b;
}

// The text's code units followed by a terminating zero.
class Walker
{
public:
    explicit Walker(QString const& text)
        : m_text(text)
    {
    }
    // The zero past the end is neither space nor digit, so the scanning loops stop there. It sorts
    // below every other unit, which puts a prefix before the longer text.
    ushort at(int k) const { return k < m_text.size() ? m_text.at(k).unicode() : 0; }

private:
    QString const& m_text;
};

int compareNatural(QString const& textA, QString const& textB, bool caseInsensitive)
{
    Walker const a(textA);
    Walker const b(textB);
    int k = 0;
    bool afterSpaces = false;
    for (;;) {
        while (isSpace(a.at(k)) && isSpace(b.at(k))) {
            ++k;
            afterSpaces = true;
        }
        // The choice holds for the rest of this pass, digit run included. "a  b" against "a b"
        // gives +1: one shared space is skipped, then a space meets b and sorts last.
        LessThan const less = afterSpaces ? spaceLastLess : plainLess;

        if (isDigit(a.at(k)) && isDigit(b.at(k))) {
            // Comparing from the left puts 1.05 before 1.5: 0 against 5 decides, whatever follows.
            if (a.at(k) == '0' || b.at(k) == '0') {
                // Left-aligned: a fraction or a zero-padded number.
                for (;; ++k) {
                    bool const aDigit = isDigit(a.at(k));
                    bool const bDigit = isDigit(b.at(k));
                    if (aDigit && bDigit) {
                        if (less(a.at(k), b.at(k)))
                            return -1;
                        if (less(b.at(k), a.at(k)))
                            return +1;
                        continue;
                    }
                    if (aDigit)
                        return +1;
                    if (bDigit)
                        return -1;
                    break;
                }
            } else {
                // Right-aligned: the longer number is greater, else the first
                // differing digit decides.
                int bias = 0;
                // The first difference is only remembered, as the run lengths are not known yet.
                // For 10 against 9 bias becomes -1, but the left-over 0 then returns +1.
                for (; isDigit(a.at(k)) && isDigit(b.at(k)); ++k) {
                    if (bias == 0) {
                        if (less(a.at(k), b.at(k)))
                            bias = -1;
                        else if (less(b.at(k), a.at(k)))
                            bias = +1;
                    }
                }
                if (isDigit(a.at(k)))
                    return +1;
                if (isDigit(b.at(k)))
                    return -1;
                if (bias != 0)
                    return bias;
            }
        }

        // After equal digit runs k stands on the first unit behind them, compared in this same
        // pass.
        ushort ca = a.at(k);
        ushort cb = b.at(k);
        if (ca == 0 && cb == 0)
            return 0;
        // Folding to upper rather than lower case places the letters a to z before an underscore.
        if (caseInsensitive) {
            ca = QChar(ca).toUpper().unicode();
            cb = QChar(cb).toUpper().unicode();
        }
        if (less(ca, cb))
            return -1;
        if (less(cb, ca))
            return +1;
        ++k;
        afterSpaces = false;
    }
}

bool isUpperCase(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.category() == QChar::Letter_Uppercase;
}

// Negative when a sorts first, positive when b does, 0 when equal.
int compareUpperFirst(QString const& a, QString const& b)
{
    if (a == b)
        return 0;
    int const common = qMin(a.size(), b.size());
    for (int i = 0; i < common; ++i) {
        if (a.at(i) == b.at(i))
            continue;
        // Lower-case forms are compared first, so a precedes B although its code is higher.
        QChar const lowerA = a.at(i).toLower();
        QChar const lowerB = b.at(i).toLower();
        if (lowerA != lowerB)
            return lowerA < lowerB ? -1 : 1;
        return isUpperCase(a.at(i)) ? -1 : 1;
    }
    // Equal texts left at the top, so one is a proper prefix of the other here.
    return a.size() < b.size() ? -1 : 1;
}

int compareRuns(QString const& a, QString const& b, CaseSensitivity cs)
{
    bool aIsNumber = false;
    bool bIsNumber = false;
    int const aValue = a.toInt(&aIsNumber);
    int const bValue = b.toInt(&bIsNumber);
    // A digit run too large for int fails toInt(), and the pair is then compared as text.
    if (aIsNumber && bIsNumber)
        return aValue < bValue ? -1 : aValue > bValue ? 1 : 0;
    if (cs == CaseInsensitiveUpperFirst)
        return compareUpperFirst(a, b);
    return a.compare(b, cs == CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

} // namespace

namespace Gorvik {

int naturalOrdering(QString const& a, QString const& b)
{
    return compareNatural(a, b, false);
}

int naturalOrderingCaseInsensitive(QString const& a, QString const& b)
{
    return compareNatural(a, b, true);
}

} // namespace Gorvik

int strCmpNumSensitive(QString const& a, QString const& b, CaseSensitivity cs)
{
    // Identical texts have to leave here, since the loop answers 1 as soon as a has no run left.
    if (a == b)
        return 0;
    // One shared, immutable pattern: matching through it is thread-safe.
    static QRegularExpression const runs(QStringLiteral("\\D+|\\d+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // The two alternatives cover both kinds of character, so the runs join up without gaps:
    // panel10 yields panel and 10, an empty text none.
    QRegularExpressionMatchIterator runsA = runs.globalMatch(a);
    QRegularExpressionMatchIterator runsB = runs.globalMatch(b);
    for (;;) {
        if (!runsA.hasNext())
            return 1;
        QString const runA = runsA.next().captured();
        if (!runsB.hasNext())
            return 0;
        QString const runB = runsB.next().captured();
        int const difference = compareRuns(runA, runB, cs);
        if (difference != 0)
            return difference < 0 ? 1 : 0;
    }
}
