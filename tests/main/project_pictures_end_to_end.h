#pragma once

#include "busy_page_cancel.h"
#include "offline_app.h"
#include "test_management_app.h"

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <photo_png.h>
#include <stand_in_reader.h>

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/frames/frame_image.h>
#include <commands/frames/store_frames_command.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <models/frames/frame_store_model.h>
#include <models/project/canvas_property_model.h>
#include <platform_configurations/frame_models.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/project_property_models.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <gorvik_widgets/recent_files/persistent_recent_files.h>

#include <QAction>
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <memory>
#include <vector>

// The offline program with a new project open and its canvas in view, for
// the pictures a project holds (its canvas background, its frames) as they
// are stored, saved and opened again.
class ProjectPicturesEndToEndTest : public ::testing::Test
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

    // The bytes of a PNG file of the background's colour.
    QByteArray pngBytes(QSize const& size = QSize(64, 48)) const { return plainPng(size, colour); }

    // Stores a frame of the bytes under the name, through the command the
    // import runs, which checks the bytes first unless told not to (bytes
    // an older program stored, or a file changed since).
    void storeFrame(QString const& name, QByteArray const& bytes, bool checked = true)
    {
        // The command as it stores frames, without its check.
        class UncheckedStoreFramesCommand : public StoreFramesCommand
        {
        public:
            using StoreFramesCommand::StoreFramesCommand;
            bool prepare() override { return true; }
        };
        auto metadata = std::make_unique<FrameImageMetadata>();
        metadata->origin = name;
        metadata->format = "png";
        auto data = std::make_unique<FrameImageData>();
        data->uncompressedSize = bytes.size();
        data->compressedData = FrameImageData::compressImageData(bytes);
        std::vector<FrameImage> frames;
        frames.emplace_back(std::move(metadata), std::move(data));
        if (checked)
            ASSERT_TRUE(offline.app->executeCommand(std::make_unique<StoreFramesCommand>(std::move(frames))));
        else
            ASSERT_TRUE(offline.app->executeCommand(std::make_unique<UncheckedStoreFramesCommand>(std::move(frames))));
    }

    // The stored bytes of each frame, in the frame list's order.
    QList<QByteArray> storedFrames() const
    {
        QList<QByteArray> stored;
        FrameStoreModel const* const frames = frameList();
        for (int row = 0; frames && row < frames->rowCount(); ++row) {
            Archive::ConstObjectPtr<FrameImageData> const data(
                Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID,
                             frames->item(row)->data(FrameStoreModel::FrameIdRole).toUInt(), Archive::CurrentDatabase));
            stored << (data ? data->imageData() : QByteArray());
        }
        return stored;
    }

    // Whether each frame of the frame list has a thumbnail, in its order.
    std::vector<bool> thumbnails() const
    {
        std::vector<bool> shown;
        FrameStoreModel const* const frames = frameList();
        for (int row = 0; frames && row < frames->rowCount(); ++row)
            shown.push_back(!frames->item(row)->icon().isNull());
        return shown;
    }

    FrameStoreModel const* frameList() const
    {
        return offline.app->getPlatformConfiguration()
                   ? offline.app->getPlatformConfiguration()->frameModels().frameStoreModel()
                   : nullptr;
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

    // Opens the project with a stand-in reader that answers nothing (`reader`
    // names it; by default one that answers no image read), at the
    // product's bound, and presses the progress page's Cancel once the open
    // tells `reading` (or, with none, once its busy display begins), after
    // `delayMs` of the window's own events: the window's thread runs its
    // events meanwhile (the window draws, its Cancel is shown and heard), and
    // the open ends without a word.
    void cancelTheOpenWhileItReads(QString const& project, QString const& reading,
                                   char const* reader = "silent_images", int delayMs = 0)
    {
        HalcyteProgressWidget* const page = offline.window->progressPage();
        ASSERT_NE(page, nullptr);
        PersistentRecentFiles* const recent = offline.app->recentFiles();
        ASSERT_NE(recent, nullptr);
        recent->prependPath(project);
        MessageBoxRecorder boxes;
        boxes.start();
        {
            BusyPageCancel const cancel(offline.app->progressHandler(), offline.window, page, reading, delayMs);
            StandInReader const standIn(reader);
            EXPECT_FALSE(openFromStartPage(project));
            EXPECT_TRUE(cancel.pressed);
            EXPECT_TRUE(cancel.drawn);
            EXPECT_TRUE(cancel.cancelShown);
        }
        EXPECT_FALSE(offline.app->projectSession().hasCurrentProject());
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();
        // The user stopped the open: the file stays a recent one.
        std::list<QString> const paths = recent->getFilePaths();
        EXPECT_NE(std::find(paths.begin(), paths.end(), project), paths.end());
    }

    // The message the open posts for pictures it could not show.
    static QString unshownMessage(QString const& project, QString const& lines)
    {
        return QStringLiteral("Pictures Not Shown|Pictures of %1 could not be shown. They are kept in the project as "
                              "they are, and are shown when they can be read.\n%2")
            .arg(project, lines);
    }

    QColor const colour{20, 160, 220};
    TemporaryHome home;
    QTemporaryDir files;
    OfflineApp offline{QSize(1366, 768)};
    HalcyteCanvasView* view = nullptr;
    CanvasPropertyModel* model = nullptr;
};
