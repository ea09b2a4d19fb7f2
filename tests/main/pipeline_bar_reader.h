#pragma once

#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <widgets/pipeline/pipeline_tile_group_widget.h>
#include <widgets/pipeline/pipeline_tile_widget.h>
#include <widgets/pipeline/pipeline_widget.h>

#include <QList>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

// What the main window's pipeline bar and its system group show, read from
// the widgets as laid out: each group as "Title: ClassName ClassName", its
// tiles from left to right.
class PipelineBarReader
{
public:
    explicit PipelineBarReader(QWidget& window)
    {
        for (PipelineTileGroupWidget* const group : window.findChildren<PipelineTileGroupWidget*>()) {
            if (qobject_cast<PipelineWidget*>(group->parentWidget()))
                m_groups.push_back(group);
            else
                m_system = group;
        }
        sortLeftToRight(m_groups);
    }

    std::vector<std::string> groups() const
    {
        std::vector<std::string> lines;
        for (PipelineTileGroupWidget* const group : m_groups)
            lines.push_back(describe(group));
        return lines;
    }
    std::string system() const { return m_system ? describe(m_system) : std::string("none"); }

    // The tile widgets of the bar and then of the system group.
    std::vector<PipelineTileWidget*> tileWidgets() const
    {
        std::vector<PipelineTileWidget*> all;
        std::vector<PipelineTileGroupWidget*> groups = m_groups;
        if (m_system)
            groups.push_back(m_system);
        for (PipelineTileGroupWidget* const group : groups)
            for (PipelineTileWidget* const tile : tilesOf(group))
                all.push_back(tile);
        return all;
    }
    // The first tile widget showing a tile of the class; null without one.
    PipelineTileWidget* tileWidget(char const* className) const
    {
        for (PipelineTileWidget* const widget : tileWidgets())
            if (widget->tile() && std::string(widget->tile()->metaObject()->className()) == className)
                return widget;
        return nullptr;
    }

private:
    template <typename W>
    static void sortLeftToRight(std::vector<W*>& widgets)
    {
        std::sort(widgets.begin(), widgets.end(), [](W* a, W* b) { return a->x() < b->x(); });
    }
    static std::vector<PipelineTileWidget*> tilesOf(PipelineTileGroupWidget* group)
    {
        std::vector<PipelineTileWidget*> tiles;
        for (PipelineTileWidget* const tile : group->findChildren<PipelineTileWidget*>())
            if (tile->tile() && !tile->isHidden())
                tiles.push_back(tile);
        sortLeftToRight(tiles);
        return tiles;
    }
    static std::string describe(PipelineTileGroupWidget* group)
    {
        std::string line = (group->tileGroup().title ? group->tileGroup().title().toStdString() : std::string()) + ":";
        for (PipelineTileWidget* const tile : tilesOf(group))
            line += std::string(" ") + tile->tile()->metaObject()->className();
        return line;
    }

    std::vector<PipelineTileGroupWidget*> m_groups;
    PipelineTileGroupWidget* m_system = nullptr;
};
