#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QGraphicsEllipseItem>

// The round handle of the edit-topology tool at the link point of a fixture
// (port 255) or at one port of a root node. Keeps its size in screen pixels
// at every zoom. Owned by the edit-topology tool, shown in the canvas scene.
// GUI thread only.
class TopologyNodeItem : public QGraphicsEllipseItem
{
public:
    TopologyNodeItem(FixTemplateKey const& key, unsigned int templateId, FixtureClass fixtureClass,
                     unsigned int fixtureId, unsigned char port);
    ~TopologyNodeItem() override;

    // Under the mouse or the drop target: drawn larger.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // An anchor of the tool's selection (not the item's selection): drawn red.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    FixTemplateKey const& key() const { return m_key; }
    unsigned int templateId() const { return m_templateId; }
    FixtureClass fixtureClass() const { return m_fixtureClass; }
    unsigned int fixtureId() const { return m_fixtureId; }
    unsigned char port() const { return m_port; }

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

private:
    FixTemplateKey m_key;
    unsigned int m_templateId;
    FixtureClass m_fixtureClass;
    unsigned int m_fixtureId;
    unsigned char m_port;
    bool m_highlighted = false;
    bool m_selected = false;
};
