#pragma once

#include <halcyte_objects/panel/panel_interface.h>

#include <QGraphicsItem>
#include <QObject>
#include <QString>

#include <memory>

class FixtureTemplate;
class NetworkTopologySceneInternals;
class Panel;
class QuibConfiguration;

// A data-distribution unit's box: its name (or serial number), the media of
// its two ports and one label per output of its trunk, red where the output
// is linked but cabled against its redundancy setting. Selecting the box
// selects the unit's panel; resting the pointer on an output label makes
// that output the hovered one, whose wrong loop the scene then draws.
class QuibSceneItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    // Port media.
    enum Medium : quint8 { Unknown = 0, Copper = 1, Fibre = 2 };

    QuibSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals, QGraphicsItem* parent = nullptr);
    ~QuibSceneItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    void setPanel(Panel const& panel);
    void setConfiguration(QuibConfiguration const& configuration);
    void refreshParameters(Panel const& panel, FixtureTemplate const& fixtureTemplate);
    void refreshRedundancyType();

    unsigned int panelId() const { return m_panelId; }
    PanelInterface const& panelInterface() const { return m_interface; }
    PanelInterface const& hoveredInterface() const { return m_hovered; }
    QString const& name() const { return m_name; }
    QString const& serialNumber() const { return m_serialNumber; }
    quint8 leftMedium() const { return m_media[0]; }
    quint8 rightMedium() const { return m_media[1]; }
    quint8 redundancyType() const { return m_redundancyType; }

protected:
    QVariant itemChange(GraphicsItemChange change, QVariant const& value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    std::shared_ptr<NetworkTopologySceneInternals> m_internals;
    QRectF m_rect;
    unsigned int m_panelId = 0xFFFFFFFF;
    PanelInterface m_interface;
    PanelInterface m_hovered;
    QString m_name;
    QString m_serialNumber;
    quint8 m_media[2] = {Unknown, Unknown};
    quint8 m_redundancyType = 0;
};
