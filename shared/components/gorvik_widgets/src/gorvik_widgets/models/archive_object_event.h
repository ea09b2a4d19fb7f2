#pragma once

#include <gorvik_core/bitvector.h>

#include <QEvent>
#include <QVariant>

// The base of the events with which commands tell the application that
// objects of one database array were created, removed, recorded or applied.
// Each subclass registers its own event type once, on first use. Sent
// synchronously on the GUI thread.
class ArchiveObjectEvent : public QEvent
{
public:
    // The id set holds `objectId` (and is empty for 0xFFFFFFFF).
    ArchiveObjectEvent(QEvent::Type type, unsigned int arrayId, unsigned int objectId);
    ~ArchiveObjectEvent() override;

    unsigned int getArrayId() const { return m_arrayId; }
    // The one id of the set; 0xFFFFFFFF when it holds none or several.
    unsigned int getObjectId() const;
    bitvector const& getObjectIds() const { return m_objectIds; }
    bitvector& modObjectIds() { return m_objectIds; }

    // Invalid unless a subclass sets it.
    QVariant const& payload() const { return m_payload; }
    void setPayload(QVariant const& payload) { m_payload = payload; }

private:
    QVariant m_payload;
    unsigned int m_arrayId;
    bitvector m_objectIds;
};
