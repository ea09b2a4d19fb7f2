#pragma once

#include <QGraphicsItem>
#include <QObject>

#include <memory>

class NetworkTopologySceneInternals;

// The box that counts the VQ panels connected straight to a trunk, at the
// first unit place of the trunk's row; the one box of a complete loop sits
// half a row lower, between its two trunks. Hidden while it counts nothing
// and on the backup side of a loop without VQ error.
class VQPanelSceneItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    VQPanelSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                     QGraphicsItem* parent = nullptr);
    ~VQPanelSceneItem() override;

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;
    QRectF boundingRect() const override;

    void setTrunkIndex(unsigned int trunk);
    void refreshPanelCount();
    void refreshRedundancyType();
    void refreshVisibility();

    unsigned int trunkIndex() const { return m_trunk; }
    unsigned int panelCount() const { return m_panelCount; }
    quint8 redundancyType() const { return m_redundancyType; }

private:
    bool wantedVisible() const;

    std::shared_ptr<NetworkTopologySceneInternals> m_internals;
    unsigned int m_trunk = 0;
    unsigned int m_panelCount = 0;
    quint8 m_redundancyType = 0;
    QRectF m_rect;
};
