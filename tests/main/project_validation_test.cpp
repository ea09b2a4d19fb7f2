/*
 * Builds small projects in a database folder, runs the project validation over them and checks
 * which objects are left and how they changed. A test states a project's age through an
 * ArrayVersions map, from a version to the ids of the arrays stored at it, while the objects
 * themselves are made by the current classes. A case loop releases the database and opens another,
 * so the single objects a case needs are put again before validating. Log lines reach the
 * fixture's list through a callback, and the legacy image buffers are globals filled by the tests.
 */
#include "project_database_fixture.h"

#include <main/project/project_validation.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/canvas/legacy_canvas_background.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/frame_store/frame_thumbnail.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/video/legacy_test_pattern_image.h>

#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>

#include <os/logging.h>

#include <operations/library_templates.h>

#include <QBuffer>
#include <QImage>

namespace ProjectValidationTestCases {

using ProjectValidation::ArrayVersions;

// Encodes the image afresh on each call; the same pixels give the same bytes, so the test pattern
// case can compare stored data with a second call's result.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every array at `version`.
ArrayVersions allAt(quint16 version)
{
    std::set<quint32> ids;
    for (quint32 id = 0; id <= 20; ++id)
        ids.insert(id);
    return {{version, ids}};
}

class ProjectValidationTest : public ProjectFolderDatabase
{
protected:
    void SetUp() override
    {
        ProjectFolderDatabase::SetUp();
        // The callback is registered together with the address of m_log, so TearDown has to remove
        // the same pair while the list still exists, or later log output would go to a destroyed
        // object.
        Logging::installLogCallback(&ProjectValidationTest::record, &m_log);
        edit([] {
            put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
            put(Halcyte::fixtureUsageTag, new FixtureUsageTracker);
            put(Halcyte::canvasBackgroundTag, new ArchiveImageData);
        });
    }

    void TearDown() override
    {
        Logging::removeLogCallback(&ProjectValidationTest::record, &m_log);
        // Both buffers are globals and outlive the fixture, so a test that stopped before
        // validation emptied them would hand its image to the next one.
        Halcyte::clearLegacyCanvasBackgroundImageData();
        Halcyte::clearLegacyCustomTestPatternImageData();
        ProjectFolderDatabase::TearDown();
    }

    // Runs the whole validation in one edit context. Empty versions stand for a current project,
    // since an array that is not listed counts as 502; storedFrames is the platform's frame
    // capacity.
    void validate(ArrayVersions const& versions, unsigned int storedFrames = 24, bool connected = false)
    {
        ChosenPlatform const platform(0, storedFrames);
        edit([&] { ProjectValidation::validateProject(versions, platform, connected); });
    }

    // Frames with metadata under numbers 1.. and image data, `data` of
    // them with data; returns the ids in order.
    std::vector<Archive::ObjectId> addFrames(int metadata, int data)
    {
        // Frame i takes number i + 1, and the same id goes to both arrays, which ties metadata to
        // its image data. With 12 and 15, frames 0 to 11 get both parts, while 12 to 14 get data
        // alone and no directory entry.
        std::vector<Archive::ObjectId> ids;
        QByteArray const png = pngBytes();
        inEdit([&] {
            Archive::ObjectPtr<FrameStoreDirectory> const directory(Archive::getMod(Halcyte::frameStoreDirectoryTag));
            for (int i = 0; i < std::max(metadata, data); ++i) {
                Archive::ObjectId id = Archive::ObjectId(i);
                if (i < metadata)
                    directory->insert(i + 1, Archive::ObjectPtr<FrameImageMetadata>(new FrameImageMetadata), id);
                if (i < data) {
                    auto* bytes = new FrameImageData;
                    bytes->uncompressedSize = png.size();
                    bytes->compressedData = FrameImageData::compressImageData(png);
                    add(Halcyte::FRAME_STORE_DATA_ARRAY_ID, bytes, id);
                }
                ids.push_back(id);
            }
        });
        return ids;
    }

    // Runs f in the open edit context, or in one of its own.
    void inEdit(std::function<void()> const& f)
    {
        if (Archive::EditContext::contextExists(Archive::CurrentDatabase))
            f();
        else
            edit(f);
    }

    QStringList userLog() const
    {
        QStringList lines;
        for (QString const& line : m_log) {
            // Keeps the lines recorded at level 135 and cuts the three digits and the space, 4
            // characters, so that "135 Text" becomes "Text".
            if (line.startsWith(QStringLiteral("135 ")))
                lines << line.mid(4);
        }
        return lines;
    }

private:
    // Static because the logger takes a plain function pointer; the list comes back through the
    // user pointer. Trimming drops a trailing line break, so tests can compare whole lines.
    static void record(unsigned int level, long, char const* text, void* user)
    {
        static_cast<QStringList*>(user)->append(QString::number(level) + QLatin1Char(' ')
                                                + QString::fromLatin1(text).trimmed());
    }

    // Grows for the whole test and is not emptied between cases, so a case notes the count first
    // and reads only what follows.
    QStringList m_log;
};

TEST_F(ProjectValidationTest, ArrayVersionsAreTheLowestVersionHoldingTheArray)
{
    // Array 10 is listed at 120 and at 300, and the lower one wins; 4 is only at 300, 0 only at
    // 502, and 18 is nowhere, so it counts as 502.
    ArrayVersions const versions{{120, {10}}, {300, {4, 10}}, {502, {0}}};
    struct Case {
        quint32 array;
        quint16 expected;
    };
    Case const cases[] = {{10, 120}, {4, 300}, {0, 502}, {18, 502}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.array);
        EXPECT_EQ(ProjectValidation::getArrayVersion(versions, c.array), c.expected);
    }
    // An empty map makes each array count as current, so the check for 502 holds; it fails for the
    // map above because 120 and 300 hold arrays.
    EXPECT_EQ(ProjectValidation::getArrayVersion({}, 2), 502);
    EXPECT_TRUE(ProjectValidation::areAllArraysAtVersion({}, 502));
    EXPECT_TRUE(ProjectValidation::areAllArraysAtVersion({{502, {1, 2}}}, 502));
    EXPECT_FALSE(ProjectValidation::areAllArraysAtVersion(versions, 502));
}

// The surplus is counted from the longer of the two arrays: 24 frames on a limit of 18 lose 6, and
// 12 metadata with 15 data on a limit of 12 lose the 3 that have data only.
TEST_F(ProjectValidationTest, TheFrameStoreIsCutToThePlatformsCapacity)
{
    struct Case {
        char const* label;
        int metadata;
        int data;
        unsigned int limit;
        char const* logged;
    };
    // The frame arrays hold at most 24 frames.
    Case const cases[] = {
        {"24 frames on 18", 24, 24, 18, "This platform only supports 18 frames. Discarding 6 extra frames"},
        {"more data than metadata", 12, 15, 12, "This platform only supports 12 frames. Discarding 3 extra frames"},
        {"no frames supported", 3, 3, 0, "This platform only supports 0 frames. Discarding 3 extra frames"},
        {"within the limit", 24, 24, 24, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        // The case number is the distance of c from the start of the array, so c has to be a
        // reference to the element and not a copy of it.
        ASSERT_NO_FATAL_FAILURE(open(false, QStringLiteral("case%1").arg(&c - cases)));
        edit([] { put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory); });
        std::vector<Archive::ObjectId> const ids = addFrames(c.metadata, c.data);
        int const before = userLog().size();
        validate({}, c.limit);

        QStringList const logged = userLog().mid(before);
        EXPECT_EQ(logged, c.logged ? QStringList{QString::fromLatin1(c.logged)} : QStringList());
        int const kept = std::min<int>(int(c.limit), c.metadata);
        EXPECT_EQ(count(Halcyte::FRAME_STORE_METADATA_ARRAY_ID), kept);
        EXPECT_EQ(count(Halcyte::FRAME_STORE_DATA_ARRAY_ID), std::min<int>(int(c.limit), c.data));
        auto const directory = stored<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
        for (int i = 0; i < c.metadata; ++i) {
            // The lowest numbers survive. On a limit of 18, index 17 (frame number 18) stays and
            // index 18 (number 19) goes, together with its directory entry, so that no number
            // points to a missing frame.
            bool const stays = i < int(c.limit);
            EXPECT_EQ(bool(Archive::get(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, ids[i], Archive::CurrentDatabase)), stays)
                << i;
            EXPECT_EQ(directory->contains(i + 1), stays) << i;
        }
    }
}

TEST_F(ProjectValidationTest, EachConversionActsUpToItsVersionAndNotBeyond)
{
    struct Case {
        char const* label;
        quint32 array;
        // The highest array version that still gets the conversion; one above it, the same objects
        // must stay as prepared.
        quint16 lastConverted;
        std::function<void()> prepare;
        std::function<bool()> converted;
    };
    Archive::ObjectTag const lutPreset(Archive::CurrentDatabase, Halcyte::PRESET_ARRAY_ID, 1);
    Case const cases[] = {
        {"layers learn their fixtures", Halcyte::LAYER_ARRAY_ID, 121,
         [] {
             Archive::ObjectId const layer = add(Halcyte::LAYER_ARRAY_ID, new Layer);
             auto* fixture = new Fixture;
             fixture->setLayerId(layer);
             add(Halcyte::FIXTURE_ARRAY_ID, fixture);
         },
         [] {
             auto it = Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
             it.next();
             return !dynamic_cast<Layer const*>(it.current().get())->fixtures().empty();
         }},
        {"the edit preset becomes an edit preset", Halcyte::PRESET_ARRAY_ID, 319,
         [] {
             // A plain Preset goes under the edit preset's tag as the old form of the object. The
             // check asks for it as an EditPreset and takes null as not converted.
             auto* preset = new Preset;
             preset->name = QStringLiteral("old edit");
             put(Halcyte::editPresetTag, preset);
         },
         [] {
             auto const preset = stored<EditPreset>(Halcyte::editPresetTag);
             return preset && preset->name == QStringLiteral("old edit") && preset->activePresetId == 0xFFFFFFFFu;
         }},
        {"colour LUT references go to 0", Halcyte::PRESET_ARRAY_ID, 362,
         [&] {
             auto* preset = new Preset;
             smart_ptr<ColourPreset> colour(new ColourPreset);
             // A number other than 0, so that the 0 looked for afterwards can only come from the
             // conversion.
             colour->colourLut.lutDataNumber = 3;
             preset->swapContents(colour);
             put(lutPreset, preset);
         },
         [&] { return stored<Preset>(lutPreset)->colourPreset()->colourLut.lutDataNumber == 0; }},
        {"the legacy background image moves", Halcyte::MISC_ARRAY_ID, 125,
         [] { Halcyte::legacyCanvasBackgroundImageData = "old background"; },
         [] { return stored<ArchiveImageData>(Halcyte::canvasBackgroundTag)->imageData == "old background"; }},
        {"the legacy custom test pattern moves", Halcyte::MISC_ARRAY_ID, 125,
         [] { Halcyte::legacyCustomTestPatternImageData = pngBytes(); },
         [] {
             // The store is empty beforehand, so the pattern lands under frame number 1. The id
             // found there has to lead to both metadata and data, and the image must come back
             // unchanged.
             auto const frame = stored<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag)->lookup(1);
             if (frame == stored<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag)->end())
                 return false;
             auto const metadata = stored<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, frame.id());
             auto const data = stored<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, frame.id());
             return metadata && std::holds_alternative<LegacyCustomTestPattern>(metadata->origin)
                 && metadata->format == "png" && data && data->imageData() == pngBytes();
         }},
    };
    for (Case const& c : cases) {
        // Both sides of the limit, for example 121 and 122. The sum is an int, and the cast brings
        // it back because the braced list needs a single type.
        for (quint16 version : {c.lastConverted, quint16(c.lastConverted + 1)}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromLatin1(c.label)).arg(version).toStdString());
            release();
            ASSERT_NO_FATAL_FAILURE(open(false, QStringLiteral("v%1").arg(version)));
            edit([] {
                put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
                put(Halcyte::canvasBackgroundTag, new ArchiveImageData);
            });
            edit(c.prepare);
            // Only the case's own array is given the tested version; the others count as 502, so
            // no other array's conversion can produce the result.
            validate({{version, {c.array}}});
            EXPECT_EQ(c.converted(), version == c.lastConverted);
            // The loaders' buffers never outlive the project they came with.
            EXPECT_TRUE(Halcyte::legacyCanvasBackgroundImageData.isEmpty());
            EXPECT_TRUE(Halcyte::legacyCustomTestPatternImageData.isEmpty());
        }
    }
}

// An old project's frame without a format gets the one its reader told
// when the open read the frame's thumbnail: the read kept for its
// compressed bytes, here a stand-in naming a format the bytes are not, so
// that only the reader's answer can give it.
TEST_F(ProjectValidationTest, FramesOfOldProjectsGetTheFormatTheirReadToldAtTheOpen)
{
    struct Case {
        char const* label;
        quint16 version;
        QByteArray stored;
        bool kept;
        QByteArray told;
        QByteArray expected;
    };
    // 448 is the last version whose frames are filled in: the same input gives jpeg at 448 and
    // stays empty at 449. A format already stored wins over the read's.
    Case const cases[] = {
        {"an old frame gets the read's format", 448, QByteArray(), true, "jpeg", "jpeg"},
        {"a read that told none leaves none", 448, QByteArray(), true, QByteArray(), QByteArray()},
        {"no read kept leaves none", 448, QByteArray(), false, QByteArray(), QByteArray()},
        {"a stored format stays", 448, "bmp", true, "jpeg", "bmp"},
        {"a current frame is left as stored", 449, QByteArray(), true, "jpeg", QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QStringLiteral("case%1").arg(&c - cases)));
        edit([] { put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory); });
        // The kept reads are shared across cases, and each case stores the same image bytes, so a
        // read left from the case before could answer for this one.
        Gorvik::PreparedImageReads::clear();
        std::vector<Archive::ObjectId> const ids = addFrames(1, 1);
        edit([&] {
            Archive::ObjectPtr<FrameImageMetadata>(
                Archive::getMod(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, ids[0], Archive::CurrentDatabase))
                ->format = c.stored;
        });
        if (c.kept) {
            Gorvik::BoundedImage told;
            told.image = QImage(2, 2, QImage::Format_RGB32);
            told.fileFormat = c.told;
            Gorvik::PreparedImageReads::keep(
                stored<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, ids[0])->compressedData, QByteArray(),
                Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits, told, FrameThumbnail::size());
        }
        // Called directly and outside an edit context, unlike validate(), which wraps one around
        // the work.
        ProjectValidation::fillFrameFormats({{c.version, {Halcyte::FRAME_STORE_METADATA_ARRAY_ID}}});
        EXPECT_EQ(stored<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, ids[0])->format, c.expected);
    }
    Gorvik::PreparedImageReads::clear();
}

TEST_F(ProjectValidationTest, UnusedFixtureTypesOfOldProjectsAreDropped)
{
    for (quint16 version : {quint16(249), quint16(250)}) {
        SCOPED_TRACE(version);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::number(version)));
        Archive::ObjectId used = 0, unused = 0;
        edit([&] {
            put(Halcyte::fixtureUsageTag, new FixtureUsageTracker);
            auto* a = new FixtureTemplate;
            a->setKey(FixTemplateKey{0x0101, 1, 1});
            used = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, a);
            auto* b = new FixtureTemplate;
            b->setKey(FixTemplateKey{0x0101, 1, 2});
            unused = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, b);
            add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(used));
        });
        // The age given is that of the fixture array, although the objects to be dropped are in
        // the template array.
        validate({{version, {Halcyte::FIXTURE_ARRAY_ID}}});
        EXPECT_TRUE(Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, used, Archive::CurrentDatabase));
        EXPECT_EQ(bool(Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, unused, Archive::CurrentDatabase)), version > 249);
        // Offline every remaining type gets its state.
        EXPECT_EQ(count(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID), version > 249 ? 2 : 1);
    }
}

TEST_F(ProjectValidationTest, DistributionUnitsStayOnlyWhileAProcessorIsConnected)
{
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, connected ? QStringLiteral("on") : QStringLiteral("off")));
        edit([&] {
            put(Halcyte::fixtureUsageTag, new FixtureUsageTracker);
            auto* unitType = new FixtureTemplate;
            unitType->setFixtureClass(FixtureClass::DistributionUnit);
            Archive::ObjectId const type = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, unitType);
            add(Halcyte::FIXTURE_ARRAY_ID, new QuibFixture(type));
            // The control: a fixture that is no distribution unit survives both runs, which makes
            // the fixture counts 1 and 2 instead of 0 and 1.
            add(Halcyte::FIXTURE_ARRAY_ID, new Fixture);
        });
        validate({}, 24, connected);
        EXPECT_EQ(count(Halcyte::FIXTURE_ARRAY_ID), connected ? 2 : 1);
        EXPECT_EQ(count(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID), connected ? 1 : 0);
        // Zero in both runs for different reasons: offline the unit's type is gone, while
        // connected the type stays but no state is made for it.
        EXPECT_EQ(count(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID), 0);
    }
}

TEST_F(ProjectValidationTest, FixtureTypesAreSynchronisedWithTheLibrary)
{
    FixTemplateKey const known{0x0101, 1, 1};
    FixTemplateKey const unknown{0x0101, 1, 2};
    FixtureTemplate fromLibrary;
    fromLibrary.setKey(known);
    fromLibrary.setName(QStringLiteral("Library version"));
    InstalledLibrary const library({{known, fromLibrary}});
    Archive::ObjectId knownId = 0, unknownId = 0;
    edit([&] {
        auto* a = new FixtureTemplate;
        a->setKey(known);
        a->setName(QStringLiteral("Project version"));
        knownId = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, a);
        auto* b = new FixtureTemplate;
        b->setKey(unknown);
        b->setName(QStringLiteral("Own type"));
        unknownId = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, b);
    });
    validate({});
    // The library's content replaces the project's under the same object id, so whatever refers to
    // the type by id still finds it. A type the library lacks keeps its own content, and both get
    // a state.
    EXPECT_EQ(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, knownId)->name(), QStringLiteral("Library version"));
    EXPECT_EQ(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, unknownId)->name(), QStringLiteral("Own type"));
    EXPECT_EQ(count(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID), 2);
}

TEST_F(ProjectValidationTest, TheFallbackFrameIsAlwaysSwitchedOff)
{
    edit([] {
        auto* fallback = new FallbackFrame;
        // Set to true first, so that a default of false could not pass the test on its own.
        fallback->enabled = true;
        put(Halcyte::fallbackFrameTag, fallback);
    });
    // All arrays are listed as current: the switch-off is not tied to old data and has to happen
    // at 502 too.
    validate(allAt(502));
    EXPECT_FALSE(stored<FallbackFrame>(Halcyte::fallbackFrameTag)->enabled);
}

} // namespace ProjectValidationTestCases
