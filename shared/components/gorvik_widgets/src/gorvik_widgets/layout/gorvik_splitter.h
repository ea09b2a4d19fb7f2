#pragma once

#include <QWidget>

class QBoxLayout;

// A row (or column) of widgets, each followed by its own drag handle:
// dragging a handle gives its widget a fixed width (or height), and the
// space left over goes to a stretch at the end, so widgets keep the size the
// user gave them whatever the window's size. Set the orientation before
// adding widgets: a new orientation starts an empty layout. GUI thread only.
class GorvikSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit GorvikSplitter(QWidget* parent = nullptr);
    ~GorvikSplitter() override;

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    // Returns the widget's position in the layout.
    int addWidget(QWidget* widget);
    // Takes the widget and its handle out of the layout; the widget is
    // neither deleted nor reparented.
    void removeWidget(QWidget* widget);

signals:
    // The user released the handle of widget, which is now size wide (or
    // high).
    void splitterMoved(QWidget* widget, int size);

private:
    friend class GorvikSplitterHandle;

    Qt::Orientation m_orientation = Qt::Orientation(0);
    QBoxLayout* m_layout = nullptr;
    bool m_destroying = false;
};
