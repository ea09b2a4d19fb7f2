#pragma once

#include <QToolButton>

// The small square button with a down arrow that opens a list beside a spin
// box: as high as a spin box of the current style, fixed in size. GUI thread
// only.
class DropDownToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DropDownToolButton(QWidget* parent = nullptr);
    ~DropDownToolButton() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
