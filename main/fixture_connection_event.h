#pragma once

#include <QEvent>
#include <QtGlobal>

#include <set>

// Posted to the application object after every change of the configured
// fixtures, with the ids of the fixtures that the change added to the
// configured-fixture map (possibly none).
class FixtureConnectionEvent : public QEvent
{
public:
    explicit FixtureConnectionEvent(std::set<quint32> addedFixtureIds);

    // Registered with Qt on first use; the application object asks for it at
    // start-up so that the id is taken early.
    static QEvent::Type type();

    std::set<quint32> const& addedFixtureIds() const { return m_addedFixtureIds; }

private:
    std::set<quint32> m_addedFixtureIds;
};
