#pragma once

#include <QFont>
#include <QGraphicsItem>

#include <memory>

class NetworkTopologySceneInternals;

// The processor's box at the left of the topology, one trunk name per row,
// coloured by whether the trunk has panels and a VQ redundancy error.
class ProcessorSceneItem : public QGraphicsItem
{
public:
    ProcessorSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                       QGraphicsItem* parent = nullptr);
    ~ProcessorSceneItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

private:
    std::shared_ptr<NetworkTopologySceneInternals> m_internals;
    QRectF m_rect;
    QFont m_font;
};
