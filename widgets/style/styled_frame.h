#pragma once

#include <QFrame>

// A frame that pages use for their separator lines (frame style 4, a
// horizontal line, or 5, a vertical one). It has no behaviour of its own;
// its class name lets the application style recognise it.
class StyledFrame : public QFrame
{
    Q_OBJECT

public:
    explicit StyledFrame(QWidget* parent = nullptr);
    ~StyledFrame() override;
};
