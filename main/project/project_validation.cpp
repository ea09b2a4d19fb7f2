/*
 * Brings the current database's objects from the versions their arrays were written in to what the
 * present code expects. validateProject runs the passes in a fixed order, asking getArrayVersion
 * which version an array had and skipping the passes that version does not need. The passes work
 * on the database through Archive calls, and most look first and ask for a modifiable object only
 * when something has to change. They share the legacy images left in the Halcyte globals, which
 * are moved into the project or dropped before validateProject returns. fillFrameFormats stands
 * apart: validateProject does not call it, and it commits an edit context of its own.
 */
#include "project_validation.h"

#include "project_migration.h"

#include <commands/operations/fixture_template_operations.h>

#include <fixture_library/disk_fixture_library.h>
#include <fixture_library/fixture_library.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/canvas/legacy_canvas_background.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/frame_store/frame_thumbnail.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/video/legacy_test_pattern_image.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>

#include <os/logging.h>

#include <QCoreApplication>

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

// The user-visible log.
constexpr unsigned int validationLogLevel = 135;
// Template ids of the fixtures of old projects fit in this many bits.
constexpr std::size_t validationTemplateIdBits = 128;

// Gathers the array's objects into a vector first, so that callers can remove objects from the
// array while they loop without disturbing a live iterator.
std::vector<Archive::ConstObjectPtr<Archive::ObjectBase>> validationObjects(unsigned int arrayId)
{
    std::vector<Archive::ConstObjectPtr<Archive::ObjectBase>> objects;
    Archive::TypedObjectIterator<Archive::ObjectBase> it = Archive::getIteratorFromContext(arrayId, Archive::CurrentDatabase);
    while (it.next())
        objects.push_back(it.current());
    return objects;
}

void validationRemove(unsigned int arrayId, Archive::ConstObjectPtr<Archive::ObjectBase> const& object)
{
    Archive::removeObject(arrayId, object, Archive::CurrentDatabase);
}

// Without a processor there is nothing for its distribution units and their
// fixture types to stand for.
void validationRemoveDeviceObjects()
{
    for (auto const& object : validationObjects(Halcyte::FIXTURE_ARRAY_ID)) {
        if (dynamic_cast<QuibFixture const*>(object.get()))
            validationRemove(Halcyte::FIXTURE_ARRAY_ID, object);
    }
    for (auto const& object : validationObjects(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID)) {
        auto const* fixtureType = dynamic_cast<FixtureTemplate const*>(object.get());
        // The cast gives null for an object of another type, which then stays in the array.
        if (fixtureType && fixtureType->fixtureClass() == FixtureClass::DistributionUnit)
            validationRemove(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, object);
    }
}

// Takes over the images that loading left in globals. The background goes into the object under
// canvasBackgroundTag, and if that object does not exist the image is dropped. The custom test
// pattern becomes an ordinary frame in the frame store, marked by its origin.
void validationMoveLegacyImages(quint16 miscVersion)
{
    ArchiveImageData background;
    if (Halcyte::takeLegacyCanvasBackground(miscVersion, background)) {
        Archive::ObjectPtr<ArchiveImageData> const stored(Archive::getMod(Halcyte::canvasBackgroundTag));
        if (stored)
            stored->imageData = background.imageData;
    }
    if (!Halcyte::legacyCustomTestPatternImageData.isEmpty()) {
        // Copied before the global is cleared; the copy keeps the bytes alive for the call that
        // stores them.
        QByteArray const image = Halcyte::legacyCustomTestPatternImageData;
        Halcyte::clearLegacyCustomTestPatternImageData();
        FrameImageMetadata metadata;
        metadata.origin = LegacyCustomTestPattern();
        ProjectMigration::addImageToFrameStore(image, metadata);
    }
}

// Keeps the first `limit` frames by id; the directory forgets the others.
void validationLimitFrames(unsigned int limit)
{
    auto const metadata = validationObjects(Halcyte::FRAME_STORE_METADATA_ARRAY_ID);
    auto const data = validationObjects(Halcyte::FRAME_STORE_DATA_ARRAY_ID);
    // Past this test at least one of the two arrays is longer than the limit, so the unsigned
    // subtraction below cannot wrap. With a limit of 100, 103 metadata objects and 101 data
    // objects, the excess reported is 3.
    if (metadata.size() <= limit && data.size() <= limit)
        return;
    std::size_t const excess = std::max(metadata.size(), data.size()) - limit;
    Logging::_gLog(validationLogLevel, QCoreApplication::translate("ManagementApp",
                                                                   "This platform only supports %1 frames. "
                                                                   "Discarding %2 extra frames")
                                           .arg(limit)
                                           .arg(excess));
    Archive::ObjectPtr<FrameStoreDirectory> const directory(Archive::getMod(Halcyte::frameStoreDirectoryTag));
    for (std::size_t i = limit; i < metadata.size(); ++i) {
        Archive::ObjectId const id = metadata[i]->getObjectId();
        // A frame the directory has a number for is taken out through the directory, so that no
        // number is left pointing at a discarded frame. Metadata without a number, or a project
        // without a directory, is removed from the array directly.
        if (directory && directory->numberOf(id) != FrameStoreDirectory::anyNumber)
            directory->take(directory->numberOf(id));
        else
            validationRemove(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, metadata[i]);
    }
    for (std::size_t i = limit; i < data.size(); ++i)
        validationRemove(Halcyte::FRAME_STORE_DATA_ARRAY_ID, data[i]);
}

// The edit preset of old projects was a plain preset.
void validationConvertEditPreset()
{
    Archive::ConstObjectPtr<Preset> const stored(Archive::getFromContext(Halcyte::editPresetTag));
    // The cast is null for a plain preset, so an edit preset that already has the right type is
    // left alone and a second run changes nothing.
    if (!stored || Archive::ConstObjectPtr<EditPreset>(stored))
        return;
    auto* converted = new EditPreset(*stored);
    converted->activePresetId = EditPreset::noActivePreset;
    // The replacement keeps the tag's object id and the stored sequence number, so a lookup by
    // editPresetTag finds the converted preset in the old one's place.
    Archive::replaceObject(Halcyte::PRESET_ARRAY_ID, Halcyte::editPresetTag.getObjId(), stored.getSequenceNum(),
                           Archive::ConstObjectPtr<Archive::ObjectBase>(Archive::ObjectPtr<Archive::ObjectBase>(converted)),
                           Archive::CurrentDatabase);
}

// Old projects could name colour LUT data other than the one the array holds.
void validationResetLutReferences()
{
    Archive::TypedModObjectIterator<Preset> presets(
        Archive::getModIterator(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
    while (presets.next()) {
        ColourPreset const* colour = presets->colourPreset();
        // Only presets with a non-zero reference are opened for modification; those without colour
        // data, or already at 0, are just read.
        if (colour && colour->colourLut.lutDataNumber != 0)
            presets.getMod()->colourPreset()->colourLut.lutDataNumber = 0;
    }
}

void validationSwitchFallbackFrameOff()
{
    Archive::ConstObjectPtr<FallbackFrame> const fallback(Archive::getFromContext(Halcyte::fallbackFrameTag));
    if (fallback && fallback->enabled)
        Archive::ObjectPtr<FallbackFrame>(Archive::getMod(Halcyte::fallbackFrameTag))->enabled = false;
}

void validationSilentProgress(uint64_t, uint64_t, void*) {}

} // namespace

namespace ProjectValidation {

// The entries pair a version with the ids of the arrays written in it, and the first entry that
// lists the array decides. An array that no entry lists counts as being at the current archive
// version.
quint16 getArrayVersion(ArrayVersions const& versions, quint32 arrayId)
{
    for (auto const& entry : versions) {
        if (entry.second.count(arrayId))
            return entry.first;
    }
    return Halcyte::archiveVersion;
}

// With no entries at all the answer is true for whatever version is asked.
bool areAllArraysAtVersion(ArrayVersions const& versions, quint16 version)
{
    return std::all_of(versions.begin(), versions.end(), [&](auto const& entry) { return entry.first == version; });
}

// Drops the unused templates of old projects, refreshes the others from the fixture library where
// it knows their key, and hands the resulting set to a disk library. The usage tracker is brought
// up to date only when not connected.
void validateFixtureTemplates(quint16 fixtureArrayVersion, bool connected)
{
    bool const oldProject = fixtureArrayVersion <= 249;
    std::bitset<validationTemplateIdBits> inUse;
    if (oldProject) {
        Archive::TypedObjectIterator<Fixture> fixtures(
            Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
        while (fixtures.next()) {
            // bitset::set throws for a position outside its size, so larger ids must be kept out
            // here.
            if (fixtures->templateId() < validationTemplateIdBits)
                inUse.set(fixtures->templateId());
        }
    }
    FixtureLibrary const* library = FixtureLibrary::pInstance.get();
    std::vector<FixtureTemplate> projectTemplates;
    for (auto const& object : validationObjects(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID)) {
        auto const* stored = dynamic_cast<FixtureTemplate const*>(object.get());
        if (!stored)
            continue;
        Archive::ObjectId const id = stored->getObjectId();
        // The range is tested first because bitset::test throws for an id of 128 or more. In a
        // project at version 249, template 5 stays only if some fixture names it; at version 250
        // no template is removed here.
        if (oldProject && (id >= validationTemplateIdBits || !inUse.test(id))) {
            validationRemove(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, object);
            continue;
        }
        // Null when there is no library or it lacks the key; the project's own template is then
        // kept unchanged.
        FixtureTemplate const* fromLibrary = library ? library->getFixtureTemplate(stored->key()) : nullptr;
        if (fromLibrary) {
            Archive::ObjectPtr<FixtureTemplate> const changed(
                Archive::getMod(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase));
            *changed = *fromLibrary;
            projectTemplates.push_back(*fromLibrary);
        } else {
            projectTemplates.push_back(*stored);
        }
        if (connected)
            continue;
        Archive::ObjectPtr<FixtureUsageTracker> const tracker(Archive::getMod(Halcyte::fixtureUsageTag));
        // Read again from the database, because the library's template may just have replaced the
        // contents that were read at the top of the loop.
        Archive::ConstObjectPtr<FixtureTemplate> const current(
            Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase));
        if (tracker && current)
            HalcyteOperations::addFixtureTemplateState(*current, *tracker);
    }
    // The cast also gives null when no library exists, so this covers both that case and a library
    // of another kind.
    if (auto* disk = dynamic_cast<DiskFixtureLibrary*>(FixtureLibrary::pInstance.get())) {
        ProgressHandler silent(&validationSilentProgress);
        disk->addProjectFixtureTemplates(projectTemplates, silent);
    }
}

void listFixturesOnTheirLayers()
{
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        unsigned int const layerId = fixtures->layerId();
        Archive::ConstObjectPtr<Layer> const layer(
            Archive::getFromContext(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase));
        // A fixture whose layer does not exist is skipped, and a layer that already lists the
        // fixture is not opened for modification.
        if (layer && !layer->fixtures().count(fixtures->getObjectId())) {
            Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase))
                ->addFixture(fixtures->getObjectId());
        }
    }
}

void fillFrameFormats(ArrayVersions const& versions)
{
    if (getArrayVersion(versions, Halcyte::FRAME_STORE_METADATA_ARRAY_ID) > 448)
        return;
    Archive::EditContext context(false, Archive::CurrentDatabase);
    QSize const thumbnail = FrameThumbnail::size();
    Archive::TypedModObjectIterator<FrameImageMetadata> frames(
        Archive::getModIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase));
    while (frames.next()) {
        if (!frames->format.isEmpty())
            continue;
        Archive::ConstObjectPtr<FrameImageData> const data(Archive::getFromContext(
            Halcyte::FRAME_STORE_DATA_ARRAY_ID, frames->getObjectId(), Archive::CurrentDatabase));
        if (!data || data->compressedData.isEmpty())
            continue;
        // The read the open made of the frame's thumbnail, kept by the
        // frame's compressed bytes.
        Gorvik::BoundedImage read;
        // The image is looked up among the prepared reads by its bytes and the thumbnail size. A
        // frame with no match, or whose read names no file format, keeps its empty format.
        if (Gorvik::PreparedImageReads::find(data->compressedData, QByteArray(), Gorvik::maximumImageSide,
                                             Gorvik::ImageDepth::EightBits, read, thumbnail)
            && !read.fileFormat.isEmpty())
            frames.getMod()->format = read.fileFormat;
    }
    context.commit();
}

// The version limits are inclusive, and the order matters: device objects go before the templates
// are matched and counted, so they do not reach the library or the usage tracker.
void validateProject(ArrayVersions const& versions, PlatformDefinition const& definition, bool connected)
{
    if (!connected)
        validationRemoveDeviceObjects();
    validateFixtureTemplates(getArrayVersion(versions, Halcyte::FIXTURE_ARRAY_ID), connected);
    // Layers written then did not list their fixtures.
    if (getArrayVersion(versions, Halcyte::LAYER_ARRAY_ID) <= 121)
        listFixturesOnTheirLayers();
    quint16 const miscVersion = getArrayVersion(versions, Halcyte::MISC_ARRAY_ID);
    if (miscVersion <= 125)
        validationMoveLegacyImages(miscVersion);
    // Comes after the legacy images are moved, so that a test pattern just added to the frame
    // store counts towards the limit too.
    validationLimitFrames(definition.getMaximumStoredFrames());
    quint16 const presetVersion = getArrayVersion(versions, Halcyte::PRESET_ARRAY_ID);
    if (presetVersion <= 319)
        validationConvertEditPreset();
    // A preset array at version 300 goes through both steps, one at 340 only through this one.
    // Running second, it also covers the edit preset converted above.
    if (presetVersion <= 362)
        validationResetLutReferences();
    // Done for projects of every version, so a project never comes out of validation with its
    // fallback frame enabled.
    validationSwitchFallbackFrameOff();
    // Whatever the loaders left behind belongs to this project only.
    Halcyte::clearLegacyCanvasBackgroundImageData();
    // Needed as well when the misc version is above 125, since the step that takes the images is
    // then skipped.
    Halcyte::clearLegacyCustomTestPatternImageData();
}

} // namespace ProjectValidation
