#include "archive_object_event.h"

namespace {

constexpr unsigned int NoId = 0xFFFFFFFFu;

} // namespace

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, unsigned int arrayId, unsigned int objectId)
    : QEvent(type)
    , m_arrayId(arrayId)
{
    // "No object" would otherwise ask for a set of four billion bits.
    if (objectId != NoId)
        m_objectIds = Gorvik::makeBitvector(static_cast<unsigned long>(objectId) + 1, objectId);
}

ArchiveObjectEvent::~ArchiveObjectEvent() = default;

unsigned int ArchiveObjectEvent::getObjectId() const
{
    if (m_objectIds.count() != 1)
        return NoId;
    return static_cast<unsigned int>(m_objectIds.find_first());
}
