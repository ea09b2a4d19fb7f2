#include "project_migration.h"

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/base_fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <halcyte_objects/project/legacy_project_properties.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/video/test_pattern_properties.h>

#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

constexpr unsigned int migrationLegacyPropertiesObject = 6;
constexpr unsigned int migrationLegacyFrameImageObject = 8;

void migrationAdd(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
{
    Archive::ObjectId id = tag.getObjId();
    Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object), Archive::CurrentDatabase);
}

Archive::ObjectTag migrationMiscTag(unsigned int objectId)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::MISC_ARRAY_ID, objectId);
}

// The bytes of the image file a legacy frame names, or null when there is
// no such file inside the legacy image folder.
QByteArray migrationReadReferencedImage(QByteArray const& reference)
{
    QString const path = FrameImageMetadata::legacyImagePath(reference);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > FrameImageData::maxUncompressedSize)
        return QByteArray();
    return file.readAll();
}

FrameImageData* migrationImageData(QByteArray const& bytes)
{
    auto* data = new FrameImageData;
    data->uncompressedSize = bytes.size();
    data->compressedData = FrameImageData::compressImageData(bytes);
    return data;
}

// The lowest id that neither frame array uses, as the edit context sees
// them; none (the arrays then refuse the addition) when both are full.
Archive::ObjectId migrationFreeFrameId()
{
    unsigned long const capacity
        = std::min(Archive::getArrayCapacity(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase),
                   Archive::getArrayCapacity(Halcyte::FRAME_STORE_DATA_ARRAY_ID, Archive::CurrentDatabase));
    for (Archive::ObjectId id = 0; id < capacity; ++id) {
        if (!Archive::getFromContext(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id, Archive::CurrentDatabase).holdsObject()
            && !Archive::getFromContext(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::CurrentDatabase).holdsObject())
            return id;
    }
    return Archive::NoId;
}

} // namespace

namespace ProjectMigration {

quint8 fadeTimeTenths(quint8 seconds)
{
    long const tenths = std::lround(double(seconds) * 10.0);
    return quint8(tenths > 255 ? 255 : tenths);
}

bool convertLegacyProjectProperties()
{
    Archive::ObjectTag const legacyTag = migrationMiscTag(migrationLegacyPropertiesObject);
    Archive::ConstObjectPtr<LegacyProjectProperties> const legacy(Archive::getFromContext(legacyTag));
    if (!legacy)
        return false;

    auto* properties = new ProjectProperties;
    properties->platform = legacy->platform;
    properties->freezeButtonBehaviour = ProjectProperties::FreezeButtonBehaviour(legacy->freezeButtonBehaviour);
    properties->freezeButtonFrame.reset();
    properties->redundantNetworkLoops = legacy->redundantNetworkLoops;
    properties->blackoutFadeTime = fadeTimeTenths(legacy->blackoutFadeTime);
    migrationAdd(Halcyte::projectPropertiesTag, properties);

    auto* testPattern = new TestPatternProperties;
    testPattern->platform = legacy->platform;
    testPattern->format = legacy->testPatternFormat;
    testPattern->coloursRestricted = legacy->testPatternColoursRestricted;
    testPattern->customColour = legacy->testPatternCustomColour;
    testPattern->foregroundColour = legacy->testPatternForegroundColour;
    testPattern->backgroundColour = legacy->testPatternBackgroundColour;
    testPattern->gradientOrientation = legacy->gradientOrientation;
    migrationAdd(Halcyte::testPatternPropertiesTag, testPattern);

    Archive::removeObject(Halcyte::MISC_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(legacy),
                          Archive::CurrentDatabase);
    return true;
}

void takePlatformFromTestPattern()
{
    Archive::ConstObjectPtr<ProjectProperties> const properties(Archive::getFromContext(Halcyte::projectPropertiesTag));
    if (!properties || properties->platform != ProjectProperties::noPlatform)
        return;
    Archive::ConstObjectPtr<TestPatternProperties> const testPattern(
        Archive::getFromContext(Halcyte::testPatternPropertiesTag));
    if (!testPattern)
        return;
    quint8 const platform = quint8(testPattern->platform);
    if (platform == properties->platform)
        return;
    Archive::ObjectPtr<ProjectProperties>(Archive::getMod(Halcyte::projectPropertiesTag))->platform = platform;
}

unsigned int addImageToFrameStore(QByteArray const& bytes, FrameImageMetadata metadata)
{
    // Read ahead off the window's thread when a project opens
    // (LegacyImageReading); only the facts of the read are needed here.
    Gorvik::ImageReadFacts const read = Gorvik::PreparedImageReads::facts(bytes);
    metadata.format = read.fileFormat;
    metadata.size = read.size;
    metadata.hasAlpha = read.hasAlpha;
    metadata.atLeast10Bit = FrameImageMetadata::isFormatAtLeast10Bit(read.decodedFormat);
    metadata.enableAlpha = metadata.hasAlpha;

    // A frame's metadata and image data share their id, so the id must be
    // free in both arrays.
    Archive::ObjectId id = migrationFreeFrameId();
    Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(migrationImageData(bytes)),
                       Archive::CurrentDatabase);
    Archive::ObjectPtr<FrameStoreDirectory> const directory(Archive::getMod(Halcyte::frameStoreDirectoryTag));
    if (!directory) {
        throw Archive::archive_exception(Archive::FindError, Halcyte::frameStoreDirectoryTag.getObjId(),
                                         Halcyte::frameStoreDirectoryTag.getArrayId(), Archive::CurrentDatabase);
    }
    directory->insert(FrameStoreDirectory::anyNumber, Archive::ObjectPtr<FrameImageMetadata>(new FrameImageMetadata(metadata)),
                      id);
    return id;
}

void convertLegacyFrameImage()
{
    Archive::ObjectTag const tag = migrationMiscTag(migrationLegacyFrameImageObject);
    Archive::ConstObjectPtr<ArchiveImageData> const legacy(Archive::getFromContext(tag));
    if (!legacy)
        return;
    if (!legacy->imageData.isEmpty())
        addImageToFrameStore(legacy->imageData, FrameImageMetadata());
    Archive::removeObject(Halcyte::MISC_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(legacy),
                          Archive::CurrentDatabase);
}

QByteArray legacyFrameImageBytes()
{
    Archive::ConstObjectPtr<ArchiveImageData> const legacy(
        Archive::get(migrationMiscTag(migrationLegacyFrameImageObject)));
    return legacy ? legacy->imageData : QByteArray();
}

void moveReferencedFrameImages()
{
    Archive::TypedModObjectIterator<FrameImageMetadata> frames(
        Archive::getModIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase));
    while (frames.next()) {
        if (!frames->legacyImageReference)
            continue;
        Archive::ObjectId id = frames->getObjectId();
        QByteArray const bytes = migrationReadReferencedImage(*frames->legacyImageReference);
        frames.getMod()->legacyImageReference.reset();
        // A frame that already has its data, or whose file is gone, keeps
        // what it has: nothing better can be made of it.
        bool const hasData
            = Archive::getFromContext(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::CurrentDatabase).holdsObject();
        if (bytes.isEmpty() || hasData)
            continue;
        Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(migrationImageData(bytes)), Archive::CurrentDatabase);
    }
}

void addMissingIvraItems()
{
    Archive::TypedObjectIterator<BaseFixture> fixtures(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    // The items walked beside the fixtures, both in ascending id order: a
    // fixture has its items when the walk of the items meets its id, which
    // costs a step of that walk instead of a look-up per fixture. Items added
    // below have the id of a fixture already passed, behind the walk.
    Archive::TypedObjectIterator<Archive::ObjectBase> items(
        Archive::getIteratorFromContext(Halcyte::IVRA_ITEMS_ARRAY_ID, Archive::CurrentDatabase));
    bool moreItems = items.next();
    // Each template looked up once for all the fixtures that share it: the
    // walk adds items only, so none of them changes meanwhile.
    std::unordered_map<unsigned int, Archive::ConstObjectPtr<FixtureTemplate>> templates;
    while (fixtures.next()) {
        Archive::ObjectId id = fixtures->getObjectId();
        while (moreItems && items->getObjectId() < id)
            moreItems = items.next();
        if (moreItems && items->getObjectId() == id)
            continue;
        unsigned int const templateId = fixtures->templateId();
        auto known = templates.find(templateId);
        if (known == templates.end()) {
            Archive::ConstObjectPtr<FixtureTemplate> found(
                Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
            known = templates.emplace(templateId, std::move(found)).first;
        }
        Archive::ConstObjectPtr<FixtureTemplate> const& fixtureType = known->second;
        if (!fixtureType)
            continue;
        FixtureClass const fixtureClass = fixtureType->fixtureClass();
        if (fixtureClass == FixtureClass::RootNode || fixtureClass == FixtureClass::Subdevice)
            continue;
        Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(id, *fixtureType)),
                           Archive::CurrentDatabase);
    }
}

void ensureSimulatedSpectralPanel()
{
    Archive::ConstObjectPtr<SpectralPreviewPanelInfoDirectory> const directory(
        Archive::getFromContext(Halcyte::spectralPreviewPanelInfoDirectoryTag));
    if (!directory)
        return;
    if (directory->contains(0) && directory->object(0))
        return;
    Archive::ObjectPtr<SpectralPreviewPanelInfoDirectory> const changed(
        Archive::getMod(Halcyte::spectralPreviewPanelInfoDirectoryTag));
    // An entry whose panel no longer exists would make every later opening
    // fail on the number in use: it is dropped before the panel is made.
    if (changed->contains(0))
        changed->take(0);
    SpectralPreviewPanelInfo panel = SpectralPreviewPanelInfo::simulated();
    panel.name = QCoreApplication::translate("QApplication", "Simulated");
    Archive::ObjectId id = Archive::NoId;
    changed->insert(0, Archive::ObjectPtr<SpectralPreviewPanelInfo>(new SpectralPreviewPanelInfo(panel)), id);
}

} // namespace ProjectMigration
