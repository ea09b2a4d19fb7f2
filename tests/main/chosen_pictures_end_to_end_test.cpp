#include "busy_page_cancel.h"
#include "project_pictures_end_to_end.h"

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <stand_in_reader.h>

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_progress_handler.h>
#include <appengine/halcyte_selection_manager.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <models/project/canvas_property_model.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/project_property_models.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ChosenPicturesEndToEndTestCases {

// The offline program with a new project open, and a picture to choose.
class ChosenPicturesEndToEndTest : public ProjectPicturesEndToEndTest
{
public:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectPicturesEndToEndTest::SetUp());
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        picture = files.filePath(QStringLiteral("chosen.png"));
        ASSERT_TRUE(image.save(picture));
    }

    QString picture;
};

// What the window reads of a file the user chose, and whether the project
// holds it.
struct Case {
    char const* name;
    QString busyText;
    std::function<void(ChosenPicturesEndToEndTest&)> choose;
    std::function<bool()> holds;
};

// The read of a chosen picture runs while the window's thread runs its
// events: the window draws, its progress page shows the read under way
// with Cancel, and Cancel ends the read, the reader answering nothing at
// the product's bound, with nothing changed and nothing told. Chosen again
// with the reader answering, the picture is taken.
TEST_F(ChosenPicturesEndToEndTest, TheWindowDrawsWhileAChosenPictureIsReadAndCancelEndsTheRead)
{
    Case const cases[] = {
        {"the canvas background", QStringLiteral("Reading the background picture"),
         [](ChosenPicturesEndToEndTest& test) { test.model->loadBackground(test.picture); },
         [] {
             Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));
             return background && !background->imageData.isEmpty();
         }},
        {"frames to import", QStringLiteral("Importing Frames"),
         [](ChosenPicturesEndToEndTest& test) {
             QString const path = test.picture;
             ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
             ASSERT_NE(HalcyteActions::browseForFrame, nullptr);
             HalcyteActions::browseForFrame->trigger();
         },
         [] {
             return Archive::getArrayObjectCount(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase)
                    > 0;
         }},
    };
    HalcyteProgressWidget* const page = offline.window->progressPage();
    ASSERT_NE(page, nullptr);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.holds());
        MessageBoxRecorder boxes;
        boxes.start();
        {
            // The busy display begins as the read is handed to the worker. A
            // while later, well within the bound, the window still takes
            // events, and Cancel.
            BusyPageCancel const cancel(offline.app->progressHandler(), offline.window, page, QString(), 300);
            StandInReader const standIn("silent_images");
            c.choose(*this);
            EXPECT_TRUE(cancel.pressed);
            EXPECT_TRUE(cancel.drawn);
            EXPECT_TRUE(cancel.cancelShown);
            EXPECT_TRUE(cancel.shownText.startsWith(c.busyText)) << cancel.shownText.toStdString();
        }
        // The page goes once the read has ended, its Cancel with it.
        EXPECT_FALSE(page->isVisible());
        EXPECT_FALSE(page->cancelButton()->isVisibleTo(page));
        EXPECT_FALSE(c.holds());
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();

        c.choose(*this);
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.holds());
        EXPECT_FALSE(page->isVisible());
    }
}

} // namespace ChosenPicturesEndToEndTestCases
