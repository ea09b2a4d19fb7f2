#pragma once

#include <memory>
#include <vector>

// One list of a fixture's adjustment items (its seams or its modules), shared
// by the copies of the IvraItems that hold it until one of them writes. The
// database clones a fixture's items before every edit, and selecting a whole
// wall edits every fixture: a copy then only takes a reference, and writing
// copies the one list written, once. Stored objects are never changed, so a
// list shared with a stored object is copied before it is written; a list
// held by one object alone is written in place. Like the IvraItems holding
// it, one copy is written on one thread at a time; copies on other threads
// may read theirs meanwhile.
template <typename Item>
class IvraSharedList
{
public:
    std::vector<Item> const& items() const { return m_items ? *m_items : empty(); }

    // The list for writing, copied first when another holder shares it.
    std::vector<Item>& writable()
    {
        if (!m_items)
            m_items = std::make_shared<std::vector<Item>>();
        else if (m_items.use_count() != 1)
            m_items = std::make_shared<std::vector<Item>>(*m_items);
        return *m_items;
    }

    // A new empty list for writing, without copying the old one.
    std::vector<Item>& replaced()
    {
        m_items = std::make_shared<std::vector<Item>>();
        return *m_items;
    }

private:
    static std::vector<Item> const& empty()
    {
        static std::vector<Item> const none;
        return none;
    }

    // Null until first written: a default IvraItems allocates nothing.
    std::shared_ptr<std::vector<Item>> m_items;
};
