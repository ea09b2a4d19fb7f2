#pragma once

#include <gorvik_widgets/common/edges.h>

#include <QObject>

class QRect;

// Supplies the allowed ranges of a rectangle's four fields and corrects a
// rectangle after an edit (keeping it inside a canvas, keeping an aspect
// ratio). Owned by whoever defines the rectangle; GUI thread only.
class RectConstrainer : public QObject
{
    Q_OBJECT

public:
    explicit RectConstrainer(QObject* parent = nullptr);
    ~RectConstrainer() override;

    virtual int getMinimumX() const = 0;
    virtual int getMaximumX() const = 0;
    virtual int getMinimumY() const = 0;
    virtual int getMaximumY() const = 0;
    virtual int getMinimumWidth() const = 0;
    virtual int getMaximumWidth() const = 0;
    virtual int getMinimumHeight() const = 0;
    virtual int getMaximumHeight() const = 0;
    // Corrects rect in place after the given edges moved; returns the edges
    // it moved, the given ones included.
    virtual Gorvik::Edges constrain(QRect& rect, Gorvik::Edges edges) const = 0;

signals:
    void constraintsChanged();
};
