#pragma once

#include <gorvik_core/bitvector_fwd.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QObject>
#include <QUuid>

#include <map>

class QAction;

// Fixtures that stand at the right place of a project string but are
// associated with another panel (or none) than the discovered panel there,
// each paired with the address it should get: at most one correction per
// fixture and per address. Offers "Correct Association" for the selected
// fixtures and for all, and raises a notification while corrections exist.
// GUI thread only.
class AssociationCorrections : public QObject
{
    Q_OBJECT

public:
    static QUuid const repairTopologyNotificationId;

    AssociationCorrections();
    ~AssociationCorrections() override;

    // Nothing when the fixture or the address has a correction already.
    void add(unsigned int fixtureId, NodeAddress const& address);
    bool remove(unsigned int fixtureId);
    void clear();
    bool hasCorrections() const { return !m_byFixture.empty(); }
    bool hasCorrectionForFixtures(bitvector const& fixtureIds) const;
    // While blocked, updates of the actions wait for the unblocking.
    void blockNotification(bool block);
    void updateActions();
    void apply();
    void retranslate();

    std::map<unsigned int, NodeAddress> const& corrections() const { return m_byFixture; }
    QAction* selectedAction() const { return m_selectedAction; }
    QAction* allAction() const { return m_allAction; }

private:
    void erase(unsigned int fixtureId);
    void applySelected();
    void applyAll();

    std::map<unsigned int, NodeAddress> m_byFixture;
    std::map<NodeAddress, unsigned int> m_byAddress;
    bool m_blocked = false;
    bool m_updatePending = false;
    QAction* m_selectedAction = nullptr;
    QAction* m_allAction = nullptr;
};
