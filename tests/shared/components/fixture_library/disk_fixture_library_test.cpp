#include <fixture_library/disk_fixture_library.h>
#include <fixture_library/project_fix_pack.h>

#include <archive/array_change.h>

#include <halcyte_objects/hardware/card_type.h>

#include <gorvik_core/progress_handler.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <os/message_handler.h>

#include <file_size_limit.h>
#include <qt_printers.h>
#include <stand_in_reader.h>

#include "library_test_packs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

namespace DiskFixtureLibraryTestCases {

namespace {

class RecordingMessages : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { texts << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        texts << caption + QLatin1Char(':') + text;
    }
    QStringList texts;
};

using Ids = std::vector<FixturePack::Id>;

FixturePack::Id const builtA = LibraryTestPacks::packId(1, 0x03050000, 0);
FixturePack::Id const builtB = LibraryTestPacks::packId(2, 0x03060000, 0);
FixturePack::Id const userC = LibraryTestPacks::packId(3, 0x03070000, 0);
FixturePack::Id const userCIssue2 = LibraryTestPacks::packId(3, 0x03070000, 2);

class DiskFixtureLibraryTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(builtIn()));
        ASSERT_TRUE(QDir().mkpath(sources()));
        makeBundle(builtA, builtIn() + "/a.qfp", "a");
        makeBundle(builtB, builtIn() + "/b.qfpz", "b");
    }

    QString working() const { return m_dir.path() + QStringLiteral("/offline_fixture_packs"); }
    QString builtIn() const { return m_dir.path() + QStringLiteral("/builtin"); }
    QString sources() const { return m_dir.path() + QStringLiteral("/sources"); }

    QString makeBundle(FixturePack::Id const& id, QString const& path, QByteArray const& tag)
    {
        FixturePack pack;
        pack.id = id;
        pack.formatVersion = 3;
        pack.name = QStringLiteral("Pack ") + QString::fromLatin1(tag);
        pack.type = FixturePack::Golden;
        pack.builtIn = true;
        QString const source = sources() + QStringLiteral("/src_") + QFileInfo(path).fileName();
        QDir(source).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(source));
        pack.folder = QDir(source);
        EXPECT_TRUE(pack.save(nullptr));
        QFile tagFile(source + QStringLiteral("/tag.txt"));
        EXPECT_TRUE(tagFile.open(QIODevice::WriteOnly));
        tagFile.write(tag);
        tagFile.close();
        EXPECT_TRUE(FixturePack::zip(pack, path, nullptr, nullptr));
        return path;
    }

    DiskFixtureLibrary& library()
    {
        if (!m_library) {
            m_library = std::make_unique<DiskFixtureLibrary>(working(), builtIn(), ScopeType::Processor);
            m_library->packManager().setFlushTask([] {});
            m_library->packManager().setFlushTickMs(0);
        }
        return *m_library;
    }

    // The library made afresh, as at the next start of the program.
    DiskFixtureLibrary& restart()
    {
        m_library.reset();
        return library();
    }

    Ids order() const { return m_library->packData().packOrder(); }

    QByteArray loadedTag(FixturePack::Id const& id) const
    {
        FixturePack const* pack = m_library->getPack(id);
        if (!pack)
            return QByteArray();
        QFile file(pack->folder.filePath(QStringLiteral("tag.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<DiskFixtureLibrary> m_library;
    ProgressHandler m_progress;
    RecordingMessages m_messages;
};

TEST_F(DiskFixtureLibraryTest, LoadIsOneChangeAndRepeatable)
{
    QSignalSpy begins(&library(), &FixtureLibrary::beginChangeFixtures);
    QSignalSpy ends(&library(), &FixtureLibrary::endChangeFixtures);
    QSignalSpy loaded(&library(), &FixtureLibrary::libraryLoaded);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        begins.clear();
        ends.clear();
        ASSERT_TRUE(library().load(m_progress, &m_messages));
        EXPECT_EQ(begins.count(), 1);
        EXPECT_EQ(ends.count(), 1);
        EXPECT_TRUE(library().isLoaded());
        EXPECT_EQ(library().allPackIds(), (std::set<FixturePack::Id>{builtA, builtB}));
        EXPECT_NE(library().getPack(builtA), nullptr);
    }
    EXPECT_EQ(loaded.count(), 2);
    // The order reached its file at the end of the change.
    EXPECT_EQ(library().orderFiles().savedPackOrder(), order());
    EXPECT_TRUE(QFileInfo::exists(working() + "/pack_order.xml"));
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join('\n').toStdString();
}

TEST_F(DiskFixtureLibraryTest, ReimportKeepsPriorityAndNewPacksGoOnTop)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    QString const c = makeBundle(userC, sources() + "/c.qfp", "c1");
    ASSERT_TRUE(library().addPack(c, userC, false, m_progress, &m_messages));
    ASSERT_EQ(order().front(), userC);
    // Move it to the bottom, then import it again.
    Ids const bottom{order()[1], order()[2], userC};
    ASSERT_TRUE(library().reorderAllPacks(bottom, m_progress, nullptr));
    makeBundle(userC, c, "c2");
    EXPECT_TRUE(library().addPack(c, userC, false, m_progress, &m_messages));
    EXPECT_EQ(order(), bottom);
    EXPECT_EQ(loadedTag(userC), QByteArray("c2"));

    // Another issue with replaceIssues set takes the earlier issue's place
    // only as a new pack, on top; the earlier issue is gone.
    QString const c2 = makeBundle(userCIssue2, sources() + "/c2.qfpz", "c-issue2");
    EXPECT_TRUE(library().addPack(c2, userCIssue2, true, m_progress, &m_messages));
    EXPECT_EQ(order(), (Ids{userCIssue2, bottom[0], bottom[1]}));
    EXPECT_EQ(library().getPack(userC), nullptr);
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join('\n').toStdString();

    // The order survives a restart.
    restart().load(m_progress, nullptr);
    EXPECT_EQ(order(), (Ids{userCIssue2, bottom[0], bottom[1]}));
}

TEST_F(DiskFixtureLibraryTest, FailedImportLeavesTheLibraryAsItWas)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    QString const c = makeBundle(userC, sources() + "/c.qfp", "c1");
    ASSERT_TRUE(library().addPack(c, userC, false, m_progress, nullptr));
    Ids const before = order();

    struct Case {
        char const* name;
        std::function<QString(DiskFixtureLibraryTest&)> prepare;
    };
    std::vector<Case> const cases{
        {"damaged bundle",
            [](DiskFixtureLibraryTest& t) {
                QString const path = t.makeBundle(userC, t.sources() + "/damaged.qfp", "c2");
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::ReadWrite));
                QByteArray bytes = file.readAll();
                file.resize(bytes.size() / 2);
                return path;
            }},
        {"no bundle",
            [](DiskFixtureLibraryTest& t) {
                QFile file(t.sources() + "/junk.qfp");
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("junk");
                return file.fileName();
            }},
        {"working folder entry in the way",
            [](DiskFixtureLibraryTest& t) {
                QString const path = t.makeBundle(userC, t.sources() + "/blocked.qfp", "c2");
                EXPECT_TRUE(QDir().mkpath(t.working() + "/" + userC.toMachineString() + ".qfp.temp/x"));
                return path;
            }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = c.prepare(*this);
        EXPECT_FALSE(library().addPack(path, userC, true, m_progress, nullptr));
        EXPECT_EQ(order(), before);
        EXPECT_EQ(loadedTag(userC), QByteArray("c1"));
        // The installed files still load.
        restart().load(m_progress, nullptr);
        EXPECT_EQ(order(), before);
        EXPECT_EQ(loadedTag(userC), QByteArray("c1"));
        QDir(working() + "/" + userC.toMachineString() + ".qfp.temp").removeRecursively();
    }
}

// A pack is unpacked on a worker while this thread (the window's) runs its
// events but the user's input: a timer here fires while a reader that
// answers nothing holds the unpacking, at the product's bound, and its
// cancel ends it with no new pack in the library; with a reader that
// answers, the same call then unpacks it.
TEST_F(DiskFixtureLibraryTest, PacksAreUnpackedOffTheWindowsThreadAndCancelEndsTheUnpacking)
{
    struct Case {
        char const* name;
        std::function<void(DiskFixtureLibraryTest&)> unpack;
        FixturePack::Id unpacked;
    };
    Case const cases[] = {
        {"a pack added",
            [](DiskFixtureLibraryTest& t) {
                t.library().addPack(t.sources() + "/c.qfp", userC, false, t.m_progress, &t.m_messages);
            },
            userC},
        {"the built-in packs restored",
            [](DiskFixtureLibraryTest& t) { t.library().restore(t.m_progress, &t.m_messages); }, builtB},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_library.reset();
        QDir(working()).removeRecursively();
        makeBundle(userC, sources() + "/c.qfp", "c1");
        ASSERT_TRUE(library().load(m_progress, nullptr));
        ASSERT_TRUE(library().deletePack(builtB, m_progress, nullptr));
        ASSERT_EQ(m_library->getPack(builtB), nullptr);
        m_messages.texts.clear();
        bool fired = false;
        QTimer::singleShot(300, [&] {
            fired = true;
            m_progress.cancel();
        });
        {
            StandInReader const standIn("silent");
            c.unpack(*this);
        }
        EXPECT_TRUE(fired);
        EXPECT_EQ(m_library->getPack(c.unpacked), nullptr);
        // Every read ended by the cancel, none by the bound.
        EXPECT_TRUE(m_messages.texts.contains(QStringLiteral("Cancelled")));
        EXPECT_FALSE(m_messages.texts.join('\n').contains(QStringLiteral("stopped answering")))
            << m_messages.texts.join('\n').toStdString();

        m_progress.clearCancel();
        m_messages.texts.clear();
        c.unpack(*this);
        EXPECT_NE(m_library->getPack(c.unpacked), nullptr) << m_messages.texts.join('\n').toStdString();
    }
}

TEST_F(DiskFixtureLibraryTest, ImportIntoAReadOnlyWorkingFolderLeavesTheLibraryAsItWas)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    QString const c = makeBundle(userC, sources() + "/c.qfp", "c1");
    ASSERT_TRUE(library().addPack(c, userC, false, m_progress, nullptr));
    Ids const before = order();
    makeBundle(userC, c, "c2");

    QByteArray const folder = working().toLocal8Bit();
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    // Folder permissions do not bind root, who runs CI: a file-size limit
    // makes its writes fail as the read-only folder would.
    QFile probe(working() + "/probe");
    std::optional<FileSizeLimit> full;
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        full.emplace(16);
        ASSERT_TRUE(full->isActive());
    }
    bool const imported = library().addPack(c, userC, false, m_progress, &m_messages);
    full.reset();
    ::chmod(folder.constData(), 0755);
    EXPECT_FALSE(imported);
    EXPECT_FALSE(m_messages.texts.isEmpty());
    EXPECT_EQ(order(), before);
    EXPECT_EQ(loadedTag(userC), QByteArray("c1"));
}

TEST_F(DiskFixtureLibraryTest, DeletedBuiltInStaysAwayWhileDeletingAllBuiltInsBringsThemBack)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    EXPECT_TRUE(library().deletePack(builtA, m_progress, nullptr));
    EXPECT_EQ(library().allPackIds(), (std::set<FixturePack::Id>{builtB}));
    restart().load(m_progress, nullptr);
    EXPECT_EQ(library().allPackIds(), (std::set<FixturePack::Id>{builtB}));

    EXPECT_TRUE(library().deleteBuiltins(m_progress, nullptr));
    EXPECT_TRUE(library().allPackIds().empty());
    restart().load(m_progress, nullptr);
    EXPECT_EQ(library().allPackIds(), (std::set<FixturePack::Id>{builtB}));

    // Deleting an unknown pack is reported by deletePacks only.
    EXPECT_FALSE(library().deletePacks({builtB, userC}, m_progress, nullptr));
    EXPECT_TRUE(library().deletePack(userC, m_progress, nullptr));
    EXPECT_TRUE(library().allPackIds().empty());

    // A reset clears the suppression and brings every built-in pack back.
    QSignalSpy ends(&library(), &FixtureLibrary::endChangeFixtures);
    EXPECT_TRUE(library().restore(m_progress, &m_messages));
    EXPECT_EQ(library().allPackIds(), (std::set<FixturePack::Id>{builtA, builtB}));
    ASSERT_EQ(ends.count(), 1);
    EXPECT_TRUE(ends.front().front().toBool());
}

TEST_F(DiskFixtureLibraryTest, ResetWithoutReloadLeavesOnlyBuiltInsOnDisk)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    ASSERT_TRUE(library().addPack(makeBundle(userC, sources() + "/c.qfp", "c"), userC, false, m_progress, nullptr));
    EXPECT_TRUE(library().resetPacksToDefault(false, m_progress, &m_messages));
    EXPECT_FALSE(library().isLoaded());
    EXPECT_TRUE(library().allPackIds().empty());
    QStringList names = QDir(working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort();
    // The end of the change writes the now empty order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("pack_order.xml"), builtA.toMachineString(), builtA.toMachineString() + ".qfp",
                         builtB.toMachineString(), builtB.toMachineString() + ".qfpz"}));
    EXPECT_TRUE(library().orderFiles().savedPackOrder().empty());
}

// The bundle goes into the file the caller opened, byte for byte; a file
// that takes no writes fails the export with the cause.
TEST_F(DiskFixtureLibraryTest, ExportWritesTheBundleIntoTheGivenFile)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    QString const target = m_dir.path() + "/exported.qfp";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(library().exportPack(builtA, file, m_progress));
    }
    QFile exported(target);
    QFile bundle(working() + "/" + builtA.toMachineString() + ".qfp");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    ASSERT_TRUE(bundle.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), bundle.readAll());
    EXPECT_EQ(FixturePack::getIdFromArchive(target), builtA);

    QString reason;
    QFile readOnly(target);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(library().exportPack(builtB, readOnly, m_progress, &reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Cannot copy "))) << reason.toStdString();
    EXPECT_TRUE(reason.endsWith(QStringLiteral(": ") + readOnly.errorString())) << reason.toStdString();
    EXPECT_EQ(FixturePack::getIdFromArchive(target), builtA);
    reason.clear();
    QFile other(m_dir.path() + "/other.qfp");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    EXPECT_FALSE(library().exportPack(userC, other, m_progress, &reason));
    EXPECT_EQ(reason, QStringLiteral("The pack is not in the library"));
}

TEST_F(DiskFixtureLibraryTest, UnloadDuringAChangeWaitsForItsEnd)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    {
        FixtureLibrary::ChangeGuard const guard(library(), m_progress, false);
        library().unload();
        EXPECT_TRUE(library().isLoaded());
    }
    EXPECT_TRUE(library().isLoaded());
    QSignalSpy ends(&library(), &FixtureLibrary::endChangeFixtures);
    ASSERT_TRUE(ends.wait(60000));
    EXPECT_FALSE(library().isLoaded());
    EXPECT_TRUE(library().allPackIds().empty());

    QSignalSpy cleaned(&library(), &FixtureLibrary::libraryCleaned);
    library().clean();
    EXPECT_EQ(cleaned.count(), 0);
}

TEST_F(DiskFixtureLibraryTest, ProjectPackWinsOnlyWhatNoInstalledPackSupplies)
{
    ASSERT_TRUE(library().load(m_progress, nullptr));
    FixTemplateKey const own(FixtureLibrary::kestrandManufacturerId, 3, 1);
    FixTemplateKey const other(0x0123, 4, 6);
    std::vector<FixtureTemplate> templates(2);
    templates[0].setKey(own);
    templates[1].setKey(other);
    EXPECT_FALSE(library().getWinningPackId(other).isValid());
    library().addProjectFixtureTemplates(templates, m_progress);
    EXPECT_EQ(library().getWinningPackId(own), ProjectFixPack::projectPackId);
    EXPECT_EQ(library().getWinningPackId(other), ProjectFixPack::projectPackId);
    EXPECT_EQ(library().getPack(ProjectFixPack::projectPackId), &library().projectPack());
    library().clearProjectFixtureTemplates(m_progress);
    EXPECT_FALSE(library().getWinningPackId(other).isValid());
    EXPECT_TRUE(library().projectPack().fixtures.empty());
}

TEST_F(DiskFixtureLibraryTest, MakersOwnPanelTypesAreNamedOnceTheFactoryFolderIsSet)
{
    FixTemplateKey const own(FixtureLibrary::kestrandManufacturerId, 3, 1);
    QString const before = library().fixtureKeyToName(own);
    EXPECT_NE(before, QStringLiteral("Quorvel Z7"));
    library().setFactoryFirmwarePath(m_dir.path());
    EXPECT_EQ(library().fixtureKeyToName(own), QStringLiteral("Quorvel Z7"));
    EXPECT_EQ(library().factoryFirmwarePath(CardType::Z7), QString());
    EXPECT_EQ(std::get<2>(library().currentPanelImageVer(own)), 0xFFFF);
}

TEST_F(DiskFixtureLibraryTest, ProjectTemplateArrayChangesSkipUnsetKeys)
{
    auto const stored = [](FixTemplateKey const& key) {
        auto* fixtureTemplate = new FixtureTemplate;
        fixtureTemplate->setKey(key);
        return Archive::ConstObjectPtr<FixtureTemplate>(Archive::PointerBase(fixtureTemplate));
    };
    FixTemplateKey const set(0x0123, 4, 6);
    FixTemplateKey const unset(0x0123, 255, 6);
    Archive::ArrayChange<FixtureTemplate> inserted;
    inserted.added = {stored(set), stored(unset)};
    library().onFixtureTemplateArrayChange(inserted);
    EXPECT_EQ(library().projectPack().fixtures.count(set), 1u);
    EXPECT_EQ(library().projectPack().fixtures.count(unset), 0u);
    EXPECT_EQ(library().getWinningPackId(set), ProjectFixPack::projectPackId);

    Archive::ArrayChange<FixtureTemplate> removed;
    removed.removed = {stored(set)};
    library().onFixtureTemplateArrayChange(removed);
    EXPECT_TRUE(library().projectPack().fixtures.empty());
    EXPECT_FALSE(library().getWinningPackId(set).isValid());
}

} // namespace

} // namespace DiskFixtureLibraryTestCases
