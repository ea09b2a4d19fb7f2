#pragma once

#include "status_tile_model.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <text_recorder.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

// The list, and the machine it needs, that every tile of a test is made with.
class StatusTileTest : public ::testing::Test
{
protected:
    UndoStack undo{10};
    StateMachine machine{undo, nullptr};
    PropertyWidgetList list{machine};

public:
    // The tile as the host paints it, on a black ground.
    static QImage render(PipelineTile const& tile)
    {
        QImage image(tile.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        tile.render(painter);
        painter.end();
        return image;
    }

    // What the tile draws: its texts with their pens and its pixmaps.
    static void record(PipelineTile const& tile, TextRecorder& recorder)
    {
        QPainter painter(&recorder);
        tile.render(painter);
    }

    static std::vector<QString> texts(TextRecorder const& recorder)
    {
        std::vector<QString> result;
        for (TextRecorder::Item const& item : recorder.items())
            result.push_back(item.text);
        return result;
    }

    // The pen of the first text item that is exactly the text; invalid when
    // none is.
    static QColor penOf(TextRecorder const& recorder, QString const& text)
    {
        for (TextRecorder::Item const& item : recorder.items()) {
            if (item.text == text)
                return item.pen;
        }
        return QColor();
    }

    static bool hasText(TextRecorder const& recorder, QString const& text) { return penOf(recorder, text).isValid(); }

    // The colour at a point of the image, opaque.
    static QColor at(QImage const& image, QPointF const& point)
    {
        return QColor(image.pixel(point.toPoint()));
    }
};
