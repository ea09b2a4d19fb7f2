#pragma once

#include <QByteArray>
#include <QtGlobal>

// One assembled firmware image of a panel, kept by the device image cache
// and shared by the image references made from it. Its bytes are cleared
// when the last reference made from it is released, and assembled again at
// the next request. Used on one thread at a time.
struct PanelImageBlob {
    QByteArray bytes;
    // The number of live reference groups made from this blob.
    qint32 usageCount = 0;
};
