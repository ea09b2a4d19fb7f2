// bin/override_tiles_screenshots <file.png>: the test pattern, freeze and
// blackout tiles in a row of typical states each, drawn three times their
// size onto one picture for a person to look at. The stored frames live in
// a small project database made here.
#include "status_tile_model.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/blackout_tile.h>
#include <widgets/pipeline/tiles/freeze_tile.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>
#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/test_patterns/test_pattern_model.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A W6 that may show transparent frames on a checkerboard.
class TransparentFramesW6 : public W6PlatformDefinition
{
public:
    // The bit is added to the flags the base class has already set, so the other capabilities
    // stay. The one is widened to quint64 first because a shift by 38 does not fit a 32-bit int.
    TransparentFramesW6() { setCapabilityFlags(capabilityFlags() | (quint64(1) << 38)); }
};

// Gives the tiles a concrete configuration to refer to. It returns no tile groups because main
// builds each tile itself.
class ShotConfiguration : public PlatformConfiguration
{
public:
    explicit ShotConfiguration(HalcyteAppEngine& engine)
        : PlatformConfiguration(false, false, engine, std::make_shared<TransparentFramesW6>(), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// Encodes the picture as PNG in memory, which is lossless and keeps the alpha channel that the
// logo needs.
QByteArray pictureBytes(QImage const& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A landscape photograph stand-in: sky over hills.
QImage landscape()
{
    QImage image(160, 90, QImage::Format_RGB32);
    QPainter painter(&image);
    // The gradient ends at y 60; below that the last colour continues down to the hills. The hill
    // ellipses reach past the picture, the first from y 50 to 140 in a height of 90, so only their
    // tops show.
    QLinearGradient sky(0, 0, 0, 60);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(170, 200, 230));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(50, 120, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(-40, 50, 150, 90));
    painter.setBrush(QColor(30, 90, 45));
    painter.drawEllipse(QRectF(60, 60, 160, 80));
    painter.setBrush(QColor(255, 220, 90));
    painter.drawEllipse(QRectF(118, 12, 18, 18));
    return image;
}

// A round logo on a transparent ground.
QImage logo()
{
    // The format has an alpha channel, which is what later marks the stored frame as transparent.
    // The fill has to come before painting, as a new QImage starts with undefined pixels.
    QImage image(160, 90, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(80, 45), 40);
    glow.setColorAt(0, QColor(255, 160, 40));
    glow.setColorAt(1, QColor(200, 40, 40, 200));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(80, 45), 38, 38);
    return image;
}

// Stores a picture as a frame of the open project; its id.
unsigned int addFrame(Archive::Database& db, double number, QImage const& image)
{
    // The id held after addObject links the directory entry to the image data, and it is also what
    // the caller later uses to show the frame.
    unsigned int id = 0xFFFFFFFF;
    db.createContext();
    QByteArray const bytes = pictureBytes(image);
    auto* data = new FrameImageData;
    // This is the size of the PNG bytes before compressImageData, not the size of the raw pixels.
    data->uncompressedSize = bytes.size();
    data->compressedData = FrameImageData::compressImageData(bytes);
    Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(data),
                       Archive::CurrentDatabase);
    Archive::ObjectPtr<FrameImageMetadata> metadata(new FrameImageMetadata);
    metadata->origin = QStringLiteral("Frame");
    metadata->hasAlpha = image.hasAlphaChannel();
    // The directory object must already be in the database, so main stores it before the first
    // call. The image data and its entry are added within one context and committed together.
    Archive::ObjectPtr<FrameStoreDirectory>(Archive::getMod(Halcyte::frameStoreDirectoryTag))
        ->insert(number, metadata, id);
    db.commitContext();
    return id;
}

// Stores an object under the fixed array and id that its tag names. The caller must have a context
// open and passes a newly allocated object, which goes straight into an ObjectPtr. A tag paired
// with the wrong class stops the build.
template <typename Tag, typename U>
void put(Tag const& tag, U* object)
{
    static_assert(Archive::tagHolds<Tag, U>, "the tag holds objects of another class");
    unsigned int id = tag.getObjId();
    Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object), Archive::CurrentDatabase);
}

// The first two fields go into the stored FallbackFrame, while active goes into the video mode
// state, so a fallback can be configured without being shown. The default means no fallback at
// all.
struct FallbackState {
    bool enabled = false;
    unsigned int frame = FallbackFrame::noFrame;
    bool active = false;
};

// Keeps a tile together with the models it points to. Members are destroyed in reverse order, so
// the tile goes before its models. Moving a Shot as a row grows leaves the pointees where they
// are, and the raw pointers in the tile stay valid.
struct Shot {
    std::unique_ptr<StatusTileModel> model;
    std::unique_ptr<FallbackFramePropertyModel> fallback;
    std::unique_ptr<PipelineTile> tile;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // The types are registered before any model or tile is built, since the shots pass such values
    // around in QVariants.
    registerStackingMetaTypes();
    registerFrameMetaTypes();

    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("screenshots");
    description.binarySuffix = QStringLiteral("hfb");
    description.textSuffix = QStringLiteral("hft");
    description.markerFileName = QStringLiteral(".marker");
    description.version = 502;
    Archive::DatabaseId const dbId = Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
    Archive::Database& db = *Archive::getDb(dbId);
    // These single objects are committed before the frames are added, because addFrame modifies
    // the directory.
    db.createContext();
    put(Halcyte::videoModeStateTag, new VideoModeState);
    put(Halcyte::fallbackFrameTag, new FallbackFrame);
    put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
    db.commitContext();
    unsigned int const photo = addFrame(db, 1, landscape());
    unsigned int const transparent = addFrame(db, 2, logo());

    {
        // The inner scope ends the life of the tiles, models and stores before the database is
        // cleaned up below.
        UndoStack undo(10);
        StateMachine machine(undo, nullptr);
        PropertyWidgetList list(machine);
        HalcyteAppEngine engine;
        ShotConfiguration configuration(engine);
        TestPatternModel patterns(*configuration.platformDefinition(), nullptr);
        FrameStoreModel store(false, configuration.platformDefinition(), nullptr);
        // Called only now, when both frames are already in the directory.
        store.onProjectOpened(false);
        FramePropertyModel frames(nullptr);
        frames.onProjectOpened(false, *configuration.platformDefinition());

        // Declared after the list, the configuration and the shared models, so the tiles in it are
        // destroyed before the objects they refer to.
        std::vector<std::vector<Shot>> rows(3);
        auto pattern = [&](int row, std::function<void(StatusTileModel&)> const& fill, FallbackState state) {
            auto model = std::make_unique<StatusTileModel>(QStringLiteral("Test Pattern"));
            model->addSwitch();
            fill(*model);
            auto fallback = std::make_unique<FallbackFramePropertyModel>(nullptr);
            FallbackFrame stored;
            stored.enabled = state.enabled;
            stored.frame = state.frame;
            // The fallback model is fed directly through its refresh methods, so each tile can
            // have its own fallback state although all of them share one database.
            fallback->refreshFallbackFrame(stored);
            VideoModeState mode;
            mode.fallbackFrameEnabled = state.active;
            fallback->refreshVideoModeState(mode);
            auto tile = std::make_unique<TestPatternTile>(list, configuration);
            tile->setPropertyModel(model.get());
            tile->setFallbackFramePropertyModel(fallback.get());
            tile->setTestPatternModel(&patterns);
            tile->setFrameStoreModel(&store);
            tile->setFramePropertyModel(&frames);
            // A tile may have no action, as when it is offline, hence the check. Otherwise the
            // action is set to match the enabled value that fill stored under 5.
            if (QAction* const action = tile->controlAction())
                action->setChecked(model->value(5).toBool());
            rows[std::size_t(row)].push_back({std::move(model), std::move(fallback), std::move(tile)});
        };
        // Returns a function that fills a model later. It captures by copy because the arguments
        // are gone by the time pattern calls it.
        auto show = [](TestPatternTypeOrFrame shown, bool enabled, bool scrolling = false) {
            return [=](StatusTileModel& m) {
                m.store(5, enabled);
                m.store(7, QVariant::fromValue(shown));
                m.store(8, scrolling);
            };
        };
        auto type = [](int t) { return TestPatternTypeOrFrame(TestPatternType(quint8(t))); };

        // Patterns: SMPTE bars on, colour bars scrolling, grid scrolling
        // diagonally, the checkerboard switched off, a transparent frame.
        pattern(0, show(type(22), true), {});
        pattern(0, show(type(14), true, true), {});
        pattern(0, show(type(10), true, true), {});
        pattern(0, show(type(12), false), {});
        // Here the value is built from a frame id instead of a pattern type. It is the logo, whose
        // alpha channel calls for the capability added in TransparentFramesW6.
        pattern(0, show(TestPatternTypeOrFrame(transparent), true), {});
        // Fallback: configured and waiting, shown while the pattern is off,
        // offline with the fallback configured, offline alone, an unknown
        // pattern.
        pattern(1, show(type(14), true), {true, photo, false});
        pattern(1, show(type(2), false), {true, photo, true});
        // The usual values are stored first, then 4 is set on top to put the tile offline.
        pattern(1, [&](StatusTileModel& m) { show(type(2), true)(m); m.store(4, true); }, {true, photo, false});
        pattern(1, [&](StatusTileModel& m) { show(type(2), true)(m); m.store(4, true); }, {});
        pattern(1, show(type(99), true), {});

        // Freeze and blackout: off, on, a stack leader, without a model.
        auto iconTile = [&](std::unique_ptr<PipelineTile> tile, QString const& name, bool on, bool leader,
                            bool withModel) {
            auto model = std::make_unique<StatusTileModel>(name);
            // Freeze and blackout tiles show their state through the switch alone, so it is
            // checked directly and no value is stored for it.
            model->addSwitch()->setChecked(on);
            if (leader) {
                model->store(1, QVariant::fromValue(StackingMode::Leader));
                model->store(2, true);
            }
            // Without a model the tile is left unattached, though the Shot still keeps the unused
            // model.
            if (withModel)
                tile->setPropertyModel(model.get());
            rows[2].push_back({std::move(model), nullptr, std::move(tile)});
        };
        iconTile(std::make_unique<FreezeTile>(list), QStringLiteral("Freeze"), false, false, true);
        iconTile(std::make_unique<FreezeTile>(list), QStringLiteral("Freeze"), true, true, true);
        iconTile(std::make_unique<BlackoutTile>(list), QStringLiteral("Blackout"), false, false, true);
        iconTile(std::make_unique<BlackoutTile>(list), QStringLiteral("Blackout"), true, false, true);
        iconTile(std::make_unique<BlackoutTile>(list), QString(), false, false, false);
        // Selects blackout in the list the tiles were built on, before anything is drawn, so the
        // picture can show the selection too.
        list.handleSelection(PropertyId::Blackout, PropertyWidgetList::Select);

        int const scale = 3;
        int const gap = 8;
        int const columns = 5;
        // Each tile takes 76 units plus a gap of 8, with one more gap at the far edge. Five
        // columns give 5 * 84 + 8 = 428 units or 1284 pixels, and three rows give 260 units or 780
        // pixels. A row with more than five shots would run off the picture.
        QImage image((columns * (76 + gap) + gap) * scale, (int(rows.size()) * (76 + gap) + gap) * scale,
                     QImage::Format_ARGB32);
        image.fill(QColor(40, 40, 42));
        QPainter painter(&image);
        painter.setFont(PipelineTile::font());
        painter.scale(scale, scale);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                painter.save();
                // Positions are in unscaled units, as the painter already scales by three: column
                // 1 starts at 8 + 84 = 92, which is pixel 276. Save and restore keep the offsets
                // from adding up and a tile's painter settings from reaching the next one.
                painter.translate(gap + double(column) * (76 + gap), gap + double(row) * (76 + gap));
                rows[row][column].tile->render(painter);
                painter.restore();
            }
        }
        // Painting has to be finished before the image is saved. The file suffix picks the format,
        // and a failed save gives exit code 1, while a missing argument gives 2.
        painter.end();
        if (!image.save(QString::fromLocal8Bit(argv[1])))
            return 1;
    }
    Archive::cleanupDatabase(dbId);
    return 0;
}
