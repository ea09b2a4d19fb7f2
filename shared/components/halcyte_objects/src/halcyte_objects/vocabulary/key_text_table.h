#pragma once

#include <os/debug.h>

#include <QCoreApplication>
#include <QString>

#include <boost/bimap.hpp>
#include <boost/bimap/set_of.hpp>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Halcyte {

// A fixed two-way table between the values of an enumeration and their key
// texts, unique in both directions. Texts compare exactly (UTF-16 code units,
// case-sensitive, untrimmed); values order by the enumeration's underlying
// type, so unsigned enumerations order as unsigned numbers. A table is built
// once and only read afterwards, so any thread may read it.
template <typename Enum>
class KeyTextTable
{
    using Number = std::underlying_type_t<Enum>;
    using Map = boost::bimap<boost::bimaps::set_of<Number>, boost::bimaps::set_of<QString>>;

public:
    struct Row {
        Enum value;
        char const* text; // plain ASCII
    };

    KeyTextTable(std::initializer_list<Row> rows)
    {
        for (Row const& row : rows)
            insert(row.value, QString::fromLatin1(row.text));
    }

    // For tables whose texts are made, not written out.
    explicit KeyTextTable(std::vector<std::pair<Enum, QString>> const& rows)
    {
        for (auto const& [value, text] : rows)
            insert(value, text);
    }

    // The key text of a value, or null when the table has none.
    QString const* text(Enum value) const
    {
        auto const it = m_map.left.find(Number(value));
        return it == m_map.left.end() ? nullptr : &it->second;
    }

    std::optional<Enum> value(QString const& text) const
    {
        auto const it = m_map.right.find(text);
        if (it == m_map.right.end())
            return std::nullopt;
        return Enum(it->second);
    }

    // The key text, or the untranslated fallback for a value without one.
    QString keyText(Enum value, char const* fallback) const
    {
        QString const* found = text(value);
        return found ? *found : QString::fromLatin1(fallback);
    }

    // The key text passed through the translator in `context`, or the
    // untranslated fallback for a value without one.
    QString displayText(Enum value, char const* context, char const* fallback) const
    {
        QString const* found = text(value);
        return found ? QCoreApplication::translate(context, found->toLatin1().constData()) : QString::fromLatin1(fallback);
    }

    Enum parse(QString const& text, Enum fallback) const { return value(text).value_or(fallback); }

    std::size_t size() const { return m_map.size(); }

private:
    void insert(Enum value, QString const& text)
    {
        bool const inserted = m_map.insert(typename Map::value_type(Number(value), text)).second;
        G_ASSERT(inserted);
    }

    Map m_map;
};

} // namespace Halcyte
