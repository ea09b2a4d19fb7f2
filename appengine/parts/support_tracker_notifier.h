#pragma once

#include <archive/object_id_set.h>

#include <QObject>

namespace Solvenor {

// The change notices of the support tracker, for listeners that connect to
// signals (the colour property models). The tracker owns it and emits
// through it; GUI thread only.
class SupportTrackerNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The scopes whose support changed: group ids, 0xFFFFFFFF for the canvas.
    void supportChanged(Archive::ObjectIdSet scopeIds);
};

} // namespace Solvenor
