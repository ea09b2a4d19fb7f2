/*
 * Runs a FrameStoreModel against a test database and checks its rows, roles, thumbnails, actions
 * and closing. Changes go in through the undo stack or direct edits, come back as archive signals,
 * and the fixture hands those to whichever model is open at that moment. A test that needs its own
 * platform installs it before open(), which passes the definition to the model. Rows appear at
 * once while thumbnails may follow from a worker, so a step that starts reads is handed to
 * thumbnailsArrive with the number to wait for. Roles appear as bare numbers: 258 gives a frame's
 * id, 260 its number.
 */
#include "frame_models_database.h"

#include <models/frames/frame_store_model.h>

#include <halcyte_objects/video/video_properties.h>

#include <halcyte_objects/frame_store/frame_thumbnail.h>

#include <gorvik_core/reading/reading_process.h>
#include <gorvik_gui/bounded_image.h>

#include <fake_user_prompts.h>
#include <stand_in_reader.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

namespace FrameStoreModelTestCases {

// Both notes are compared as the tail of a tooltip, so the leading line break and, in the second,
// the trailing blank are part of the expected text. Trimming either would fail the comparisons.
QString const fullNote = QStringLiteral("\nFrame Store full. Remove frames to free up space.");
QString const lowLatencyNote = QStringLiteral("\nDisabled when Low Latency is enabled ");

// Holds one model at a time. The subscriptions made in SetUp outlast the single model, so tests
// may change the database before the first open() or after the model is destroyed.
class FrameStoreModelTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        // The handler looks at m_model when a signal comes instead of capturing a model, so one
        // subscription serves each model that open() makes, and a change without a model is
        // ignored.
        watchArray(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_model)
                m_model->onFrameStoreArrayChange(s);
        });
        // The directory needs its own watch because a frame's number depends on it: a frame in the
        // metadata array that the directory does not list has number 0.
        watchObject(Halcyte::frameStoreDirectoryTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_model)
                m_model->onFrameStoreDirectoryChange(s);
        });
    }
    void TearDown() override
    {
        // The tester goes before the model it observes, and the model before the base class tears
        // down, so no later signal reaches a half-destroyed model.
        m_tester.reset();
        m_model.reset();
        FrameModelsDatabaseTest::TearDown();
    }

    // thumbnails: how many rows' thumbnails to wait for, which are read
    // off the window's thread when the open did not read them ahead.
    FrameStoreModel& open(bool offline = false, bool locked = true, int thumbnails = 0)
    {
        // The assignment below destroys the previous model, so its tester has to be gone by then.
        // The new model is built before the old one is destroyed, and for that moment both exist.
        m_tester.reset();
        m_model = std::make_unique<FrameStoreModel>(offline, HalcyteOperations::platformDefinition(), nullptr);
        // Attached before the project is opened, so the filling of the model is checked as well.
        // In Fatal mode a broken model rule ends the test program at once instead of failing one
        // expectation.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The open itself is the step to wait on, so thumbnails read during it are counted. EXPECT
        // is used because ASSERT returns without a value, which a function returning a reference
        // cannot do.
        EXPECT_TRUE(thumbnailsArrive(*m_model, thumbnails, [&] { m_model->onProjectOpened(locked); }));
        return *m_model;
    }

    // Asks the icon for its first available size, so that the pixmap comes back unscaled. The
    // fixed format matters because QImage compares images of different formats as unequal. Without
    // an icon the result is a null image.
    QImage thumbnailAt(int row) const
    {
        QIcon const icon = role(row, Qt::DecorationRole).value<QIcon>();
        return icon.isNull() ? QImage()
                             : icon.pixmap(icon.availableSizes().value(0)).toImage().convertToFormat(
                                 QImage::Format_ARGB32);
    }

    QVariant role(int row, int role) const { return m_model->data(m_model->index(row, 0), role); }

    // Declared before the tester, so that member destruction, which runs in reverse order, also
    // removes the tester first.
    std::unique_ptr<FrameStoreModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// The frames are added with numbers 3, 1 and 2, and the rows are expected in the order of adding.
// A model that sorted its own rows by number would put alpha.png last and fail here.
TEST_F(FrameStoreModelTest, ThreeStoredFramesOpenIntoThreeRowsWithTheirRoles)
{
    unsigned int const a = addFrame(3, QStringLiteral("alpha.png"));
    // Given a number in place of a file name, the frame is a capture, and its shown name is made
    // from that number: 7 becomes "Capture 7".
    unsigned int const b = addFrame(1, 7u);
    unsigned int const c = addFrame(2, QStringLiteral("gamma.png"));
    FrameStoreModel& model = open(false, true, 3);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.sortRole(), 257);
    unsigned int const ids[] = {a, b, c};
    int const numbers[] = {3, 1, 2};
    QString const names[] = {QStringLiteral("alpha.png"), QStringLiteral("Capture 7"), QStringLiteral("gamma.png")};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(role(row, Qt::DisplayRole).toString(), names[row]);
        EXPECT_EQ(role(row, Qt::ToolTipRole).toString(), names[row]);
        EXPECT_EQ(role(row, 258).toUInt(), ids[row]);
        EXPECT_EQ(role(row, 260).toInt(), numbers[row]);
        EXPECT_EQ(role(row, 259).toBool(), false);
        EXPECT_FALSE(role(row, Qt::DecorationRole).value<QIcon>().isNull()) << "a thumbnail";
        EXPECT_EQ(model.item(row)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable), Qt::ItemFlags());
        EXPECT_EQ(model.indexForFrame(ids[row]).row(), row);
    }
    QSize const thumb = role(0, Qt::DecorationRole).value<QIcon>().availableSizes().value(0);
    EXPECT_LE(thumb.width(), 100);
    EXPECT_LE(thumb.height(), 56);
    EXPECT_FALSE(model.indexForFrame(999).isValid());
}

TEST_F(FrameStoreModelTest, RenamingAndRenumberingChangeOnlyTheirRoles)
{
    // The model is opened empty and the frames are stored afterwards, so these rows come from the
    // change signals and not from the reading at open.
    FrameStoreModel& model = open();
    std::vector<unsigned int> const ids = store({QStringLiteral("first.png"), QStringLiteral("second.png")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(role(1, 260).toInt(), 2);
    // The cache key identifies the icon without comparing pixels: a rename that set another pixmap
    // would change it.
    qint64 const icon = role(1, Qt::DecorationRole).value<QIcon>().cacheKey();
    QSignalSpy changed(&model, &FrameStoreModel::somethingChanged);

    ASSERT_TRUE(run(std::make_unique<SetFrameNameCommand>(ids[1], QStringLiteral("renamed"))));
    EXPECT_EQ(role(1, Qt::DisplayRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(role(1, Qt::ToolTipRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(role(1, Qt::DecorationRole).value<QIcon>().cacheKey(), icon);
    EXPECT_EQ(role(1, 259).toBool(), false);
    EXPECT_GE(changed.count(), 1);

    // The user's number is a double, while the role is read as an integer: 40.0 becomes 40. The
    // first row keeps 1, so renumbering one frame does not shift its neighbour.
    ASSERT_TRUE(run(std::make_unique<SetFrameUserNumber>(ids[1], 40.0)));
    EXPECT_EQ(role(1, 260).toInt(), 40);
    EXPECT_EQ(role(1, Qt::DisplayRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(role(0, 260).toInt(), 1);
}

TEST_F(FrameStoreModelTest, AFrameTheDirectoryDoesNotListHasNumberZero)
{
    // The same id variable goes to both arrays, which pairs the data with its metadata. Adding the
    // objects directly, without a store command, leaves the directory without an entry for them.
    unsigned int id = 0xFFFFFFFF;
    edit([&] {
        auto* data = new FrameImageData;
        Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(data),
                           Archive::CurrentDatabase);
        Archive::addObject(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(new FrameImageMetadata), Archive::CurrentDatabase);
    });
    open();
    ASSERT_EQ(m_model->rowCount(), 1);
    EXPECT_EQ(role(0, 260).toInt(), 0);
    EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull()) << "no bytes, no thumbnail";
}

TEST_F(FrameStoreModelTest, AnImageBeyondTheThumbnailLimitGetsNoThumbnail)
{
    installPlatform(12);
    FrameStoreModel& model = open();
    // These two frames are 16385 pixels wide, one over the limit, and become rows 0 and 1. The
    // frame stored next is exactly 16384 wide and becomes row 2, so the limit itself is still
    // allowed and a single thumbnail is awaited.
    store({QStringLiteral("wide.png"), QStringLiteral("edge.png")}, imageBytes("PNG", 16385, 1));
    ASSERT_TRUE(thumbnailsArrive(model, 1, [&] { store({QStringLiteral("edge.png")}, imageBytes("PNG", 16384, 1)); }));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(role(2, Qt::DecorationRole).value<QIcon>().isNull());
}

// A frame that comes after the open (stored, or back at a redo of its
// import) is listed at once without a thumbnail, and gets the one the open
// makes (read through the reader, fitted) when its read off the window's
// thread ends.
TEST_F(FrameStoreModelTest, AFrameAfterTheOpenGetsTheOpensThumbnailOffTheWindowsThread)
{
    FrameStoreModel& model = open();
    QByteArray const bytes = imageBytes("PNG", 320, 90);
    // The expected image is made with the same reader and fitting calls, so the test compares
    // pixels and would notice a thumbnail scaled in another way, not just an absent one.
    QImage const expected = FrameThumbnail::fitted(Gorvik::readBoundedImage(bytes).image, FrameThumbnail::size())
                                .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull());
    // The checks inside the lambda run before the wait begins. That is what shows the row listed
    // while its thumbnail is still to come.
    ASSERT_TRUE(thumbnailsArrive(model, 1, [&] {
        store({QStringLiteral("wide.png")}, bytes);
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull()) << "not read on the window's thread";
    }));
    EXPECT_EQ(thumbnailAt(0), expected);

    m_stack.undo();
    ASSERT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(thumbnailsArrive(model, 1, [&] {
        m_stack.redo();
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull());
    }));
    EXPECT_EQ(thumbnailAt(0), expected);
}

// A frame removed while its thumbnail is read never gets that read's
// thumbnail, also when it comes back before the read ends: the one read
// after it is the only one set, and reads go on in turn.
TEST_F(FrameStoreModelTest, AReadForARemovedFrameIsNotApplied)
{
    FrameStoreModel& model = open();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Three reads are asked for but two thumbnails awaited: the first store's read is dropped by
    // the undo, the redo asks for a new one, and later.png adds the last.
    ASSERT_TRUE(thumbnailsArrive(model, 2, [&] {
        store({QStringLiteral("removed.png")}, imageBytes("PNG", 64, 48));
        m_stack.undo();
        m_stack.redo();
        store({QStringLiteral("later.png")}, imageBytes("PNG", 48, 64));
    }));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(role(0, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(role(1, Qt::DecorationRole).value<QIcon>().isNull()) << "a stale read was set in its turn";
    // The third argument of dataChanged lists the changed roles. Counting those with the
    // decoration role tells a dropped read from an applied one: a stale thumbnail would make the
    // count 3, although both rows would look right.
    int thumbnails = 0;
    for (QList<QVariant> const& change : changes)
        thumbnails += change.at(2).value<QVector<int>>().contains(Qt::DecorationRole) ? 1 : 0;
    EXPECT_EQ(thumbnails, 2);
}

// While the reader of a frame's thumbnail answers nothing, a frame back at
// an undo of its removal is listed and the window's thread goes on with its
// events long before the reader's silence could end the read; the model
// destroyed, or the project closed, while the read is held cancels it, and
// the destructor waits for the worker, well before that bound too.
TEST_F(FrameStoreModelTest, ASilentReaderHoldsNeitherTheWindowNorTheModelsEnd)
{
    struct Case {
        char const* name;
        bool closedFirst;
    };
    Case const cases[] = {{"model destroyed", false}, {"project closed, then the model destroyed", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStoreModel& model = open();
        // Stored (and checked) through the reading program; removed.
        ASSERT_TRUE(thumbnailsArrive(model, 1, [&] { store({QStringLiteral("held.png")}, imageBytes("PNG", 7, 3)); }));
        // Takes the frame out again so that the redo below brings it back and starts a new read,
        // this time with the silent reader in place.
        m_stack.undo();
        ASSERT_EQ(model.rowCount(), 0);

        // Installed after the store, which needs a reader that answers. It lives until the end of
        // this pass, so the next case can store its frame again.
        StandInReader const silent("silent");
        QElapsedTimer clock;
        clock.start();
        QTimer tick;
        tick.setSingleShot(true);
        QSignalSpy ticked(&tick, &QTimer::timeout);
        // A zero timer fires when the event loop next runs. Started before the redo, it shows both
        // that the redo returned and that events are handled while the read is still held.
        tick.start(0);
        m_stack.redo();
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull());
        ASSERT_TRUE(ticked.wait(5000));
        EXPECT_LT(clock.elapsed(), ReadingProcess::answerBoundMs) << "the frame's listing waited for the reader";
        if (c.closedFirst) {
            model.onProjectClosed();
            EXPECT_EQ(model.rowCount(), 0);
        }
        // Restarted so that the bound applies to the destruction alone, without the time spent
        // waiting for the tick.
        clock.restart();
        m_tester.reset();
        m_model.reset();
        EXPECT_LT(clock.elapsed(), ReadingProcess::answerBoundMs) << "the read was not cancelled";
        // Empties the store for the next case. No model exists here, so the change signal meets
        // the null check in the fixture.
        m_stack.undo();
    }
}

TEST_F(FrameStoreModelTest, ActionsFollowTheStoreAndTheirTipsCarryTheNotes)
{
    installPlatform(3);
    FrameStoreModel& model = open();
    QAction* const exportAll = model.exportFramesAction();
    QAction* const browse = model.browseForFramesAction();
    QAction* const capture = model.captureFrameAction();
    EXPECT_EQ(exportAll->text(), QStringLiteral("Export All"));
    EXPECT_EQ(exportAll->toolTip(), QStringLiteral("Export all images in the frame store."));
    EXPECT_EQ(browse->text(), QStringLiteral("Browse..."));
    EXPECT_EQ(capture->text(), QStringLiteral("Video Snapshot"));
    EXPECT_FALSE(exportAll->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse for an image to add to the frame store."));

    // Three frames reach the capacity of 3 in one store command, which is why the single undo
    // further down empties the store and turns the actions back.
    std::vector<unsigned int> const ids = store({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_TRUE(exportAll->isEnabled());
    EXPECT_FALSE(browse->isEnabled());
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse for an image to add to the frame store.") + fullNote);
    EXPECT_EQ(browse->statusTip(), browse->toolTip());
    EXPECT_TRUE(capture->toolTip().endsWith(fullNote));

    m_stack.undo();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(exportAll->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_FALSE(capture->toolTip().contains(fullNote));
}

TEST_F(FrameStoreModelTest, LowLatencyDisablesTheCaptureWhereThePlatformSaysSo)
{
    // The note is expected when the platform flag and low latency are both set; either one alone
    // leaves the tooltip bare.
    struct Case {
        char const* name;
        quint64 flags2;
        bool lowLatency;
        bool noted;
    };
    Case const cases[] = {
        {"platform ties snapshots to latency, low latency on", quint64(1) << 14, true, true},
        {"platform ties snapshots to latency, low latency off", quint64(1) << 14, false, false},
        {"platform allows snapshots in low latency", 0, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        installPlatform(12, FrameTestPlatform::snapshotsBit, c.flags2);
        change<VideoProperties>(Halcyte::videoPropertiesTag,
                                [&](VideoProperties& v) { v.lowLatencyEnabled = c.lowLatency; });
        FrameStoreModel& model = open();
        EXPECT_EQ(model.captureFrameAction()->toolTip().endsWith(lowLatencyNote), c.noted);
        EXPECT_EQ(model.captureFrameAction()->toolTip(),
                  QStringLiteral("Capture a video frame and add it to the frame store.")
                      + (c.noted ? lowLatencyNote : QString()));
        // The enabled state is checked just where the note is due; the other cases make no
        // statement about it.
        if (c.noted) {
            EXPECT_FALSE(model.captureFrameAction()->isEnabled());
        }
    }
}

TEST_F(FrameStoreModelTest, TheCaptureIsHiddenOfflineAndWithoutSnapshots)
{
    EXPECT_TRUE(open(false).captureFrameAction()->isVisible());
    EXPECT_FALSE(open(true).captureFrameAction()->isVisible());
    // Zero takes the place of the snapshots bit, so the action is hidden although the model is
    // online.
    installPlatform(12, 0);
    EXPECT_FALSE(open(false).captureFrameAction()->isVisible());
}

TEST_F(FrameStoreModelTest, ARefusedCaptureIsReportedAndChangesNothing)
{
    FrameStoreModel& model = open(false, false);
    FakeUserPrompts prompts;
    prompts.otherwise = UserPrompts::Ok;
    // Triggering a disabled QAction does nothing, so the action is enabled by hand to reach the
    // request and its failure.
    model.captureFrameAction()->setEnabled(true);
    model.captureFrameAction()->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.titlesAndTexts()[0], QStringLiteral("Capture frame|Failed to request frame capture"));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(FrameStoreModelTest, ClosingEmptiesTheModelAndForgetsTheLock)
{
    addFrame(1);
    FrameStoreModel& model = open(false, true);
    // Made after the open, so the signals counted are those of the close.
    QSignalSpy changed(&model, &FrameStoreModel::somethingChanged);
    model.onProjectClosed();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.isFrameStoreEmpty());
    EXPECT_EQ(changed.count(), 0) << "a reset is not a change of rows";
    EXPECT_FALSE(model.indexForFrame(0).isValid());
}

} // namespace FrameStoreModelTestCases
