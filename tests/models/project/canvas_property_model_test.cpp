/*
 * Drives a CanvasPropertyModel over a test database and checks three outcomes: the stored objects,
 * the commands on the undo stack and the signals sent to views. Changes made with edit go straight
 * into the stored objects and reach the model as change signals through the handlers the fixture
 * watches, while changes made through the model's own methods become commands on m_stack. The
 * project is opened on the model before its values or flags are read. Pictures are built in memory
 * and written to a temporary directory for loadBackground to read, and FakeUserPrompts supplies
 * the answers and records what was asked.
 */
#include "project_model_database.h"
#include "project_model_platform.h"

#include <models/project/background_image_file.h>
#include <models/project/canvas_background_images.h>
#include <models/project/canvas_property_model.h>

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/canvas/canvas_unit.h>
#include <halcyte_objects/video/video_properties.h>

#include <cancelling_window_work.h>
#include <fake_user_prompts.h>
#include <qt_printers.h>
#include <window_thread_read_guard.h>

#include <crafted_icon.h>
#include <crafted_png.h>
#include <photo_png.h>
#include <stand_in_reader.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <vector>

namespace CanvasPropertyModelTestCases {

// A one-colour GIF that Qt reads but cannot write: every pixel is coded as a
// clear code and a literal, so the codes stay 3 bits wide.
QByteArray plainGif(int width, int height)
{
    QByteArray gif("GIF89a");
    // GIF stores its 16-bit numbers low byte first: 1921 is 0x0781 and goes out as 81 07.
    auto const le16 = [&gif](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char((v >> 8) & 0xFF));
    };
    le16(width);
    le16(height);
    // The top bit of 0x80 announces a global colour table, and its zero low bits give that table
    // two entries, hence the six bytes that follow.
    gif.append(char(0x80)).append(char(0)).append(char(0));
    // The length is passed explicitly because the table holds zero bytes; without it the array
    // would end after the first 0xFF.
    gif.append(QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));
    gif.append(char(0x2C));
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    gif.append(char(0));
    // A minimum code size of 2 makes 4 the clear code, 5 the end code and 3 bits the starting
    // width. The clear before each pixel keeps the decoder's table from growing, which would widen
    // the codes.
    gif.append(char(2));
    QByteArray codes;
    quint32 buffer = 0;
    int bits = 0;
    // Packs 3-bit codes from the low bit upwards and moves out whole bytes. Codes 4, 0, 4 make
    // 0x104 in 9 bits: byte 04 goes out and one bit, of value 1, stays for the next code.
    auto const emitCode = [&](quint32 code) {
        buffer |= code << bits;
        bits += 3;
        while (bits >= 8) {
            codes.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        emitCode(4);
        emitCode(0);
    }
    emitCode(5);
    // Flushes the last partial byte. For 1921 x 1 pixels there are 1921 * 6 + 3 = 11529 bits,
    // which is 1441 bytes and one bit over, so 1442 bytes are written.
    if (bits > 0)
        codes.append(char(buffer & 0xFF));
    // Image data is split into blocks led by a one-byte length, so none may exceed 255 bytes. 1442
    // bytes make five full blocks and one of 167.
    for (int at = 0; at < codes.size(); at += 255) {
        QByteArray const block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    // An empty block ends the image data, and 0x3B ends the file.
    gif.append(char(0)).append(char(0x3B));
    return gif;
}

// Writes the picture into memory in the named format; QBuffer fills bytes through the pointer it
// is given.
QByteArray encoded(QImage const& image, char const* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage plainImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage of a given size holds uninitialised pixels, so the fill is what makes the
    // picture the same in each run.
    image.fill(Qt::darkCyan);
    return image;
}

// Fixture that joins the model to the database, the undo stack and a preset editor. The model is
// wired here but has no project until a test calls open, so a test can prepare stored objects
// first.
class CanvasPropertyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the wrapper stops
        // this one too, before it watches a database that did not come up.
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        ASSERT_TRUE(m_dir.isValid());
        // Each tag is routed to its own handler, so an edit or an undo refreshes the model's
        // cached values, flags and actions.
        watch(Halcyte::canvasPropertiesTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onCanvasPropertiesChange(s); });
        watch(Halcyte::canvasBackgroundTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onCanvasBackgroundChange(s); });
        watch(Halcyte::videoPropertiesTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onVideoPropertiesChange(s); });
    }
    void TearDown() override
    {
        // The model lets go of the project before the base class takes the database down.
        m_model.onProjectClosed();
        ProjectModelDatabaseTest::TearDown();
    }

    // May be called again within a test to change platform. The fixture owns the platform, since
    // the model is handed a reference to it and goes on being used after this returns.
    void open(quint64 flags = ProjectModelPlatform::bit(6) | ProjectModelPlatform::bit(14), quint64 flags2 = 0)
    {
        m_platform = std::make_unique<ProjectModelPlatform>(flags, flags2, QStringLiteral("Sizes warn"));
        m_model.onProjectOpened(*m_platform);
    }

    // Returns the path after the local QFile has closed, so the bytes are on disk for the reader.
    // The check is EXPECT because ASSERT cannot be used in a function that returns a value.
    QString file(QString const& name, QByteArray const& bytes)
    {
        QString const path = m_dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    static QByteArray background() { return stored<ArchiveImageData>(Halcyte::canvasBackgroundTag)->imageData; }

    QTemporaryDir m_dir;
    ProjectModelPresetEditor m_editor;
    std::unique_ptr<ProjectModelPlatform> m_platform;
    // Declared last and so destroyed first, while the editor it points to and the platform still
    // exist.
    CanvasPropertyModel m_model{false, &m_editor, nullptr};
};

TEST_F(CanvasPropertyModelTest, PositionsAndScaleStayInBoundsAndStepByThePitch)
{
    // Stored before open, so that the model picks up the 2.5 pitch and the starting position when
    // the project opens.
    edit([] {
        Archive::ObjectPtr<CanvasProperties> const canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
        canvas->pixelPitch = 2.5;
        canvas->interpolated = true;
        canvas->backgroundPosition = QPointF(100, 0);
    });
    open();
    EXPECT_EQ(m_model.value(CanvasPropertyModel::UnitProperty), QVariant(int(CanvasUnit::Pixels)));

    // Two steps of one pitch each: 100 + 2 * 2.5 = 105.
    EXPECT_TRUE(m_model.offsetValue(CanvasPropertyModel::BackgroundXProperty, 2));
    EXPECT_EQ(stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->backgroundPosition, QPointF(105, 0));
    EXPECT_EQ(m_model.value(CanvasPropertyModel::BackgroundXProperty), QVariant(105.0));
    EXPECT_EQ(m_stack.count(), 1);

    struct Case {
        char const* name;
        int property;
        double value;
        bool accepted;
    };
    // Properties 9, 10 and 11 are the background's scale, x and y. The position bounds fit a
    // canvas of 1920 x 1080 at pitch 2.5, which is 4800 x 2700: x runs from -4800 to 3 * 4800 =
    // 14400, and y goes up to 3 * 2700 = 8100.
    Case const cases[] = {
        {"x at the lowest bound", 10, -4800, true},
        {"x below", 10, -4800.5, false},
        {"x at the highest", 10, 14400, true},
        {"x above", 10, 14400.5, false},
        {"y below", 11, -2701, false},
        {"y at the highest", 11, 8100, true},
        {"scale below", 9, 0.05, false},
        {"scale above", 9, 1000.5, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Position edits merge on the stack; each case starts it empty.
        m_stack.clear();
        QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
        EXPECT_EQ(m_model.setValue(c.property, c.value), c.accepted);
        EXPECT_EQ(m_stack.count(), c.accepted ? 1 : 0);
        // A refused value leaves no command, yet one valueChanged is still sent, so that an editor
        // showing the refused number returns to the cached one.
        if (!c.accepted) {
            ASSERT_EQ(values.count(), 1) << "the view is reset to the cached value";
            EXPECT_EQ(values.at(0).at(1), m_model.value(c.property));
        }
    }

    // Stepping clamps where setValue refuses: 0.05 was rejected above, but fifty steps down stop
    // at 0.1 and succeed.
    EXPECT_TRUE(m_model.offsetValue(CanvasPropertyModel::BackgroundScaleProperty, -50));
    EXPECT_DOUBLE_EQ(stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->backgroundScale, 0.1)
        << "clamped to the lowest scale";
    int const steps = m_stack.count();
    EXPECT_FALSE(m_model.setValue(CanvasPropertyModel::BackgroundScaleProperty, 0.1)) << "equal to the stored scale";
    EXPECT_EQ(m_stack.count(), steps);
}

TEST_F(CanvasPropertyModelTest, FlagsFollowThePlatformAndThePitches)
{
    // Flags are compared as numbers: 1 is enabled, 2 is visible and 3 is both. With no platform
    // bits the unit is neither, while the HDR property is enabled but hidden.
    open(0);
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::InterpolatedProperty)), 1);
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::UnitProperty)), 0);
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::HdrProperty)), 1);
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::PixelPitchProperty)), 0);
    EXPECT_EQ(m_model.value(CanvasPropertyModel::SizeWarningProperty), QVariant(QStringLiteral("Sizes warn")));
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::SizeWarningProperty)), 3);
    EXPECT_EQ(m_model.name(), QStringLiteral("Canvas Properties"));

    open(ProjectModelPlatform::bit(6) | ProjectModelPlatform::bit(27));
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::UnitProperty)), 2) << "visible, not interpolated";
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::HdrProperty)), 3);
    // Created after open, so that the signals of opening are not counted; the three refreshes
    // below then give two signals.
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    m_model.refreshPixelPitches({2.5});
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::InterpolatedProperty)), 1) << "one pitch in use";
    m_model.refreshPixelPitches({2.5, 5.0});
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::InterpolatedProperty)), 3);
    m_model.refreshPixelPitches({2.5, 5.0});
    EXPECT_EQ(values.count(), 2) << "an equal set is not reported";
    EXPECT_EQ(m_model.value(CanvasPropertyModel::PixelPitchesProperty).value<std::set<double>>(),
              (std::set<double>{2.5, 5.0}));
}

TEST_F(CanvasPropertyModelTest, BackgroundFilesAreCheckedBeforeStoring)
{
    open();
    QByteArray const png = encoded(plainImage(4, 3), "png");
    // Zeros after the PNG's end do not disturb its decoding, so padding reaches the exact size
    // limit with a picture that still reads.
    QByteArray atLimit = png;
    atLimit.append(QByteArray(int(BackgroundImageFile::maximumFileSize) - png.size(), '\0'));
    QByteArray const overLimit = atLimit + QByteArray(1, '\0');

    EXPECT_TRUE(m_model.loadBackground(file(QStringLiteral("limit.png"), atLimit)));
    EXPECT_EQ(background(), atLimit) << "stored as read";
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(m_model.action(CanvasPropertyModel::ClearAction)->isEnabled());

    struct Case {
        char const* name;
        QString path;
        QString text;
    };
    QString const tooBig = file(QStringLiteral("big.png"), overLimit);
    // One pixel past the limit of 16384 a side, and one pixel high so that the side alone is at
    // fault.
    QString const wide = file(QStringLiteral("wide.png"), encoded(plainImage(16385, 1), "png"));
    QString const junk = file(QStringLiteral("junk.png"), QByteArray("not an image"));
    QString const claimed = file(QStringLiteral("claimed.png"), craftedPngHeader(60000, 60000));
    // The directory entry says 256 x 256; the PNG inside says more.
    QString const icon = file(QStringLiteral("icon.ico"), craftedIcon({craftedPngWithEmptyData(23160, 23160)}));
    // At 16 bits a channel a decoded pixel takes 8 bytes: 6000 * 6000 * 8 = 288,000,000 bytes, or
    // 274 MB when divided by 1024 * 1024 and cut to a whole number. Both sides are within 16384,
    // so the memory bound is what refuses it.
    QString const deep = file(QStringLiteral("deep.png"), craftedPngWithEmptyData(6000, 6000, 16, 2));
    QString const missing = m_dir.filePath(QStringLiteral("absent.png"));
    // Its decoder gives the half it lacks as grey, saying so in a warning.
    QByteArray const jpeg = encoded(plainImage(3000, 2000), "jpeg");
    QString const halfJpeg = file(QStringLiteral("half.jpg"), jpeg.left(jpeg.size() / 2));
    Case const cases[] = {
        {"one byte over the limit", tooBig,
         QStringLiteral("The file is too large to be used as a background.\nThe file size must not exceed 8,294,538 "
                        "bytes.")},
        {"wider than 16384 pixels", wide,
         QStringLiteral("Cannot use the image at location \"%1\": The image of 16385 x 1 pixels is too large: more "
                        "than 16384 pixels a side.")
             .arg(wide)},
        {"not an image", junk, QStringLiteral("Invalid image data at location \"%1\"").arg(junk)},
        {"a header declaring 60000 x 60000", claimed,
         QStringLiteral("Cannot use the image at location \"%1\": The image data is damaged: its size cannot be "
                        "read before decoding.")
             .arg(claimed)},
        {"an icon whose PNG declares 23160 x 23160", icon,
         QStringLiteral("Cannot use the image at location \"%1\": The image of 23160 x 23160 pixels is too large: "
                        "more than 16384 pixels a side.")
             .arg(icon)},
        {"a 16-bit photo of 6000 x 6000", deep,
         QStringLiteral("Cannot use the image at location \"%1\": The image of 6000 x 6000 pixels is too large: "
                        "decoded, it takes 274 MB, more than 256 MB.")
             .arg(deep)},
        {"a JPEG cut in half", halfJpeg,
         QStringLiteral("Cannot use the image at location \"%1\": The image data is damaged: it ends early.")
             .arg(halfJpeg)},
        {"missing", missing, QStringLiteral("The image does not exist at location \"%1\"").arg(missing)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so that asked counts the prompts of this load alone. It is not passed
        // to the model, but has to exist while the load runs to catch the question.
        FakeUserPrompts prompts;
        prompts.otherwise = UserPrompts::Ok;
        EXPECT_FALSE(m_model.loadBackground(c.path));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.titlesAndTexts()[0], QStringLiteral("Load error|") + c.text);
        // The one command is the load at the limit; a refused file adds none and leaves that
        // background in place.
        EXPECT_EQ(m_stack.count(), 1);
    }
}

// The chosen picture is read on a worker while this thread (the window's)
// runs its events: a timer here fires while a reader that answers nothing
// holds the read, at the product's bound, and its Cancel ends the read with
// nothing stored and nothing told.
TEST_F(CanvasPropertyModelTest, TheChosenPictureIsReadOffTheWindowsThreadAndCancelEndsTheRead)
{
    open();
    QString const path = file(QStringLiteral("small.png"), encoded(plainImage(40, 30), "png"));
    FakeUserPrompts prompts;
    {
        CancellingWindowWork work;
        {
            StandInReader const standIn("silent_images");
            EXPECT_FALSE(m_model.loadBackground(path));
        }
        EXPECT_EQ(work.runs, 1);
        EXPECT_EQ(work.firedWhileWorking, 1);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_EQ(m_stack.count(), 0);
        EXPECT_TRUE(background().isEmpty());
    }

    // The next read, of a reader that answers, stores the picture: the
    // program's own work, which a loaded machine's first start of the
    // reader does not cancel.
    EXPECT_TRUE(m_model.loadBackground(path));
    EXPECT_FALSE(background().isEmpty());
}

TEST_F(CanvasPropertyModelTest, LargerImagesAreScaledToTheCanvasWhenTheUserAgrees)
{
    open();
    QString const large = file(QStringLiteral("large.png"), encoded(plainImage(1920, 1200), "png"));

    FakeUserPrompts prompts;
    // Used in order, one for each of the four loads below: the refusal, the same file accepted,
    // the photo and the GIF. A load added in between would shift the answers.
    prompts.answers = {UserPrompts::No, UserPrompts::Yes, UserPrompts::Yes, UserPrompts::Yes};
    EXPECT_FALSE(m_model.loadBackground(large));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Image size warning"));
    EXPECT_EQ(m_stack.count(), 0);

    EXPECT_TRUE(m_model.loadBackground(large));
    EXPECT_EQ(m_stack.count(), 1);
    QByteArray stored = background();
    QBuffer buffer(&stored);
    // The buffer need not be opened first, as QImageReader opens a closed device itself.
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // The picture is 1920 x 1200, so only its height is over. The result has exactly the canvas
    // size, which means the proportions are not kept.
    EXPECT_EQ(reader.size(), QSize(1920, 1080));

    // A camera's 16-bit photo of 24 megapixels, as large as the bound lets
    // 16-bit colour be once it is read into 8 bits a channel.
    EXPECT_TRUE(m_model.loadBackground(file(QStringLiteral("photo.png"), sixteenBitPhotoPng())));
    stored = background();
    QBuffer photoBuffer(&stored);
    EXPECT_EQ(QImageReader(&photoBuffer).size(), QSize(1920, 1080));

    // One pixel wider than the canvas is enough to bring the question, though the height is far
    // below 1080.
    QByteArray const gif = plainGif(1921, 1);
    // Proves that the handmade GIF decodes, so that a failure below concerns the model and not the
    // test's own data.
    ASSERT_EQ(QImage::fromData(gif).size(), QSize(1921, 1));
    EXPECT_TRUE(m_model.loadBackground(file(QStringLiteral("wide.gif"), gif)));
    stored = background();
    QBuffer gifBuffer(&stored);
    QImageReader gifReader(&gifBuffer);
    EXPECT_EQ(gifReader.format(), QByteArray("png")) << "GIF cannot be written";
    EXPECT_EQ(gifReader.size(), QSize(1920, 1080));
}

// The canvas and the scale dialog show the image the choice's worker read,
// kept for the bytes stored, scaled or not: the window's thread reads none.
TEST_F(CanvasPropertyModelTest, TheChosenPicturesImageIsKeptForTheCanvasAsItsWorkerReadIt)
{
    WindowThreadReadGuard const guard;
    // The kept images are shared by the whole process, so leftovers of another test could
    // otherwise satisfy the lookups here.
    CanvasBackgroundImages::clear();
    open();
    FakeUserPrompts prompts;
    prompts.otherwise = UserPrompts::Yes;
    QImage shown;
    ASSERT_TRUE(m_model.loadBackground(file(QStringLiteral("small.png"), encoded(plainImage(40, 30), "png"))));
    ASSERT_TRUE(CanvasBackgroundImages::find(background(), shown));
    EXPECT_EQ(shown.size(), QSize(40, 30));
    // PNG is lossless, so the colour can be compared exactly; for the JPEG below only the size is
    // checked.
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::darkCyan));

    ASSERT_TRUE(m_model.loadBackground(file(QStringLiteral("large.jpg"), encoded(plainImage(1920, 1200), "jpg"))));
    ASSERT_TRUE(CanvasBackgroundImages::find(background(), shown));
    EXPECT_EQ(shown.size(), QSize(1920, 1080)) << "the scaled image, as its bytes read";

    // Undo puts the small picture's bytes back. Images are looked up by bytes, so its image is
    // found again without another read.
    m_stack.undo();
    ASSERT_TRUE(CanvasBackgroundImages::find(background(), shown));
    EXPECT_EQ(shown.size(), QSize(40, 30));
    CanvasBackgroundImages::clear();
}

TEST_F(CanvasPropertyModelTest, ClearingDisablesTheBackgroundActions)
{
    // Any bytes will do: the actions and flags depend on a background being stored, not on its
    // being a readable picture.
    edit([] { Archive::ObjectPtr<ArchiveImageData>(Archive::getMod(Halcyte::canvasBackgroundTag))->imageData = "x"; });
    open();
    for (int index : {0, 3, 4})
        EXPECT_TRUE(m_model.action(index)->isEnabled()) << index;
    EXPECT_EQ(int(m_model.flags(CanvasPropertyModel::BackgroundScaleProperty)), 3);

    QSignalSpy flags(&m_model, &AbstractPropertyModel::flagsChanged);
    EXPECT_TRUE(m_model.clearBackground());
    EXPECT_EQ(m_stack.count(), 1);
    for (int index : {0, 3, 4})
        EXPECT_FALSE(m_model.action(index)->isEnabled()) << index;
    // Going from 3 to 2 leaves scale, x and y visible but disabled, with one flagsChanged for each
    // of the three.
    for (int id : {9, 10, 11})
        EXPECT_EQ(int(m_model.flags(id)), 2) << id;
    EXPECT_EQ(flags.count(), 3);
}

TEST_F(CanvasPropertyModelTest, CaptureActionFollowsConnectionLockAndLatency)
{
    // The action exists before a project is opened, and the same object is updated throughout, so
    // the pointer stays good for the whole test.
    QAction* const capture = m_model.action(CanvasPropertyModel::SnapshotAction);
    open(ProjectModelPlatform::bit(14), ProjectModelPlatform::bit(14));
    EXPECT_TRUE(capture->isVisible());
    EXPECT_FALSE(capture->isEnabled()) << "no input locked";
    m_editor.setLocked(true);
    EXPECT_TRUE(capture->isEnabled());
    EXPECT_EQ(capture->toolTip(), QStringLiteral("Capture a video frame as the canvas background"));

    // Low latency outweighs the locked input: the action is disabled although the lock still
    // holds, and its tooltip changes to give the reason.
    edit([] {
        Archive::ObjectPtr<VideoProperties>(Archive::getMod(Halcyte::videoPropertiesTag))->lowLatencyEnabled = true;
    });
    EXPECT_FALSE(capture->isEnabled());
    EXPECT_EQ(capture->toolTip(), QStringLiteral("Disabled when Low Latency is enabled"));

    ProjectModelPresetEditor editor;
    CanvasPropertyModel offline(true, &editor, nullptr);
    ProjectModelPlatform const platform(ProjectModelPlatform::bit(14));
    offline.onProjectOpened(platform);
    EXPECT_FALSE(offline.action(CanvasPropertyModel::SnapshotAction)->isVisible());
    // Closed by hand because platform is declared after this model and is therefore destroyed
    // before it.
    offline.onProjectClosed();
}

TEST_F(CanvasPropertyModelTest, ShowActionAndCanvasEditsFollowTheProjectWithoutCommands)
{
    open();
    QAction* const show = m_model.action(CanvasPropertyModel::ShowAction);
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(HalcyteActions::canvasEditsEnabled->isChecked());
    // Written to the database, not through the actions, so both check marks have to follow the
    // change signal. If that refresh were taken for a user's toggle, it would push a command.
    edit([] {
        Archive::ObjectPtr<CanvasProperties> const canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
        canvas->backgroundVisible = false;
        canvas->canvasEditsEnabled = false;
    });
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(HalcyteActions::canvasEditsEnabled->isChecked());
    EXPECT_EQ(m_stack.count(), 0) << "the refresh builds no command";

    // A toggle of the action itself does count as the user's: it goes from unchecked to checked,
    // stores true and pushes one command.
    HalcyteActions::canvasEditsEnabled->toggle();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->canvasEditsEnabled);
}

} // namespace CanvasPropertyModelTestCases
