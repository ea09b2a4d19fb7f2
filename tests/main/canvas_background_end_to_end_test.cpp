#include "offline_app.h"
#include "test_management_app.h"

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_selection_manager.h>
#include <models/project/canvas_property_model.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/project_property_models.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    bool shows(QPointF const& scenePoint) const
    {
        QCoreApplication::processEvents();
        QImage const grab = view->viewport()->grab().toImage();
        QPoint const centre = view->mapFromScene(scenePoint);
        EXPECT_TRUE(grab.rect().adjusted(2, 2, -2, -2).contains(centre)) << centre.x() << "," << centre.y();
        int matching = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                matching += grab.pixelColor(centre + QPoint(dx, dy)) == colour;
        return matching > 12;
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

} // namespace CanvasBackgroundEndToEndTestCases
