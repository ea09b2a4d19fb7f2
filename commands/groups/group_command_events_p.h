#pragma once

// How the group commands tell the application object about the objects they
// create, remove or take out of groups: synchronously, through
// QCoreApplication::sendEvent, and only while an application object exists.

#include <archive/object_bitvector_map.h>

#include <gorvik_core/bitvector.h>

#include <QCoreApplication>
#include <QVariant>

namespace GroupCommandEvents {

template <typename Event>
void sendIds(unsigned int arrayId, bitvector const& ids, Archive::ObjectBitvectorMap const& also = {})
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application)
        return;
    Event event(arrayId, 0xFFFFFFFF);
    event.modObjectIds() = ids;
    if (!also.empty())
        event.setPayload(QVariant::fromValue(also));
    QCoreApplication::sendEvent(application, &event);
}

template <typename Event>
void sendId(unsigned int arrayId, unsigned int id)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application)
        return;
    Event event(arrayId, id);
    QCoreApplication::sendEvent(application, &event);
}

} // namespace GroupCommandEvents
