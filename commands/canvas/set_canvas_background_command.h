#pragma once

#include <commands/archive_command.h>

#include <QByteArray>
#include <QPointF>

// Sets the canvas background image, given as the bytes of an encoded image
// or taken from the video snapshot the user asked for. A background set on a
// canvas without one becomes visible; a replaced one keeps its visibility.
// The snapshot state is cleared on the first run only. Refused when there
// are no bytes. GUI thread.
class SetCanvasBackgroundCommand : public ArchiveCommand
{
public:
    enum class Placement {
        // The background's scale and position stay as they are.
        Kept,
        // An image of the canvas's size in pixels: drawn at the canvas's
        // origin, one image pixel a canvas pixel, it covers the canvas. Set
        // in the same undo step as the image.
        FillsCanvas,
    };

    // Takes the answered canvas-background snapshot, if there is one.
    SetCanvasBackgroundCommand();
    explicit SetCanvasBackgroundCommand(QByteArray const& imageData, Placement placement = Placement::Kept);
    ~SetCanvasBackgroundCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    QByteArray m_imageData;
    Placement m_placement = Placement::Kept;
    // With FillsCanvas, the placement to swap with the stored one.
    double m_backgroundScale = 1.0;
    QPointF m_backgroundPosition;
    bool m_backgroundVisible = true;
    bool m_resetSnapshot = false;
};
