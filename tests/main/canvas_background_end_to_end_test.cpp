#include "busy_page_cancel.h"
#include "project_pictures_end_to_end.h"

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <stand_in_reader.h>
#include <window_thread_read_guard.h>

#include <halcyte_objects/data_model/canvas_capacity.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_progress_handler.h>
#include <models/project/canvas_property_model.h>
#include <widgets/background_scaling/image_scaler_widget.h>
#include <widgets/background_scaling/scale_background_dialog.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace CanvasBackgroundEndToEndTestCases {

// The offline program with a new project open and its canvas in view; its
// window's thread (this one) never waits for a reader.
class CanvasBackgroundEndToEndTest : public ProjectPicturesEndToEndTest
{
public:
    WindowThreadReadGuard guard;
};

// The image the user picks is drawn on the canvas, where and as large as
// the Scale and Position say, while Show is on.
TEST_F(CanvasBackgroundEndToEndTest, TheChosenImageIsDrawnAtItsScaleAndPlaceWhileShown)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(colour);
    QString const path = files.filePath(QStringLiteral("background.png"));
    ASSERT_TRUE(image.save(path));
    ASSERT_FALSE(shows(QPointF(200, 150))) << "the canvas is plain before";

    ASSERT_TRUE(model->loadBackground(path));
    EXPECT_TRUE(shows(QPointF(200, 150)));
    EXPECT_TRUE(shows(QPointF(370, 270)));
    EXPECT_FALSE(shows(QPointF(430, 150))) << "no wider than the image";

    ASSERT_TRUE(model->setValue(CanvasPropertyModel::BackgroundScaleProperty, 0.5));
    ASSERT_TRUE(model->setValue(CanvasPropertyModel::BackgroundXProperty, 600.0));
    ASSERT_TRUE(model->setValue(CanvasPropertyModel::BackgroundYProperty, 400.0));
    EXPECT_TRUE(shows(QPointF(630, 430)));
    EXPECT_TRUE(shows(QPointF(770, 520)));
    EXPECT_FALSE(shows(QPointF(830, 475))) << "half as wide";
    EXPECT_FALSE(shows(QPointF(200, 150))) << "moved away";

    // Show, as its check box toggles it.
    QAction* const show = model->action(CanvasPropertyModel::ShowAction);
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->isChecked());
    show->trigger();
    ASSERT_FALSE(model->value(CanvasPropertyModel::BackgroundVisibleProperty).toBool());
    EXPECT_FALSE(shows(QPointF(700, 475))) << "hidden";
    show->trigger();
    ASSERT_TRUE(model->value(CanvasPropertyModel::BackgroundVisibleProperty).toBool());
    EXPECT_TRUE(shows(QPointF(700, 475))) << "shown again";

    // The scale dialog shows the image the canvas shows.
    QSize measured;
    ModalAnswer::next<ScaleBackgroundDialog>([&measured](ScaleBackgroundDialog* dialog) {
        measured = dialog->imageScaler->image().size();
        dialog->reject();
    });
    model->editBackgroundScale();
    EXPECT_EQ(measured, QSize(400, 300));
}

// A photo larger than the canvas, browsed for and scaled down as the user
// agrees, covers the canvas exactly, whatever scale and place the Scale and
// Position held; one Undo gives both back.
TEST_F(CanvasBackgroundEndToEndTest, APhotoScaledDownToTheCanvasFillsIt)
{
    ASSERT_TRUE(model->setValue(CanvasPropertyModel::BackgroundScaleProperty, 2.0));
    ASSERT_TRUE(model->setValue(CanvasPropertyModel::BackgroundXProperty, 300.0));
    ASSERT_TRUE(model->setValue(CanvasPropertyModel::BackgroundYProperty, 200.0));
    QSize const canvas = model->value(CanvasPropertyModel::CapacityProperty).value<CanvasCapacity>().size;
    ASSERT_FALSE(canvas.isEmpty());
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(colour);
    QString const path = files.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(path, "JPEG"));

    ModalAnswer::next<QFileDialog>([&path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
    bool asked = false;
    ModalAnswer::next<QMessageBox>([&asked](QMessageBox* box) {
        asked = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Image size warning"));
        ModalAnswer::click(box, box->button(QMessageBox::Yes));
    });
    QAction* const browse = model->action(CanvasPropertyModel::BrowseAction);
    ASSERT_NE(browse, nullptr);
    browse->trigger();
    ASSERT_TRUE(asked);

    QPointF const corners[] = {{30, 30}, {canvas.width() - 30.0, 30}, {30, canvas.height() - 30.0},
                               {canvas.width() - 30.0, canvas.height() - 30.0}};
    for (QPointF const& corner : corners)
        EXPECT_TRUE(shows(corner, 6)) << "near the canvas's corner " << corner.x() << "," << corner.y();
    EXPECT_DOUBLE_EQ(model->value(CanvasPropertyModel::BackgroundScaleProperty).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(model->value(CanvasPropertyModel::BackgroundXProperty).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(model->value(CanvasPropertyModel::BackgroundYProperty).toDouble(), 0.0);

    HalcyteActions::undo->trigger();
    EXPECT_FALSE(shows(corners[0], 6)) << "no background";
    EXPECT_DOUBLE_EQ(model->value(CanvasPropertyModel::BackgroundScaleProperty).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(model->value(CanvasPropertyModel::BackgroundXProperty).toDouble(), 300.0);

    // The redo shows the scaled image again at once, read by none.
    HalcyteActions::redo->trigger();
    for (QPointF const& corner : corners)
        EXPECT_TRUE(shows(corner, 6)) << "near the canvas's corner " << corner.x() << "," << corner.y();
}

// The project file of the background is unpacked by a reader that takes
// the read and answers nothing, at the product's bound: the window's
// thread runs its events meanwhile, and the progress page's Cancel ends the
// open without a word.
TEST_F(CanvasBackgroundEndToEndTest, CancelOnTheProgressPageEndsTheUnpackOfASilentReader)
{
    ASSERT_TRUE(model->loadBackground(backgroundFile()));
    QString const project = saveAndClose(QStringLiteral("Unpacked.hfb"));

    // The unpack's busy display begins once the reader has taken the read. A
    // while later, well within the bound, the window still takes events, and
    // Cancel.
    ASSERT_NO_FATAL_FAILURE(cancelTheOpenWhileItReads(project, QString(), "silent", 300));

    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_TRUE(shows(QPointF(200, 150)));
    // As the open read it, once the open's reads are let go.
    QSize measured;
    ModalAnswer::next<ScaleBackgroundDialog>([&measured](ScaleBackgroundDialog* dialog) {
        measured = dialog->imageScaler->image().size();
        dialog->reject();
    });
    model->editBackgroundScale();
    EXPECT_EQ(measured, QSize(400, 300));
}

} // namespace CanvasBackgroundEndToEndTestCases
