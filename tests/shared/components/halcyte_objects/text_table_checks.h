#pragma once

#include <marking_translator.h>

#include <qt_printers.h>

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// One enumeration's three converters over plain numbers, the rows of its
// key table, and what values without a text and texts that are not keys give.
struct Enumeration {
    char const* name;
    std::function<QString(int)> ui;
    std::function<QString(int)> key;
    std::function<int(QString const&)> parse;
    std::vector<std::pair<int, char const*>> rows;
    std::vector<int> withoutText;
    // Expected as returned while a MarkingTranslator is installed.
    QString uiFallback;
    QString keyFallback;
    int parseDefault = -1;
    char const* context = "QObject";
    // Values whose display text is not translated.
    std::set<int> untranslated;
};

template <typename E, typename Ui, typename Key, typename Parse>
Enumeration converters(char const* name, Ui ui, Key key, Parse parse)
{
    Enumeration e;
    e.name = name;
    e.ui = [ui](int v) { return QString(ui(E(v))); };
    e.key = [key](int v) { return QString(key(E(v))); };
    e.parse = [parse](QString const& t) { return int(parse(t)); };
    return e;
}

// Fills the texts of an enumeration whose fallbacks are not translated.
inline Enumeration withTexts(Enumeration e, std::vector<std::pair<int, char const*>> rows, std::vector<int> withoutText,
                             char const* uiFallback, char const* keyFallback, int parseDefault)
{
    e.rows = std::move(rows);
    e.withoutText = std::move(withoutText);
    e.uiFallback = QString::fromLatin1(uiFallback);
    e.keyFallback = QString::fromLatin1(keyFallback);
    e.parseDefault = parseDefault;
    return e;
}

// Every key round-trips and displays through the translator; values without
// a text get the fallbacks; near misses of a key get the parse default.
inline void checkEnumeration(Enumeration const& e)
{
    SCOPED_TRACE(e.name);
    MarkingTranslator const translator;
    for (auto const& [value, text] : e.rows) {
        SCOPED_TRACE(value);
        QString const key = QString::fromLatin1(text);
        EXPECT_EQ(e.key(value), key);
        EXPECT_EQ(e.ui(value), e.untranslated.count(value) ? key : MarkingTranslator::marked(e.context, key));
        EXPECT_EQ(e.parse(key), value);
    }
    for (int value : e.withoutText) {
        SCOPED_TRACE(value);
        EXPECT_EQ(e.ui(value), e.uiFallback);
        EXPECT_EQ(e.key(value), e.keyFallback);
    }
    QString const first = QString::fromLatin1(e.rows.front().second);
    bool const fallbackIsKey = std::any_of(e.rows.begin(), e.rows.end(),
                                           [&](auto const& row) { return e.keyFallback == QLatin1String(row.second); });
    if (!fallbackIsKey) {
        EXPECT_EQ(e.parse(e.keyFallback), e.parseDefault);
    }
    std::vector<QString> misses = {
        QString(),
        QStringLiteral("nonsense"),
        first + QLatin1Char(' '),
        QLatin1Char(' ') + first,
        MarkingTranslator::marked(e.context, first),
    };
    // Keys differing only in case are different texts (some keys have no letters).
    for (QString const& other : {first.toLower(), first.toUpper()}) {
        if (other != first)
            misses.push_back(other);
    }
    for (QString const& text : misses) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(e.parse(text), e.parseDefault);
    }
}
