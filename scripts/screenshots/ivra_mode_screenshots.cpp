// A picture program: draws the canvas in the adjustment tool's seam, module and
// panel modes, its tool bar and its adjacency dialog's look into PNG files
// for a person to look at. Run with QV_SCREENSHOT_DIR set to the folder.
#include "canvas_scene_fixture.h"

#include <fixture_program.h>

#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>
#include <widgets/ivra/ivra_mode_tool_bar_widget.h>

#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>

#include <QDir>
#include <QImage>
#include <QPainter>

namespace IvraModeScreenshots {

using namespace CanvasSceneFixture;

// Stands in for the application's side of the link: redraw and reset requests are dropped, and a
// mode request is answered at once by a signal.
class ShotLink : public IvraApplicationLink
{
public:
    void sendIvraRedrawEvent(IvraRedrawData const&) override {}
    void sendIvraResetEvent(IvraResetData const&) override {}
    // The signal carries the opposite of the request: setIvraMode(true) emits
    // pressIvraVideoButton(false).
    void setIvraMode(bool on) override { emit pressIvraVideoButton(!on); }
};

// Builds a small project of fixtures with seams, modules and panels on top of the canvas fixture,
// and renders the scene straight to images. addItems has to run before the project is opened in
// the step, since it also fills the map that the scene is given afterwards.
class IvraModeScreenshots : public CanvasSceneTest
{
protected:
    void SetUp() override
    {
        // Installed ahead of the base SetUp, so that whatever the scene's construction looks up
        // already finds this link. TearDown goes the other way: scene first, then the cache, and
        // the link last.
        IvraApplicationLink::install(&link);
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        edit([] { put(Halcyte::ivraModePropertiesTag, new IvraModeData); });
        // The second type is as wide as the first but half as high, 32 against 64, with one row in
        // its geometry where the first has two. Two of them stacked are thus as high as one of the
        // first.
        FixtureTemplate type = makeTemplate(FixTemplateKey{0x0606, 1, 1});
        type.setDimensions(128, 64, 500, 250);
        type.setLdmGeometry(4, 2);
        grid = addTemplate(type);
        FixtureTemplate half = makeTemplate(FixTemplateKey{0x0707, 1, 1});
        half.setDimensions(128, 32, 500, 125);
        half.setLdmGeometry(4, 1);
        halfGrid = addTemplate(half);
    }
    void TearDown() override
    {
        CanvasSceneTest::TearDown();
        HalcyteIvraModeCache::cleanup();
        IvraApplicationLink::install(nullptr);
    }

    // Adds a fixture, its IvraItems under the same id and a panel, and records the pair in
    // configured. Fixture and panel get the same shifted address, 5 becoming 0x50000, so each call
    // needs an address of its own.
    unsigned int addItems(unsigned int type, QPointF const& at, unsigned int address)
    {
        unsigned int const id = addFixture(type, layer, at, NodeAddress(address) << 16);
        edit([&] {
            unsigned int objectId = id;
            Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, objectId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(id, type)), Archive::CurrentDatabase);
        });
        ConfiguredFixtures::FixtureData data;
        data.panelId = addPanel(NodeAddress(address) << 16);
        configured[id] = data;
        return id;
    }

    void save(QImage const& image, char const* name)
    {
        // Falls back to the current folder when the variable is not set, and creates the folder if
        // needed.
        QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", QStringLiteral("."));
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    // Renders just the area covered by the configured fixtures, with a margin of 8 on each side
    // and at three times scene size. Items covering 256 by 64 would give an area of 272 by 80 and
    // an image of 816 by 240.
    void shootScene(char const* name)
    {
        settle();
        // A null rectangle takes no part in a union, so the area starts from the first item and is
        // not stretched to the origin.
        QRectF area;
        for (unsigned int id : configuredIds())
            area |= item(id)->sceneBoundingRect();
        area.adjust(-8, -8, 8, 8);
        QImage image(QSize(int(area.width() * 3), int(area.height() * 3)), QImage::Format_ARGB32);
        image.fill(QColor(40, 40, 40));
        QPainter painter(&image);
        // The null target rectangle stands for the whole image, so the area fills it.
        scene->render(&painter, QRectF(), area);
        // Painting has to be finished before the image is saved.
        painter.end();
        save(image, name);
    }

    std::vector<unsigned int> configuredIds() const
    {
        std::vector<unsigned int> ids;
        for (auto const& entry : configured)
            ids.push_back(entry.first);
        return ids;
    }

    ShotLink link;
    // Holds the fixtures added so far. The step hands it to the scene as the new state, and
    // configuredIds reads it to find what to draw.
    ConfiguredFixtures::FixtureMap configured;
    unsigned int grid = 0;
    unsigned int halfGrid = 0;
};

FIXTURE_STEP(IvraModeScreenshots, CanvasInEachMode)
{
    // The big fixture covers x from 0 to 128. The two half-height ones start at x 128, at y 0 and
    // 32, and together fill its right edge, so seams between fixtures appear as well as those
    // inside one.
    unsigned int const big = addItems(grid, QPointF(0, 0), 5);
    unsigned int const upper = addItems(halfGrid, QPointF(128, 0), 6);
    unsigned int const lower = addItems(halfGrid, QPointF(128, 32), 7);
    edit([&] {
        auto* adjacency = new IvraAdjacentFixtures;
        adjacency->adjacent[big] = {{upper, 8, 0}, {lower, 8, 0}};
        put(Halcyte::ivraAdjacentFixturesTag, adjacency);
    });
    edit([&] {
        Archive::ObjectPtr<IvraItems> const items(Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, big, Archive::CurrentDatabase));
        // Index 3 and the last but one pick two separate seams. Both rely on the big type's
        // geometry giving at least four seams.
        items->seams()[3].selected = true;
        items->seams()[items->seams().size() - 2].selected = true;
        items->modules()[2].selected = true;
        items->panel().selected = true;
        Archive::ObjectPtr<IvraItems> const other(Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, upper, Archive::CurrentDatabase));
        other->modules()[1].highlighted = true;
    });
    open();
    // The cache is told of the project before the scene gets its fixtures as a change from an
    // empty map, and only then is the mode entered.
    HalcyteIvraModeCache::instance()->onProjectOpened();
    scene->onConfiguredFixturesChange({ConfiguredFixtures::FixtureMap(), configured}, {});
    post({EnterIvraModeEventType});
    // The cache follows the items as the application's dispatch would.
    auto const refresh = [&] {
        for (unsigned int id : {big, upper, lower}) {
            Archive::ConstObjectPtr<IvraItems> const after = stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id);
            std::unique_ptr<IvraItems> before(after->clone());
            before->seams().clear();
            before->modules().clear();
            before->panel().id = -2;
            HalcyteIvraModeCache::instance()->syncIvraItems(*before, *after);
        }
    };
    refresh();
    shootScene("ivra_canvas_seams");
    HalcyteIvraModeTool& tool = *d().ivraModeTool();
    // The tool and the scene are both told of the mode. The cache is refreshed after the scene has
    // settled and before the picture.
    tool.setMode(Halcyte::IvraModes::VerticalEdgeSeams);
    scene->onIvraModeChange(Halcyte::IvraModes::VerticalEdgeSeams);
    settle();
    refresh();
    shootScene("ivra_canvas_vertical_edge_seams");
    // The module is selected again just before the change of mode, so the picture does not rely on
    // the first selection having lasted through the earlier modes. The panel gets the same below.
    edit([&] {
        Archive::ObjectPtr<IvraItems> const items(Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, big, Archive::CurrentDatabase));
        items->modules()[2].selected = true;
    });
    tool.setMode(Halcyte::IvraModes::Modules);
    scene->onIvraModeChange(Halcyte::IvraModes::Modules);
    settle();
    refresh();
    shootScene("ivra_canvas_modules");
    edit([&] {
        Archive::ObjectPtr<IvraItems> const items(Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, big, Archive::CurrentDatabase));
        items->panel().selected = true;
    });
    tool.setMode(Halcyte::IvraModes::Panels);
    scene->onIvraModeChange(Halcyte::IvraModes::Panels);
    settle();
    refresh();
    shootScene("ivra_canvas_panels");

    IvraModeToolBarWidget bar;
    bar.setStyleSheet(QStringLiteral("IvraModeToolBarWidget { background: #3a3a3a; }"));
    // A QWidget subclass does not paint a style sheet background by itself, so without this
    // attribute the grey set above could be missing.
    bar.setAttribute(Qt::WA_StyledBackground);
    // The size hint is a lower bound in both directions: a hint of 640 by 110 would give 900 by
    // 110.
    bar.resize(bar.sizeHint().expandedTo(QSize(900, 96)));
    bar.show();
    settle();
    save(bar.grab().toImage(), "ivra_tool_bar");
}

} // namespace IvraModeScreenshots
