// bin/colour_tiles_screenshots <file.png>: the colour replace, colour
// correct, curves, LUT and global colour tiles in a row of typical states
// each, drawn three times their size onto one picture for a person to look
// at. The LUT tile reads its table from a small project database made here.
#include "status_tile_model.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/colour_correct_tile.h>
#include <widgets/pipeline/tiles/colour_curves_tile.h>
#include <widgets/pipeline/tiles/colour_lut_tile.h>
#include <widgets/pipeline/tiles/colour_replace_tile.h>
#include <widgets/pipeline/tiles/global_colour_tile.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>
#include <models/colour_stages/colour_curve_model.h>
#include <models/stages/stacking_meta_types.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <gorvik_core/math/cubic_spline_curve.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Members are destroyed in reverse order, so the tile goes before the model whose raw pointer it
// was given.
struct Shot {
    std::unique_ptr<StatusTileModel> model;
    std::unique_ptr<PipelineTile> tile;
};

// A warm, contrasty grade: a three-point cube that lifts red, lowers blue
// and steepens the middle.
ColourLut3dData* warmTable()
{
    // Returned as a raw pointer that the caller must take over; main wraps it in an ObjectPtr at
    // once.
    auto* data = new ColourLut3dData;
    int const n = 3;
    ColourLut3dData::Planes planes(n, ColourLut3dData::Plane(n, ColourLut3dData::Row(n)));
    auto curve = [](float v) { return v < 0.5f ? 2 * v * v : 1 - 2 * (1 - v) * (1 - v); };
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b) {
                // Three points per axis put the indexes 0, 1 and 2 at the inputs 0, 0.5 and 1.
                float const red = curve(r / 2.0f), green = curve(g / 2.0f), blue = curve(b / 2.0f);
                // Red comes out as 0.05, 0.6 and 1 along its axis; the last would be 1.15 and is
                // held at 1. Blue ends at 0.75, so white turns yellowish.
                planes[std::size_t(r)][std::size_t(g)][std::size_t(b)] = {
                    std::min(1.0f, red * 1.1f + 0.05f), green, blue * 0.75f};
            }
    data->setPlanes(planes);
    data->fileName = QStringLiteral("warm.cube");
    return data;
}

} // namespace

// Returns 2 without a file name, 1 when the picture can't be saved and 0 on success. The database
// is filled before the tiles are made and closed after they are gone.
int main(int argc, char** argv)
{
    // Fonts and pixmaps need the application object, so it comes first. Qt also takes its own
    // options, such as -platform, out of argc and argv, so the check below sees what is left for
    // this program.
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // Registered before the first StackingMode value goes into a model as a QVariant.
    registerStackingMetaTypes();

    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("shots");
    description.binarySuffix = QStringLiteral("hfb");
    description.textSuffix = QStringLiteral("hft");
    description.markerFileName = QStringLiteral(".marker");
    description.version = 502;
    Archive::DatabaseId const database =
        Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
    Archive::Database* const db = Archive::getDb(database);
    // The object is added between createContext and commitContext, which makes the write one
    // committed change.
    db->createContext();
    // The one table goes in under number 0, the number that the first three LUT tiles store as
    // their property 3.
    unsigned int number = 0;
    Archive::addObject(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, number, Archive::ObjectPtr<Archive::ObjectBase>(warmTable()),
                       Archive::CurrentDatabase);
    db->commitContext();

    UndoStack undo(10);
    StateMachine machine(undo, nullptr);
    PropertyWidgetList list(machine);
    // Curves 0, 1 and 3 are replaced and curve 2 stays as constructed. The first is a gentle S:
    // 0.3 goes down to 0.2 and 0.7 goes up to 0.85. Both curve models are declared before the
    // rows, so they outlive the tiles that are pointed at them.
    ColourCurveModel curves(nullptr);
    *curves.getCurve(0) = CubicSplineCurve{{0.0, 0.0}, {0.3, 0.2}, {0.7, 0.85}, {1.0, 1.0}};
    *curves.getCurve(1) = CubicSplineCurve{{0.0, 0.05}, {0.5, 0.6}, {1.0, 1.0}};
    *curves.getCurve(3) = CubicSplineCurve{{0.0, 0.0}, {0.5, 0.4}, {1.0, 0.9}};
    // Left as constructed, for the tile that shows the straight curves.
    ColourCurveModel plain(nullptr);

    // One row for each kind of tile; the first argument of add is the index into it.
    std::vector<std::vector<Shot>> rows(5);
    auto add = [&](int row, std::unique_ptr<PipelineTile> tile, QString const& name,
                   std::function<void(StatusTileModel&)> const& fill) {
        auto model = std::make_unique<StatusTileModel>(name);
        // The model is filled before the tile receives it, so the tile finds its complete state
        // when it attaches.
        fill(*model);
        tile->setPropertyModel(model.get());
        // Moving the two pointers leaves the objects where they are, so the address given to the
        // tile stays valid, also when the row's vector grows.
        rows[std::size_t(row)].push_back({std::move(model), std::move(tile)});
    };
    // Adds the switch and turns it on. Cases that call addSwitch alone show the switch without
    // turning it on, and cases with neither have no switch.
    auto on = [](StatusTileModel& m) { m.addSwitch()->setChecked(true); };

    // Colour replace: no colours yet, switched on, switched off, a stack member.
    QString const replace = QStringLiteral("Colour Replace");
    add(0, std::make_unique<ColourReplaceTile>(list), replace, [](StatusTileModel&) {});
    add(0, std::make_unique<ColourReplaceTile>(list), replace, [&](StatusTileModel& m) {
        on(m);
        m.store(8, QColor(40, 160, 60));
        m.store(9, QColor(230, 60, 160));
    });
    add(0, std::make_unique<ColourReplaceTile>(list), replace, [](StatusTileModel& m) {
        m.addSwitch();
        m.store(8, QColor(Qt::white));
        m.store(9, QColor(20, 40, 200));
    });
    // A stacking mode is stored on top of the usual colours, to show how the tile looks as part of
    // a stack.
    add(0, std::make_unique<ColourReplaceTile>(list), replace, [&](StatusTileModel& m) {
        on(m);
        m.store(8, QColor(250, 200, 0));
        m.store(9, QColor(0, 200, 230));
        m.store(1, QVariant::fromValue(StackingMode::Member));
        m.store(3, true);
    });

    // 14-way: nothing adjusted, some hues, white and black, everything.
    QString const correct = QStringLiteral("Colour Correction");
    add(1, std::make_unique<ColourCorrectTile>(list), correct, [](StatusTileModel& m) { m.addSwitch(); });
    add(1, std::make_unique<ColourCorrectTile>(list), correct, [&](StatusTileModel& m) {
        on(m);
        // Each colour has three properties in a row, starting at 4, and the + 1 picks the second
        // of them: colour 2 gives 11, colour 4 gives 17, colour 8 gives 29 and colour 11 gives 38.
        for (int colour : {2, 4, 8, 11})
            m.store(4 + 3 * colour + 1, 50);
    });
    add(1, std::make_unique<ColourCorrectTile>(list), correct, [&](StatusTileModel& m) {
        on(m);
        m.store(4, 10);
        // The third property of the second colour, whose three start at 7. It is negative while
        // the line above is positive, so both directions appear in one picture.
        m.store(7 + 2, -10);
    });
    add(1, std::make_unique<ColourCorrectTile>(list), correct, [&](StatusTileModel& m) {
        on(m);
        // Visits the first property of each of the 14 colours: 4, 7 and so on up to 43. The bound
        // 45 is the last property of the last colour.
        for (int property = 4; property <= 45; property += 3)
            m.store(property, 5);
        m.store(1, QVariant::fromValue(StackingMode::Leader));
        m.store(2, true);
    });

    // Curves: no curve model, the straight curves, edited curves, edited and off.
    QString const curvesName = QStringLiteral("Colour Curves");
    add(2, std::make_unique<ColourCurvesTile>(list), curvesName, [](StatusTileModel&) {});
    add(2, std::make_unique<ColourCurvesTile>(list), curvesName, on);
    add(2, std::make_unique<ColourCurvesTile>(list), curvesName, on);
    add(2, std::make_unique<ColourCurvesTile>(list), curvesName, [](StatusTileModel& m) { m.addSwitch(); });
    // The rows hold plain PipelineTile pointers, while the setter belongs to the curves tile. The
    // cast is valid because row 2 is filled with ColourCurvesTile objects alone. Column 0 is left
    // out on purpose, as the tile without a curve model.
    static_cast<ColourCurvesTile&>(*rows[2][1].tile).setColourCurveModel(&plain);
    static_cast<ColourCurvesTile&>(*rows[2][2].tile).setColourCurveModel(&curves);
    static_cast<ColourCurvesTile&>(*rows[2][3].tile).setColourCurveModel(&curves);

    // LUT: off, on at full and at half strength, on with no table.
    QString const lut = QStringLiteral("3D LUT");
    add(3, std::make_unique<ColourLutTile>(list), lut, [](StatusTileModel& m) {
        m.addSwitch();
        m.store(3, 0u);
        m.store(4, 1000u);
    });
    add(3, std::make_unique<ColourLutTile>(list), lut, [&](StatusTileModel& m) {
        on(m);
        m.store(3, 0u);
        m.store(4, 1000u);
    });
    add(3, std::make_unique<ColourLutTile>(list), lut, [&](StatusTileModel& m) {
        on(m);
        m.store(3, 0u);
        // Half of the 1000 that stands for full strength in the case before.
        m.store(4, 500u);
    });
    add(3, std::make_unique<ColourLutTile>(list), lut, [&](StatusTileModel& m) {
        on(m);
        // Only number 0 was filled above, so this tile is switched on and finds no table.
        m.store(3, 4u);
        m.store(4, 1000u);
    });

    // Global colour: unknown, above the maximum with gains, dimmed, selected.
    QString const global = QStringLiteral("Global Colour");
    add(4, std::make_unique<GlobalColourTile>(list), global, [](StatusTileModel&) {});
    add(4, std::make_unique<GlobalColourTile>(list), global, [](StatusTileModel& m) {
        // Property 4 is stored above property 6, 1800 against 1500, which gives the case above the
        // maximum.
        m.store(4, 1800u);
        m.store(6, 1500u);
        // 65535 is the largest 16-bit value, so all four gains are at the top here; the next two
        // tiles use uneven ones.
        for (int gain : {21, 22, 23, 24})
            m.store(gain, 65535u);
    });
    add(4, std::make_unique<GlobalColourTile>(list), global, [](StatusTileModel& m) {
        m.store(4, 350u);
        m.store(6, 1500u);
        m.store(21, 45000u);
        m.store(22, 65535u);
        m.store(23, 52000u);
        m.store(24, 30000u);
    });
    add(4, std::make_unique<GlobalColourTile>(list), global, [](StatusTileModel& m) {
        m.store(4, 1000u);
        m.store(6, 1200u);
        m.store(21, 65535u);
        m.store(22, 20000u);
        // A gain of zero next to two full ones shows the lower end of the range.
        m.store(23, 0u);
        m.store(24, 65535u);
        m.store(1, QVariant::fromValue(StackingMode::Member));
    });
    // Selection goes through the list by property id, not through a value in the tile's model, and
    // has to happen before the painting below.
    list.handleSelection(PropertyId::GlobalColour, PropertyWidgetList::Select);

    int const scale = 3;
    int const gap = 8;
    // Four columns and five rows of 76 wide tiles with a gap of 8 around them: (4 * 84 + 8) * 3 =
    // 1032 pixels wide and (5 * 84 + 8) * 3 = 1284 high. A fifth tile in a row would fall outside.
    QImage image((4 * (76 + gap) + gap) * scale, (int(rows.size()) * (76 + gap) + gap) * scale,
                 QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the background must be filled before anything is
    // painted.
    image.fill(QColor(40, 40, 42));
    QPainter painter(&image);
    // The painter is scaled, not the finished picture, so text and lines are drawn sharply at
    // three times the size.
    painter.scale(scale, scale);
    // The pipeline bar's widgets paint in the tile font.
    painter.setFont(PipelineTile::font());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            // Save and restore keep one tile's offset, and whatever its render changes in the
            // painter, from reaching the next tile.
            painter.save();
            // Offsets are in unscaled units: column 1 starts at 8 + 84 = 92, which is pixel 276.
            painter.translate(gap + double(column) * (76 + gap), gap + double(row) * (76 + gap));
            rows[row][column].tile->render(painter);
            painter.restore();
        }
    }
    // Painting has to end before the image is saved.
    painter.end();
    // The tiles and their models are destroyed while the database is still open, since the LUT
    // tiles take their table from it.
    rows.clear();
    Archive::cleanupDatabase(database);
    // QImage picks the file format from the suffix of the name.
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
