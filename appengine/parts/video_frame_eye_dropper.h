#pragma once

#include <QPixmap>

#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

class PlatformConfiguration;
class QEvent;
class QObject;

// Picks colours from the video frame. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class VideoFrameEyeDropper
{
public:
    virtual ~VideoFrameEyeDropper() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
    virtual void retranslate() = 0;
    // While a pick is under way, a click or key outside it cancels the pick
    // and is consumed (true); otherwise the event goes on (false).
    virtual bool tryCancel(QObject* receiver, QEvent* event) = 0;

    // Committed changes, from the application object's change dispatch; the
    // snapshot state arrives only when an eye-dropper snapshot has just
    // been delivered.
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal) = 0;

    // The video frame the colour picker shows on the canvas; null while
    // there is none.
    virtual QPixmap framePixmap() const { return QPixmap(); }
};
