/*
 * Connects a client to a simulator process, asks for a snapshot with the colour-replace source
 * eyedropper and clicks in the canvas view to pick a colour. The colour is followed both ways: the
 * simulator's picture has to show in the active area, and the picked pixel has to end up in the
 * simulator's edit preset. The same picture is generated locally, so the expected colour is
 * computed and not read off the screen. Results from the simulator arrive later, so they are
 * polled for while events are processed.
 */
#include "remote_client_fixture.h"

#include <appengine/halcyte_actions.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/presets/halcyte_video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <object_hex.h>
#include <eye_dropper_picture.h>

#include <QAction>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace EyeDropperConnectedTestCases {


class EyeDropperConnectedTest : public RemoteClientFixture
{
protected:
    // The colour-replace source of the edit preset as the simulator holds it; invalid without one.
    QColor simulatorSourceColour()
    {
        // The reply's first three characters are cut off and the rest is decoded as hexadecimal
        // text. No object, or one of another type, gives a null preset at the cast. The caller
        // then gets an invalid colour, which never equals a real one, so a poll on it simply goes
        // on.
        QString const reply = m_simulator.command(QStringLiteral("get project %1 %2")
                                                      .arg(Halcyte::editPresetTag.getArrayId())
                                                      .arg(Halcyte::editPresetTag.getObjId()));
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        auto const* preset = dynamic_cast<Preset const*>(object.get());
        if (!preset || !preset->colourPreset())
            return QColor();
        ColourReplace::Rgb const& source = preset->colourPreset()->colourReplace.sourceColour;
        return QColor(source.red, source.green, source.blue);
    }

    // Where a snapshot request stands, on both sides, for a failure message.
    std::string snapshotStates()
    {
        // The client's copy comes from its own database, the simulator's from a command reply; a
        // message showing both tells on which side a request stopped.
        Archive::ConstObjectPtr<VideoSnapshotState> const local(Archive::get(Halcyte::videoSnapshotStateTag));
        QString const reply = m_simulator.command(QStringLiteral("get project %1 %2")
                                                      .arg(Halcyte::videoSnapshotStateTag.getArrayId())
                                                      .arg(Halcyte::videoSnapshotStateTag.getObjId()));
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        auto const* remote = dynamic_cast<VideoSnapshotState const*>(object.get());
        auto describe = [](VideoSnapshotState const* state) {
            if (!state)
                return std::string("none");
            return "request " + std::to_string(int(state->requestType)) + ", answer "
                   + std::to_string(int(state->snapshotType)) + (state->image.isNull() ? ", no image" : ", an image");
        };
        return "client: " + describe(local.get()) + "; simulator: " + describe(remote);
    }

    SimulatedProcessorProcess m_simulator;
};

TEST_F(EyeDropperConnectedTest, AClickInTheActiveAreaOfTheCanvasViewPicksTheSimulatorsPixel)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Picking"), quint8(Platform::W6)));

    ProcessorUiCore* const core = m_app->engine().processorUiCore.get();
    ASSERT_NE(core, nullptr);
    auto* const dropper = dynamic_cast<HalcyteVideoFrameEyeDropper*>(core->videoFrameEyeDropper.get());
    ASSERT_NE(dropper, nullptr);
    ASSERT_NE(core->canvasActiveArea, nullptr);
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1100, 720);
    window->show();
    QCoreApplication::processEvents();
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());

    // The same area in two units: scene coordinates for the view and the click, pixels for the
    // picture's size. The scene size is a divisor later on, hence the check that it is not empty.
    QRectF const area = core->canvasActiveArea->geometry().sceneRect();
    QRect const pixels = core->canvasActiveArea->geometry().pixelRect();
    ASSERT_FALSE(area.isEmpty()) << "the new project has an active area";
    view->fitInView(area.adjusted(-20, -20, 20, 20), Qt::KeepAspectRatio);

    // The source eyedropper asks the processor, whose own picture arrives and shows.
    ASSERT_NE(HalcyteActions::colourReplaceSourceEyeDropper, nullptr);
    HalcyteActions::colourReplaceSourceEyeDropper->setChecked(true);
    // The full-HD snapshot crosses as a 16-bit picture of about 16 MB in a
    // thousand-byte fragments; under the sanitizers on a loaded machine that
    // has taken over 20 s. The limit is there only to end a failure.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !dropper->frame().isNull(); }, std::chrono::seconds(180)))
        << "no snapshot arrived; picking " << int(dropper->pickTarget()) << "; " << snapshotStates();
    EXPECT_EQ(dropper->frame().size(), pixels.size());
    // Panels laid out late (a loaded machine delivers their events after the
    // wait above) change the view's size: fit the area again once they have.
    QCoreApplication::processEvents();
    // Everything below converts between scene and viewport, so the transform has to be final
    // before the grab and the click. The margin of 20 scene units keeps the area's edges inside
    // the view.
    view->fitInView(area.adjusted(-20, -20, 20, 20), Qt::KeepAspectRatio);
    QCoreApplication::processEvents();
    QImage const shot = view->viewport()->grab().toImage();
    QString const screenshot = qEnvironmentVariable("QV_EYE_DROPPER_SHOT");
    if (!screenshot.isEmpty())
        window->grab().save(screenshot);
    // The frame shows: the top left of the area is dark red-free, the right end reddish.
    QPoint const nearRight = view->mapFromScene(area.left() + area.width() * 0.95, area.center().y());
    EXPECT_GT(qRed(shot.pixel(nearRight)), 200) << "the simulator's picture is drawn in the active area";

    // A click a quarter across and three quarters down.
    QPointF const at(area.left() + area.width() * 0.25, area.top() + area.height() * 0.75);
    double const u = (at.x() - area.left()) / area.width();
    double const v = (at.y() - area.top()) / area.height();
    QImage const picture = simulatedEyeDropperPicture(pixels.size());
    // The fractions u = 0.25 and v = 0.75 are scaled to the picture: at 1920 x 1080 that is about
    // pixel (480, 810).
    QColor const expected = picture.pixelColor(int(u * picture.width()), int(v * picture.height()));
    // mapFromScene rounds to a whole viewport pixel, so the click does not hit exactly the chosen
    // scene point. Mapping the rounded point back gives the place that is really clicked; if one
    // view pixel covers two picture pixels, it may be a picture pixel off.
    QPoint const p = view->mapFromScene(at);
    QPointF const landed = view->mapToScene(p);
    QColor const landedColour =
        picture.pixelColor(int((landed.x() - area.left()) / area.width() * picture.width()),
                           int((landed.y() - area.top()) / area.height() * picture.height()));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event, so the release carries none, while
        // the button that caused it is still the left one.
        QMouseEvent event(type, p, view->viewport()->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    // Picking ends on the client first; the colour reaches the simulator separately and has its
    // own wait below.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return dropper->pickTarget() == 0; }, remoteStepLimit))
        << "the click ends picking";
    EXPECT_FALSE(HalcyteActions::colourReplaceSourceEyeDropper->isChecked());
    // Compared with the landed colour, not the intended one, because the match has to be exact and
    // only the rounded point was clicked.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorSourceColour() == landedColour; },
                                           std::chrono::seconds(60)))
        << "the simulator's edit preset has " << simulatorSourceColour().name().toStdString() << ", expected "
        << landedColour.name().toStdString();
    // Rounding may shift the colour slightly; a red difference above 12 would mean the click was
    // mapped to another place.
    EXPECT_LE(std::abs(landedColour.red() - expected.red()), 12) << "the view maps the click where it was meant";
}

} // namespace EyeDropperConnectedTestCases
