#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <platform_configurations/pipeline_tile_group.h>
#include <widgets/main_widget/parts/main_widget_panel.h>

#include <QWidget>

class PropertyWidgetList;
class QHBoxLayout;
class QLabel;

// One titled group of the pipeline bar: its title in capitals above a row
// of tile widgets. A press on the group (not on a tile) selects the editors
// of all its tiles at once, toggled as a set with Control. As a main widget
// panel it shows the configuration's system group. GUI thread only.
class PipelineTileGroupWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public MainWidgetPanel
{
    Q_OBJECT

public:
    PipelineTileGroupWidget(PropertyWidgetList& list, QWidget* parent);
    ~PipelineTileGroupWidget() override;

    void setTileGroup(PipelineTileGroup const& group);
    void clearTileGroup();
    PipelineTileGroup const& tileGroup() const { return m_group; }
    QLabel* titleLabel() const { return m_titleLabel; }

    QWidget* widget() override { return this; }
    // The configuration's system group, or none.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setupWidgets();

    PropertyWidgetList& m_list;
    PipelineTileGroup m_group;
    QLabel* m_titleLabel = nullptr;
    QHBoxLayout* m_tileLayout = nullptr;
};
