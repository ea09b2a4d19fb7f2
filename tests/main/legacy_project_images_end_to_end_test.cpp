#include "busy_page_cancel.h"
#include "legacy_project_file.h"
#include "project_pictures_end_to_end.h"

#include <message_box_recorder.h>
#include <stand_in_reader.h>

#include <appengine/halcyte_progress_handler.h>
#include <widgets/controls/halcyte_progress_widget.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace LegacyProjectImagesEndToEndTestCases {

// An image an older project holds that its open reads to migrate it.
struct LegacyImageCase
{
    char const* name;
    // The project holds it as the frame's image file among its resources,
    // or as its legacy frame image.
    bool referenced;
    // How the open names it as it reads it.
    char const* told;
};

void PrintTo(LegacyImageCase const& c, std::ostream* out)
{
    *out << c.name;
}

LegacyImageCase const legacyImageCases[] = {
    {"ReferencedImage", true, "frame1.png"},
    {"LegacyFrameImage", false, "the legacy frame image"},
};

class LegacyProjectImagesTest : public ProjectPicturesEndToEndTest,
                                public ::testing::WithParamInterface<LegacyImageCase>
{
public:
    // A 3 x 2 picture of 16-bit channels with alpha, so that the migrated
    // frame's size, alpha and 10-bit flag come from reading it.
    static QByteArray deepPng()
    {
        QImage deep(3, 2, QImage::Format_RGBA64);
        deep.fill(QColor(200, 10, 10, 128));
        QByteArray png;
        QBuffer buffer(&png);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
        EXPECT_TRUE(deep.save(&buffer, "PNG"));
        return png;
    }

    // The project file written, with no project open.
    QString writeLegacyProject()
    {
        offline.app->closeProject(false);
        QCoreApplication::processEvents();
        EXPECT_FALSE(offline.app->projectSession().hasCurrentProject());
        QString const path = files.filePath(QStringLiteral("Legacy.hfb"));
        LegacyProjectFile::LegacyImages images;
        (GetParam().referenced ? images.referenced : images.frameImage) = deepPng();
        LegacyProjectFile::write(offline.app->projectSession(), path, images);
        return path;
    }

    // The one frame the project holds once migrated.
    static Archive::ConstObjectPtr<FrameImageMetadata> migratedFrame()
    {
        auto frames = Archive::TypedObjectIterator<FrameImageMetadata>(
            Archive::getIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase));
        Archive::ConstObjectPtr<FrameImageMetadata> found;
        int count = 0;
        while (frames.next()) {
            found = Archive::ConstObjectPtr<FrameImageMetadata>(Archive::get(
                Halcyte::FRAME_STORE_METADATA_ARRAY_ID, frames->getObjectId(), Archive::CurrentDatabase));
            ++count;
        }
        EXPECT_EQ(count, 1);
        return found;
    }
};

// The older project's image is read as it opens while the window's thread
// runs its events (the window draws, the progress page's Cancel is shown and
// heard), and Cancel ends the open without a word. The reader answers
// nothing, at the product's bound: only the Cancel ends the open soon.
TEST_P(LegacyProjectImagesTest, TheOpenReadsTheImageOffTheWindowsThreadAndCancelEndsIt)
{
    QString const project = writeLegacyProject();
    ASSERT_FALSE(project.isEmpty());

    ASSERT_NO_FATAL_FAILURE(cancelTheOpenWhileItReads(
        project, QStringLiteral("Reading the project's legacy images - ") + QLatin1String(GetParam().told)));

    // Nothing of the cancelled open is in the way of the next, which offers
    // the backup of an older project's file.
    MessageBoxRecorder backup;
    backup.start();
    ASSERT_TRUE(openFromStartPage(project));
    EXPECT_TRUE(migratedFrame());
}

// The migrated frame's metadata is what reading its image tells: the same
// as when the migration read the image itself.
TEST_P(LegacyProjectImagesTest, TheMigratedFrameIsDescribedByItsImage)
{
    QString const project = writeLegacyProject();
    ASSERT_FALSE(project.isEmpty());
    MessageBoxRecorder boxes;
    boxes.start();
    ASSERT_TRUE(openFromStartPage(project)) << boxes.boxes().join('\n').toStdString();
    Archive::ConstObjectPtr<FrameImageMetadata> const frame = migratedFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->atLeast10Bit);
    EXPECT_FALSE(frame->legacyImageReference);
    EXPECT_EQ(frame->format, QByteArray("png"));
    if (GetParam().referenced) {
        // Size and alpha as the older software stored them.
        EXPECT_EQ(frame->size, QSize(2, 2));
        EXPECT_TRUE(frame->hasAlpha);
    } else {
        EXPECT_EQ(frame->size, QSize(3, 2));
        EXPECT_TRUE(frame->hasAlpha);
        EXPECT_TRUE(frame->enableAlpha);
    }
}

INSTANTIATE_TEST_SUITE_P(LegacyImages, LegacyProjectImagesTest, ::testing::ValuesIn(legacyImageCases),
                         [](::testing::TestParamInfo<LegacyImageCase> const& info) { return info.param.name; });

} // namespace LegacyProjectImagesEndToEndTestCases
