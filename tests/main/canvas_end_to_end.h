/*
 * Connects two sides of a running application: free functions read fixture places and preset
 * offsets from the current archive database, and CanvasEndToEnd turns scene points into mouse
 * events on the view's viewport. A test acts through click, drag or hover, each of which lets the
 * event loop run, and then calls expectDatabaseAndViewAgree, which compares the stored places with
 * the scene's items and with the pixels of a grab. The engine's scene and painter must exist
 * before the helper is asked for them.
 */
#pragma once

// What the canvas and preset end-to-end tests share: the fixtures and group
// places the database holds, and pointer events on the real canvas view of
// the running offline application.

#include <main/remote_management_app.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/canvas_scene_private.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <map>

namespace CanvasEndToEndTestCases {

// Holds plain copies, so a map taken before a save can still be compared after the project is
// closed and reopened.
struct Placed {
    QPointF position;
    double rotation;
};

// Keyed by object id, so walking the map goes in ascending id order; empty when the database holds
// no fixtures.
inline std::map<unsigned int, Placed> storedFixtures()
{
    std::map<unsigned int, Placed> out;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next())
        out[fixtures->getObjectId()] = Placed{fixtures->position(), fixtures->rotation()};
    return out;
}

// Where the edit preset puts a group.
inline QPointF groupOffset(unsigned int groupId)
{
    // Without an edit preset, or when it has no position part, the answer is (0, 0), which looks
    // the same as a group whose offset is zero.
    Archive::ConstObjectPtr<Preset> const edit(Archive::get(Halcyte::editPresetTag));
    PositionPreset const* const position = edit ? edit->positionPreset() : nullptr;
    return position ? position->transformation(groupId).offset : QPointF();
}

// The stored preset of a number, null when there is none.
inline Archive::ConstObjectPtr<Preset> storedPreset(double number)
{
    Archive::ConstObjectPtr<PresetDirectory> const directory(Archive::get(Halcyte::presetDirectoryTag));
    if (!directory)
        return Archive::ConstObjectPtr<Preset>();
    // The directory turns the preset's number into an object id, and that id, not the number,
    // finds the preset in its array.
    auto const position = directory->lookup(number);
    if (position == directory->end())
        return Archive::ConstObjectPtr<Preset>();
    return Archive::ConstObjectPtr<Preset>(
        Archive::get(Halcyte::PRESET_ARRAY_ID, position.id(), Archive::CurrentDatabase));
}

class CanvasEndToEnd
{
public:
    CanvasEndToEnd(RemoteManagementApp& app, HalcyteCanvasView& view)
        : m_app(app)
        , m_view(view)
    {
    }

    HalcyteCanvasScene& scene() const
    {
        return *dynamic_cast<HalcyteCanvasScene*>(m_app.engine().processorUiCore->canvasScene.get());
    }
    HalcyteFixturePainter& painter() const
    {
        return *dynamic_cast<HalcyteFixturePainter*>(m_app.engine().processorUiCore->fixturePainter.get());
    }

    // The scene point is rounded to a whole view pixel, so at a scale of 0.5 the pointer can be
    // placed no finer than 2 scene units. The event is handled before sendEvent returns;
    // processEvents then runs what the handler has queued, so the caller sees the result.
    void mouse(QEvent::Type type, QPointF const& scenePoint, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QPoint const p = m_view.mapFromScene(scenePoint);
        QMouseEvent event(type, p, m_view.viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.viewport(), &event);
        QCoreApplication::processEvents();
    }
    // Every press comes a second after the one before, as a person's do:
    // none is the second click of a double click.
    void spaceClicks()
    {
        // The lambda keeps its own count, so its readings are 1000, 2000, 3000 and so on, whatever
        // time has really passed.
        scene().controller()->setClock([time = qint64(0)]() mutable { return time += 1000; });
    }
    // The pointer comes back to the view from another widget.
    void enter()
    {
        // Goes to the view itself, whereas the mouse events go to its viewport.
        QEvent event(QEvent::Enter);
        QCoreApplication::sendEvent(&m_view, &event);
    }
    void hover(QPointF const& p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void click(QPointF const& p)
    {
        // The move brings the pointer to the place with no button held before the press. The last
        // argument of mouse is the state after the event: left held at the press, nothing at the
        // release.
        hover(p);
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    void drag(QPointF const& from, QPointF const& to)
    {
        hover(from);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // A drag from (0, 0) to (0, 100) moves through 25, 50, 75 and 100, so the last move
        // already reaches the end and the release adds no distance.
        int const steps = 4;
        for (int i = 1; i <= steps; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Every stored fixture is drawn where the database puts it: its item
    // lies at its stored place, and the viewport shows something other
    // than the empty canvas at its centre.
    void expectDatabaseAndViewAgree(char const* step)
    {
        SCOPED_TRACE(step);
        QCoreApplication::processEvents();
        QImage const grab = m_view.viewport()->grab().toImage();
        // This pixel stands for the empty canvas, so scene point (5, 5) must be in view with no
        // fixture over it.
        QRgb const empty = grab.pixel(m_view.mapFromScene(QPointF(5, 5)));
        GeometryCache& cache = *GeometryCache::get();
        for (auto const& [id, placed] : storedFixtures()) {
            CanvasFixture const* const item = scene().fixtureItem(id);
            ASSERT_NE(item, nullptr) << "fixture " << id;
            QPointF const centre = cache.fixtureTransform(id, true).map(cache.fixtureTemplateRect(id).center());
            QPointF const shown = item->sceneBoundingRect().center();
            EXPECT_NEAR(shown.x(), centre.x(), 0.5) << "fixture " << id;
            EXPECT_NEAR(shown.y(), centre.y(), 0.5) << "fixture " << id;
            // A fixture turned about its centre keeps that centre, so the check above would miss a
            // wrong rotation. A corner shows it: in an 80 by 40 rectangle centred on the origin,
            // (-40, -20) goes to (20, -40) at 90 degrees.
            QPointF const corner = cache.fixtureTemplateRect(id).topLeft();
            QPointF const itemCorner = item->mapToScene(item->templateRect().topLeft());
            QPointF const storedCorner = cache.fixtureTransform(id, true).map(corner);
            EXPECT_NEAR(itemCorner.x(), storedCorner.x(), 0.5) << "fixture " << id << " turned as stored";
            EXPECT_NEAR(itemCorner.y(), storedCorner.y(), 0.5) << "fixture " << id << " turned as stored";
            QPoint const pixel = m_view.mapFromScene(centre);
            // A fixture scrolled out of the viewport fails here, before its pixel is read from
            // outside the image.
            ASSERT_TRUE(grab.rect().contains(pixel)) << "fixture " << id;
            EXPECT_NE(grab.pixel(pixel), empty) << "fixture " << id << " is drawn";
        }
    }

private:
    // Neither is owned; both must outlive this helper.
    RemoteManagementApp& m_app;
    HalcyteCanvasView& m_view;
};

} // namespace CanvasEndToEndTestCases
