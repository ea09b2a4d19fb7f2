// One step of a drag on the canvas of a full project: 2,200 fixtures in 200
// groups of eleven, all of them selected, offscreen at 1920 x 1080 and
// 100 %. Timed per mouse move through the view: the snap of the pressed
// fixture, the clamp, the geometry cache's drag offset and the update of
// every dragged item, its links and its group's outline (painting is not
// part of it). Once with the scene's BSP item index, once without; the
// scene without an index is the baseline beside it.

#include "canvas_scene_fixture.h"

#include <widgets/canvas/view/canvas_navigator.h>
#include <widgets/canvas/view/canvas_temperature_scale.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/project/gui_state.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int dragBenchFixtureCount = 2200;
constexpr unsigned int dragBenchGroupSize = 11;
constexpr int dragBenchColumns = 55;

QPointF dragBenchPosition(unsigned int index)
{
    return QPointF(8 + 34 * (index % dragBenchColumns), 8 + 26 * (index / dragBenchColumns));
}

class CanvasDragBenchProject : public CanvasSceneFixture::CanvasSceneTest
{
public:
    void TestBody() override {}

    void build()
    {
        SetUp();
        FixtureTemplate small = makeTemplate(FixTemplateKey{0x0101, 3, 1});
        small.setDimensions(30, 24, 300, 240);
        unsigned int const panel = addTemplate(small);
        edit([] {
            put(Halcyte::guiStateTag, new GuiState);
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1080));
        });
        for (unsigned int i = 0; i < dragBenchFixtureCount; ++i)
            ids.push_back(addFixture(panel, layer, dragBenchPosition(i), NodeAddress(i + 1) << 8));
        for (unsigned int i = 0; i < dragBenchFixtureCount; ++i)
            link(ids[i], 255, ids[(i + 1) % dragBenchFixtureCount]);
        for (unsigned int g = 0; g < dragBenchFixtureCount / dragBenchGroupSize; ++g) {
            edit([&] {
                bitvector members(dragBenchFixtureCount);
                for (unsigned int k = 0; k < dragBenchGroupSize; ++k)
                    members.set(ids[g * dragBenchGroupSize + k]);
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(Halcyte::GROUP_ARRAY_ID, id,
                                   Archive::ObjectPtr<Archive::ObjectBase>(new Group(members)),
                                   Archive::CurrentDatabase);
                for (unsigned int k = 0; k < dragBenchGroupSize; ++k)
                    modFixture(ids[g * dragBenchGroupSize + k])->setGroupId(id);
                modPreset(0)->positionPreset()->addGroup(id, QPointF(), QPointF(), 0);
            });
        }
        open();
        controller = new HalcyteCanvasTransformController(&window);
        controller->setZoomRange(15, 800);
        controller->setZoomStep(3);
        controller->setZoomLevel(100);
        view = new HalcyteCanvasView(engine, &window);
        view->setNavigator(std::make_unique<CanvasNavigator>());
        view->setTemperatureScale(new CanvasTemperatureScale);
        view->setTransformController(controller);
        window.resize(1920, 1080);
        view->resize(1920, 1080);
        window.show();
        QApplication::processEvents();
        view->onProjectOpened();
        view->setCanvasScene(scene);
        controller->setZoomLevel(100);
        controller->setCenter(QPointF(960, 540));
        scene->setMouseView(view);
        QApplication::processEvents();
        bitvector all(CanvasScenePrivate::fixtureCapacity);
        for (unsigned int id : ids)
            all.set(id);
        HalcyteSelectionManager::get()->selectFixtures(all, SelectionManager::Flags(5));
    }

    void tearDown()
    {
        view->setCanvasScene(nullptr);
        delete view;
        TearDown();
    }

    void mouse(QEvent::Type type, QPointF const& scenePos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QPoint const local = view->mapFromScene(scenePos);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(view->viewport()->mapToGlobal(local)), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // Presses on a fixture in the middle and drags past the threshold.
    QPointF startDrag()
    {
        QPointF const at = scene->fixtureItem(ids[dragBenchFixtureCount / 2])->sceneBoundingRect().center();
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, at + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
        return at;
    }

    // Ends the drag without committing it, so both runs start alike.
    void endDrag()
    {
        CanvasScenePrivate& canvas = d();
        canvas.setDraggedFixturesRaised(canvas.draggedFixtures, false);
        canvas.cancelDrag();
        canvas.pressedButton = Qt::NoButton;
    }

    CanvasScenePrivate& canvas() { return d(); }
    HalcyteCanvasScene* canvasScene() const { return scene; }

    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
    std::vector<unsigned int> ids;
};

CanvasDragBenchProject* dragBenchProject = nullptr;

void dragBenchRun(benchmark::State& state, QGraphicsScene::ItemIndexMethod index)
{
    CanvasDragBenchProject& project = *dragBenchProject;
    project.canvasScene()->setItemIndexMethod(index);
    QApplication::processEvents();
    QPointF const at = project.startDrag();
    if (project.canvas().state() != CanvasScenePrivate::DragSelection || !project.canvas().dragStarted) {
        state.SkipWithError("the drag did not start");
        return;
    }
    // Back and forth by 3 pixels, so the selection stays in the scene.
    int step = 0;
    for (auto _ : state) {
        project.mouse(QEvent::MouseMove, at + QPointF(20 + 3 * (step & 1), 0), Qt::NoButton, Qt::LeftButton);
        // The scene brings its item index and dirty regions up to date in
        // queued calls: the move is done once they have run.
        QCoreApplication::processEvents();
        ++step;
    }
    project.endDrag();
}

void BM_DragStepBspIndex(benchmark::State& state)
{
    dragBenchRun(state, QGraphicsScene::BspTreeIndex);
}
BENCHMARK(BM_DragStepBspIndex)->Unit(benchmark::kMillisecond);

void BM_DragStepNoIndex(benchmark::State& state)
{
    dragBenchRun(state, QGraphicsScene::NoIndex);
}
BENCHMARK(BM_DragStepNoIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CanvasDragBenchProject project;
    project.build();
    dragBenchProject = &project;
    RatioReporter reporter({{"Drag step with the BSP index vs without", "BM_DragStepBspIndex", "BM_DragStepNoIndex"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (char const* name : {"BM_DragStepBspIndex", "BM_DragStepNoIndex"}) {
        double const ms = reporter.wallTime(name);
        if (ms > 0)
            std::printf("%s: %.1f mouse moves per second\n", name, 1000.0 / ms);
    }
    dragBenchProject = nullptr;
    project.tearDown();
    return reporter.failed() ? 1 : 0;
}
