/*
 * Checks how a video input tile turns its key and its model's values into an identity, repaint
 * requests and a picture. Values go into the model, the tile takes them up, and the result is read
 * back through getters, a recorder of drawn texts and pixmaps, or a rendered image. The tile has
 * two looks: title, connector and status, or a live picture, which needs both a signal and a
 * thumbnail. The geometry tests build on the fixture's body rectangle, which depends on the tile's
 * size and on the current look.
 */
#include "status_tile_fixture.h"

#include <widgets/pipeline/tiles/video_input_tile.h>
#include <models/stages/stacking_meta_types.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QFontMetricsF>
#include <QSet>
#include <QSignalSpy>

#include <cmath>
#include <cstdlib>

namespace VideoInputTileTestCases {

// Ids under which the tests put values into the model. The level ids take fractions of full scale;
// an invalid variant means no level at all, which differs from 0.0.
constexpr int Offline = 4;
constexpr int Signal = 7;
constexpr int Status = 18;
constexpr int LevelF = 52;
constexpr int LevelG = 53;
constexpr int Thumbnail = 54;
constexpr int StatusTip = 56;

constexpr VideoInputKey dvi{VideoInputType::Dvi, 0};
constexpr VideoInputKey hdmi{VideoInputType::Hdmi, 0};
constexpr VideoInputKey screenCapture{VideoInputType::ScreenCapture, 0};

QColor const pictureColour(0, 0, 200);

QImage solidThumbnail(QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(pictureColour);
    return image;
}

class VideoInputTileTest : public StatusTileTest
{
protected:
    void SetUp() override { registerStackingMetaTypes(); }

    // An input whose processor reports the status text, with its switch on.
    void attach(QString const& status = QStringLiteral("No signal"))
    {
        model.addSwitch()->setChecked(true);
        model.store(Status, status);
        tile.setPropertyModel(&model);
    }
    // A locked input with a 16:9 picture.
    void goLive(QSize const& size = QSize(160, 90))
    {
        attach(QStringLiteral("Signal locked"));
        model.put(Signal, true);
        model.put(Thumbnail, solidThumbnail(size));
    }
    // The body rectangle the base hands the tile, with the switch's reserve.
    QRectF body() const
    {
        // A live picture has no header above it, so the body starts at the top. With the 106 by 76
        // tile that gives (3, 3, 100, 61): 3 is left at each side and above, and 12 below. The
        // look must be settled before body() is called.
        double const header = tile.isLivePicture() ? 0 : tile.headerRect().height();
        return QRectF(3, header + 3, 100, 76 - header - 3 - 12);
    }
    // Returns a copy of the first drawn line with exactly this text. When there is none the test
    // is marked failed but runs on with a default item, so later checks on it may fail too.
    static TextRecorder::Item itemOf(TextRecorder const& recorder, QString const& text)
    {
        for (TextRecorder::Item const& item : recorder.lines()) {
            if (item.text == text)
                return item;
        }
        ADD_FAILURE() << "no text " << text.toStdString();
        return {};
    }
    // Finds a pixmap by its cache key, which copies share and a newly made pixmap does not, so a
    // hit means the tile drew that very pixmap and not a lookalike. Gives null when nothing
    // matches; the pointer must not be used after the recorder is gone.
    static TextRecorder::DrawnPixmap const* drawn(TextRecorder const& recorder, QPixmap const& pixmap)
    {
        for (TextRecorder::DrawnPixmap const& item : recorder.pixmaps()) {
            if (item.cacheKey == pixmap.cacheKey())
                return &item;
        }
        return nullptr;
    }

    // Declared before the tile, so the tile is destroyed first and does not outlive the model
    // attached to it.
    StatusTileModel model{QStringLiteral("DVI")};
    VideoInputTile tile{dvi, list};
};

TEST_F(VideoInputTileTest, TakesItsIdentityAndConnectorFromTheInputKey)
{
    struct Case {
        char const* name;
        VideoInputKey key;
        unsigned int propertyId;
        char const* objectName;
        bool connector;
    };
    // An index past the second SDI input takes the second one's property id and object name,
    // though key() still returns the index given. The analog and internal types get id 0, an empty
    // name and no connector; screen capture has an identity but no connector.
    Case const cases[] = {
        {"dvi", {VideoInputType::Dvi, 0}, 7, "dviVideoInputTile", true},
        {"first sdi", {VideoInputType::Sdi, 0}, 8, "sdiAVideoInputTile", true},
        {"second sdi", {VideoInputType::Sdi, 1}, 9, "sdiBVideoInputTile", true},
        {"third sdi", {VideoInputType::Sdi, 2}, 9, "sdiBVideoInputTile", true},
        {"screen capture", {VideoInputType::ScreenCapture, 0}, 10, "screenCaptureVideoInputTile", false},
        {"hdmi", {VideoInputType::Hdmi, 0}, 11, "hdmiVideoInputTile", true},
        {"analog", {VideoInputType::Analog, 0}, 0, "", false},
        {"none", {VideoInputType::Internal, 255}, 0, "", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoInputTile input(c.key, list);
        EXPECT_EQ(input.key(), c.key);
        EXPECT_EQ(static_cast<unsigned int>(input.getPropertyId()), c.propertyId);
        EXPECT_EQ(input.objectName(), QLatin1String(c.objectName));
        EXPECT_EQ(!input.connectorPixmap().isNull(), c.connector);
        EXPECT_EQ(input.getShape(), PipelineTile::Rect);
        EXPECT_EQ(input.size(), QSizeF(106, 76));
    }
    // Each connector has its own picture.
    VideoInputTile sdi({VideoInputType::Sdi, 0}, list);
    VideoInputTile hdmiTile(hdmi, list);
    EXPECT_NE(tile.connectorPixmap().toImage(), sdi.connectorPixmap().toImage());
    EXPECT_NE(tile.connectorPixmap().toImage(), hdmiTile.connectorPixmap().toImage());
}

TEST_F(VideoInputTileTest, AttachingReadsSignalStatusAndSwitchAndDetachingForgetsThem)
{
    EXPECT_EQ(tile.getTitle(), QString());
    EXPECT_EQ(tile.getStatusTip(), QString());
    model.store(Signal, true);
    model.store(Status, QStringLiteral("Signal locked"));
    model.store(Thumbnail, solidThumbnail(QSize(16, 9)));
    model.store(StatusTip, QStringLiteral("DVI - Signal locked"));
    QAction* const on = model.addSwitch();
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    tile.setPropertyModel(&model);
    EXPECT_GE(repaints.count(), 1);
    EXPECT_TRUE(tile.hasSignal());
    EXPECT_EQ(tile.statusText(), QStringLiteral("Signal locked"));
    EXPECT_TRUE(tile.isLivePicture());
    EXPECT_EQ(tile.controlAction(), on);
    EXPECT_EQ(tile.getTitle(), QStringLiteral("DVI"));
    EXPECT_EQ(tile.getStatusTip(), QStringLiteral("DVI - Signal locked"));

    // Detaching has to clear what the tile took from the model, or it would go on showing the
    // picture and status of an input it no longer has.
    tile.setPropertyModel(nullptr);
    EXPECT_FALSE(tile.hasSignal());
    EXPECT_EQ(tile.statusText(), QString());
    EXPECT_FALSE(tile.isLivePicture());
    EXPECT_EQ(tile.controlAction(), nullptr);
    EXPECT_EQ(tile.getStatusTip(), QString());
}

TEST_F(VideoInputTileTest, RepaintsOnlyWhenAShownValueChanges)
{
    attach();
    model.store(Signal, false);
    struct Case {
        char const* name;
        int property;
        QVariant value;
        int repaints;
    };
    // The rows run in order on one tile, so each starts from the values left by those before it:
    // "signal again" expects 0 because the row above already put true. From the thumbnail row on
    // the tile has a signal and a picture, so the status text is no longer shown when offline
    // comes. The levels ask for a repaint even before there is a picture.
    Case const cases[] = {
        {"same signal", Signal, false, 0},
        {"signal comes", Signal, true, 1},
        {"signal again", Signal, true, 0},
        {"same status", Status, QStringLiteral("No signal"), 0},
        {"new status", Status, QStringLiteral("Signal locked"), 1},
        {"level f", LevelF, 0.5, 1},
        {"level g", LevelG, 0.5, 1},
        {"thumbnail", Thumbnail, solidThumbnail(QSize(4, 4)), 1},
        {"stacking mode", 1, QVariant::fromValue(StackingMode::Leader), 1},
        {"stack group", 2, true, 1},
        {"stacking active", 3, true, 1},
        {"offline", Offline, true, 0},
        {"status tip", StatusTip, QStringLiteral("tip"), 0},
        {"resolution", 8, QSize(1920, 1080), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
        model.put(c.property, c.value);
        EXPECT_EQ(repaints.count(), c.repaints);
    }
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // The switch is an action and not a stored value, so it is toggled directly; attach() left it
    // on, and this turns it off.
    model.action(0)->toggle();
    EXPECT_EQ(repaints.count(), 1) << "the switch";
}

TEST_F(VideoInputTileTest, WithoutPictureShowsTitleConnectorAndStatus)
{
    attach();
    TextRecorder recorder;
    record(tile, recorder);
    ASSERT_EQ(texts(recorder), (std::vector<QString>{"DVI", "No signal"}));
    EXPECT_EQ(penOf(recorder, "DVI"), QColor(Qt::white)) << "the switch is on";
    EXPECT_EQ(penOf(recorder, "No signal"), HalcyteColours::lightestGrey);
    EXPECT_LT(itemOf(recorder, "DVI").baseline.y(), 20) << "the title at the top";

    // The status text sits at the bottom of the body and the connector is
    // centred in the space above it.
    QRectF const b = body();
    QFont const font = itemOf(recorder, "No signal").font;
    // Measured with the font the tile really drew with, taken from the recorder. The height of
    // this rectangle is what the connector's space loses at the bottom.
    QRectF const text = QFontMetricsF(font).boundingRect(b, Qt::AlignHCenter | Qt::AlignBottom, "No signal");
    EXPECT_NEAR(text.bottom(), b.bottom(), 0.01);
    TextRecorder::DrawnPixmap const* const connector = drawn(recorder, tile.connectorPixmap());
    ASSERT_NE(connector, nullptr);
    QSizeF const picture = tile.connectorPixmap().size();
    // The painter puts a pixmap on whole pixels.
    EXPECT_NEAR(connector->target.x(), b.x() + (b.width() - picture.width()) / 2, 0.5);
    EXPECT_NEAR(connector->target.y(), b.y() + (b.height() - picture.height() - text.height()) / 2, 0.5);
    EXPECT_EQ(connector->target.size(), picture);

    // Offline replaces the status text, in white.
    model.put(Offline, true);
    TextRecorder offline;
    record(tile, offline);
    EXPECT_EQ(texts(offline), (std::vector<QString>{"DVI", "Offline"}));
    EXPECT_EQ(penOf(offline, "Offline"), QColor(Qt::white));
    EXPECT_NE(drawn(offline, tile.connectorPixmap()), nullptr);
}

TEST_F(VideoInputTileTest, AnInputWithoutConnectorDrawsOnlyItsStatus)
{
    VideoInputTile capture(screenCapture, list);
    StatusTileModel captureModel(QStringLiteral("Screen Capture"));
    captureModel.store(Status, QStringLiteral("Capturing"));
    capture.setPropertyModel(&captureModel);
    TextRecorder recorder;
    record(capture, recorder);
    EXPECT_TRUE(hasText(recorder, "Capturing"));
    // Only the background is a picture.
    ASSERT_EQ(recorder.pixmaps().size(), 1u);
    EXPECT_EQ(recorder.pixmaps()[0].cacheKey, PipelineTile::getBackgroundPixmap(PipelineTile::Rect, false).cacheKey());
}

TEST_F(VideoInputTileTest, ALongStatusIsCutWithAnEllipsisAtTheRight)
{
    QString const status = QStringLiteral("Unsupported timing on this input: 4096x2160 at 119.88 Hz");
    attach(status);
    TextRecorder recorder;
    record(tile, recorder);
    std::vector<TextRecorder::Item> const lines = recorder.lines();
    ASSERT_EQ(lines.size(), 2u);
    QString const shown = lines[1].text;
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its ellipsis the shown text must be the start of the status, which rules out a cut
    // in the middle or at the left.
    EXPECT_TRUE(status.startsWith(shown.chopped(1)));
    EXPECT_GT(shown.size(), 4);
    EXPECT_LE(QFontMetricsF(lines[1].font).horizontalAdvance(shown), body().width());
    EXPECT_EQ(tile.statusText(), status) << "the tile keeps the whole text";
}

TEST_F(VideoInputTileTest, ALivePictureMovesTheTitleToItsBottom)
{
    goLive();
    ASSERT_TRUE(tile.isLivePicture());
    QRectF const image = tile.imageRect(body());
    // The 100 by 61 body leaves an area 96 wide, 2 in from each side, and a 16:9 picture of that
    // width is 96 * 9 / 16 = 54 high.
    EXPECT_EQ(image, QRectF(5, 5, 96, 54));
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(texts(recorder), (std::vector<QString>{"DVI"})) << "no status text over the picture";
    TextRecorder::Item const title = itemOf(recorder, "DVI");
    EXPECT_NEAR(title.baseline.x(), 3, 0.5) << "left aligned";
    EXPECT_GT(title.baseline.y(), 61);
    EXPECT_LE(title.baseline.y(), 73);
    // The recess around the picture is the large one, stretched, and cached.
    EXPECT_NE(drawn(recorder, PipelineTile::getRecessPixmap(96)), nullptr);

    QImage const shot = render(tile);
    EXPECT_EQ(at(shot, {50, 20}), pictureColour);
    EXPECT_EQ(at(shot, {6, 6}), pictureColour);
    EXPECT_EQ(at(shot, {100, 58}), pictureColour) << "no level strip without levels";

    // A picture of another shape is fitted into the area and centred.
    model.put(Thumbnail, solidThumbnail(QSize(40, 30)));
    // A 4:3 picture is limited by the height: 54 * 4 / 3 = 72 wide, and (96 - 72) / 2 = 12 moves
    // its left edge from 5 to 17. So x 20 is picture and x 10 is not.
    EXPECT_EQ(tile.imageRect(body()), QRectF(17, 5, 72, 54));
    QImage const narrow = render(tile);
    EXPECT_EQ(at(narrow, {20, 20}), pictureColour);
    EXPECT_NE(at(narrow, {10, 20}), pictureColour);
}

TEST_F(VideoInputTileTest, LeavesTheLivePictureWhenSignalOrThumbnailGoes)
{
    goLive();
    model.put(Signal, false);
    EXPECT_FALSE(tile.isLivePicture());
    TextRecorder noSignal;
    record(tile, noSignal);
    EXPECT_LT(itemOf(noSignal, "DVI").baseline.y(), 20) << "the title is back at the top";
    // The status is back below the connector (the test painter's font is
    // wide enough to cut it).
    std::vector<TextRecorder::Item> const lines = noSignal.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].text.startsWith(QStringLiteral("Signal"))) << lines[1].text.toStdString();
    EXPECT_EQ(lines[1].pen, HalcyteColours::lightestGrey);

    // Only the signal comes back here: the thumbnail was kept while it was gone, so the live
    // picture returns without a new one.
    model.put(Signal, true);
    EXPECT_TRUE(tile.isLivePicture());
    // An invalid variant becomes a null thumbnail, and without a picture imageRect() gives an
    // empty rectangle.
    model.put(Thumbnail, QVariant());
    EXPECT_FALSE(tile.isLivePicture());
    EXPECT_TRUE(tile.thumbnail().isNull());
    EXPECT_EQ(tile.imageRect(body()), QRectF());
}

// White at half strength over the picture.
QColor translucent()
{
    // With an alpha of 128 out of 255 over (0, 0, 200), red and green become 128 and blue 128 +
    // 99.6, rounded to 228.
    double const a = 128 / 255.0;
    auto mix = [a](int under) { return int(std::lround(255 * a + under * (1 - a))); };
    return QColor(mix(pictureColour.red()), mix(pictureColour.green()), mix(pictureColour.blue()));
}

// Lets each channel differ by 2, because the painter's blending may round differently from
// translucent(). The picture and the bars are compared exactly.
bool closeTo(QColor const& a, QColor const& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

TEST_F(VideoInputTileTest, DrawsTheLevelsAsBarsAlongThePicturesBottom)
{
    // The picture is (5, 5, 96, 54); the strip (6, 45, 94, 13): its upper
    // half ends at 51.5.
    enum Look { Picture, Strip, Green, Red };
    struct Point {
        QPoint at;
        Look look;
    };
    struct Case {
        char const* name;
        QVariant f;
        QVariant g;
        std::vector<Point> points;
    };
    // f is drawn green from the strip's left edge to its level, g red from its level to the right
    // edge. With f at 0.5 green ends at 6 + 47 = 53, so x 50 is green and x 56 is strip; with g at
    // 0.75 red starts at 6 + 70.5 = 76.5. One level alone takes the full height; together g has
    // the upper half and f the lower. Levels outside 0 to 1 count as the nearest end, so g at -0.5
    // turns the whole upper half red.
    Case const cases[] = {
        {"neither level", {}, {}, {{{10, 47}, Picture}, {{95, 55}, Picture}, {{50, 50}, Picture}}},
        {"only f", 0.5, {}, {{{10, 47}, Green}, {{10, 55}, Green}, {{50, 50}, Green}, {{56, 50}, Strip}, {{95, 47}, Strip}}},
        {"only g", {}, 0.5, {{{10, 47}, Strip}, {{50, 55}, Strip}, {{56, 47}, Red}, {{95, 55}, Red}}},
        {"both",
         0.25,
         0.75,
         {{{10, 47}, Strip}, {{10, 55}, Green}, {{50, 47}, Strip}, {{50, 55}, Strip}, {{95, 47}, Red}, {{95, 55}, Strip}}},
        {"f empty and g full", 0.0, 1.0, {{{6, 47}, Strip}, {{7, 55}, Strip}, {{98, 47}, Strip}, {{99, 55}, Strip}}},
        {"f full and g empty", 1.0, 0.0, {{{7, 47}, Red}, {{98, 47}, Red}, {{7, 55}, Green}, {{98, 55}, Green}}},
        {"past full scale", 1.5, -0.5, {{{98, 55}, Green}, {{7, 47}, Red}, {{98, 47}, Red}}},
    };
    goLive();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both levels are put for every case, the invalid ones too, so nothing is left over from
        // the case before.
        model.put(LevelF, c.f);
        model.put(LevelG, c.g);
        QImage const shot = render(tile);
        for (Point const& point : c.points) {
            SCOPED_TRACE(QStringLiteral("at %1,%2").arg(point.at.x()).arg(point.at.y()).toStdString());
            QColor const colour = at(shot, point.at);
            switch (point.look) {
            case Picture:
                EXPECT_EQ(colour, pictureColour);
                break;
            case Strip:
                EXPECT_TRUE(closeTo(colour, translucent())) << colour.name().toStdString();
                break;
            case Green:
                EXPECT_EQ(colour, HalcyteColours::dullGreen);
                break;
            case Red:
                EXPECT_EQ(colour, QColor(Qt::red));
                break;
            }
        }
        // Above the strip the picture is untouched.
        EXPECT_EQ(at(shot, {50, 40}), pictureColour);
    }
}

TEST_F(VideoInputTileTest, RetranslateRereadsTheStatusText)
{
    attach(QStringLiteral("No signal"));
    model.store(Status, QStringLiteral("Kein Signal"));
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    tile.retranslate();
    EXPECT_EQ(tile.statusText(), QStringLiteral("Kein Signal"));
    EXPECT_GE(repaints.count(), 1);
}

TEST_F(VideoInputTileTest, DrawsTheStackingIndicatorInBothLooks)
{
    attach();
    model.store(1, QVariant::fromValue(StackingMode::Leader));
    model.put(2, true);
    TextRecorder connector;
    record(tile, connector);
    EXPECT_NE(drawn(connector, tile.getStackingPixmap(StackingMode::Leader)), nullptr);
    EXPECT_NE(drawn(connector, PipelineTile::getSwitchPixmap(true)), nullptr);
    // Signal and thumbnail together switch the same tile to the live picture, where the indicator
    // and the switch must still be drawn.
    model.put(Signal, true);
    model.put(Thumbnail, solidThumbnail(QSize(16, 9)));
    TextRecorder live;
    record(tile, live);
    EXPECT_NE(drawn(live, tile.getStackingPixmap(StackingMode::Leader)), nullptr);
    EXPECT_NE(drawn(live, PipelineTile::getSwitchPixmap(true)), nullptr);
}

TEST_F(VideoInputTileTest, PaintsWithoutMakingPixmaps)
{
    attach();
    for (bool live : {false, true}) {
        SCOPED_TRACE(live ? "live" : "connector");
        if (live) {
            model.put(Signal, true);
            model.put(Thumbnail, solidThumbnail(QSize(160, 90)));
            model.put(LevelF, 0.5);
        }
        TextRecorder first;
        // The tile is painted twice with nothing changed in between; a pixmap made while painting
        // would get a new cache key the second time.
        record(tile, first);
        TextRecorder second;
        record(tile, second);
        ASSERT_EQ(first.pixmaps().size(), second.pixmaps().size());
        QSet<qint64> const cached{PipelineTile::getBackgroundPixmap(PipelineTile::Rect, false).cacheKey(),
                                  PipelineTile::getSwitchPixmap(true).cacheKey(),
                                  PipelineTile::getRecessPixmap(96).cacheKey(), tile.connectorPixmap().cacheKey()};
        for (std::size_t i = 0; i < first.pixmaps().size(); ++i) {
            // The recorder turns a drawn image, and a translucent fill it
            // cannot blend, into pixmaps of its own: the tile draws its
            // thumbnail as the image it keeps.
            if (live && tile.imageRect(body()).adjusted(-1, -1, 1, 1).contains(first.pixmaps()[i].target))
                continue;
            EXPECT_TRUE(cached.contains(first.pixmaps()[i].cacheKey)) << i;
            EXPECT_EQ(first.pixmaps()[i].cacheKey, second.pixmaps()[i].cacheKey);
        }
        EXPECT_EQ(render(tile), render(tile));
    }
}

} // namespace VideoInputTileTestCases
