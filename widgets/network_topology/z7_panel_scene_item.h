#pragma once

#include <halcyte_objects/panel/panel_interface.h>

#include <QGraphicsItem>
#include <QLineF>
#include <QObject>

#include <memory>

class NetworkTopologySceneInternals;

// The small box under (or, on the backup side of an enabled loop, above) a
// unit's output that counts the receiver-card panels found behind it. The two
// ends of a complete loop share one box between the rows; the ends of an
// open loop get a box each, pulled towards their own unit. Hidden while it
// counts no panels.
class Z7PanelSceneItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    Z7PanelSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                     QGraphicsItem* parent = nullptr);
    ~Z7PanelSceneItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    void setPanelInterface(PanelInterface const& panelInterface);
    void refreshPanelCount();
    void refreshRedundancyType();
    void refreshRedundancyState();
    void updatePosition();
    void updatePanelRect();
    void updateTopologyLine(QRectF const& unit);
    bool shouldBeVisible() const;
    bool isTopologyLineVisible() const;

    PanelInterface const& panelInterface() const { return m_interface; }
    QRectF const& panelRect() const { return m_panelRect; }
    QLineF const& topologyLine() const { return m_line; }
    quint8 redundancyType() const { return m_redundancyType; }
    quint8 cableState() const { return m_cableState; }
    unsigned int panelCount() const { return m_panelCount; }

private:
    std::shared_ptr<NetworkTopologySceneInternals> m_internals;
    QRectF m_cellRect;
    QRectF m_panelRect;
    QLineF m_line;
    PanelInterface m_interface;
    quint8 m_redundancyType = 0;
    quint8 m_cableState = 1;
    unsigned int m_panelCount = 0;
};
