#pragma once

#include "video_frame_eye_dropper_notifier.h"

#include <QPixmap>

#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

class PlatformContext;
class QEvent;
class QObject;
class QPointF;

// Picks colours from the video frame. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class VideoFrameEyeDropper
{
public:
    virtual ~VideoFrameEyeDropper() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) = 0;
    virtual void retranslate() = 0;
    // After the project's objects are in place. Nothing, until overridden.
    virtual void onProjectOpened() {}
    // While a pick is under way, a click or key outside it cancels the pick
    // and is consumed (true); otherwise the event goes on (false).
    virtual bool tryCancel(QObject* receiver, QEvent* event) = 0;

    // Committed changes, from the application object's change dispatch; the
    // snapshot state arrives only when an eye-dropper snapshot has just
    // been delivered.
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal) = 0;

    // A mouse press on the canvas (scene coordinates) while the colour
    // picker is the canvas's task. Nothing, until overridden.
    virtual void handleMouse(QPointF const& scenePos) { static_cast<void>(scenePos); }

    // The video frame the colour picker shows on the canvas; null while
    // there is none.
    virtual QPixmap framePixmap() const { return QPixmap(); }

    // Signals a new frame to show; the canvas scene connects to it.
    VideoFrameEyeDropperNotifier* notifier() { return &m_notifier; }

private:
    VideoFrameEyeDropperNotifier m_notifier;
};
