/*
 * Gives the project open one damaged file after another and checks what the user is told and what
 * is left behind. The files are raw bytes, a header followed by a crafted tar.gz, copies of a real
 * project packed without some array files, or the output of a database declared with more room.
 * Messages and captions pile up in app, so tests that go through several cases clear the messages
 * before each open. A refusal must leave no current project and no working folder, and the file
 * unchanged; damage that can be repaired opens instead, with a message.
 */
#include "crafted_tar_gz.h"
#include "project_operations_fixture.h"

#include <main/project/project_consistency.h>
#include <main/project/project_file_format.h>
#include <main/project/project_session.h>

#include <gorvik_widgets/recent_files/persistent_recent_files.h>

#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/typed_object_iterator.h>

#include <QBuffer>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QUuid>

#include <modal_answer.h>

namespace ProjectRefusalTestCases {

using ProjectRefusalTest = ProjectOperationsTest;

// A valid header with a fresh id and nothing after it. Contents appended to it get past the header
// check, so the refusal comes from the contents themselves. QBuffer writes straight into bytes,
// which are complete without a close.
QByteArray projectHeader()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Halcyte::writeProjectHeader(buffer, QUuid::createUuid());
    return bytes;
}

// Replaces what the file held, so one path can serve case after case. A short write counts as
// failure, while empty bytes succeed and leave an empty file, since 0 equals 0.
bool writeBytes(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives empty bytes, the same result as an empty file.
QByteArray readBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fixtures on a new layer that lists them; their ids.
std::vector<unsigned int> addFixturesOnALayer(int count)
{
    // One edit context spans the fixtures and their layer and is committed when both are complete.
    // The link goes one way here: the layer lists the fixtures, but they are given neither a layer
    // id nor a type.
    Archive::EditContext context(false, Archive::CurrentDatabase);
    std::vector<unsigned int> ids;
    // Filled through the bare pointer first and handed over to an ObjectPtr below, so it is added
    // with its list complete.
    auto* const layer = new Layer;
    for (int i = 0; i < count; ++i) {
        // Goes in as NoId and holds the id given to the fixture afterwards, which the layer then
        // lists.
        Archive::ObjectId id = Archive::NoId;
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Fixture),
                           Archive::CurrentDatabase);
        layer->addFixture(id);
        ids.push_back(id);
    }
    Archive::ObjectId layerId = Archive::NoId;
    Archive::addObject(Halcyte::LAYER_ARRAY_ID, layerId, Archive::ObjectPtr<Archive::ObjectBase>(layer),
                       Archive::CurrentDatabase);
    context.commit();
    return ids;
}

// Packs the open project's database into a project file at path, leaving
// out the stored files of the arrays named.
bool packCopyWithout(QString const& path, QStringList const& leftOut)
{
    // The callback gets the path of the database copy, a folder with the stored array files in it,
    // so the open database itself loses nothing. A name that is not there makes the removal fail
    // and the callback return false, so a misspelt name does not pass for a damaged project. An
    // empty list packs everything.
    return packDatabaseCopy(path, [&](QString const& database) {
        for (QString const& name : leftOut) {
            if (!QFile::remove(database + QLatin1Char('/') + name))
                return false;
        }
        return true;
    });
}

// Every file that is refused says what is wrong with it in words, as an
// error, and is left as it was; nothing stays open or behind.
TEST_F(ProjectRefusalTest, EachRefusedFileSaysWhatIsWrongWithIt)
{
    QString const whole = filePath(QStringLiteral("whole.hfb"));
    ASSERT_TRUE(create(whole));
    app->projectSession().close();
    QByteArray damagedFirstByte = readBytes(whole);
    // Makes sure that the byte changed next really belongs to the header, so that this case
    // differs from a good project in one byte.
    ASSERT_TRUE(damagedFirstByte.startsWith("QvPr"));
    damagedFirstByte[0] = 'q';

    QByteArray random(4096, '\0');
    // The fixed seed gives the same bytes on each run.
    QRandomGenerator generator(135);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    // Rules out a chance start like that of the project header, a zip or a gzip file, which would
    // change the expected reason.
    random[0] = 'x';

    // An absolute path in the test's own folder, where the last check of each case looks for it.
    // It is kept in a variable because the crafted entry takes a bare pointer to its characters.
    QByteArray const outside = (filePath(QStringLiteral("escaped"))).toUtf8();
    // Begins the crafted projects the way a real one is laid out, so that the entry after it is
    // the one at fault.
    CraftedEntry const folder{"archive.hfb", AE_IFDIR, nullptr, nullptr, false};

    // Far more empty files than the stored arrays of a project can fill.
    std::vector<QByteArray> manyNames;
    // The entries point into manyNames, so all the names are made before the pointers are taken,
    // and they have to live until the archive is built. With the folder this makes 12001 entries.
    std::vector<CraftedEntry> many{folder};
    for (int i = 0; i < 12000; ++i)
        manyNames.push_back("archive.hfb/" + QByteArray::number(i));
    for (QByteArray const& name : manyNames)
        many.push_back({name.constData(), AE_IFREG, nullptr, nullptr, false});
    // 12 characters of folder and 2000 of name, 2012 in all; the message is checked for the
    // beginning of it.
    QByteArray const longName = "archive.hfb/" + QByteArray(2000, 'n');

    // The reason is a part of the message, not the whole of it.
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* reason;
    };
    // The cases before the climbing one have no valid header and are told apart by how they begin,
    // with zip and gzip getting wording of their own. From there on each has a good header and
    // fails in its contents: an entry or link leading outside, a gzip stream that ends after four
    // bytes, too many entries, or a name that is too long.
    Case const cases[] = {
        {"an empty file", QByteArray(), "The file is empty."},
        {"a text file", "plain text\n", "The file is not a project file: it does not begin with the project file header."},
        {"random bytes", random, "it does not begin with the project file header"},
        {"a damaged first byte", damagedFirstByte, "it does not begin with the project file header"},
        {"a zip file", QByteArrayLiteral("PK\x03\x04") + QByteArray(60, '\0'), "it is a compressed archive"},
        {"a tar.gz file", craftedTarGz({{"notes.txt", AE_IFREG, "x", nullptr, false}}), "it is a compressed archive"},
        {"a project climbing out of its folder",
         projectHeader() + craftedTarGz({folder, {"../../escaped", AE_IFREG, "x", nullptr, false}}),
         "its path leads outside the destination folder"},
        {"a project with an absolute entry",
         projectHeader() + craftedTarGz({folder, {outside.constData(), AE_IFREG, "x", nullptr, false}}),
         "its path leads outside the destination folder"},
        {"a project with a link out",
         projectHeader() + craftedTarGz({folder, {"archive.hfb/out", AE_IFLNK, nullptr, "../../../escaped", false}}),
         "Refused link 'archive.hfb/out': it points outside the destination folder"},
        {"a project whose contents are cut", projectHeader() + QByteArray::fromHex("1f8b0800"),
         "The project file's contents could not be unpacked"},
        {"a project of too many entries", projectHeader() + craftedTarGz(many),
         "could not be unpacked: The archive holds more than "},
        {"a project with an overlong name",
         projectHeader() + craftedTarGz({folder, {longName.constData(), AE_IFREG, "x", nullptr, false}}),
         "could not be unpacked: Refused entry 'archive.hfb/nnnn"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists grow with each report, so leftovers of the previous case would spoil the
        // count below.
        app->messages.clear();
        app->errorCaptions.clear();
        QString const path = filePath(QStringLiteral("refused.hfb"));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        EXPECT_FALSE(open(path));
        // Exactly one message: a silent refusal and a second report both fail, and first() below
        // needs one to be there.
        ASSERT_EQ(app->messages.size(), 1) << app->messages.join('\n').toStdString();
        QString const message = app->messages.first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error: %1 failed to load\n").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        // The user is to read a reason in words, not this general phrase.
        EXPECT_FALSE(message.contains(QLatin1String("Archive error"))) << message.toStdString();
        EXPECT_EQ(app->errorCaptions, QStringList{QStringLiteral("Error")}) << "shown as an error";
        EXPECT_FALSE(app->projectSession().hasCurrentProject());
        // Contents are unpacked into a working folder, so a refusal halfway through has to remove
        // it again.
        EXPECT_TRUE(workingFolders().isEmpty());
        EXPECT_EQ(readBytes(path), c.bytes) << "the file is left as it was";
        // Looks for the file that the climbing and the absolute entries try to write.
        EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("escaped"))));
    }
}

TEST_F(ProjectRefusalTest, PathsThatAreNoFileSayWhatTheyAre)
{
    QString const folder = filePath(QStringLiteral("a folder.hfb"));
    // The subfolder gives the folder some content, so the check at the end can show that a refusal
    // does not empty it.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    struct Case {
        char const* name;
        QString path;
        char const* reason;
    };
    Case const cases[] = {
        {"a folder that is no database", folder, "It is a folder, not a project file."},
        {"a missing file", filePath(QStringLiteral("missing.hfb")), "The file does not exist."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        app->messages.clear();
        EXPECT_FALSE(open(c.path));
        // The whole list is compared, so an additional message fails too. Path and reason go in
        // with one arg call, which keeps a percent sign in the path from being taken for a place
        // marker.
        EXPECT_EQ(app->messages, QStringList{QStringLiteral("Error: %1 failed to load\n%2").arg(c.path, c.reason)});
        EXPECT_FALSE(app->projectSession().hasCurrentProject());
    }
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir()) << "the folder is left alone";
}

// A file that was refused leaves the recent files, whatever refused it;
// the others stay where they were.
TEST_F(ProjectRefusalTest, ARefusedFileLeavesTheRecentFiles)
{
    // The good project, which has to stay in the list through each refusal.
    QString const whole = filePath(QStringLiteral("whole.hfb"));
    ASSERT_TRUE(create(whole));
    app->projectSession().close();
    app->createRecentFiles();
    ASSERT_NE(app->recentFiles(), nullptr);
    struct Case {
        char const* name;
        char const* file;
        QByteArray bytes; // none: no file at all
    };
    // The three cases fail at different stages: at the header, while unpacking, and before there
    // is anything to read.
    Case const cases[] = {
        {"not a project file", "text.hfb", "plain text\n"},
        {"a project whose contents are cut", "cut.hfb", projectHeader() + QByteArray::fromHex("1f8b0800")},
        {"a file that is gone", "gone.hfb", QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        app->recentFiles()->clear();
        // Prepending whole first puts the file under test on top, so the list reads path, whole;
        // after the refusal it must read just whole.
        app->recentFiles()->prependPath(whole);
        app->recentFiles()->prependPath(path);
        // The file goes after it has been listed, like one deleted since it was last used.
        if (c.bytes.isEmpty()) {
            ASSERT_TRUE(QFile::remove(path));
        }
        app->messages.clear();
        EXPECT_FALSE(open(path));
        EXPECT_EQ(app->messages.size(), 1);
        EXPECT_EQ(app->recentFiles()->getFilePaths(), std::list<QString>{whole});
    }
    // The counterpart: a successful open neither drops the entry nor lists it twice.
    ASSERT_TRUE(open(whole));
    EXPECT_EQ(app->recentFiles()->getFilePaths(), std::list<QString>{whole}) << "a file that opens stays";
}

// A project file whose fixtures' file is gone would open with no fixtures
// while its layers still list them; it is refused instead, and the whole
// project still opens.
TEST_F(ProjectRefusalTest, AProjectWhoseFixturesAreMissingIsRefused)
{
    // The project stays open while both copies are packed from it, and is closed before either
    // copy is opened.
    ASSERT_TRUE(create(filePath(QStringLiteral("source.hfb"))));
    std::vector<unsigned int> const fixtures = addFixturesOnALayer(5);
    QString const whole = filePath(QStringLiteral("whole.hfb"));
    QString const damaged = filePath(QStringLiteral("damaged.hfb"));
    ASSERT_TRUE(packCopyWithout(whole, {}));
    ASSERT_TRUE(packCopyWithout(damaged, {QStringLiteral("fixture.hfb")}));
    app->projectSession().close();

    // The undamaged copy went through the same packing, so its opening shows that the refusal
    // below comes from the missing file and not from the way the copies are made.
    ASSERT_TRUE(open(whole)) << app->messages.join('\n').toStdString();
    EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase), int(fixtures.size()));
    app->projectSession().close();

    app->messages.clear();
    QByteArray const before = readBytes(damaged);
    EXPECT_FALSE(open(damaged));
    ASSERT_EQ(app->messages.size(), 1);
    // The 5 can come from the layer's list alone, because the fixtures' own file is not in this
    // copy.
    EXPECT_TRUE(app->messages.first().contains(QStringLiteral("list 5 fixture"))) << app->messages.first().toStdString();
    EXPECT_TRUE(app->messages.first().contains(QStringLiteral("fixture data is missing")));
    // The captions are not cleared in this test, so this also shows that the whole project raised
    // no error box before.
    EXPECT_EQ(app->errorCaptions, QStringList{QStringLiteral("Error")});
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
    EXPECT_EQ(readBytes(damaged), before);
}

// Fixtures of one type on a new layer, each naming the layer and listed by it.
void addTypedFixturesOnALayer(int count)
{
    // Type and layer are added first because each fixture needs both ids. The fixtures then name
    // the layer and the layer lists them, the two-way link that ProjectConsistency accepts.
    Archive::EditContext context(false, Archive::CurrentDatabase);
    Archive::ObjectId typeId = Archive::NoId;
    Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, typeId,
                       Archive::ObjectPtr<Archive::ObjectBase>(new FixtureTemplate), Archive::CurrentDatabase);
    Archive::ObjectId layerId = Archive::NoId;
    Archive::addObject(Halcyte::LAYER_ARRAY_ID, layerId, Archive::ObjectPtr<Archive::ObjectBase>(new Layer),
                       Archive::CurrentDatabase);
    // The layer already belongs to the database here, so it is fetched again for changing instead
    // of being filled beforehand as in addFixturesOnALayer.
    Archive::ObjectPtr<Layer> const layer(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase));
    for (int i = 0; i < count; ++i) {
        auto* const fixture = new Fixture(typeId);
        // One half of the link; addFixture below is the other. Leaving out either gives a project
        // whose layers and fixtures disagree.
        fixture->setLayerId(layerId);
        Archive::ObjectId id = Archive::NoId;
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                           Archive::CurrentDatabase);
        layer->addFixture(id);
    }
    context.commit();
}

// A layer that lists fixtures the project does not hold.
void addLayerListingAbsentFixtures(int count)
{
    // Lists the ids from 1000 upwards, so a count of 100 gives 1000 to 1099. None of them may
    // belong to a stored fixture, or the list would not dangle there.
    Archive::EditContext context(false, Archive::CurrentDatabase);
    auto* const layer = new Layer;
    for (int i = 0; i < count; ++i)
        layer->addFixture(quint32(1000 + i));
    Archive::ObjectId id = Archive::NoId;
    Archive::addObject(Halcyte::LAYER_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(layer),
                       Archive::CurrentDatabase);
    context.commit();
}

// Fixtures that name their layer while it lists none of them, as earlier
// versions saved the first layer they made for a project without layers.
void unlistFixturesFromTheirLayers()
{
    Archive::EditContext context(false, Archive::CurrentDatabase);
    Archive::TypedModObjectIterator<Layer> layers(
        Archive::getModIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
    while (layers.next()) {
        Archive::ObjectPtr<Layer> const layer = layers.getMod();
        // A copy, because removeFixture changes the layer's own set while the loop goes through
        // the ids. The fixtures are not touched and still name their layer.
        std::set<quint32> const listed = layer->fixtures();
        for (quint32 id : listed)
            layer->removeFixture(id);
    }
    context.commit();
}

// A project file that lost part of its data is not opened as if whole: it
// is refused with what does not fit together, or, where the initialisation
// has its own repair (no layers at all, layers that do not list their
// fixtures), opened repaired and the user told, the file left as it was.
TEST_F(ProjectRefusalTest, PartlyDamagedProjectsAreRefusedOrRepairedOutLoud)
{
    // All five files come from one open project that is changed step by step, so the order
    // matters: the first three are packed while layers and fixtures still agree. Leaving out a
    // file affects the packed copy alone.
    ASSERT_TRUE(create(filePath(QStringLiteral("source.hfb"))));
    addTypedFixturesOnALayer(100);
    ASSERT_TRUE(packCopyWithout(filePath(QStringLiteral("whole.hfb")), {}));
    ASSERT_TRUE(packCopyWithout(filePath(QStringLiteral("no types.hfb")), {QStringLiteral("fixture_template.hfb")}));
    ASSERT_TRUE(packCopyWithout(filePath(QStringLiteral("no layers.hfb")), {QStringLiteral("layer.hfb")}));
    unlistFixturesFromTheirLayers();
    ASSERT_TRUE(packCopyWithout(filePath(QStringLiteral("unlisted.hfb")), {}));
    // Added last, so this file holds the 100 unlisted fixtures as well as a layer listing 100
    // absent ones. The first could be repaired, but the second still gets the project refused.
    addLayerListingAbsentFixtures(100);
    ASSERT_TRUE(packCopyWithout(filePath(QStringLiteral("dangling.hfb")), {}));
    app->projectSession().close();

    // A null told means that the open must be silent. An open that succeeds with something told is
    // a repair.
    struct Case {
        char const* file;
        bool opens;
        char const* caption;
        char const* told;
    };
    Case const cases[] = {
        {"whole.hfb", true, nullptr, nullptr},
        {"no types.hfb", false, "Error", "100 fixture(s) whose fixture type is missing"},
        {"no layers.hfb", true, "Project Repaired",
         "The project's layers were missing: their names, order and visibility are lost, and the 100 fixture(s) "
         "that were on them are now on one new layer."},
        {"unlisted.hfb", true, "Project Repaired",
         "The layers did not list 100 fixture(s) that are on them, as earlier versions saved projects; the layers "
         "list them now."},
        {"dangling.hfb", false, "Error", "100 fixture(s) listed by a layer but not present"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        QString const path = filePath(QString::fromLatin1(c.file));
        // Taken before the open, since repaired projects must leave their file unchanged too.
        QByteArray const before = readBytes(path);
        app->messages.clear();
        app->errorCaptions.clear();
        EXPECT_EQ(open(path), c.opens);
        if (!c.told) {
            EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
        } else {
            ASSERT_EQ(app->messages.size(), 1) << app->messages.join('\n').toStdString();
            QString const message = app->messages.first();
            // Repairs are reported in the same form as errors: the caption, a colon and the path,
            // then the explanation.
            EXPECT_TRUE(message.startsWith(QLatin1String(c.caption) + QStringLiteral(": ") + path))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String(c.told))) << message.toStdString();
        }
        EXPECT_EQ(app->projectSession().hasCurrentProject(), c.opens);
        if (c.opens) {
            // A repair puts fixtures back on layers; it must not lose or double any of the 100.
            EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase), 100);
            // Looks at the open project, so it has to run before the close.
            EXPECT_EQ(ProjectConsistency::problems(), QStringList()) << "every fixture is on a layer that lists it";
            app->projectSession().close();
        }
        // Compared after the close, so neither opening nor closing has written a repair back.
        EXPECT_EQ(readBytes(path), before) << "the file is left as it was";
    }
    // Covers opened and refused files alike, as the loop has closed each project it opened.
    EXPECT_TRUE(workingFolders().isEmpty());
}

// Writes a project file whose fixture array holds more fixtures than this
// software supports: saved by a database declared with room for them.
bool writeProjectWithFixtures(QString const& path, int fixtures)
{
    // Remembered because a second database is set up and removed below; the test goes on with this
    // one.
    Archive::DatabaseId const current = Archive::getCurrentDatabase();
    // A copy of the program's own declaration in which the fixture capacity alone is changed, so
    // the file differs from a normal project in nothing but its number of fixtures.
    std::vector<Archive::ArrayInitialiser> arrays = ProjectDatabaseDeclaration::arrays();
    for (Archive::ArrayInitialiser& array : arrays) {
        if (array.id == Halcyte::FIXTURE_ARRAY_ID)
            array.capacity = quint64(fixtures);
    }
    Archive::DatabaseId const larger =
        Archive::initialiseDatabase(ProjectDatabaseDeclaration::declaration(), arrays.data(), Archive::NoId);
    HalcyteProject project;
    bool written = project.createWorkingFolder(QUuid::createUuid(), path, nullptr);
    if (written) {
        Archive::OpenInitialiser opening;
        // The database is filled under this name and then copied to archive.hfb, the name the
        // crafted projects use as well.
        opening.path = project.workingFolder() + QStringLiteral("/staging.hfb");
        opening.maxVersion = Halcyte::archiveVersion;
        opening.existing = false;
        Archive::openDatabase(opening, larger);
        {
            // The inner block ends the edit context, after its commit, before the copy is saved.
            Archive::EditContext context(false, larger);
            for (int i = 0; i < fixtures; ++i) {
                Archive::ObjectId id = Archive::NoId;
                Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Fixture),
                                   larger);
            }
            context.commit();
        }
        Archive::saveDatabaseCopy(project.workingFolder() + QStringLiteral("/archive.hfb"), Halcyte::archiveVersion,
                                  Archive::BinaryDiskFormat, Archive::FolderArchive, nullptr, larger);
        // Packs the folder once archive.hfb is in it. The database is closed next and the folder
        // removed last, because the staging database lies inside it.
        written = project.compressWorkingFolder(path, nullptr);
        Archive::closeDatabase(larger);
        project.removeWorkingFolder();
    }
    // Runs even when no working folder could be made, so the larger database does not outlive the
    // call.
    Archive::cleanupDatabase(larger);
    Archive::setCurrentDatabase(current);
    return written;
}

TEST_F(ProjectRefusalTest, AProjectOverTheFixtureLimitSaysSo)
{
    // Asked of the current database rather than written as a number, so the test follows the
    // declared capacity.
    unsigned long const limit = Archive::getArrayCapacity(Halcyte::FIXTURE_ARRAY_ID, Archive::getCurrentDatabase());
    ASSERT_GT(limit, 0u);
    QString const path = filePath(QStringLiteral("crowded.hfb"));
    // 100 over the limit: a limit of 1000 would give a file of 1100, reported as holding 1100
    // where at most 1000 are supported.
    ASSERT_TRUE(writeProjectWithFixtures(path, int(limit) + 100));
    EXPECT_FALSE(open(path));
    EXPECT_EQ(app->messages, QStringList{QStringLiteral("Error: %1 failed to load\nThe project holds %2 fixtures; "
                                                        "this software supports at most %3.")
                                             .arg(path)
                                             .arg(limit + 100)
                                             .arg(limit)});
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
}

// The program's own error box carries the critical icon and the text.
TEST_F(ProjectRefusalTest, AnErrorIsShownInACriticalBox)
{
    // Starts as NoIcon, so the check also fails when no box came up.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    // Queued before the call, because showErrorBox waits for the box to be answered. Icon and text
    // are copied out before the click ends it.
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        text = box->text();
        ModalAnswer::click(box, box->button(QMessageBox::Ok));
    });
    app->showErrorBox(QStringLiteral("Error"), QStringLiteral("x.hfb failed to load\nThe file is empty."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(text, QStringLiteral("x.hfb failed to load\nThe file is empty."));
}

} // namespace ProjectRefusalTestCases
