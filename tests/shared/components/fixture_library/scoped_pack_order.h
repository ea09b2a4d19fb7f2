#pragma once

#include <fixture_library/pack_priority_source.h>

#include <QUuid>

#include <algorithm>
#include <vector>

// A pack order installed as the process's priority source for one test;
// reorder() stands for the library changing its order.
class ScopedPackOrder : public PackPrioritySource
{
public:
    explicit ScopedPackOrder(std::vector<FixturePackId> order = {})
        : m_order(std::move(order))
    {
        install(this);
    }
    ~ScopedPackOrder() override { install(nullptr); }

    unsigned int getPackPriority(FixturePackId const& id) const override
    {
        auto const found = std::find(m_order.begin(), m_order.end(), id);
        return found == m_order.end() ? notInOrder : unsigned(found - m_order.begin());
    }

    void reorder(std::vector<FixturePackId> order) { m_order = std::move(order); }

private:
    std::vector<FixturePackId> m_order;
};

// A valid pack id told apart by `n`.
inline FixturePackId testPackId(int n, quint32 firmwareVersion = 0x01000000, quint8 issue = 0)
{
    return FixturePackId(QUuid(quint32(n), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), firmwareVersion, issue);
}
