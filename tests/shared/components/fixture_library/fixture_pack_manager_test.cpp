/*
 * Runs FixturePackManager against real folders below a temporary directory and checks what is left
 * on disk, what is cached and which messages are given. makeBundle() writes bundles to import,
 * manager() builds the manager on first use, and entries() and installedTag() read the outcome
 * back from the working folder. The manager scans its folders on construction, so the tests put
 * built-in bundles in place before the first manager() call. A counter stands in for the real disk
 * flush, which lets tests see whether one took place.
 */
#include <fixture_library/fixture_pack_manager.h>

#include <gorvik_core/progress_handler.h>

#include <os/message_handler.h>

#include <debug_capture.h>
#include <file_size_limit.h>
#include <qt_printers.h>

#include "library_test_packs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <vector>

namespace FixturePackManagerTestCases {

namespace {

// Keeps the messages in the order they arrive. Tests compare the whole list, so an unexpected
// extra message fails them as well as a missing one.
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

// The three ids rise from idA to idC in each argument, with 0x03050000 standing for version 3.5.
// The loading test expects the greater id first, so this order must be kept.
FixturePack::Id const idA = LibraryTestPacks::packId(1, 0x03050000, 0);
FixturePack::Id const idB = LibraryTestPacks::packId(2, 0x03060000, 1);
FixturePack::Id const idC = LibraryTestPacks::packId(3, 0x03070000, 2);

class FixturePackManagerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A failed assertion here makes the test framework skip the test body. The working folder
        // is deliberately not made, since creating it is left to the manager's constructor.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(builtIn()));
        ASSERT_TRUE(QDir().mkpath(sources()));
    }

    QString working() const { return m_dir.path() + QStringLiteral("/work/offline_fixture_packs"); }
    QString builtIn() const { return m_dir.path() + QStringLiteral("/builtin"); }
    QString sources() const { return m_dir.path() + QStringLiteral("/sources"); }

    // Writes a bundle of a pack whose folder also holds `tag.txt` with the
    // given text, so that tests can tell two imports of one pack apart.
    QString makeBundle(FixturePack::Id const& id, QString const& fileName, QByteArray const& tag = "first",
        quint16 formatVersion = 3, QString const& folder = QString())
    {
        FixturePack pack;
        pack.id = id;
        pack.formatVersion = formatVersion;
        pack.name = QStringLiteral("Pack ") + id.toMachineString().left(9);
        pack.type = FixturePack::Golden;
        pack.builtIn = true;
        QString const source = sources() + QStringLiteral("/src_") + fileName;
        // Several tests reuse a file name such as a.qfp, so leftovers of the previous pack are
        // cleared before its folder is zipped again.
        QDir(source).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(source));
        pack.folder = QDir(source);
        EXPECT_TRUE(pack.save(nullptr));
        // The tag has to be on disk and closed before zip() packs the folder, or the bundle could
        // lack the text that installedTag() looks for.
        QFile tagFile(source + QStringLiteral("/tag.txt"));
        EXPECT_TRUE(tagFile.open(QIODevice::WriteOnly));
        tagFile.write(tag);
        tagFile.close();
        QString const path = (folder.isEmpty() ? sources() : folder) + QLatin1Char('/') + fileName;
        EXPECT_TRUE(FixturePack::zip(pack, path, nullptr, nullptr));
        return path;
    }

    FixturePackManager& manager()
    {
        if (!m_manager) {
            m_manager = std::make_unique<FixturePackManager>(working(), builtIn());
            // Counts the calls instead of syncing the disk. With a tick of 0 ms the tests don't
            // sit through the waiting time between checks.
            m_manager->setFlushTask([this] { ++m_flushes; });
            m_manager->setFlushTickMs(0);
        }
        return *m_manager;
    }

    // The names in the working folder, hidden ones too, sorted.
    QStringList entries() const
    {
        QStringList names = QDir(working()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    static QString ms(FixturePack::Id const& id) { return id.toMachineString(); }

    QByteArray installedTag(FixturePack::Id const& id) const
    {
        // Gives an empty array when the pack isn't installed, so a removed pack and a replaced one
        // can be checked through the same call.
        QFile file(working() + QLatin1Char('/') + ms(id) + QStringLiteral("/tag.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void touch(QString const& name) const
    {
        QFile file(working() + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Declared before the manager and therefore destroyed after it, so the folders still exist
    // while the manager is being torn down.
    QTemporaryDir m_dir;
    std::unique_ptr<FixturePackManager> m_manager;
    int m_flushes = 0;
    ProgressHandler m_progress;
    RecordingMessages m_messages;
};

TEST_F(FixturePackManagerTest, WorkingFolderAfterImportAndRemoval)
{
    // Each case prepares a state, performs one operation and states what must remain. The expected
    // names must be listed in sorted order, as entries() returns them. The setup returns void
    // because the ASSERT macros need that; a failed one leaves only the setup, and the case still
    // runs.
    struct Case {
        char const* name;
        std::function<void(FixturePackManagerTest&)> setup;
        std::function<bool(FixturePackManagerTest&)> run;
        bool succeeds;
        QStringList expected;
        QByteArray tagOfA; // what the installed pack A holds afterwards
    };
    QString const a = ms(idA);
    auto const importA = [](QString const& fileName) {
        // The file name is captured by value because the returned function is called long after
        // importA has returned.
        return [fileName](FixturePackManagerTest& t) {
            return t.manager().importPackFile(t.sources() + QLatin1Char('/') + fileName, t.m_progress, &t.m_messages)
                .first.isValid();
        };
    };
    // The usual starting point for the failure cases: pack A installed with the tag "old", along
    // with its bundle and the .nonbuiltin marker. A failed import must leave exactly these three
    // entries and that tag.
    auto const installA = [](FixturePackManagerTest& t) {
        QString const old = t.makeBundle(idA, QStringLiteral("old.qfp"), "old");
        ASSERT_TRUE(t.manager().addPack(old, t.m_progress, nullptr).isValid());
    };
    std::vector<Case> const cases{
        {"fresh import", [](FixturePackManagerTest& t) { t.makeBundle(idA, QStringLiteral("a.qfp")); },
            importA(QStringLiteral("a.qfp")), true, {a, a + ".qfp"}, "first"},
        {"import drops the suppression marker",
            [a](FixturePackManagerTest& t) {
                t.makeBundle(idA, QStringLiteral("a.qfp"));
                // Builds the manager early because its constructor creates the working folder,
                // without which touch() couldn't write the marker.
                t.manager();
                t.touch(a + ".suppress");
            },
            importA(QStringLiteral("a.qfp")), true, {a, a + ".qfp"}, "first"},
        {"re-import replaces the pack, the other format's bundle stays",
            [](FixturePackManagerTest& t) {
                t.makeBundle(idA, QStringLiteral("a.qfpz"), "zipped");
                ASSERT_TRUE(t.manager()
                                .importPackFile(t.sources() + "/a.qfpz", t.m_progress, nullptr)
                                .first.isValid());
                t.makeBundle(idA, QStringLiteral("a.qfp"), "second");
            },
            importA(QStringLiteral("a.qfp")), true, {a, a + ".qfp", a + ".qfpz"}, "second"},
        {"added pack carries the non-built-in marker",
            [](FixturePackManagerTest& t) { t.makeBundle(idA, QStringLiteral("a.qfp")); },
            [](FixturePackManagerTest& t) {
                // Unlike importPackFile(), addPack() also leaves a .nonbuiltin marker beside the
                // pack and its bundle.
                return t.manager().addPack(t.sources() + "/a.qfp", t.m_progress, nullptr).isValid();
            },
            true, {a, a + ".nonbuiltin", a + ".qfp"}, "first"},
        {"added again in the other format keeps one bundle",
            [installA](FixturePackManagerTest& t) {
                installA(t);
                t.makeBundle(idA, QStringLiteral("a.qfpz"), "zipped");
            },
            [](FixturePackManagerTest& t) {
                // After addPack() the .qfp bundle is gone and the cache names the new format,
                // whereas importPackFile() in the case above leaves the bundle of the other format
                // where it was.
                return t.manager().addPack(t.sources() + "/a.qfpz", t.m_progress, nullptr).isValid()
                    && t.manager().availableCache().at(idA) == FixturePack::Qfpz;
            },
            true, {a, a + ".nonbuiltin", a + ".qfpz"}, "zipped"},
        {"no bundle at all", installA,
            [](FixturePackManagerTest& t) {
                QFile file(t.sources() + "/junk.qfp");
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("not a bundle");
                // Closing writes out the buffered text, so the manager finds the content on disk
                // when it opens the file.
                file.close();
                return t.manager().importPackFile(file.fileName(), t.m_progress, nullptr).first.isValid();
            },
            false, {a, a + ".nonbuiltin", a + ".qfp"}, "old"},
        {"damaged bundle keeps the installed pack",
            [installA](FixturePackManagerTest& t) {
                installA(t);
                QString const good = t.makeBundle(idA, QStringLiteral("a.qfp"), "new");
                QFile file(good);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                QByteArray bytes = file.readAll();
                file.close();
                // Half of a real bundle gets further than plain junk may, so this case covers a
                // failure while an installed pack of the same id is at stake.
                bytes.truncate(bytes.size() / 2);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // The file is closed when the setup returns and the QFile is destroyed, which is
                // before the import reads it.
                file.write(bytes);
            },
            importA(QStringLiteral("a.qfp")), false, {a, a + ".nonbuiltin", a + ".qfp"}, "old"},
        {"bundle that does not load keeps the installed pack",
            [installA](FixturePackManagerTest& t) {
                installA(t);
                // A bundle of the right id whose folder has no manifest.
                QString const source = t.sources() + "/bare";
                ASSERT_TRUE(QDir().mkpath(source));
                FixturePack pack;
                pack.id = idA;
                pack.folder = QDir(source);
                QFile other(source + "/tag.txt");
                ASSERT_TRUE(other.open(QIODevice::WriteOnly));
                other.write("bare");
                other.close();
                // The pack is zipped without a call to save(), so the archive itself is sound and
                // the failure comes only when the unpacked folder is loaded.
                ASSERT_TRUE(FixturePack::zip(pack, t.sources() + "/a.qfp", nullptr, nullptr));
            },
            importA(QStringLiteral("a.qfp")), false, {a, a + ".nonbuiltin", a + ".qfp"}, "old"},
        {"temporary bundle blocked keeps the installed pack",
            [installA, a](FixturePackManagerTest& t) {
                installA(t);
                t.makeBundle(idA, QStringLiteral("a.qfp"), "new");
                // An import first copies the bundle to a .temp name in the working folder. A
                // folder with something inside can't be removed like a stale file, so the import
                // stops before it touches the installed pack.
                ASSERT_TRUE(QDir().mkpath(t.working() + "/" + a + ".qfp.temp/inside"));
            },
            importA(QStringLiteral("a.qfp")), false, {a, a + ".nonbuiltin", a + ".qfp", a + ".qfp.temp"}, "old"},
        {"removal of an added pack", installA,
            [](FixturePackManagerTest& t) { return t.manager().unimportPackFile(idA, true, t.m_progress, nullptr); },
            true, {}, ""},
        {"removal of a built-in pack with suppression",
            [](FixturePackManagerTest& t) {
                t.makeBundle(idA, QStringLiteral("a.qfp"), "first", 3, t.builtIn());
                ASSERT_TRUE(t.manager().addMissingBuiltinPacks(t.m_progress, nullptr));
            },
            [](FixturePackManagerTest& t) { return t.manager().unimportPackFile(idA, true, t.m_progress, nullptr); },
            true, {a + ".suppress"}, ""},
        {"removal whose suppression marker cannot be written fails without a message handler too",
            [a](FixturePackManagerTest& t) {
                t.makeBundle(idA, QStringLiteral("a.qfp"), "first", 3, t.builtIn());
                ASSERT_TRUE(t.manager().addMissingBuiltinPacks(t.m_progress, nullptr));
                // A folder already holding the marker's name can't be opened as a file for
                // writing. The pack and its bundle are removed all the same, and with no message
                // handler the false result is the only sign of the failure.
                ASSERT_TRUE(QDir().mkpath(t.working() + "/" + a + ".suppress"));
            },
            [](FixturePackManagerTest& t) { return t.manager().unimportPackFile(idA, true, t.m_progress, nullptr); },
            false, {a + ".suppress"}, ""},
        {"removal of a built-in pack without suppression",
            [](FixturePackManagerTest& t) {
                t.makeBundle(idA, QStringLiteral("a.qfp"), "first", 3, t.builtIn());
                ASSERT_TRUE(t.manager().addMissingBuiltinPacks(t.m_progress, nullptr));
            },
            [](FixturePackManagerTest& t) { return t.manager().unimportPackFile(idA, false, t.m_progress, nullptr); },
            true, {}, ""},
        {"removal of a pack that is not there", installA,
            [](FixturePackManagerTest& t) { return t.manager().removePack(idB, true, t.m_progress, nullptr); }, true,
            {a, a + ".nonbuiltin", a + ".qfp"}, "old"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the working folder and the manager start afresh for each case. Bundles in the
        // source and built-in folders stay for the later ones, so a new case must not assume that
        // those folders are empty.
        QDir(working()).removeRecursively();
        m_manager.reset();
        c.setup(*this);
        EXPECT_EQ(c.run(*this), c.succeeds);
        EXPECT_EQ(entries(), c.expected);
        EXPECT_EQ(installedTag(idA), c.tagOfA);
    }
}

TEST_F(FixturePackManagerTest, StaleTemporaryEntryThatCannotBeRemovedStopsTheImport)
{
    QString const bundle = makeBundle(idA, QStringLiteral("a.qfp"));
    QString const temp = manager().packBundleFilepath(idA, FixturePack::Qfp) + ".temp";
    ASSERT_TRUE(QDir().mkpath(temp + "/inside"));
    EXPECT_FALSE(manager().importPackFile(bundle, m_progress, &m_messages).first.isValid());
    // The message names the temporary entry, not the bundle, and is the only one given. Nothing of
    // the pack reaches the working folder, which still holds just the blocking folder.
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("Failed to remove '%1'.").arg(temp)});
    EXPECT_EQ(entries(), QStringList{ms(idA) + ".qfp.temp"});
}

TEST_F(FixturePackManagerTest, ReadOnlyWorkingFolderRetriesTheCopyAndKeepsTheInstalledPack)
{
    QString const old = makeBundle(idA, QStringLiteral("old.qfp"), "old");
    ASSERT_TRUE(manager().addPack(old, m_progress, nullptr).isValid());
    QString const bundle = makeBundle(idA, QStringLiteral("a.qfp"), "new");
    // Taken before the folder is locked, so that the comparison at the end reveals any file the
    // failed import leaves behind or deletes.
    QStringList const before = entries();

    QByteArray const folder = working().toLocal8Bit();
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    // Folder permissions do not bind root, who runs CI: a file-size limit
    // makes its writes fail as the read-only folder would.
    QFile probe(working() + "/probe");
    std::optional<FileSizeLimit> full;
    // Being able to create the probe shows that the permissions don't hold for this user. The
    // probe must go again, or it would appear in the later listing.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        full.emplace(16);
        ASSERT_TRUE(full->isActive());
    }
    LogCapture log;
    auto const result = manager().importPackFile(bundle, m_progress, &m_messages);
    // The limit and the permissions are undone right after the import, because the checks and the
    // deletion of the temporary directory need a normally usable folder.
    full.reset();
    ::chmod(folder.constData(), 0755);

    EXPECT_FALSE(result.first.isValid());
    int retries = 0;
    for (std::string const& text : log.texts())
        retries += QString::fromStdString(text).startsWith(QStringLiteral("Retried copying"));
    // The copy is retried six times, each retry leaving a log entry, yet the user gets a single
    // message once the last one has failed.
    EXPECT_EQ(retries, 6);
    QString const temp = manager().packBundleFilepath(idA, FixturePack::Qfp) + ".temp";
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("Failed to copy '%1' to '%2'.").arg(bundle, temp)});
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(installedTag(idA), QByteArray("old"));
}

TEST_F(FixturePackManagerTest, InvalidFileGivesItsMessageAndNoProgressLevel)
{
    QString const junk = sources() + "/junk.qfpz";
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("junk");
    file.close();
    auto const [id, format] = manager().importPackFile(junk, m_progress, &m_messages);
    EXPECT_FALSE(id.isValid());
    // The format is Qfp although the file is named .qfpz, so on failure the second value says
    // nothing about the file and callers must check the id first.
    EXPECT_EQ(format, FixturePack::Qfp);
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("Invalid fixture pack %1").arg(junk)});
    // No flush was started, so the file was turned down before any work on the working folder that
    // would need one.
    EXPECT_EQ(m_flushes, 0);
}

TEST_F(FixturePackManagerTest, ConstructionScansBothFolders)
{
    makeBundle(idA, QStringLiteral("a.qfp"), "first", 3, builtIn());
    // The upper-case suffix checks that bundles are found whatever the case of their extension.
    // With the junk file ignored, the built-in cache ends up with two entries.
    makeBundle(idB, QStringLiteral("b.QFPZ"), "first", 3, builtIn());
    QFile junk(builtIn() + "/junk.qfp");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();
    // In the working folder: one complete pack, one bundle without folder.
    ASSERT_TRUE(QDir().mkpath(working()));
    // Pack C counts as available because both its bundle and a folder named after its id exist.
    // The folder is empty, so the scan goes by names and doesn't load the pack.
    makeBundle(idC, ms(idC) + ".qfpz", "first", 3, working());
    ASSERT_TRUE(QDir().mkpath(working() + "/" + ms(idC)));
    // Pack A has a bundle but no folder here, so it must not appear among the available packs.
    makeBundle(idA, ms(idA) + ".qfp", "first", 3, working());

    DebugCapture debug;
    FixturePackManager scanned(working(), builtIn());
    EXPECT_EQ(scanned.builtInsCache().size(), 2u);
    EXPECT_EQ(scanned.builtInsCache().count(idB), 1u);
    ASSERT_EQ(scanned.availableCache().size(), 1u);
    EXPECT_EQ(scanned.availableCache().begin()->first, idC);
    EXPECT_EQ(scanned.availableCache().begin()->second, FixturePack::Qfpz);

    // The working folder is created when missing, parents included.
    FixturePackManager fresh(m_dir.path() + "/a/b/c", builtIn());
    EXPECT_TRUE(QFileInfo(m_dir.path() + "/a/b/c").isDir());
}

TEST_F(FixturePackManagerTest, BuiltInPacksAreRestoredUnlessPresentOrSuppressed)
{
    makeBundle(idA, QStringLiteral("a.qfp"), "first", 3, builtIn());
    makeBundle(idB, QStringLiteral("b.qfpz"), "first", 3, builtIn());
    EXPECT_TRUE(manager().addMissingBuiltinPacks(m_progress, &m_messages));
    EXPECT_EQ(entries(), (QStringList{ms(idA), ms(idA) + ".qfp", ms(idB), ms(idB) + ".qfpz"}));
    EXPECT_EQ(manager().availableCache().size(), 2u);

    // Present packs are not imported again.
    m_flushes = 0;
    // The result tells whether anything was added, so false here means that there was nothing to
    // do and not that something failed.
    EXPECT_FALSE(manager().addMissingBuiltinPacks(m_progress, &m_messages));
    EXPECT_EQ(m_flushes, 0);

    // A suppressed pack stays away until unsuppressed.
    EXPECT_TRUE(manager().removePack(idA, true, m_progress, &m_messages));
    EXPECT_FALSE(manager().addMissingBuiltinPacks(m_progress, &m_messages));
    EXPECT_EQ(entries(), (QStringList{ms(idA) + ".suppress", ms(idB), ms(idB) + ".qfpz"}));
    // The set is passed by reference and changed: idA had a suppression marker and is taken out,
    // while idC had none and remains for the caller to see.
    FixturePackManager::IdSet ids{idA, idC};
    manager().unsuppressBuiltinPacks(ids);
    EXPECT_EQ(ids, (FixturePackManager::IdSet{idC}));
    EXPECT_TRUE(manager().addMissingBuiltinPacks(m_progress, &m_messages));
    EXPECT_EQ(manager().availableCache().size(), 2u);
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join('\n').toStdString();
}

TEST_F(FixturePackManagerTest, LoadingHandsOverPresentPacksGreatestFirst)
{
    makeBundle(idA, QStringLiteral("a.qfp"), "first", 3, builtIn());
    // Format version 4 is newer than the software accepts, while makeBundle()'s default of 3
    // loads. The pack is still installed; it is refused, with a message, only when the packs are
    // loaded.
    makeBundle(idC, QStringLiteral("c.qfp"), "first", 4, builtIn());
    manager().addMissingBuiltinPacks(m_progress, nullptr);
    makeBundle(idB, QStringLiteral("b.qfpz"));
    ASSERT_TRUE(manager().addPack(sources() + "/b.qfpz", m_progress, nullptr).isValid());

    struct Loaded {
        FixturePack::Id id;
        bool builtIn;
        FixturePack::BundleFormat format;
    };
    std::vector<Loaded> loaded;
    manager().loadAvailablePacks(
        [&](FixturePack::Id const& id, FixturePack&& pack, FixturePack::BundleFormat format) {
            EXPECT_EQ(pack.id, id);
            loaded.push_back({id, pack.builtIn, format});
        },
        m_progress, &m_messages);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].id, idB);
    // makeBundle() marks each pack as built in, yet B comes back as not built in because it was
    // installed through addPack(). A, restored from the built-in folder, keeps the flag.
    EXPECT_FALSE(loaded[0].builtIn);
    EXPECT_EQ(loaded[0].format, FixturePack::Qfpz);
    EXPECT_EQ(loaded[1].id, idA);
    EXPECT_TRUE(loaded[1].builtIn);
    EXPECT_EQ(m_messages.texts,
        QStringList{QStringLiteral("Pack '%1' has a newer format version than the software and so cannot be added.")
                        .arg(QStringLiteral("Pack ") + ms(idC).left(9))});
}

TEST_F(FixturePackManagerTest, CleanKeepsHiddenEntriesOnly)
{
    manager();
    touch(QStringLiteral(".hidden"));
    manager().clean(m_progress, m_messages);
    EXPECT_EQ(entries(), QStringList{QStringLiteral(".hidden")});

    makeBundle(idA, QStringLiteral("a.qfp"));
    ASSERT_TRUE(manager().addPack(sources() + "/a.qfp", m_progress, nullptr).isValid());
    // An ordinary file that belongs to no pack is deleted too; only names starting with a dot are
    // spared.
    touch(QStringLiteral("pack_order.xml"));
    manager().clean(m_progress, m_messages);
    EXPECT_EQ(entries(), QStringList{QStringLiteral(".hidden")});
    EXPECT_TRUE(manager().availableCache().empty());
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(FixturePackManagerTest, FlushWaitsForItsTaskAndRefusesToNest)
{
    manager();
    bool nestedReturned = false;
    // The timer can fire only while flushDisk() runs the event loop, so the nested call is made in
    // the middle of the outer one. It must return without running the task, which is why the count
    // below is 1 and not 2.
    QTimer::singleShot(0, [&] {
        manager().flushDisk(nullptr);
        nestedReturned = true;
    });
    DebugCapture debug;
    manager().flushDisk(&m_progress);
    EXPECT_TRUE(nestedReturned);
    EXPECT_EQ(m_flushes, 1);
    bool reported = false;
    for (std::string const& entry : debug.taken())
        reported |= entry.find("'doingFlush' is TRUE") != std::string::npos;
    EXPECT_TRUE(reported);
    // The flag is cleared afterwards.
    manager().flushDisk(nullptr);
    // The second flush runs its task again, which it couldn't do if the first had left the manager
    // marked as busy.
    EXPECT_EQ(m_flushes, 2);
}

} // namespace

} // namespace FixturePackManagerTestCases
