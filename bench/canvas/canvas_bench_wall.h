/*
 * Lays out a grid of fixtures, links and groups them through the base class's edit helpers, and
 * puts a view with its zoom controller over the resulting scene. The calls go SetUp(), addWall(),
 * open(), showView() and at the end tearDown(), because the scene is opened over the stored wall
 * and the view needs that scene. The ids gathered while storing tie a place in the wall to its
 * fixture afterwards.
 */
#pragma once

// The canvas benches' project: the canvas tests' engine and database with a
// full wall of 2,200 small fixtures in 200 groups of eleven, each linked to
// the next, and the canvas view over it offscreen at 1920 x 1080 and 100 %.

#include "canvas_scene_fixture.h"

#include <widgets/canvas/view/canvas_navigator.h>
#include <widgets/canvas/view/canvas_temperature_scale.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/project/gui_state.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

class CanvasBenchWall : public CanvasSceneFixture::CanvasSceneTest
{
public:
    static constexpr unsigned int fixtureCount = 2200;
    static constexpr unsigned int groupSize = 11;
    // Five whole groups to a row, so no group wraps onto the next; 2,200 fixtures make 40 rows.
    static constexpr int columns = 55;
    static constexpr double pitchX = 34;
    static constexpr double pitchY = 26;
    static constexpr double fixtureWidth = 30;
    static constexpr double fixtureHeight = 24;

    // Fills row by row from the top left: index 56 is column 1, row 1, at (42, 34). The last,
    // 2199, sits at (1844, 1022) and ends at (1874, 1046), inside the 1920 x 1080 canvas.
    static QPointF fixturePosition(unsigned int index)
    {
        return QPointF(8 + pitchX * (index % columns), 8 + pitchY * (index / columns));
    }

    // Empty because googletest declares it pure virtual: the benches create the object themselves
    // and call its steps directly.
    void TestBody() override {}

    // Stores the wall in the project; call between SetUp() and open().
    void addWall()
    {
        FixtureTemplate small = makeTemplate(FixTemplateKey{0x0101, 3, 1});
        small.setDimensions(static_cast<int>(fixtureWidth), static_cast<int>(fixtureHeight), 300, 240);
        unsigned int const panel = addTemplate(small);
        edit([] {
            put(Halcyte::guiStateTag, new GuiState);
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1080));
        });
        for (unsigned int i = 0; i < fixtureCount; ++i)
            ids.push_back(addFixture(panel, layer, fixturePosition(i), NodeAddress(i + 1) << 8));
        // The modulo links the last fixture back to the first, closing the wall into one ring.
        for (unsigned int i = 0; i < fixtureCount; ++i)
            link(ids[i], 255, ids[(i + 1) % fixtureCount]);
        for (unsigned int g = 0; g < fixtureCount / groupSize; ++g) {
            edit([&] {
                // The bits are fixture ids, not wall indices: group 3 takes ids[33] to ids[43].
                bitvector members(fixtureCount);
                for (unsigned int k = 0; k < groupSize; ++k)
                    members.set(ids[g * groupSize + k]);
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(Halcyte::GROUP_ARRAY_ID, id,
                                   Archive::ObjectPtr<Archive::ObjectBase>(new Group(members)),
                                   Archive::CurrentDatabase);
                // Membership is held both in the group's bits and on each fixture, so one edit
                // writes both.
                for (unsigned int k = 0; k < groupSize; ++k)
                    modFixture(ids[g * groupSize + k])->setGroupId(id);
                modPreset(0)->positionPreset()->addGroup(id, QPointF(), QPointF(), 0);
            });
        }
    }

    // Shows the view over the opened scene, centred at 100 %, with the
    // navigator shown when asked (its action comes with the view).
    void showView(bool navigator = false)
    {
        controller = new HalcyteCanvasTransformController(&window);
        controller->setZoomRange(15, 800);
        controller->setZoomStep(3);
        controller->setZoomLevel(100);
        view = new HalcyteCanvasView(engine, &window);
        view->setNavigator(std::make_unique<CanvasNavigator>());
        view->setTemperatureScale(new CanvasTemperatureScale);
        view->setTransformController(controller);
        if (navigator)
            HalcyteActions::showMinimap->setChecked(true);
        window.resize(1920, 1080);
        view->resize(1920, 1080);
        window.show();
        QApplication::processEvents();
        view->onProjectOpened();
        view->setCanvasScene(scene);
        controller->setZoomLevel(100);
        controller->setCenter(QPointF(960, 540));
        QApplication::processEvents();
    }

    // Needs an earlier showView(), since view is null until then. The view lets go of the scene
    // and is deleted before the base's TearDown() runs.
    void tearDown()
    {
        view->setCanvasScene(nullptr);
        delete view;
        TearDown();
    }

    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
    std::vector<unsigned int> ids;
};
