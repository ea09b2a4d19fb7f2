#pragma once

#include <QObject>

// The change notices of the video-frame eye dropper, for the canvas scene
// that draws its frame. The eye dropper owns it and emits through it; GUI
// thread only.
class VideoFrameEyeDropperNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The frame to pick from changed (arrived or went); the scene repaints.
    void videoFrameChanged();
};
