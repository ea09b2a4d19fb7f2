#include "offline_app.h"
#include "test_management_app.h"

#include <modal_answer.h>

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <halcyte_objects/data_model/canvas_capacity.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <models/project/canvas_property_model.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/project_property_models.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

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

} // namespace CanvasBackgroundEndToEndTestCases
