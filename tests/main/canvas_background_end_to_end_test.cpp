#include "offline_app.h"
#include "test_management_app.h"

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <stand_in_reader.h>

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <halcyte_objects/data_model/canvas_capacity.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_progress_handler.h>
#include <appengine/halcyte_selection_manager.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <models/project/canvas_property_model.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/project_property_models.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace CanvasBackgroundEndToEndTestCases {

// The offline program with a new project open and its canvas in view.
class CanvasBackgroundEndToEndTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        ASSERT_NE(offline.window, nullptr);
        ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Background")));
        view = offline.window->findChild<HalcyteCanvasView*>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(offline.app->getPlatformConfiguration(), nullptr);
        model = offline.app->getPlatformConfiguration()->projectPropertyModels().canvasPropertyModel();
        ASSERT_NE(model, nullptr);
    }

    void TearDown() override
    {
        if (offline.app->projectSession().hasCurrentProject())
            offline.app->closeProject(false);
        QCoreApplication::processEvents();
        ManagementApp::destroy();
        HalcyteSelectionManager::cleanup();
    }

    // Whether the canvas view shows the background's colour around a point
    // of the scene: in most of the 5 x 5 pixels there, whatever grid points
    // lie over it. The new project is fitted to the view (about 0.15 pixels a
    // unit at 1366 x 768), so the points probed lie 30 units or more from an
    // edge of the image: clear of it by more than the 5 pixels looked at.
    bool shows(QPointF const& scenePoint, int tolerance = 0) const
    {
        QCoreApplication::processEvents();
        QImage const grab = view->viewport()->grab().toImage();
        QPoint const centre = view->mapFromScene(scenePoint);
        EXPECT_TRUE(grab.rect().adjusted(2, 2, -2, -2).contains(centre)) << centre.x() << "," << centre.y();
        int matching = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                matching += near(grab.pixelColor(centre + QPoint(dx, dy)), tolerance);
        return matching > 12;
    }

    // Whether the pixel is the background's colour, each channel within the
    // tolerance (a JPEG's rounding).
    bool near(QColor const& pixel, int tolerance) const
    {
        return std::abs(pixel.red() - colour.red()) <= tolerance
               && std::abs(pixel.green() - colour.green()) <= tolerance
               && std::abs(pixel.blue() - colour.blue()) <= tolerance;
    }

    // A picture of the background's colour, as a file to choose.
    QString backgroundFile()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(colour);
        QString const path = files.filePath(QStringLiteral("background.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static QByteArray storedBackground()
    {
        Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));
        return background ? background->imageData : QByteArray();
    }

    // The project saved as a file of its own, then closed.
    QString saveAndClose(QString const& name)
    {
        QString const path = files.filePath(name);
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        HalcyteActions::saveProjectAs->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(offline.app->currentProjectPath(), path);
        HalcyteActions::closeProject->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(offline.app->projectSession().hasCurrentProject());
        return path;
    }

    // Opens the file through the start page's Open, as the operator does;
    // whether a project is open after it, once the messages it posted are
    // shown.
    bool openFromStartPage(QString const& path)
    {
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        offline.window->startPage()->openAction()->trigger();
        QCoreApplication::processEvents();
        return offline.app->projectSession().isOpen();
    }

    QColor const colour{20, 160, 220};
    TemporaryHome home;
    QTemporaryDir files;
    OfflineApp offline{QSize(1366, 768)};
    HalcyteCanvasView* view = nullptr;
    CanvasPropertyModel* model = nullptr;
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
}

// A background the project holds that its reader cannot read (here one
// that stops answering) is told once as the project opens, with why; the
// project opens, its stored bytes untouched, and shows the background again
// once it can be read.
TEST_F(CanvasBackgroundEndToEndTest, ABackgroundThatCannotBeReadIsToldAtTheOpenAndKept)
{
    ASSERT_TRUE(model->loadBackground(backgroundFile()));
    QByteArray const stored = storedBackground();
    ASSERT_FALSE(stored.isEmpty());
    QString const project = saveAndClose(QStringLiteral("Kept.hfb"));

    MessageBoxRecorder boxes;
    boxes.start();
    {
        // The project's file is read by it too: a bound that a loaded
        // machine does not reach while it reads.
        StandInReader const standIn("silent_images", 2000);
        ASSERT_TRUE(openFromStartPage(project)) << boxes.boxes().join('\n').toStdString();
    }
    EXPECT_EQ(boxes.boxes(),
              QStringList{QStringLiteral("Pictures Not Shown|Pictures of %1 could not be shown. They are kept in the "
                                         "project as they are, and are shown when they can be read.\nthe canvas "
                                         "background: The image could not be decoded: its reader stopped answering.")
                              .arg(project)});
    EXPECT_EQ(storedBackground(), stored);
    EXPECT_FALSE(shows(QPointF(200, 150)));
    HalcyteActions::closeProject->trigger();
    QCoreApplication::processEvents();

    boxes.start();
    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_EQ(boxes.boxes().size(), 1) << "told once, at the open that could not read it";
    EXPECT_EQ(storedBackground(), stored);
    EXPECT_TRUE(shows(QPointF(200, 150)));
}

// While the background is read as the project opens, the window's thread
// runs its events (the window draws, clicks come through), and the
// progress page's Cancel ends the open. The reader answers nothing, at the
// product's bound: only the Cancel ends the open soon.
TEST_F(CanvasBackgroundEndToEndTest, TheOpenKeepsTheWindowAnsweringWhileItReadsTheBackgroundAndCancelEndsIt)
{
    ASSERT_TRUE(model->loadBackground(backgroundFile()));
    QString const project = saveAndClose(QStringLiteral("Slow.hfb"));

    HalcyteProgressWidget* const page = offline.window->progressPage();
    ASSERT_NE(page, nullptr);
    bool answered = false;
    bool cancelShown = false;
    bool drawn = false;
    QMetaObject::Connection const reading = QObject::connect(
        offline.app->progressHandler(), &HalcyteProgressHandler::progressInfo, [&](QString const& text) {
            // Told as the worker begins to read the picture.
            if (text != QStringLiteral("Reading the project's pictures - the canvas background"))
                return;
            // Queued: it runs only if the window's thread takes events while
            // the picture is read.
            QTimer::singleShot(0, [&] {
                answered = true;
                drawn = !offline.window->grab().isNull();
                cancelShown = page->cancelButton()->isVisible();
                QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
            });
        });
    MessageBoxRecorder boxes;
    boxes.start();
    {
        StandInReader const standIn("silent_images");
        EXPECT_FALSE(openFromStartPage(project));
    }
    QObject::disconnect(reading);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(offline.app->projectSession().hasCurrentProject());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();

    // Nothing of the cancelled open is in the way of the next.
    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_TRUE(shows(QPointF(200, 150)));
}

// The project file of the background is unpacked by a reader that takes
// the read and answers nothing, at the product's bound: the window's
// thread runs its events meanwhile, and the progress page's Cancel ends the
// open without a word.
TEST_F(CanvasBackgroundEndToEndTest, CancelOnTheProgressPageEndsTheUnpackOfASilentReader)
{
    ASSERT_TRUE(model->loadBackground(backgroundFile()));
    QString const project = saveAndClose(QStringLiteral("Unpacked.hfb"));

    HalcyteProgressWidget* const page = offline.window->progressPage();
    ASSERT_NE(page, nullptr);
    bool cancelShown = false;
    bool drawn = false;
    bool clicked = false;
    QMetaObject::Connection const unpacking = QObject::connect(
        offline.app->progressHandler(), &HalcyteProgressHandler::progress, [&](unsigned long, unsigned long total) {
            // The unpack's busy display begins once the reader has taken
            // the read. A while later, well within the bound, the window
            // still takes events, and Cancel.
            if (total != 0 || clicked)
                return;
            clicked = true;
            QTimer::singleShot(300, [&] {
                drawn = !offline.window->grab().isNull();
                cancelShown = page->cancelButton()->isVisible();
                QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
            });
        });
    MessageBoxRecorder boxes;
    boxes.start();
    {
        StandInReader const standIn("silent");
        EXPECT_FALSE(openFromStartPage(project));
    }
    QObject::disconnect(unpacking);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(offline.app->projectSession().hasCurrentProject());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();

    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_TRUE(shows(QPointF(200, 150)));
}

} // namespace CanvasBackgroundEndToEndTestCases
