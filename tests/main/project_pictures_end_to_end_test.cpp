#include "busy_page_cancel.h"
#include "project_pictures_end_to_end.h"

#include <child_peak_memory.h>
#include <message_box_recorder.h>
#include <stand_in_reader.h>

#include <gorvik_core/reading/reading_process.h>
#include <os/process_status.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_progress_handler.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <vector>

namespace ProjectPicturesEndToEndTestCases {

// A picture a project holds and shows as soon as it opens.
enum class Picture {
    Background,
    Frame,
};

struct PictureCase
{
    char const* name;
    Picture picture;
    // How the open names it to the user.
    char const* told;
};

void PrintTo(PictureCase const& c, std::ostream* out)
{
    *out << c.name;
}

PictureCase const pictureCases[] = {
    {"Background", Picture::Background, "the canvas background"},
    {"Frame", Picture::Frame, "the frame \"frame.png\""},
};

class ProjectPictureTest : public ProjectPicturesEndToEndTest, public ::testing::WithParamInterface<PictureCase>
{
public:
    // The picture, put into the project as the user puts it there.
    void add()
    {
        if (GetParam().picture == Picture::Background)
            ASSERT_TRUE(model->loadBackground(backgroundFile()));
        else
            ASSERT_NO_FATAL_FAILURE(storeFrame(QStringLiteral("frame.png"), pngBytes()));
    }
    QList<QByteArray> stored() const
    {
        return GetParam().picture == Picture::Background ? QList<QByteArray>{storedBackground()} : storedFrames();
    }
    // Whether the view that shows the picture at once shows it: the canvas
    // its background, the frame list the frame's thumbnail.
    bool shown() const
    {
        return GetParam().picture == Picture::Background ? shows(QPointF(200, 150))
                                                         : thumbnails() == std::vector<bool>{true};
    }
};

// A picture the project holds that its reader cannot read (here one that
// stops answering) is told once as the project opens, with why; the
// project opens, its stored bytes untouched, and shows the picture again
// once it can be read.
TEST_P(ProjectPictureTest, APictureThatCannotBeReadIsToldAtTheOpenAndKept)
{
    ASSERT_NO_FATAL_FAILURE(add());
    QList<QByteArray> const kept = stored();
    ASSERT_EQ(kept.size(), 1);
    ASSERT_FALSE(kept.front().isEmpty());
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
              QStringList{unshownMessage(project, QLatin1String(GetParam().told)
                                                      + QStringLiteral(": The image could not be decoded: its reader "
                                                                       "stopped answering."))});
    EXPECT_EQ(stored(), kept);
    EXPECT_FALSE(shown());
    HalcyteActions::closeProject->trigger();
    QCoreApplication::processEvents();

    boxes.start();
    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_EQ(boxes.boxes().size(), 1) << "told once, at the open that could not read it";
    EXPECT_EQ(stored(), kept);
    EXPECT_TRUE(shown());
}

// While the picture is read as the project opens, the window's thread runs
// its events (the window draws, clicks come through), and the progress
// page's Cancel ends the open. The reader answers nothing, at the product's
// bound: only the Cancel ends the open soon.
TEST_P(ProjectPictureTest, TheOpenKeepsTheWindowAnsweringWhileItReadsThePictureAndCancelEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(add());
    QString const project = saveAndClose(QStringLiteral("Slow.hfb"));

    ASSERT_NO_FATAL_FAILURE(cancelTheOpenWhileItReads(
        project, QStringLiteral("Reading the project's pictures - ") + QLatin1String(GetParam().told)));

    // Nothing of the cancelled open is in the way of the next.
    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_TRUE(shown());
}

// A processor's project opens from the temporary file it was downloaded
// to: a picture it cannot show is told under the project's name, as the
// open's other messages name it, not under that file's.
TEST_P(ProjectPictureTest, AProcessorsProjectIsNamedWhereItsPictureCannotBeShown)
{
    ASSERT_NO_FATAL_FAILURE(add());
    QString const download = saveAndClose(QStringLiteral("a1b2c3.hfb"));

    MessageBoxRecorder boxes;
    boxes.start();
    {
        StandInReader const standIn("silent_images", 2000);
        ASSERT_TRUE(offline.app->projectSession().openReplica(download, QStringLiteral("Demo")))
            << boxes.boxes().join('\n').toStdString();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(boxes.boxes(),
              QStringList{unshownMessage(QStringLiteral("Demo"),
                                         QLatin1String(GetParam().told)
                                             + QStringLiteral(": The image could not be decoded: its reader stopped "
                                                              "answering."))});
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProjectPictureTest, ::testing::ValuesIn(pictureCases),
                         [](::testing::TestParamInfo<PictureCase> const& info) { return info.param.name; });

class ProjectFramesEndToEndTest : public ProjectPicturesEndToEndTest
{
};

// Frames whose images the reader refuses, beside one it reads: the project
// opens with the frame list whole, the refused frame told with why and
// without a thumbnail, every frame's bytes as they were stored.
TEST_F(ProjectFramesEndToEndTest, AFrameTheReaderRefusesIsToldAtTheOpenAndKept)
{
    struct Case
    {
        char const* name;
        QByteArray bytes;
        // The import stores it too (its check reads every size the
        // program's images may have); otherwise the bytes came from an older
        // program, or changed since.
        bool imported;
        char const* cause;
    };
    Case const cases[] = {
        {"wider.png", pngBytes(QSize(16385, 1)), true,
         "The image of 16385 x 1 pixels is too large: more than 16384 pixels a side."},
        {"damaged.png", pngBytes().left(60), false, "The image data is damaged: its size cannot be read before decoding."},
        {"unknown.png", QByteArray(300, 'x'), false, "The data is not an image that can be read."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (offline.app->projectSession().hasCurrentProject())
            offline.app->closeProject(false);
        ASSERT_TRUE(offline.createProject(files.path(), QLatin1String(c.name).chopped(4)));
        ASSERT_NO_FATAL_FAILURE(storeFrame(QStringLiteral("read.png"), pngBytes()));
        ASSERT_NO_FATAL_FAILURE(storeFrame(QLatin1String(c.name), c.bytes, c.imported));
        QList<QByteArray> const kept = storedFrames();
        ASSERT_EQ(kept.size(), 2);
        ASSERT_EQ(kept.back(), c.bytes);
        QString const project = saveAndClose(QLatin1String(c.name).chopped(4) + QStringLiteral(" saved.hfb"));

        MessageBoxRecorder boxes;
        boxes.start();
        ASSERT_TRUE(openFromStartPage(project)) << boxes.boxes().join('\n').toStdString();
        EXPECT_EQ(boxes.boxes(), QStringList{unshownMessage(project, QStringLiteral("the frame \"%1\": %2")
                                                                         .arg(QLatin1String(c.name),
                                                                              QLatin1String(c.cause)))});
        EXPECT_EQ(storedFrames(), kept);
        EXPECT_EQ(thumbnails(), (std::vector<bool>{true, false}));
    }
}

// The frame list takes its thumbnails from the reads the open made off the
// window's thread: once those are over, every read would end at once (the
// reader stops), and the thumbnails are there all the same.
TEST_F(ProjectFramesEndToEndTest, TheFrameListShowsTheThumbnailsTheOpenRead)
{
    ASSERT_NO_FATAL_FAILURE(storeFrame(QStringLiteral("first.png"), pngBytes()));
    ASSERT_NO_FATAL_FAILURE(storeFrame(QStringLiteral("second.png"), pngBytes(QSize(20, 200))));
    QString const project = saveAndClose(QStringLiteral("Frames.hfb"));

    bool stopped = false;
    QMetaObject::Connection const told = QObject::connect(
        offline.app->progressHandler(), &HalcyteProgressHandler::progressInfo, [&](QString const& text) {
            if (stopped || !text.startsWith(QStringLiteral("Initialising User Interface")))
                return;
            stopped = true;
            ReadingProcess::setProgram(QCoreApplication::applicationDirPath()
                                       + QStringLiteral("/stand_in_reader_stops"));
        });
    MessageBoxRecorder boxes;
    boxes.start();
    bool const opened = openFromStartPage(project);
    QObject::disconnect(told);
    ReadingProcess::setProgram(QString());
    ASSERT_TRUE(opened) << boxes.boxes().join('\n').toStdString();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();
    EXPECT_EQ(thumbnails(), (std::vector<bool>{true, true}));
    FrameStoreModel const* const frames = frameList();
    ASSERT_NE(frames, nullptr);
    QSize const second = frames->item(1)->icon().availableSizes().value(0);
    EXPECT_LE(second.height(), 56) << "fitted into the thumbnail's size";
    EXPECT_LE(second.width(), 100);
}

// The open keeps of each frame its thumbnail only, and reads one frame at a
// time: a project of frames whose images take 16 MB each opens within about
// one of them above what the program held before, not all of them at once.
TEST_F(ProjectFramesEndToEndTest, TheOpenHoldsOneFrameImageAtATime)
{
    int const side = 2048;
    qint64 const imageBytes = qint64(side) * side * 4;
    QColor const colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (QColor const& each : colours) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(each);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        ASSERT_NO_FATAL_FAILURE(storeFrame(each.name() + QStringLiteral(".png"), bytes));
    }
    QString const project = saveAndClose(QStringLiteral("Large frames.hfb"));

    if (!ChildPeakMemory::resetPeak())
        GTEST_SKIP() << "the kernel cannot set the peak back";
    qint64 const before = processStatusBytes("VmRSS");
    ASSERT_TRUE(openFromStartPage(project));
    // Each thumbnail drawn, as the frame list draws it: what it holds is
    // touched, wherever it lies.
    FrameStoreModel const* const frames = frameList();
    ASSERT_NE(frames, nullptr);
    for (int row = 0; row < frames->rowCount(); ++row)
        EXPECT_FALSE(frames->item(row)->icon().pixmap(QSize(100, 56)).isNull());
    qint64 const growth = processStatusBytes("VmHWM") - before;
    EXPECT_EQ(thumbnails(), std::vector<bool>(std::size(colours), true));
    EXPECT_LT(growth, 2 * imageBytes) << growth / (1024 * 1024) << " MB above what was held before the open";
}

} // namespace ProjectPicturesEndToEndTestCases
