#pragma once

#include <gorvik_widgets/input/rect_constrainer.h>

#include <QSize>

class CanvasProperties;
namespace Archive {
class ObjectChangeSignal;
}

// A constrainer whose limits follow the project's canvas size alone. Every
// refresh emits constraintsChanged(), even when the size did not change.
class CanvasSizedRectConstrainer : public RectConstrainer
{
    Q_OBJECT

public:
    explicit CanvasSizedRectConstrainer(QObject* parent = nullptr);
    ~CanvasSizedRectConstrainer() override;

    QSize canvasSize() const { return m_canvasSize; }

    // Reads the canvas properties of the open project.
    void onProjectOpened();
    void refreshCanvasProperties(CanvasProperties const& properties);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);

protected:
    // (0, 0) until a project opens.
    QSize m_canvasSize{0, 0};
};
