// bin/input_tiles_screenshots <file.png>: the video input and scaler tiles
// in typical states, drawn three times their size onto one picture for a
// person to look at.
#include "status_tile_model.h"
#include "test_active_area.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/scaler_tile.h>
#include <widgets/pipeline/tiles/video_input_tile.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>
#include <models/stages/stacking_meta_types.h>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Owns a tile together with what it points at. Members are destroyed in reverse order, so the tile
// goes first, while its model and area still exist. The area is null for an input tile. Moving a
// Shot moves just the pointers, so the addresses the tile holds stay valid when a row grows.
struct Shot {
    std::unique_ptr<TestActiveArea> area;
    std::unique_ptr<StatusTileModel> model;
    std::unique_ptr<PipelineTile> tile;
};

// Colour bars over a dark-to-light ramp, as a source's picture.
QImage thumbnail(QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QColor const bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    // Rarely a whole number: 192 / 7 is about 27.4. Each bar is drawn 1 wider than its share, so
    // that no gap shows between neighbours; the next bar covers the excess, and the image edge
    // cuts off the last one.
    double const w = size.width() / 7.0;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRectF(i * w, 0, w + 1, size.height() * 0.7), bars[i]);
    QLinearGradient ramp(0, 0, size.width(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(QRectF(0, size.height() * 0.7, size.width(), size.height() * 0.3), ramp);
    return image;
}

} // namespace

// Returns 0 when the picture was saved, 1 when saving failed and 2 when no file name was given.
// The tiles are all built first and then painted in one pass.
int main(int argc, char** argv)
{
    // Qt needs the application object before pixmaps and fonts can be used, so it comes before any
    // tile.
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    registerStackingMetaTypes();
    UndoStack undo(10);
    StateMachine machine(undo, nullptr);
    PropertyWidgetList list(machine);

    // Declared after the list, so the tiles are destroyed before the list they were made with.
    // Rows 0 and 1 take inputs, row 2 takes scalers.
    std::vector<std::vector<Shot>> rows(3);
    auto input = [&](int row, VideoInputKey key, QString const& name, std::function<void(StatusTileModel&)> const& fill) {
        auto model = std::make_unique<StatusTileModel>(name);
        model->addSwitch()->setChecked(true);
        // Runs after the switch has been turned on, so a fill function can turn it off again
        // through action(0), and before the tile is attached, so the tile starts with the complete
        // state.
        fill(*model);
        auto tile = std::make_unique<VideoInputTile>(key, list);
        tile->setPropertyModel(model.get());
        rows[std::size_t(row)].push_back({nullptr, std::move(model), std::move(tile)});
    };
    auto scaler = [&](QSize const& canvas, QRect const& rect, bool on) {
        auto area = std::make_unique<TestActiveArea>(canvas);
        area->setRect(rect);
        auto model = std::make_unique<StatusTileModel>(QStringLiteral("Scaler"));
        model->addSwitch()->setChecked(on);
        // The canvas goes to the model as well as to the area, and the two must agree.
        model->store(0, canvas);
        auto tile = std::make_unique<ScalerTile>(*area, list);
        tile->setPropertyModel(model.get());
        rows[2].push_back({std::move(area), std::move(model), std::move(tile)});
    };

    // Inputs without a picture: no signal, offline, a screen capture, a
    // status too long for the tile.
    input(0, {VideoInputType::Dvi, 0}, QStringLiteral("DVI"),
          [](StatusTileModel& m) { m.store(18, QStringLiteral("No signal")); });
    input(0, {VideoInputType::Sdi, 0}, QStringLiteral("SDI A"), [](StatusTileModel& m) {
        m.action(0)->setChecked(false);
        m.store(4, true);
    });
    input(0, {VideoInputType::ScreenCapture, 0}, QStringLiteral("Screen Capture"),
          [](StatusTileModel& m) { m.store(18, QStringLiteral("Capturing")); });
    input(0, {VideoInputType::Hdmi, 0}, QStringLiteral("HDMI"),
          [](StatusTileModel& m) { m.store(18, QStringLiteral("Unsupported timing: 4096x2160 at 119.88 Hz")); });

    // Live pictures: both levels as a stack leader, only f while selected,
    // only g on a 4:3 picture, none.
    input(1, {VideoInputType::Dvi, 0}, QStringLiteral("DVI"), [](StatusTileModel& m) {
        m.store(7, true);
        m.store(54, thumbnail(QSize(192, 108)));
        m.store(52, 0.6);
        m.store(53, 0.85);
        m.store(1, QVariant::fromValue(StackingMode::Leader));
        m.store(2, true);
    });
    input(1, {VideoInputType::Sdi, 1}, QStringLiteral("SDI B"), [](StatusTileModel& m) {
        m.store(7, true);
        m.store(54, thumbnail(QSize(192, 108)));
        m.store(52, 0.4);
    });
    input(1, {VideoInputType::Hdmi, 0}, QStringLiteral("HDMI"), [](StatusTileModel& m) {
        m.store(7, true);
        m.store(54, thumbnail(QSize(160, 120)));
        m.store(53, 0.7);
    });
    input(1, {VideoInputType::Dvi, 0}, QStringLiteral("DVI"), [](StatusTileModel& m) {
        m.action(0)->setChecked(false);
        m.store(7, true);
        m.store(54, thumbnail(QSize(192, 108)));
    });

    // Scalers: a centred area, a square canvas, an area past the canvas's
    // corner with the scaler off, an empty canvas.
    scaler(QSize(1920, 1080), QRect(480, 270, 960, 540), true);
    scaler(QSize(1000, 1000), QRect(100, 300, 800, 400), true);
    // The area ends at 2400 x 1400, which is 480 past the right edge and 320 past the bottom.
    scaler(QSize(1920, 1080), QRect(1200, 700, 1200, 700), false);
    // A 0 x 0 canvas offers no ratio to scale the area by.
    scaler(QSize(0, 0), QRect(0, 0, 100, 100), true);
    // Selection goes by property id; this one belongs to the tile made above for SDI input 1.
    list.handleSelection(PropertyId::SdiInput1, PropertyWidgetList::Select);

    int const scale = 3;
    int const gap = 8;
    // Four columns of 106 and three rows of 76 with gaps around them: 4 * 114 + 8 = 464 by 3 * 84
    // + 8 = 260, or 1392 x 780 pixels after scaling. A fifth tile in a row would fall outside the
    // picture.
    int const width = 4 * (106 + gap) + gap;
    int const height = 3 * (76 + gap) + gap;
    QImage image(width * scale, height * scale, QImage::Format_ARGB32);
    image.fill(QColor(40, 40, 42));
    QPainter painter(&image);
    // Scaling the painter draws the tiles at the larger size instead of enlarging finished pixels,
    // and lets the positions below stay in tile units.
    painter.scale(scale, scale);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            // Saved and restored for each tile, as translations would otherwise add up. The second
            // tile of the second row starts at (122, 92).
            painter.save();
            painter.translate(gap + double(column) * (106 + gap), gap + double(row) * (76 + gap));
            rows[row][column].tile->render(painter);
            painter.restore();
        }
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
