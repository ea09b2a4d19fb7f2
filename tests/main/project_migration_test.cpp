/*
 * Plants legacy or incomplete records in a project database, runs one ProjectMigration step on
 * them and reads back what is stored. Planting and migrating both happen inside edit, mostly in
 * separate edits so that the step meets records of a finished edit, and stored then looks up the
 * results by tag or by array and id. Tests that loop over database cases release the database and
 * open another under the case's label, so that a case starts without the records of the one
 * before. The fade time test needs no records and calls its conversion directly.
 */
#include "project_database_fixture.h"

#include <main/project/project_migration.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/project/legacy_project_properties.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/video/test_pattern_properties.h>

#include <archive/archive_error.h>

#include <QBuffer>
#include <QFile>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <set>
#include <vector>

namespace ProjectMigrationTestCases {

// The tests plant legacy records in these two misc slots, and a conversion must leave its slot
// empty, as a record left behind would be converted again on the next run.
Archive::ObjectTag const legacyPropertiesTag(Archive::CurrentDatabase, Halcyte::MISC_ARRAY_ID, 6);
Archive::ObjectTag const legacyFrameTag(Archive::CurrentDatabase, Halcyte::MISC_ARRAY_ID, 8);

// The image format decides whether the PNG carries an alpha channel: ARGB32 is written with one,
// RGB32 without. The fill's alpha of 100 keeps the pixels of the first kind partly transparent.
QByteArray pngBytes(QSize const& size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(QColor(20, 40, 60, alpha ? 100 : 255));
    QByteArray bytes;
    // The buffer writes straight into bytes through the pointer, so bytes has to be declared first
    // and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using ProjectMigrationTest = ProjectFolderDatabase;

TEST_F(ProjectMigrationTest, FadeTimesBecomeTenthsClampedToTheField)
{
    struct Case {
        quint8 seconds;
        quint8 tenths;
    };
    // The last value that fits is 25, giving 250 tenths. 26 would give 260, which a quint8 would
    // wrap to 4, so it has to stop at 255; an input of 255 would likewise wrap from 2550 to 246.
    Case const cases[] = {{0, 0}, {2, 20}, {3, 30}, {25, 250}, {26, 255}, {255, 255}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ProjectMigration::fadeTimeTenths(c.seconds), c.tenths);
    }
}

TEST_F(ProjectMigrationTest, LegacyPropertiesAreSpreadOverTodaysRecordsAndRemoved)
{
    // The fields get values that are easy to tell apart, so that one copied into the wrong place
    // shows up in the checks below.
    LegacyProjectProperties legacy;
    legacy.platform = 3;
    legacy.legacyFlag = false;
    legacy.freezeButtonBehaviour = 1;
    legacy.testPatternFormat = HdrFormat::Pq;
    legacy.testPatternColoursRestricted = false;
    legacy.testPatternCustomColour = ColourData{1, 2, 3, 4};
    legacy.testPatternForegroundColour = ColourData{5, 6, 7, 8};
    legacy.testPatternBackgroundColour = ColourData{9, 10, 11, 12};
    legacy.gradientOrientation = Qt::Vertical;
    legacy.redundantNetworkLoops = 0x5;
    legacy.blackoutFadeTime = 3;
    // The local object lives on the stack, while put is handed heap objects elsewhere, so a clone
    // is stored instead.
    edit([&] { put(legacyPropertiesTag, legacy.clone()); });

    bool ran = false;
    edit([&] { ran = ProjectMigration::convertLegacyProjectProperties(); });
    EXPECT_TRUE(ran);
    // The old record has to go in the same step, since its presence is what makes a later run
    // convert again.
    EXPECT_FALSE(Archive::get(legacyPropertiesTag));
    auto const properties = stored<ProjectProperties>(Halcyte::projectPropertiesTag);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->platform, 3);
    // The legacy flag was stored as false and this field is expected to be true, so the flag is
    // not carried over as it stands.
    EXPECT_TRUE(properties->buttonsEnabled);
    // The plain number 1 of the legacy record turns into the enumerator Frame, while the separate
    // freezeButtonFrame has to stay unset.
    EXPECT_EQ(properties->freezeButtonBehaviour, ProjectProperties::FreezeButtonBehaviour::Frame);
    EXPECT_FALSE(properties->freezeButtonFrame);
    EXPECT_EQ(properties->redundantNetworkLoops, 0x5u);
    // The legacy value counts seconds and today's counts tenths, so 3 becomes 30.
    EXPECT_EQ(properties->blackoutFadeTime, 30);
    auto const testPattern = stored<TestPatternProperties>(Halcyte::testPatternPropertiesTag);
    ASSERT_TRUE(testPattern);
    // The one legacy platform ends up in both records, here and in the project properties.
    EXPECT_EQ(testPattern->platform, 3u);
    EXPECT_EQ(testPattern->format, HdrFormat::Pq);
    EXPECT_FALSE(testPattern->coloursRestricted);
    EXPECT_EQ(testPattern->customColour, (ColourData{1, 2, 3, 4}));
    EXPECT_EQ(testPattern->backgroundColour, (ColourData{9, 10, 11, 12}));
    EXPECT_EQ(testPattern->gradientOrientation, Qt::Vertical);

    // A current project has nothing to convert.
    edit([&] { ran = ProjectMigration::convertLegacyProjectProperties(); });
    // The first run left ran at true, so false can only come from the second call.
    EXPECT_FALSE(ran);
}

TEST_F(ProjectMigrationTest, APlatformNamedOnlyByTheTestPatternMovesToTheProject)
{
    struct Case {
        quint8 projectPlatform;
        quint32 testPatternPlatform;
        quint8 expected;
    };
    // A project platform of 7 gives way to the one the test pattern names, so 7 and 3 give 3. A
    // project platform of 1 stands, even though the test pattern says 3. With 7 on both sides
    // there is nothing better to take and 7 remains.
    Case const cases[] = {{7, 3, 3}, {7, 7, 7}, {1, 3, 1}};
    for (Case const& c : cases) {
        // The label serves as the trace and as the name given to open, and it differs between the
        // cases: "7 3", "7 7" and "1 3".
        QString const label = QStringLiteral("%1 %2").arg(c.projectPlatform).arg(c.testPatternPlatform);
        SCOPED_TRACE(label.toStdString());
        release();
        // A failed ASSERT inside open only returns from open itself. The wrapper ends the test
        // here, before the case goes on without a database.
        ASSERT_NO_FATAL_FAILURE(open(false, label));
        edit([&] {
            auto* properties = new ProjectProperties;
            properties->platform = c.projectPlatform;
            put(Halcyte::projectPropertiesTag, properties);
            auto* testPattern = new TestPatternProperties;
            testPattern->platform = c.testPatternPlatform;
            put(Halcyte::testPatternPropertiesTag, testPattern);
        });
        edit([] { ProjectMigration::takePlatformFromTestPattern(); });
        EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->platform, c.expected);
    }
}

TEST_F(ProjectMigrationTest, TheLegacyFrameImageTakesTheLowestFreeFrameNumber)
{
    struct Case {
        char const* label;
        std::vector<double> existingNumbers;
        double expectedNumber;
    };
    // The number taken is the lowest free one counting from 1, not the highest plus one: with 2
    // and 3 in use the image goes in front as 1, and with 1 and 2 in use it becomes 3.
    Case const cases[] = {
        {"after 1 and 2", {1, 2}, 3},
        {"before 2 and 3", {2, 3}, 1},
        {"into an empty store", {}, 1},
    };
    QByteArray const png = pngBytes(QSize(7, 5), true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::fromLatin1(c.label)));
        edit([&] {
            put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
            // The directory just stored is fetched again for modification, and the existing frames
            // are inserted through that pointer.
            Archive::ObjectPtr<FrameStoreDirectory> const directory(Archive::getMod(Halcyte::frameStoreDirectoryTag));
            for (double number : c.existingNumbers) {
                // The directory reports the id of the inserted object through this variable. It is
                // not needed here, because the frames are found by their number later.
                Archive::ObjectId id = Archive::NoId;
                directory->insert(number, Archive::ObjectPtr<FrameImageMetadata>(new FrameImageMetadata), id);
            }
            auto* legacy = new ArchiveImageData;
            legacy->imageData = png;
            put(legacyFrameTag, legacy);
        });
        edit([] { ProjectMigration::convertLegacyFrameImage(); });

        EXPECT_FALSE(Archive::get(legacyFrameTag));
        auto const directory = stored<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
        ASSERT_TRUE(directory->contains(c.expectedNumber));
        // One id links the two halves of a frame: the directory maps the number to it, and both
        // the metadata array and the data array store their record under it.
        Archive::ObjectId const id = directory->lookup(c.expectedNumber).id();
        auto const metadata = stored<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id);
        ASSERT_TRUE(metadata);
        // Format, size and alpha were not part of the legacy record planted above, which got only
        // bytes, so the conversion has to read them from the PNG itself.
        EXPECT_EQ(metadata->format, QByteArray("png"));
        EXPECT_EQ(metadata->size, QSize(7, 5));
        EXPECT_TRUE(metadata->hasAlpha);
        EXPECT_TRUE(metadata->enableAlpha);
        auto const data = stored<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id);
        ASSERT_TRUE(data);
        // The size recorded is that of the PNG file's bytes, not of the decoded pixels, and
        // imageData has to return exactly those bytes.
        EXPECT_EQ(data->uncompressedSize, png.size());
        EXPECT_EQ(data->imageData(), png);
    }
}

TEST_F(ProjectMigrationTest, ALegacyFrameImageWithoutBytesOrUndecodableIsHandledWithoutLoss)
{
    struct Case {
        char const* label;
        QByteArray bytes;
        int expectedFrames;
    };
    // A record without bytes holds nothing to keep, so it is removed and no frame is made. Bytes
    // that do not decode are still the user's data, so they become one frame.
    Case const cases[] = {
        {"empty", QByteArray(), 0},
        {"not an image", QByteArray("garbage bytes"), 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::fromLatin1(c.label)));
        edit([&] {
            put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
            auto* legacy = new ArchiveImageData;
            legacy->imageData = c.bytes;
            put(legacyFrameTag, legacy);
        });
        edit([] { ProjectMigration::convertLegacyFrameImage(); });
        EXPECT_FALSE(Archive::get(legacyFrameTag));
        // Metadata and data have to appear together or not at all, so the same count is expected
        // in both arrays.
        EXPECT_EQ(count(Halcyte::FRAME_STORE_METADATA_ARRAY_ID), c.expectedFrames);
        EXPECT_EQ(count(Halcyte::FRAME_STORE_DATA_ARRAY_ID), c.expectedFrames);
        if (c.expectedFrames) {
            // The frame's id is not known here, but the count above is 1, so the first step of the
            // iterator lands on it. The iterator has to be advanced once before current is read.
            auto it = Archive::getIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase);
            ASSERT_TRUE(it.next());
            auto const* metadata = dynamic_cast<FrameImageMetadata const*>(it.current().get());
            ASSERT_TRUE(metadata);
            EXPECT_TRUE(metadata->format.isEmpty());
            // A null QImage measures 0 by 0, whereas a default QSize is -1 by -1, so the
            // comparison is made with the image's size.
            EXPECT_EQ(metadata->size, QImage().size());
        }
    }
}

TEST_F(ProjectMigrationTest, FixturesGetColourAdjustmentItemsByTheirClass)
{
    // The five fixtures cover a plain one, a root node, a subdevice, one whose template does not
    // exist and one that has items already. Only the first may get new items.
    Archive::ObjectId fixtureId = 0, rootId = 0, subId = 0, missingId = 0, keptId = 0;
    Archive::ObjectId plain = 0, root = 0;
    edit([&] {
        auto makeType = [](FixtureClass cls) {
            auto* fixtureType = new FixtureTemplate;
            fixtureType->setFixtureClass(cls);
            fixtureType->setDimensions(2, 2, 20, 20);
            return fixtureType;
        };
        plain = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, makeType(FixtureClass::Fixture));
        root = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, makeType(FixtureClass::RootNode));
        Archive::ObjectId const sub = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, makeType(FixtureClass::Subdevice));
        fixtureId = add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(plain));
        rootId = add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(root));
        subId = add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(sub));
        // No template is stored under 90, so the class of this fixture cannot be looked up. The
        // step has to pass over it without making items.
        missingId = add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(90));
        keptId = add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(plain));
        // Items are stored under the id of their fixture, hence the explicit last argument. They
        // name the root template although the fixture uses the plain one, so items that were made
        // anew would be noticed by their template.
        add(Halcyte::IVRA_ITEMS_ARRAY_ID, new IvraItems(keptId, root), keptId);
    });
    edit([] { ProjectMigration::addMissingIvraItems(); });

    auto const items = stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->templateId(), plain);
    EXPECT_FALSE(Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, rootId, Archive::CurrentDatabase));
    EXPECT_FALSE(Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, subId, Archive::CurrentDatabase));
    EXPECT_FALSE(Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, missingId, Archive::CurrentDatabase));
    // Items a fixture has already stay as they are.
    EXPECT_EQ(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, keptId)->templateId(), root);
}

TEST_F(ProjectMigrationTest, EveryFixtureLackingItemsGetsThemWhereverTheOtherItemsStand)
{
    // Items that exist are made with the root template, new ones with the
    // plain one; items of ids that are no fixture stay as they are.
    struct Case {
        char const* label;
        std::vector<Archive::ObjectId> fixtures;
        std::vector<Archive::ObjectId> items;
        // The existing items are added in the migration's own edit.
        bool sameEdit;
    };
    // Ids of fixtures and items interleave in different ways, to catch a walk over both arrays
    // that skips or stops early. In the first case 1, 3 and 5 get new items between the existing
    // 0, 2, 4 and 6; in the third, 2 and 3 lack items although the first existing ones only come
    // at 7.
    Case const cases[] = {
        {"items between and around the fixtures", {1, 3, 5}, {0, 2, 4, 6}, false},
        {"every other fixture has items", {0, 1, 2, 3, 4}, {1, 3}, false},
        {"items only past the last fixture", {2, 3}, {7, 9}, false},
        {"items of the same edit", {0, 1, 2, 3, 4}, {0, 2, 6}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::fromLatin1(c.label)));
        Archive::ObjectId plain = 0, root = 0;
        // Captures root by reference, so it may only be called once the root template has been
        // added and root holds its id.
        auto const addItems = [&] {
            for (Archive::ObjectId id : c.items)
                add(Halcyte::IVRA_ITEMS_ARRAY_ID, new IvraItems(id, root), id);
        };
        edit([&] {
            auto* const plainType = new FixtureTemplate;
            plainType->setFixtureClass(FixtureClass::Fixture);
            plainType->setDimensions(2, 2, 20, 20);
            plain = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, plainType);
            auto* const rootType = new FixtureTemplate;
            rootType->setFixtureClass(FixtureClass::RootNode);
            root = add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, rootType);
            for (Archive::ObjectId id : c.fixtures)
                add(Halcyte::FIXTURE_ARRAY_ID, new Fixture(plain), id);
            if (!c.sameEdit)
                addItems();
        });
        edit([&] {
            // Here the existing items are not yet part of a finished edit when the step runs. It
            // has to see them all the same and must not replace them.
            if (c.sameEdit)
                addItems();
            ProjectMigration::addMissingIvraItems();
        });

        // The result has to be the union of both id lists. For the last case, fixtures 0 to 4 with
        // items 0, 2 and 6 give six records, of which 1, 3 and 4 are new.
        std::set<Archive::ObjectId> expected(c.fixtures.begin(), c.fixtures.end());
        expected.insert(c.items.begin(), c.items.end());
        EXPECT_EQ(count(Halcyte::IVRA_ITEMS_ARRAY_ID), int(expected.size()));
        for (Archive::ObjectId id : expected) {
            SCOPED_TRACE(id);
            bool const existed = std::find(c.items.begin(), c.items.end(), id) != c.items.end();
            auto const items = stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id);
            ASSERT_TRUE(items);
            // The template tells old from new: root marks items that were there before, plain
            // those made by the step.
            EXPECT_EQ(items->templateId(), existed ? root : plain);
        }
    }
}

TEST_F(ProjectMigrationTest, TheSimulatedPanelIsMadeUnderNumberZeroAlsoOverAStaleEntry)
{
    struct Case {
        char const* label;
        bool entry;
        bool panelExists;
    };
    Case const cases[] = {
        {"no entry", false, false},
        {"stale entry", true, false},
        {"present", true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::fromLatin1(c.label)));
        Archive::ObjectId kept = Archive::NoId;
        edit([&] {
            put(Halcyte::spectralPreviewPanelInfoDirectoryTag, new SpectralPreviewPanelInfoDirectory);
            // Without an entry the directory stays empty; the return leaves only this lambda, and
            // the case goes on below.
            if (!c.entry)
                return;
            Archive::ObjectPtr<SpectralPreviewPanelInfoDirectory> const directory(
                Archive::getMod(Halcyte::spectralPreviewPanelInfoDirectoryTag));
            auto* panel = new SpectralPreviewPanelInfo;
            panel->name = QStringLiteral("Own");
            directory->insert(0, Archive::ObjectPtr<SpectralPreviewPanelInfo>(panel), kept);
        });
        // Removing only the panel object leaves the directory's entry for number 0 pointing at
        // nothing, which is the stale state under test. It takes an edit of its own, after the one
        // that inserted the panel.
        if (c.entry && !c.panelExists) {
            edit([&] {
                Archive::removeObject(Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID,
                                      Archive::getFromContext(Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, kept,
                                                              Archive::CurrentDatabase),
                                      Archive::CurrentDatabase);
            });
        }
        // Running into the dangling entry must not end in an exception; the step has to put a new
        // panel in its place.
        ASSERT_NO_THROW(edit([] { ProjectMigration::ensureSimulatedSpectralPanel(); }));
        auto const directory = stored<SpectralPreviewPanelInfoDirectory>(Halcyte::spectralPreviewPanelInfoDirectoryTag);
        ASSERT_TRUE(directory->object(0));
        // A panel that exists keeps its own name, so the step may not overwrite it.
        EXPECT_EQ(directory->object(0)->name, c.panelExists ? QStringLiteral("Own") : QStringLiteral("Simulated"));
        // One panel is left in all three cases: made anew, made in place of the removed one, or
        // kept without a second beside it.
        EXPECT_EQ(count(Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID), 1);
    }
}

TEST_F(ProjectMigrationTest, AFrameNamingItsImageFileGetsTheFilesBytes)
{
    QTemporaryDir folder;
    QByteArray const png = pngBytes(QSize(3, 3), false);
    QFile file(folder.path() + QStringLiteral("/frame1.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    // Closing flushes the bytes to disk, so that the step finds the complete file when it reads
    // it.
    file.close();
    // The folder is a static setting shared by all frame metadata. It has to be set before the
    // step runs, and it is cleared right after so that it does not outlast this test's temporary
    // folder.
    FrameImageMetadata::setLegacyImageFolder(folder.path());
    Archive::ObjectId named = Archive::NoId, escaping = Archive::NoId;
    edit([&] {
        auto* frame = new FrameImageMetadata;
        frame->legacyImageReference = QByteArray("frame1.png");
        named = add(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, frame);
        auto* outside = new FrameImageMetadata;
        outside->legacyImageReference = QByteArray("../frame1.png");
        escaping = add(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, outside);
    });
    edit([] { ProjectMigration::moveReferencedFrameImages(); });
    FrameImageMetadata::setLegacyImageFolder(QString());

    // The bytes are stored under the id of the metadata that named the file, which is how a frame
    // finds its data.
    auto const data = stored<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, named);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->imageData(), png);
    // Once the bytes are in the database the reference has to be gone, so that the frame no longer
    // depends on the file.
    EXPECT_FALSE(stored<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, named)->legacyImageReference);
    // A reference outside the folder opens nothing.
    EXPECT_FALSE(Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, escaping, Archive::CurrentDatabase));
}

} // namespace ProjectMigrationTestCases
