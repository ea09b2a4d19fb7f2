#pragma once

#include <QPainter>
#include <QStyleOptionGraphicsItem>

// A graphics item class drawn with antialiasing, whatever the view's hints:
// the painter's previous hints are restored afterwards.
template <typename Item>
class AntiAliasedGraphicsItem : public Item
{
public:
    using Item::Item;

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override
    {
        bool const wasAntialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing);
        Item::paint(painter, option, widget);
        painter->setRenderHint(QPainter::Antialiasing, wasAntialiased);
    }
};
