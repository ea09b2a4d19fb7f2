/*
 * Tests the pattern tile against two sources of state: a small stage model that the tests write
 * directly, and real fallback, pattern, frame store and frame models fed by a project database.
 * Database edits reach those models through watchers set up once per test, and open() builds the
 * models and attaches them to a new tile. Most checks record a paint and pick out drawn pixmaps by
 * cache key, then compare their targets with positions worked out from the recess. Stored frames
 * are added before open(), and values that must hold from the start are set before it too.
 */
#include "../../../models/frames/frame_models_database.h"
#include "status_tile_fixture.h"

#include <appengine/halcyte_app_engine.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/test_patterns/test_pattern_model.h>
#include <platform_configurations/platform_configuration.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QFontMetrics>
#include <QSignalSpy>
#include <QStandardItem>

#include <cmath>
#include <memory>

namespace TestPatternTileTestCases {

using Pattern = TestPatternTypeOrFrame;

// Property numbers under which the tests put values into the stage model; the tile reads the same
// numbers, so a wrong one would leave it unchanged.
constexpr int Offline = 4;
constexpr int Enabled = 5;
constexpr int Active = 7;
constexpr int Scrolling = 8;

// The shift is done on a 64-bit value, since bit 38 does not fit a 32-bit int.
constexpr quint64 transparentFramesBit = quint64(1) << 38;

// The alternative is chosen by index, so a pattern number and a frame id of equal value stay
// different things. The number is not checked and is cut to eight bits.
Pattern type(int t)
{
    return Pattern(std::in_place_index<0>, TestPatternType(quint8(t)));
}
// Takes the id that the frame store gave out, not the frame's number. Nothing checks that such a
// frame exists, which one test uses with 4242.
Pattern storedFrame(unsigned int id)
{
    return Pattern(std::in_place_index<1>, id);
}

// A configuration that only carries the platform definition the tile reads.
class PatternTestConfiguration : public PlatformConfiguration
{
public:
    PatternTestConfiguration(HalcyteAppEngine& engine, std::shared_ptr<PlatformDefinition> definition)
        : PlatformConfiguration(false, false, engine, std::move(definition), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// The tile over a small model of its own stage (whose values a test sets)
// and the real fallback, pattern list, frame store and frame property
// models on a project database with a frame store, each following the
// database as the platform configuration makes it follow.
class TestPatternTileTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up leaves just that function, so it is passed on here to
        // stop before watchers are added to a database that did not open.
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        registerStackingMetaTypes();
        registerFrameMetaTypes();
        // The watchers capture this and look at the member on every call, so they keep working
        // when open() replaces a model. The null checks matter because tests edit the database
        // before the first open().
        watchObject(Halcyte::fallbackFrameTag, [this](Archive::ObjectChangeSignal const& s) {
            if (fallback)
                fallback->onFallbackFrameChange(s);
        });
        // One change here feeds two models: the fallback learns whether its frame is showing, and
        // the frame model learns what the stage shows.
        watchObject(Halcyte::videoModeStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (fallback)
                fallback->onVideoModeStateChange(s);
            if (frames)
                frames->onVideoModeStateChange(s);
        });
        watchArray(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (store)
                store->onFrameStoreArrayChange(s);
            if (frames)
                frames->onFrameStoreArrayChange(s);
        });
        watchObject(Halcyte::frameStoreDirectoryTag, [this](Archive::ObjectChangeSignal const& s) {
            if (store)
                store->onFrameStoreDirectoryChange(s);
            if (frames)
                frames->onFrameStoreDirectoryChange(s);
        });
    }
    void TearDown() override
    {
        // The tile goes first because it holds raw pointers to the models and was built on the
        // configuration. The database is closed last, and by then the members are null, so a late
        // change signal finds no model to call.
        tile.reset();
        frames.reset();
        store.reset();
        patterns.reset();
        fallback.reset();
        configuration.reset();
        FrameModelsDatabaseTest::TearDown();
    }

    // Opens the models on the project as it stands and attaches them in the
    // configuration's order; the platform has the transparent-frames
    // feature when asked.
    void open(bool transparentFrames = true)
    {
        // On a second call the old tile has to go before the models it points to are replaced
        // below.
        tile.reset();
        // Installed before the configuration is made, because the configuration takes the platform
        // definition that is current at that moment.
        installPlatform(12, FrameTestPlatform::snapshotsBit | (transparentFrames ? transparentFramesBit : 0));
        // The installed definition is handed out as const while the base class takes a non-const
        // pointer, hence the cast; the object itself is shared, not copied.
        configuration = std::make_unique<PatternTestConfiguration>(
            engine, std::const_pointer_cast<PlatformDefinition>(HalcyteOperations::platformDefinition()));
        PlatformDefinition const& definition = *configuration->platformDefinition();
        fallback = std::make_unique<FallbackFramePropertyModel>(nullptr);
        fallback->onProjectOpened();
        patterns = std::make_unique<TestPatternModel>(definition, nullptr);
        patterns->onProjectOpened();
        store = std::make_unique<FrameStoreModel>(false, configuration->platformDefinition(), nullptr);
        // The stored frames' thumbnails, read off the window's thread.
        EXPECT_TRUE(thumbnailsArrive(*store, everyRow, [this] { store->onProjectOpened(false); }));
        frames = std::make_unique<FramePropertyModel>(nullptr);
        frames->onProjectOpened(false, definition);
        tile = std::make_unique<TestPatternTile>(list, *configuration);
        // The tile is given raw pointers throughout; the fixture keeps ownership of the stage
        // model and of the models behind the unique pointers.
        tile->setPropertyModel(&model);
        tile->setFallbackFramePropertyModel(fallback.get());
        tile->setTestPatternModel(patterns.get());
        tile->setFrameStoreModel(store.get());
        tile->setFramePropertyModel(frames.get());
    }

    // A stored frame of a 4 x 3 dark cyan picture with the transparency
    // marks given.
    unsigned int addMarkedFrame(double number, bool hasAlpha, bool enableAlpha)
    {
        // The frame is added first and marked in a second edit, since the metadata can be looked
        // up for change once its id exists.
        unsigned int const id = addFrame(number);
        edit([&] {
            Archive::ObjectPtr<FrameImageMetadata> const metadata(
                Archive::getMod(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id, Archive::CurrentDatabase));
            metadata->hasAlpha = hasAlpha;
            metadata->enableAlpha = enableAlpha;
        });
        return id;
    }

    void showPattern(Pattern const& pattern, bool enabled = true)
    {
        // Writes to the stage model alone. The project database is not touched, so a test that
        // needs the database to agree has to change VideoModeState itself.
        model.put(Enabled, enabled);
        model.put(Active, QVariant::fromValue(pattern));
    }
    // The project's fallback frame and whether the processor shows it.
    void setFallback(bool enabled, unsigned int frame, bool active)
    {
        // Enabled and frame belong to the project's fallback settings, while active is part of the
        // video mode state, so this takes two edits and the fallback model is told twice.
        change<FallbackFrame>(Halcyte::fallbackFrameTag, [&](FallbackFrame& f) {
            f.enabled = enabled;
            f.frame = frame;
        });
        change<VideoModeState>(Halcyte::videoModeStateTag,
                               [&](VideoModeState& m) { m.fallbackFrameEnabled = active; });
    }

    // The body the tile drew into, found from where it put the recess
    // (one unit below the body's top); the header's height is the drawn
    // title's.
    QRectF body() const
    {
        TextRecorder recorder;
        StatusTileTest::record(*tile, recorder);
        // Finds the recess by its cache key in a fresh recording, so the result follows the tile's
        // current state, including its switch and title.
        auto const recesses = drawnWith(recorder, PipelineTile::getRecessPixmap(64).cacheKey());
        // Without a recess, as when offline, the top falls back to 0 and the rectangle says
        // nothing about the layout.
        double const top = recesses.empty() ? 0 : recesses.front().target.top() - 1;
        // A tile with a switch keeps 12 units free at the bottom, one without keeps 3. With the
        // recess at y = 20 and a switch, the body starts at 19 and is 76 - 19 - 12 = 45 high.
        double const reserve = tile->controlAction() ? 12 : 3;
        return QRectF(3, top, 70, 76 - top - reserve);
    }
    // Where the recess goes.
    QPointF recessAt() const
    {
        QRectF const b = body();
        // Centres the 66-wide recess in the 70-wide body, so x is 3 + (70 - 66) / 2 = 5.
        return QPointF(b.x() + (b.width() - 66) / 2, b.y() + 1);
    }
    // The rows the "Fallback" label takes from the picture, drawn in the
    // recorder's font.
    double removedRows() const
    {
        double const label = QFontMetrics(QFont()).boundingRect(QStringLiteral("Fallback")).height();
        return std::max(0.0, 1 + label + 38 - body().height());
    }
    // The title's height as the font measures it, near the drawn one.
    double titleHeight() const
    {
        return tile->titleRect(QRectF(3, 3, 70, 70), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap).height();
    }

    // Collects the draws of one pixmap in painting order. A pixmap drawn in two pieces gives two
    // entries, which is how the split recess is recognised.
    static std::vector<TextRecorder::DrawnPixmap> drawnWith(TextRecorder const& recorder, qint64 cacheKey)
    {
        std::vector<TextRecorder::DrawnPixmap> result;
        for (TextRecorder::DrawnPixmap const& drawn : recorder.pixmaps()) {
            if (drawn.cacheKey == cacheKey)
                result.push_back(drawn);
        }
        return result;
    }
    // The colour of the thumbnail at a point.
    QColor thumbnailAt(int x, int y) const { return QColor(tile->thumbnail().toImage().pixel(x, y)); }

    // The order of these members matters: the state machine is built on the undo stack and the
    // list on the state machine. The stage model stands before the tile and so outlives it.
    UndoStack undo{10};
    StateMachine machine{undo, nullptr};
    PropertyWidgetList list{machine};
    HalcyteAppEngine engine;
    std::unique_ptr<PatternTestConfiguration> configuration;
    StatusTileModel model{QStringLiteral("Test Pattern")};
    // Initialised from the model, so it has to stay declared after it.
    QAction* const onOff = model.addSwitch();
    std::unique_ptr<FallbackFramePropertyModel> fallback;
    std::unique_ptr<TestPatternModel> patterns;
    std::unique_ptr<FrameStoreModel> store;
    std::unique_ptr<FramePropertyModel> frames;
    std::unique_ptr<TestPatternTile> tile;
};

TEST_F(TestPatternTileTest, HasItsIdentityAndTakesTheSwitchUnlessOffline)
{
    open();
    EXPECT_EQ(tile->getPropertyId(), PropertyId::TestPattern);
    EXPECT_EQ(tile->objectName(), QStringLiteral("testPatternTile"));
    EXPECT_EQ(tile->getTitle(), QStringLiteral("Pattern"));
    EXPECT_EQ(tile->getShape(), PipelineTile::Square);
    EXPECT_EQ(tile->controlAction(), onOff);
    EXPECT_EQ(tile->diagonalScrollPixmap().size(), QSize(22, 22));
    EXPECT_EQ(tile->rightScrollPixmap().size(), QSize(22, 22));

    // This model does have a switch, so a null control action can come from the offline value
    // alone.
    StatusTileModel offline;
    offline.addSwitch();
    offline.store(Offline, true);
    tile->setPropertyModel(&offline);
    EXPECT_EQ(tile->controlAction(), nullptr);
    // Also detaches the tile from the local model, which is destroyed at the end of this test
    // while the tile lives on until TearDown.
    tile->setPropertyModel(nullptr);
    EXPECT_EQ(tile->controlAction(), nullptr);
    EXPECT_EQ(tile->getTitle(), QStringLiteral("Pattern"));
}

TEST_F(TestPatternTileTest, ThumbnailShowsThePatternInFullOrDisabledColour)
{
    open();
    showPattern(type(2));
    // Asserted, since the pixel reads below need a picture of at least this size.
    ASSERT_EQ(tile->thumbnail().size(), QSize(64, 36));
    EXPECT_EQ(thumbnailAt(32, 18), QColor(255, 0, 0));
    showPattern(type(2), false);
    QColor const disabled = thumbnailAt(32, 18);
    EXPECT_NE(disabled, QColor(255, 0, 0));
    // In pure red the two channels are 255 apart, so a difference below 60 shows that most of the
    // colour is gone.
    EXPECT_LT(std::abs(disabled.red() - disabled.green()), 60) << "the disabled look is greyed";

    // The picture goes into the recess, one unit in from its corner.
    showPattern(type(2));
    QImage const image = StatusTileTest::render(*tile);
    // The 64 x 36 picture covers offsets 0 to 63 and 0 to 35 from here. The points (1, 1) and (62,
    // 34) lie inside it, while x = 64 is the first column past its right edge.
    QPointF const at = recessAt() + QPointF(1, 1);
    EXPECT_EQ(StatusTileTest::at(image, at + QPointF(1, 1)), QColor(255, 0, 0));
    EXPECT_EQ(StatusTileTest::at(image, at + QPointF(62, 34)), QColor(255, 0, 0));
    EXPECT_NE(StatusTileTest::at(image, at + QPointF(64, 18)), QColor(255, 0, 0));
}

TEST_F(TestPatternTileTest, AnUnknownPatternOrAMissingListLeavesOnlyTheRecess)
{
    open();
    showPattern(type(99));
    EXPECT_TRUE(tile->thumbnail().isNull());
    TextRecorder recorder;
    StatusTileTest::record(*tile, recorder);
    // The recess has to be drawn once and whole, as there is no fallback label to make room for;
    // the assertion also guards the [0] below.
    ASSERT_EQ(drawnWith(recorder, PipelineTile::getRecessPixmap(64).cacheKey()).size(), 1u);
    QPointF const drawnAt = drawnWith(recorder, PipelineTile::getRecessPixmap(64).cacheKey())[0].target.topLeft();
    EXPECT_EQ(drawnAt.x(), 5.0);
    // The expected place is the 3 units above the title, its height, and 1 unit into the body. The
    // tolerance covers a measured title height that differs a little from the drawn one.
    EXPECT_NEAR(drawnAt.y(), titleHeight() + 3 + 1, 1.0);

    showPattern(storedFrame(4242));
    EXPECT_TRUE(tile->thumbnail().isNull()) << "a frame the store does not hold";

    showPattern(type(2));
    EXPECT_FALSE(tile->thumbnail().isNull());
    // The pattern is still set in the stage model here, so the empty thumbnail comes from the
    // missing list.
    tile->setTestPatternModel(nullptr);
    EXPECT_TRUE(tile->thumbnail().isNull());
}

TEST_F(TestPatternTileTest, ActiveFallbackShowsItsFrameInFullColourUnderAWhiteLabel)
{
    unsigned int const frame = addMarkedFrame(1, false, true);
    open();
    // The stage is switched off on purpose: the same setting first gives a greyed pattern and
    // later a full-colour fallback frame, so the enabled state must not dim an active fallback.
    showPattern(type(2), false);
    setFallback(true, frame, false);
    EXPECT_TRUE(tile->isFallbackEnabled());
    EXPECT_FALSE(tile->isFallbackActive());
    EXPECT_EQ(tile->fallbackFrame(), int(frame));
    TextRecorder waiting;
    StatusTileTest::record(*tile, waiting);
    // The pen colour of the label tells the two states apart: grey while the fallback is merely
    // enabled, white once it is showing.
    EXPECT_EQ(StatusTileTest::penOf(waiting, "Fallback"), HalcyteColours::lightestGrey);
    EXPECT_NE(thumbnailAt(32, 18), QColor(255, 0, 0)) << "the switched-off pattern, greyed";

    setFallback(true, frame, true);
    EXPECT_TRUE(tile->isFallbackActive());
    EXPECT_EQ(thumbnailAt(32, 18), QColor(Qt::darkCyan)) << "the fallback frame at full colour";
    TextRecorder showing;
    StatusTileTest::record(*tile, showing);
    EXPECT_EQ(StatusTileTest::penOf(showing, "Fallback"), HalcyteColours::white);

    setFallback(false, frame, false);
    TextRecorder off;
    StatusTileTest::record(*tile, off);
    EXPECT_FALSE(StatusTileTest::hasText(off, "Fallback"));
}

TEST_F(TestPatternTileTest, TheFallbackLabelTakesEqualRowsFromTopAndBottom)
{
    unsigned int const frame = addMarkedFrame(1, false, true);
    open();
    showPattern(type(22));
    TextRecorder plain;
    StatusTileTest::record(*tile, plain);
    qint64 const recessKey = PipelineTile::getRecessPixmap(64).cacheKey();
    // Before the fallback is enabled the recess and the picture are each drawn in one piece; this
    // is the baseline for the split below.
    ASSERT_EQ(drawnWith(plain, recessKey).size(), 1u);
    auto const whole = drawnWith(plain, tile->thumbnail().cacheKey());
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].target, QRectF(recessAt() + QPointF(1, 1), QSizeF(64, 36)));

    setFallback(true, frame, false);
    TextRecorder recorder;
    StatusTileTest::record(*tile, recorder);

    // The recess loses its middle rows: as many as the label needs.
    QImage const recess = PipelineTile::getRecessPixmap(64).toImage();
    auto const parts = drawnWith(recorder, recessKey);
    ASSERT_EQ(parts.size(), 2u);
    // Here n is the number of recess rows still drawn and o the number left out of 38. Both are
    // read from the recording, so the test does not rely on a certain font height.
    double const n = parts[0].target.height() + parts[1].target.height();
    double const o = 38 - n;
    ASSERT_GT(o, 0) << "the label needs room in a tile with a switch";
    // An odd count gives the extra row to the upper part. If n is 29, then o is 9, the top keeps
    // 15 rows and the bottom 14.
    int const top = int(std::ceil(n / 2));
    int const bottom = int(n - std::ceil(n / 2));
    QPointF const at = recessAt();
    EXPECT_EQ(parts[0].target, QRectF(at, QSizeF(66, top)));
    EXPECT_EQ(parts[0].image, recess.copy(0, 0, 66, top));
    EXPECT_EQ(parts[1].target, QRectF(at + QPointF(0, top), QSizeF(66, bottom)));
    // The lower part is copied from beyond the gap: with o = 9 and top = 15 it starts at row 24,
    // and its 14 rows end exactly at row 38.
    EXPECT_EQ(parts[1].image, recess.copy(0, int(o + top), 66, bottom));
    EXPECT_NEAR(1 + n + QFontMetrics(QFont()).boundingRect(QStringLiteral("Fallback")).height(), body().height(), 3.0)
        << "the label and the recess fill the body";

    // The picture loses half of those rows at its top and half at its bottom.
    auto const crop = drawnWith(recorder, tile->thumbnail().cacheKey());
    ASSERT_EQ(crop.size(), 1u);
    // With o = 9 the picture keeps 27 of its 36 rows, starting at source row 4, because half of 9
    // is cut down to a whole number.
    int const rows = int(36 - o);
    EXPECT_EQ(crop[0].target, QRectF(at + QPointF(1, 1), QSizeF(64, rows)));
    EXPECT_EQ(crop[0].image, tile->thumbnail().toImage().copy(0, int(o / 2), 64, rows));
    ASSERT_EQ(StatusTileTest::texts(recorder).back(), QStringLiteral("Fallback"));
    EXPECT_GE(recorder.items().back().baseline.y(), at.y() + n) << "the label is below the shortened recess";
}

// One combination of the three conditions for the checkerboard, with the expected outcome. The
// first case meets all three, and each other case takes away one.
struct CheckerCase {
    char const* name;
    bool hasAlpha;
    bool enableAlpha;
    bool feature;
    bool checkered;
};

TEST_F(TestPatternTileTest, ATransparentFrameShowsOnACheckerboardOnlyWithTheFlagAndTheFeature)
{
    CheckerCase const cases[] = {
        {"transparent, flag and feature", true, true, true, true},
        {"without the frame flag", true, false, true, false},
        {"without the platform feature", true, true, false, false},
        {"an opaque frame", false, true, true, false},
    };
    double number = 1;
    for (CheckerCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass adds another frame to the same database, so the number has to move on to stay
        // unique.
        unsigned int const frame = addMarkedFrame(number++, c.hasAlpha, c.enableAlpha);
        // The frame flag follows the frame the stage shows.
        change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& m) {
            m.testPatternOrFrame = storedFrame(frame);
        });
        // Reopened for every case, because the platform feature is fixed when the platform is
        // installed and the models are opened.
        open(c.feature);
        showPattern(storedFrame(frame));
        EXPECT_EQ(tile->frameFlag(), c.enableAlpha);
        // The 4 x 3 picture fills the height: the sides show the ground.
        // Cells of 10: the light one at the corner, the dark one below it.
        EXPECT_EQ(thumbnailAt(2, 2), c.checkered ? QColor(192, 192, 192) : QColor(Qt::black));
        // Row 12 is in the second cell down, rows 10 to 19. The picture is 36 * 4 / 3 = 48 wide,
        // which leaves (64 - 48) / 2 = 8 columns of ground on each side, so x = 2 misses it and
        // (32, 18) hits it.
        EXPECT_EQ(thumbnailAt(2, 12), c.checkered ? QColor(128, 128, 128) : QColor(Qt::black));
        EXPECT_EQ(thumbnailAt(32, 18), QColor(Qt::darkCyan));
    }
}

// A pattern number with the scroll mark expected for it; the names serve the failure messages.
struct ScrollCase {
    char const* name;
    int type;
    int mark;  // 0 none, 1 diagonal, 2 right
};

TEST_F(TestPatternTileTest, ScrollingPatternsShowTheirScrollMark)
{
    ScrollCase const cases[] = {
        {"grid", 10, 1},          {"checkerboard", 12, 1}, {"SMPTE bars", 22, 1}, {"colour bars", 14, 2},
        {"gradient", 17, 2},      {"45 degree grid", 26, 2}, {"red", 2, 0},       {"strobe", 21, 0},
    };
    open();
    for (ScrollCase const& c : cases) {
        SCOPED_TRACE(c.name);
        showPattern(type(c.type));
        model.put(Scrolling, true);
        QPixmap const expected = c.mark == 1 ? tile->diagonalScrollPixmap()
                                             : c.mark == 2 ? tile->rightScrollPixmap() : QPixmap();
        // A null pixmap has the cache key 0, so this comparison also covers the patterns that have
        // no mark.
        EXPECT_EQ(tile->scrollPixmap(type(c.type)).cacheKey(), expected.cacheKey());
        TextRecorder recorder;
        StatusTileTest::record(*tile, recorder);
        auto const diagonal = drawnWith(recorder, tile->diagonalScrollPixmap().cacheKey());
        auto const right = drawnWith(recorder, tile->rightScrollPixmap().cacheKey());
        EXPECT_EQ(diagonal.size(), c.mark == 1 ? 1u : 0u);
        EXPECT_EQ(right.size(), c.mark == 2 ? 1u : 0u);
        // The lower right corner of the picture. With the recess at (5, 20) it is (70, 57), and
        // the 22 x 22 mark has to cover (48, 35) up to that corner.
        QPointF const corner = recessAt() + QPointF(1 + 64, 1 + 36);
        // At most one of the two lists has an entry; for a pattern without a mark both are empty
        // and the loop does nothing.
        for (auto const& drawn : diagonal.empty() ? right : diagonal)
            EXPECT_EQ(drawn.target, QRectF(corner - QPointF(22, 22), QSizeF(22, 22)));

        // The same pattern stays set, so the mark must go away because of the scrolling value
        // alone.
        model.put(Scrolling, false);
        TextRecorder still;
        StatusTileTest::record(*tile, still);
        EXPECT_TRUE(drawnWith(still, tile->diagonalScrollPixmap().cacheKey()).empty());
        EXPECT_TRUE(drawnWith(still, tile->rightScrollPixmap().cacheKey()).empty());
    }
}

TEST_F(TestPatternTileTest, AStoredFrameNeverShowsAScrollMark)
{
    unsigned int const frame = addMarkedFrame(12, false, true);
    open();
    showPattern(storedFrame(frame));
    model.put(Scrolling, true);
    // Pattern number 12 does have a scroll mark, as the table of scrolling patterns shows, so this
    // proves that a frame is told from a pattern by its kind and not by its number.
    EXPECT_TRUE(tile->scrollPixmap(storedFrame(12)).isNull());
    TextRecorder recorder;
    StatusTileTest::record(*tile, recorder);
    EXPECT_TRUE(drawnWith(recorder, tile->diagonalScrollPixmap().cacheKey()).empty());
    EXPECT_TRUE(drawnWith(recorder, tile->rightScrollPixmap().cacheKey()).empty());
    // The frame picture itself must still be drawn, or the missing marks would prove nothing.
    EXPECT_EQ(drawnWith(recorder, tile->thumbnail().cacheKey()).size(), 1u);

    // Nor does a scrolling pattern while the fallback frame replaces it.
    showPattern(type(10));
    setFallback(true, frame, true);
    TextRecorder fallbackShown;
    StatusTileTest::record(*tile, fallbackShown);
    EXPECT_TRUE(drawnWith(fallbackShown, tile->diagonalScrollPixmap().cacheKey()).empty());
}

TEST_F(TestPatternTileTest, OfflineShowsTheLabelsWithoutPictureOrSwitch)
{
    unsigned int const frame = addMarkedFrame(1, false, true);
    // Stored before open(), so the tile is offline from the moment the model is attached.
    model.store(Offline, true);
    open();
    showPattern(type(2));
    setFallback(true, frame, false);
    EXPECT_EQ(tile->controlAction(), nullptr);
    TextRecorder recorder;
    StatusTileTest::record(*tile, recorder);
    std::vector<QString> const texts = StatusTileTest::texts(recorder);
    // The title, the fallback label and the offline label, in painting order; the indexes below
    // rely on this count.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], QStringLiteral("Fallback"));
    EXPECT_EQ(texts[2], QStringLiteral("Offline"));
    EXPECT_EQ(StatusTileTest::penOf(recorder, "Offline"), QColor(Qt::white));
    double const fallbackLine = recorder.items()[1].baseline.y();
    double const offlineLine = recorder.items()[2].baseline.y();
    // A smaller y is higher up, so the offline text sits above the fallback text even though it is
    // painted after it.
    EXPECT_LT(offlineLine, fallbackLine) << "stacked, not one over the other";
    EXPECT_GT(offlineLine, 76 / 2.0) << "both at the bottom";
    EXPECT_TRUE(drawnWith(recorder, tile->thumbnail().cacheKey()).empty());
    EXPECT_TRUE(drawnWith(recorder, PipelineTile::getRecessPixmap(64).cacheKey()).empty());
    EXPECT_TRUE(drawnWith(recorder, PipelineTile::getSwitchPixmap(false).cacheKey()).empty());
}

TEST_F(TestPatternTileTest, PaintingAgainMakesNoPixmapAndChangesRebuildTheThumbnail)
{
    unsigned int const frame = addMarkedFrame(1, false, true);
    open();
    showPattern(type(10));
    model.put(Scrolling, true);
    setFallback(true, frame, false);
    // The cache key stands for the built picture: an equal key means the same pixmap was reused, a
    // new key that it was made again.
    qint64 const thumbnail = tile->thumbnail().cacheKey();
    TextRecorder first;
    TextRecorder second;
    StatusTileTest::record(*tile, first);
    StatusTileTest::record(*tile, second);
    // The sizes have to match before the two recordings are walked with one index.
    ASSERT_EQ(first.pixmaps().size(), second.pixmaps().size());
    for (std::size_t i = 0; i < first.pixmaps().size(); ++i)
        EXPECT_EQ(first.pixmaps()[i].cacheKey, second.pixmaps()[i].cacheKey) << "pixmap " << i;
    EXPECT_EQ(tile->thumbnail().cacheKey(), thumbnail);

    QSignalSpy repaints(tile.get(), &PipelineTile::repaintRequested);
    model.put(Scrolling, false);
    // One changed value must ask for exactly one repaint, while the thumbnail stays as it was.
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(tile->thumbnail().cacheKey(), thumbnail) << "the scroll mark is drawn over the picture";

    qint64 key = thumbnail;
    // Compares with the last key seen and then remembers the current one, so each expectation
    // measures just the change made right before it. It should be called once per change, as a
    // second call would report nothing new.
    auto const rebuilt = [&] {
        bool const changed = tile->thumbnail().cacheKey() != key;
        key = tile->thumbnail().cacheKey();
        return changed;
    };
    model.put(Enabled, false);
    EXPECT_TRUE(rebuilt()) << "the enabled state";
    model.put(Active, QVariant::fromValue(type(12)));
    EXPECT_TRUE(rebuilt()) << "the pattern";
    // The renamed entry is taken by its place in the list, not because it is shown: any change to
    // the list has to drop the kept picture.
    patterns->item(0)->setText(QStringLiteral("Renamed"));
    EXPECT_TRUE(rebuilt()) << "a change of the pattern list";
    // The fallback is not active at this point and the stage shows a pattern, so the frame is not
    // on display, yet a change in the store must rebuild the thumbnail.
    EXPECT_TRUE(run(std::make_unique<SetFrameNameCommand>(frame, QStringLiteral("Renamed"))));
    EXPECT_TRUE(rebuilt()) << "a change of the frame store";
    setFallback(true, frame, true);
    EXPECT_TRUE(rebuilt()) << "the fallback becoming active";
}

TEST_F(TestPatternTileTest, SideModelsAreFollowedOnlyWhileAttached)
{
    unsigned int const frame = addMarkedFrame(1, false, true);
    open();
    showPattern(type(2));
    QSignalSpy repaints(tile.get(), &PipelineTile::repaintRequested);
    // Attaching the model that is already set has to be a no-op, without a repaint.
    tile->setFallbackFramePropertyModel(fallback.get());
    EXPECT_EQ(repaints.count(), 0) << "the same model again";

    tile->setFallbackFramePropertyModel(nullptr);
    // The fallback model still follows the database, since the fixture keeps it alive and its
    // watcher running; the tile alone is cut off. That is why the state is there at once when the
    // model is attached again.
    setFallback(true, frame, true);
    EXPECT_FALSE(tile->isFallbackActive());
    EXPECT_FALSE(tile->fallbackFrameValue(FallbackFramePropertyModel::ActiveProperty).isValid());
    tile->setFallbackFramePropertyModel(fallback.get());
    EXPECT_TRUE(tile->isFallbackEnabled());
    EXPECT_TRUE(tile->isFallbackActive());
    EXPECT_EQ(thumbnailAt(32, 18), QColor(Qt::darkCyan));

    // The active fallback frame is what the tile shows here, and its picture comes from the store,
    // so taking the store away empties the thumbnail.
    tile->setFrameStoreModel(nullptr);
    EXPECT_TRUE(tile->thumbnail().isNull()) << "no store, no frame picture";
    tile->setFrameStoreModel(store.get());
    EXPECT_FALSE(tile->thumbnail().isNull());

    tile->setFramePropertyModel(nullptr);
    EXPECT_FALSE(tile->framePropertyValue(FramePropertyModel::ActiveEnableAlphaProperty).isValid());
    // Passes false on purpose: had the tile taken the value, the flag checked next would have
    // turned false.
    tile->updateFramePropertyValue(FramePropertyModel::ActiveEnableAlphaProperty, false);
    EXPECT_TRUE(tile->frameFlag()) << "ignored without the model";
}

} // namespace TestPatternTileTestCases
