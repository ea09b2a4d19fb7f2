#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

// A look-up of the panel model's rows by one key, kept as one sorted array:
// ascending by key, then by when the entry was made, so that rows sharing a
// key come in the order they took it. A row number moves down when rows
// before it are erased. Built in one sort when a project opens instead of
// one tree node per row.
template <typename Key>
class PanelModelRowIndex
{
public:
    struct Entry {
        Key key;
        quint64 order;
        int row;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    void clear()
    {
        m_entries.clear();
        m_nextOrder = 0;
    }

    // The entries of rows 0 to count - 1 at once, keyOf(row) giving each
    // key and orderOf(row) when it was set; later entries come after them.
    template <typename KeyOf, typename OrderOf>
    void build(int count, KeyOf const& keyOf, OrderOf const& orderOf)
    {
        m_entries.clear();
        m_entries.reserve(std::size_t(count));
        quint64 last = 0;
        for (int row = 0; row < count; ++row) {
            quint64 const order = orderOf(row);
            last = std::max(last, order + 1);
            m_entries.push_back(Entry{keyOf(row), order, row});
        }
        std::sort(m_entries.begin(), m_entries.end(),
                  [](Entry const& a, Entry const& b) { return std::tie(a.key, a.order) < std::tie(b.key, b.order); });
        m_nextOrder = last;
    }

    // A new row's entry, after every entry of its key.
    void insert(Key key, int row)
    {
        Entry const entry{key, m_nextOrder++, row};
        m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                                          [](Entry const& a, Entry const& b) {
                                              return std::tie(a.key, a.order) < std::tie(b.key, b.order);
                                          }),
                         entry);
    }

    // The row's key changed: its entry moves after every entry of the new key.
    void change(int row, Key before, Key after)
    {
        if (before == after)
            return;
        auto const found = entryOf(row, before);
        if (found != m_entries.end())
            m_entries.erase(found);
        insert(after, row);
    }

    // Rows first to last are gone: their entries go, and later rows move up.
    void eraseRows(int first, int last)
    {
        int const count = last - first + 1;
        auto const end = std::remove_if(m_entries.begin(), m_entries.end(),
                                        [first, last](Entry const& e) { return e.row >= first && e.row <= last; });
        m_entries.erase(end, m_entries.end());
        for (Entry& entry : m_entries) {
            if (entry.row > last)
                entry.row -= count;
        }
    }

    // The first row with the key, or -1.
    int find(Key key) const
    {
        auto const found = lowerBound(key);
        return found != m_entries.end() && found->key == key ? found->row : -1;
    }

    // The first entry whose key is not below the key.
    const_iterator lowerBound(Key key) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                [](Entry const& e, Key k) { return e.key < k; });
    }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    Entry const& operator[](std::size_t position) const { return m_entries[position]; }

private:
    typename std::vector<Entry>::iterator entryOf(int row, Key key)
    {
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                   [](Entry const& e, Key k) { return e.key < k; });
        while (it != m_entries.end() && it->key == key && it->row != row)
            ++it;
        return it != m_entries.end() && it->key == key ? it : m_entries.end();
    }

    std::vector<Entry> m_entries;
    quint64 m_nextOrder = 0;
};
