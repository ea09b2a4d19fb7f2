#pragma once

#include "toggle_control_type.h"

#include <QPixmap>
#include <QToolButton>

// The picture of a switch: the on picture while checked (also when
// disabled), else the disabled off picture while disabled, else the off
// picture, centred in the widget and drawn at its logical size. Nothing else
// of the button is drawn; a widget without a look draws nothing at all.
// The look and its pictures are fixed at construction. GUI thread only.
class ToggleControlWidget : public QToolButton
{
    Q_OBJECT

public:
    ToggleControlWidget(ToggleControlType type, QWidget* parent);
    ~ToggleControlWidget() override;

    ToggleControlType controlType() const { return m_type; }
    // The picture that paintEvent draws in the current state; null for a
    // widget without a look or a picture that could not be loaded.
    QPixmap const& currentPixmap() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Swallowed, so that a double click toggles the switch once.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ToggleControlType m_type;
    QPixmap m_off;
    QPixmap m_offDisabled;
    QPixmap m_on;
};
