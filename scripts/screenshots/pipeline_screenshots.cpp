// Draws the pipeline bar with test tiles in two groups beside the system
// group, one tile selected, one switch on and one stacking leader, and saves
// the picture as <folder>/pipeline_bar.png (and a twice-enlarged copy).

#include <test_pipeline_tile.h>

#include <standalone_property_widget_list.h>
#include <models/stages/stacking_meta_types.h>
#include <widgets/pipeline/pipeline_tile_group_widget.h>
#include <widgets/pipeline/pipeline_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A test tile whose body is a colour swatch in the medium recess.
class SwatchTile : public TestPipelineTile
{
public:
    SwatchTile(PropertyWidgetList& list, PropertyId id, QColor swatch, Shape shape = Square)
        : TestPipelineTile(list, id, shape)
        , m_swatch(std::move(swatch))
    {
    }

    // Centres the recess on the body and fills the swatch first, so the recess pixmap is drawn
    // over it. The fill is inset by one pixel on each side to stay within the frame: a recess 20
    // pixels wide gets a fill 18 wide. Dividing by 2.0 keeps the half pixel of an odd size.
    void renderBody(QPainter& painter, QRectF const& body) const override
    {
        QPixmap const& recess = getRecessPixmap(20);
        QRectF const frame(body.center().x() - recess.width() / 2.0, body.center().y() - recess.height() / 2.0,
                           recess.width(), recess.height());
        painter.fillRect(frame.adjusted(1, 1, -1, -1), m_swatch);
        painter.drawPixmap(frame.topLeft(), recess);
    }

private:
    QColor m_swatch;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pipeline_screenshots <folder>\n");
        // The exit code is 2 for a missing folder argument, 1 when a picture could not be saved
        // and 0 when both were.
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    // Registered before any model below stores a StackingMode in a QVariant.
    registerStackingMetaTypes();

    StandalonePropertyWidgetList list;
    // Declared before the tiles because the tiles are given raw pointers to these models. Locals
    // are destroyed in reverse order, so the tiles go first and the property widget list, declared
    // above both, goes after them.
    std::vector<std::unique_ptr<MapPropertyModel>> models;
    std::vector<std::unique_ptr<TestPipelineTile>> tiles;
    // Each call appends one model and one tile, so a model's index is its place in the call order:
    // DVI 0, SDI 1, Scaler 2, Freeze 3, Colour Replace 4, Control 5. The models[n] lines below
    // depend on this, so a new tile belongs at the end. The returned pointers stay valid when the
    // vectors grow, since only the unique_ptrs move.
    auto tile = [&](char const* name, PropertyId id, QColor swatch, PipelineTile::Shape shape) {
        models.push_back(std::make_unique<MapPropertyModel>(QString::fromLatin1(name)));
        tiles.push_back(std::make_unique<SwatchTile>(list, id, swatch, shape));
        tiles.back()->setPropertyModel(models.back().get());
        return tiles.back().get();
    };
    auto group = [](QString const& title, std::vector<TestPipelineTile*> const& members) {
        PipelineTileGroup result;
        // The title is a function that is called later, so it captures the string by value; a
        // reference would dangle once the group call had returned.
        result.title = [title] { return title; };
        for (TestPipelineTile* member : members)
            result.tiles.emplace_back(member);
        return result;
    };

    TestPipelineTile* const dvi = tile("DVI", PropertyId::DviInput0, QColor(40, 120, 200), PipelineTile::Rect);
    TestPipelineTile* const sdi = tile("SDI", PropertyId::SdiInput0, QColor(60, 60, 60), PipelineTile::Rect);
    TestPipelineTile* const scaler = tile("Scaler", PropertyId::Scaler, QColor(200, 140, 40), PipelineTile::Square);
    TestPipelineTile* const freeze = tile("Freeze", PropertyId::Freeze, QColor(30, 170, 220), PipelineTile::Square);
    TestPipelineTile* const replace
        = tile("Colour Replace", PropertyId::ColourReplace, QColor(200, 60, 60), PipelineTile::Square);
    TestPipelineTile* const control = tile("Control", PropertyId::LiveControlProfile, QColor(90, 200, 90),
                                           PipelineTile::Square);
    // A switch that is on, a stacking leader with its group enabled, and a
    // selected tile.
    models[3]->addSwitch()->setChecked(true);
    // The switch was added after the tile had been bound to this model. Going through null makes
    // the next call a change of model instead of a repeat of the same pointer, so the tile takes
    // the model up again with its switch.
    freeze->setPropertyModel(nullptr);
    freeze->setPropertyModel(models[3].get());
    // Colour Replace becomes the leader with its group enabled, while SDI at index 1 becomes a
    // member.
    models[4]->put(StackingTile::StackingModeProperty, QVariant::fromValue(StackingMode::Leader));
    models[4]->put(StackingTile::StackGroupEnabledProperty, true);
    models[1]->put(StackingTile::StackingModeProperty, QVariant::fromValue(StackingMode::Member));
    // Unlike the Freeze switch, this one is left in its initial state, and the tile is rebound for
    // the same reason.
    models[5]->addSwitch();
    control->setPropertyModel(nullptr);
    control->setPropertyModel(models[5].get());
    // Selection goes by property id, so this marks the Scaler tile without touching the tile
    // itself.
    list.push(PropertyId::Scaler);

    QWidget page;
    page.setAutoFillBackground(true);
    auto* const row = new QHBoxLayout(&page);
    row->setContentsMargins(0, 0, 0, 0);
    auto* const bar = new PipelineWidget(list, &page);
    // The order in each group is independent of the order of creation: Colour Replace stands
    // before Freeze although its model index is higher.
    bar->setTileGroups({group(QStringLiteral("Inputs"), {dvi, sdi}),
                        group(QStringLiteral("Processing"), {scaler, replace, freeze})});
    // The stretch of 1 gives the bar all spare width, while the line and the system group are
    // added without stretch.
    row->addWidget(bar, 1);
    auto* const line = new QFrame(&page);
    line->setFrameShape(QFrame::VLine);
    row->addWidget(line);
    auto* const system = new PipelineTileGroupWidget(list, &page);
    system->setTileGroup(group(QStringLiteral("System"), {control}));
    row->addWidget(system);
    // The height comes from the size hint, so it is read only after every widget has been added to
    // the row.
    page.resize(760, page.sizeHint().height());
    page.show();
    // Handling one layout request can post another, so a single pass might grab a half-settled
    // page.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    QPixmap const shot = page.grab();
    // The enlarged copy is tried only if the first save succeeded. The fast transformation does
    // not smooth, so each pixel becomes a sharp block of two by two.
    bool const saved = shot.save(folder + QStringLiteral("/pipeline_bar.png"))
        && shot.scaled(shot.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation)
               .save(folder + QStringLiteral("/pipeline_bar_2x.png"));
    return saved ? 0 : 1;
}
