#pragma once

#include <QGraphicsView>

// The view of the network topology scene: anchored at the top left with a
// small margin, scrolled as a plain graphics view; no zoom.
class NetworkTopologyView : public QGraphicsView
{
public:
    explicit NetworkTopologyView(QWidget* parent = nullptr);
    ~NetworkTopologyView() override;
};
