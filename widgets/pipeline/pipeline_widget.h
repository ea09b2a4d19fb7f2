#pragma once

#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <platform_configurations/pipeline_tile_group.h>
#include <widgets/main_widget/parts/main_widget_panel.h>

#include <QWidget>

#include <vector>

class PropertyWidgetList;
class QHBoxLayout;
class QPixmap;

// The pipeline bar: the configuration's tile groups in a centred row, with
// an arrow between neighbouring groups. A press on the bar's background
// (without Control) closes every unpinned editor. As a main widget panel it
// shows the tile groups of the configuration, or none. GUI thread only.
class PipelineWidget : public QWidget, public MainWidgetPanel
{
    Q_OBJECT

public:
    PipelineWidget(PropertyWidgetList& list, QWidget* parent);
    ~PipelineWidget() override;

    void setTileGroups(std::vector<PipelineTileGroup> const& groups);
    void clearTileGroups();

    // The arrow between two groups, drawn once per size and kept in the
    // pixmap cache.
    static QPixmap getArrowSeparatorPixmap();

    QWidget* widget() override { return this; }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PropertyWidgetList& m_list;
    QHBoxLayout* m_groupLayout;
};
