/*
 * Runs a pack list page and a library page against a real DiskFixtureLibrary whose files live in a
 * temporary directory. SetUp() writes two shipped bundles and loads the library, and the pack page
 * is built on its first use, so a test can still change the packs before it. Answers to modal
 * dialogs are queued first and then an action is triggered, because trigger() returns only when
 * the dialogs are done. Results are read back from the library, from the page or from the files on
 * disk.
 */
#include <widgets/fixture_library/fixture_packs_widget.h>

#include "../../appengine/settings_sandbox.h"

#include <widgets/fixture_library/fixture_library_widget.h>

#include <fixture_library/disk_fixture_library.h>
#include <os/durable_file.h>
#include <fixture_library/models/library_model_roles.h>
#include <fixture_library/pack_order_files.h>
#include <fixture_library/pack_priority_source.h>
#include <fixture_library/models/fixture_pack_headers_model.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <library_test_packs.h>
#include <modal_answer.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace FixturePacksWidgetTestCases {

// builtA and builtB are the shipped packs that SetUp() puts on disk; the other ids stay unknown to
// the library until a test adds them.
FixturePack::Id const builtA = LibraryTestPacks::packId(1, 0x03050000, 0);
FixturePack::Id const builtB = LibraryTestPacks::packId(2, 0x03060000, 0);
FixturePack::Id const userC = LibraryTestPacks::packId(3, 0x03070000, 0);
// Differs from userC in the last argument alone, which makes the two different issues of one pack
// and not two packs.
FixturePack::Id const userCIssue2 = LibraryTestPacks::packId(3, 0x03070000, 2);

// A library on disk whose shipped packs are A (plain bundle) and B
// (compressed), with the page over it; user packs are made on request.
class FixturePacksWidgetTest : public ::testing::Test
{
protected:
    // The order matters: the bundles have to be in the built-in folder before load() reads it, and
    // the priority source has to be installed before load() fills the fixture index.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(builtIn()));
        makeBundle(builtA, builtIn() + "/a.qfp", "a");
        makeBundle(builtB, builtIn() + "/b.qfpz", "b");
        m_library = std::make_unique<DiskFixtureLibrary>(working(), builtIn(), ScopeType::Processor);
        // The empty flush task and the zero tick are set before load(), so they already apply when
        // the packs are first read.
        m_library->packManager().setFlushTask([] {});
        m_library->packManager().setFlushTickMs(0);
        // Entries of one type from several packs are told apart by the packs'
        // places in the order, which the fixture index learns from the
        // installed library; the library uninstalls itself when destroyed.
        PackPrioritySource::install(m_library.get());
        ASSERT_TRUE(m_library->load(m_progress, nullptr));
    }
    // The page was built on a reference to the library, so it goes first. Resetting is harmless
    // for a test that never asked for the page, since the pointer is then null.
    void TearDown() override
    {
        m_page.reset();
        m_library.reset();
    }

    // Only the path is given here; SetUp() creates the built-in folder but not this one.
    QString working() const { return m_dir.path() + QStringLiteral("/working"); }
    QString builtIn() const { return m_dir.path() + QStringLiteral("/builtin"); }

    // Builds the pack as a folder, adds one template for each type, and zips the folder to the
    // path. The path is returned so that a call can stand directly as an argument of addPack().
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    QString makeBundle(FixturePack::Id const& id, QString const& path, QByteArray const& tag,
                       std::set<FixTemplateKey> const& types = {})
    {
        FixturePack pack;
        pack.id = id;
        pack.formatVersion = 3;
        pack.name = QStringLiteral("Pack ") + QString::fromLatin1(tag);
        pack.type = FixturePack::Golden;
        // Set for user packs as well. What makes a pack a user pack in these tests is that it
        // comes in through addPack() and not through the built-in folder.
        pack.builtIn = true;
        for (FixTemplateKey const& key : types) {
            FixturePackFixtureEntry entry;
            entry.key = key;
            entry.fixtureClass = FixtureClass::Fixture;
            entry.name = QStringLiteral("Type ") + key.toHexString();
            pack.fixtures[key] = entry;
        }
        // The suffix stays in the folder name, so a.qfp and a.qfpz would get separate folders,
        // src_a.qfp and src_a.qfpz.
        QString const source = m_dir.path() + QStringLiteral("/src_") + QFileInfo(path).fileName();
        // A second bundle under the same file name must not pick up templates left by the first.
        QDir(source).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(source));
        pack.folder = QDir(source);
        EXPECT_TRUE(pack.save(nullptr));
        // The templates go in after save() has written the folder and before zip() packs it;
        // written later they would be absent from the bundle.
        for (FixTemplateKey const& key : types)
            writeTemplate(pack.folder, key);
        EXPECT_TRUE(FixturePack::zip(pack, path, nullptr, nullptr));
        return path;
    }

    // The type's template document in the pack folder: the library lists
    // only the types whose template it can read, and a template of a full
    // fixture reads only with an operating mode.
    static void writeTemplate(QDir const& folder, FixTemplateKey const& key)
    {
        FixtureTemplate type;
        type.setKey(key);
        type.setFixtureClass(FixtureClass::Fixture);
        type.setName(QStringLiteral("Type ") + key.toHexString());
        type.setDimensions(8, 4, 8, 4);
        type.setOperatingModes({OperatingModeEntry::normalMode});
        // The file name is derived from the key, so several types in one pack get a file each.
        QFile file(folder.filePath(FixTemplateKey::getFixtureFilename(key, FileType::FixtureDefinition)));
        // A failed ASSERT leaves only this helper. The caller goes on to zip the folder, but the
        // test is already marked as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(FixtureTemplateStreamer(FixtureTemplateStreamer::currentStreamVersion,
                                            QXmlStreamReader::SkipChildElements, ScopeType::Processor)
                        .save(&file, type));
    }

    // Creates and shows the page on the first call and returns the same one afterwards. A test
    // that needs other packs or another library at the start has to arrange them before the first
    // call, direct or through selectRows() or exportTo().
    FixturePacksWidget& page()
    {
        if (!m_page) {
            m_page = std::make_unique<FixturePacksWidget>(*m_library);
            m_page->resize(800, 600);
            m_page->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
            QCoreApplication::processEvents();
        }
        return *m_page;
    }

    // Replaces the selection with the given rows; an empty list just clears it. Rows are added one
    // at a time with Select, so {0, 1} ends with both selected.
    void selectRows(std::initializer_list<int> rows)
    {
        QTreeView* const view = page().packsView();
        view->selectionModel()->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The move actions work on one pack, so the current index is set for a single row only.
        // NoUpdate keeps this from touching the selection made above; with no row or several, the
        // current index stays where it was.
        if (rows.size() == 1)
            view->selectionModel()->setCurrentIndex(view->model()->index(*rows.begin(), 0),
                                                    QItemSelectionModel::NoUpdate);
        QCoreApplication::processEvents();
    }

    // The pack ids in priority order.
    std::vector<FixturePack::Id> order() const { return m_library->packData().packOrder(); }

    static void chooseFile(QString const& path)
    {
        // Has to be queued before the action that opens the dialog. The path is captured by value
        // because the answer runs after this function has returned.
        ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
    }

    // Exports the selected pack to the file the dialog is answered with;
    // the title and text of the box that tells the outcome.
    QString exportTo(QString const& path)
    {
        chooseFile(path);
        // The copy runs the event loop while it waits, so the box is watched
        // for rather than answered on the next pass.
        QString told;
        QTimer watcher;
        watcher.setInterval(5);
        // The lambda writes to a local by reference, which holds because the timer is a local too
        // and is destroyed before this function's caller goes on.
        QObject::connect(&watcher, &QTimer::timeout, [&told] {
            // The file dialog may be the active modal widget at an early tick; the cast then gives
            // null and the dialog is left to the answer queued by chooseFile().
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Title and text are joined, so one comparison covers both, as in "Fixture Pack
                // Exported: Pack 'Pack a' was exported successfully".
                told = box->windowTitle() + QStringLiteral(": ") + box->text();
                ModalAnswer::clickButton(box, QStringLiteral("OK"));
            }
        });
        watcher.start();
        // Returns only after the file dialog, the copy and the outcome box, so the text is
        // complete on the next line. It stays empty if no box appeared.
        page().exportAction()->trigger();
        return told;
    }

    // The pack's bundle as the library holds it.
    QByteArray bundleBytes(FixturePack::Id const& id) const
    {
        // Only the presence of a file name is used; the path below is put together from the id and
        // the format.
        std::optional<QString> const name = m_library->getPackFilename(id);
        std::optional<FixturePack::BundleFormat> const format = m_library->getPackFormat(id);
        if (!name || !format)
            return QByteArray();
        // The library's own copy is named by the id's machine string, with .qfp for a plain bundle
        // and .qfpz for a compressed one.
        QFile file(working() + QLatin1Char('/') + id.toMachineString()
                   + (*format == FixturePack::Qfp ? QStringLiteral(".qfp") : QStringLiteral(".qfpz")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so the settings sandbox and the temporary directory
    // outlast the library and the page that use them.
    SettingsSandbox m_settings;
    QTemporaryDir m_dir;
    ProgressHandler m_progress;
    std::unique_ptr<DiskFixtureLibrary> m_library;
    std::unique_ptr<FixturePacksWidget> m_page;
};

TEST_F(FixturePacksWidgetTest, TheActionsFollowTheSelection)
{
    ASSERT_EQ(order().size(), 2u);
    EXPECT_EQ(page().actions().size(), 6);
    // Columns count from 0, so this is the seventh.
    EXPECT_TRUE(page().packsView()->isColumnHidden(6));
    struct Case {
        char const* what;
        std::initializer_list<int> rows;
        bool up, down, exporting, remove;
        char const* label;
    };
    // With two packs, row 0 has nothing above it and row 1 nothing below it, so each can move one
    // way only. Moving and exporting need exactly one pack, while removing takes one or more.
    Case const cases[] = {
        {"first row", {0}, false, true, true, true, "This processor does not support any fixtures contained in this pack"},
        {"last row", {1}, true, false, true, true, "This processor does not support any fixtures contained in this pack"},
        {"both rows", {0, 1}, false, false, false, true, "Multiple Fixture Packs selected"},
        {"no row", {}, false, false, false, false, "No Fixture Pack selected"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        selectRows(c.rows);
        EXPECT_EQ(page().moveUpAction()->isEnabled(), c.up);
        EXPECT_EQ(page().moveDownAction()->isEnabled(), c.down);
        EXPECT_EQ(page().exportAction()->isEnabled(), c.exporting);
        EXPECT_EQ(page().removeAction()->isEnabled(), c.remove);
        // Adding and restoring do not depend on the selection, so they are expected to be enabled
        // in all four cases.
        EXPECT_TRUE(page().addAction()->isEnabled());
        EXPECT_TRUE(page().restoreDefaultsAction()->isEnabled());
        EXPECT_EQ(page().noPackLabel()->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(page().stack()->currentIndex(), 1) << "the test packs hold no fixtures";
    }
}

TEST_F(FixturePacksWidgetTest, AddingAnIssueOfAHeldPackAsksWhatToDoWithTheOthers)
{
    QString const c = makeBundle(userC, m_dir.path() + "/c.qfpz", "c");
    QString const c2 = makeBundle(userCIssue2, m_dir.path() + "/c2.qfpz", "c2");
    // Only a file dialog is answered here, since a pack of which the library holds no issue is
    // added without a question.
    chooseFile(c);
    page().addAction()->trigger();
    ASSERT_TRUE(m_library->isPackPresent(userC)) << "nothing of it held: no question";
    QCoreApplication::processEvents();

    struct Case {
        char const* what;
        QString path;
        QString answer;
        QString text;
        int buttons;
        bool issue0, issue2;
    };
    QString const identical = QStringLiteral("An identical pack already exists in the library which will be overwritten.\n");
    QString const others = QStringLiteral(
        "Other issues of this pack also exist in the library. Do you wish to remove them on import?");
    // The rows build on each other and cannot be reordered. Issue 0 is held at the start;
    // cancelling and overwriting both leave it alone in the library; "&No" adds issue 2 beside it;
    // "&Yes" in the last row brings issue 0 in again and removes issue 2. The third button appears
    // when other issues are held, as the user can then keep them, remove them or cancel.
    Case const cases[] = {
        {"the same file again, cancelled", c, QStringLiteral("Cancel"), identical + "Do you wish to continue?", 2, true, false},
        {"the same file again", c, QStringLiteral("&Yes"), identical + "Do you wish to continue?", 2, true, false},
        {"another issue, kept", c2, QStringLiteral("&No"), others, 3, true, true},
        {"the other issue again, replacing", c, QStringLiteral("&Yes"), identical + others, 3, true, false},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        // Two answers are queued for one trigger: the file dialog comes first, then the question.
        chooseFile(k.path);
        ModalAnswer::next<QMessageBox>([k](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Pack already exists"));
            EXPECT_EQ(box->text(), k.text);
            EXPECT_EQ(box->buttons().size(), k.buttons);
            ModalAnswer::clickButton(box, k.answer);
        });
        page().addAction()->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_library->isPackPresent(userC), k.issue0);
        EXPECT_EQ(m_library->isPackPresent(userCIssue2), k.issue2);
    }
}

TEST_F(FixturePacksWidgetTest, AFileThatIsNoPackIsReportedInTheErrorBox)
{
    QString const path = m_dir.path() + "/junk.qfp";
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a pack at all");
    // Closing flushes the buffered text, so the page finds the content on disk when it opens the
    // file.
    junk.close();
    chooseFile(path);
    QString text;
    // The text is taken by reference and compared after trigger() has returned, when the box is
    // closed.
    ModalAnswer::next<QMessageBox>([&text](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Add Pack Error"));
        text = box->text();
        box->accept();
    });
    page().addAction()->trigger();
    EXPECT_EQ(text, QStringLiteral("%1 does not contain a valid fixture pack").arg(path));
    // The rejected file left the order with just the two shipped packs.
    EXPECT_EQ(order().size(), 2u);
}

TEST_F(FixturePacksWidgetTest, TheRemoveQuestionCountsBuiltInPacks)
{
    QString const c = makeBundle(userC, m_dir.path() + "/c.qfpz", "c");
    // Added directly through the library, which needs no dialog answers and has the pack in place
    // before the page is built.
    ASSERT_TRUE(m_library->addPack(c, userC, false, m_progress, nullptr));
    page();
    // A pack's priority is also its row in the view. Both rows are read after the pack was added,
    // because a new pack shifts the places of the others.
    int const rowC = int(m_library->getPackPriority(userC));
    int const rowA = int(m_library->getPackPriority(builtA));
    struct Case {
        char const* what;
        std::initializer_list<int> rows;
        QString text;
    };
    // The wording depends on whether a user pack is among the chosen ones: without one the loss
    // can be undone by a restore, with one it is permanent. The mixed case uses the permanent text
    // and adds a sentence about the built-in pack.
    Case const cases[] = {
        {"built in only", {rowA},
         "This operation will remove the chosen pack and make its contents unavailable unless it is restored with "
         "'Restore Defaults'.\n\nContinue?"},
        {"a user pack", {rowC},
         "This operation will remove the chosen pack and make its contents permanently unavailable unless re-added."
         "\n\nContinue?"},
        {"mixed", {rowA, rowC},
         "This operation will remove the chosen pack and make its contents permanently unavailable unless re-added."
         "\n\nThis includes a built-in pack which can be restored with 'Restore Defaults'.\n\nContinue?"},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        selectRows(k.rows);
        ModalAnswer::next<QMessageBox>([k](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Remove Fixture Pack"));
            EXPECT_EQ(box->text(), k.text);
            ModalAnswer::clickButton(box, QStringLiteral("Cancel"));
        });
        page().removeAction()->trigger();
        // Cancelling keeps the two shipped packs and the user pack, so the row numbers taken above
        // stay valid for the next case.
        EXPECT_EQ(order().size(), 3u);
    }
    // The same question, now confirmed, shows that it is the answer that decides on the removal.
    selectRows({rowC});
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("OK")); });
    page().removeAction()->trigger();
    EXPECT_FALSE(m_library->isPackPresent(userC));
}

TEST_F(FixturePacksWidgetTest, MovingAndDroppingReorderThePacks)
{
    std::vector<FixturePack::Id> const start = order();
    selectRows({0});
    page().moveDownAction()->trigger();
    EXPECT_EQ(order(), (std::vector<FixturePack::Id>{start[1], start[0]}));
    // The current row follows the moved pack from 0 to 1, which is why the move up below needs no
    // new selection.
    EXPECT_EQ(page().packsView()->currentIndex().row(), 1);
    QCoreApplication::processEvents();
    page().moveUpAction()->trigger();
    EXPECT_EQ(order(), start);

    // A drop of the first row below the second, as the view hands it over.
    FixturePackHeadersModel* const headers = m_library->packHeadersModel();
    // mimeData() hands a new object to the caller, who has to delete it.
    std::unique_ptr<QMimeData> const dragged(headers->mimeData({headers->index(0, 0)}));
    ASSERT_TRUE(dragged);
    // The target row is an insertion point counted before the move: with two packs, 2 means behind
    // the last one, so the pack from row 0 ends in row 1. The invalid parent index stands for the
    // top level.
    ASSERT_TRUE(headers->dropMimeData(dragged.get(), Qt::MoveAction, 2, 0, QModelIndex()));
    QCoreApplication::processEvents();
    EXPECT_EQ(order(), (std::vector<FixturePack::Id>{start[1], start[0]}));
    EXPECT_EQ(page().packsView()->currentIndex().row(), 1) << "the dropped pack is selected";
}

TEST_F(FixturePacksWidgetTest, RestoringDefaultsRemovesUserPacks)
{
    QString const c = makeBundle(userC, m_dir.path() + "/c.qfpz", "c");
    ASSERT_TRUE(m_library->addPack(c, userC, false, m_progress, nullptr));
    page();
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Restore Default Fixture Packs"));
        ModalAnswer::clickButton(box, QStringLiteral("OK"));
    });
    page().restoreDefaultsAction()->trigger();
    QCoreApplication::processEvents();
    // The ids are compared as a set, so this checks which packs are left and not their order.
    EXPECT_EQ(m_library->allPackIds(), (std::set<FixturePack::Id>{builtA, builtB}));
    // The restore leaves the first row current.
    EXPECT_EQ(page().packsView()->currentIndex().row(), 0);
}

// With nothing shipped, a restore leaves no pack: the page says so instead
// of an empty pack view.
TEST_F(FixturePacksWidgetTest, RestoringDefaultsWithNothingShippedShowsTheNoPackHint)
{
    // The first library has to be gone before another is installed as the priority source, because
    // it uninstalls itself when destroyed. This is possible only while page() has not been called,
    // as the page would keep a reference to the old library.
    m_library.reset();
    QString const empty = m_dir.path() + QStringLiteral("/nothing_shipped");
    ASSERT_TRUE(QDir().mkpath(empty));
    // A working folder of its own keeps the packs of the first library out of this one. From here
    // on working() no longer names the folder of m_library.
    m_library = std::make_unique<DiskFixtureLibrary>(m_dir.path() + QStringLiteral("/working2"), empty,
                                                     ScopeType::Processor);
    m_library->packManager().setFlushTask([] {});
    m_library->packManager().setFlushTickMs(0);
    PackPrioritySource::install(m_library.get());
    ASSERT_TRUE(m_library->load(m_progress, nullptr));
    // One user pack is added so that the restore has something to remove and the page changes from
    // a filled list to an empty one.
    QString const c = makeBundle(userC, m_dir.path() + "/c.qfpz", "c");
    ASSERT_TRUE(m_library->addPack(c, userC, false, m_progress, nullptr));
    page();
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("OK")); });
    page().restoreDefaultsAction()->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_library->allPackIds().empty());
    // The page is identified by object name, so the check does not depend on its position in the
    // stack.
    EXPECT_EQ(page().stack()->currentWidget()->objectName(), QStringLiteral("emptyPage"));
    EXPECT_TRUE(page().noPackLabel()->isVisible());
    EXPECT_EQ(page().noPackLabel()->text(),
              QStringLiteral("No imported fixtures found. Please add a Fixture Pack (*.qfp or *.qfpz file)"));
}

TEST_F(FixturePacksWidgetTest, ExportWritesTheBundleInItsOwnFormatByteForByte)
{
    struct Case {
        FixturePack::Id id;
        char const* name;
        char const* suffix;
    };
    // One pack of each format, so that an export which converted between them would show up in the
    // suffix or in the bytes.
    Case const cases[] = {{builtA, "a", "qfp"}, {builtB, "b", "qfpz"}};
    for (Case const& k : cases) {
        SCOPED_TRACE(k.suffix);
        selectRows({int(m_library->getPackPriority(k.id))});
        // The name is typed without its suffix: the dialog adds the pack's own.
        QString const typed = m_dir.path() + QStringLiteral("/exported_") + QString::fromLatin1(k.name);
        EXPECT_EQ(exportTo(typed), QStringLiteral("Fixture Pack Exported: Pack 'Pack %1' was exported successfully")
                                       .arg(QString::fromLatin1(k.name)));
        // For pack A the typed name ends in exported_a and the file in exported_a.qfp; for pack B
        // the file ends in exported_b.qfpz.
        QString const written = typed + QLatin1Char('.') + QString::fromLatin1(k.suffix);
        QFile ours(written);
        ASSERT_TRUE(ours.open(QIODevice::ReadOnly)) << written.toStdString();
        QByteArray const bytes = ours.readAll();
        // Checked before the comparison because bundleBytes() returns an empty array when it
        // cannot read the file, and two empty arrays would be equal.
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, bundleBytes(k.id));
        // Beyond equal bytes, the exported file can be read as a pack again and gives the same id.
        EXPECT_EQ(FixturePack::getIdFromArchive(written), k.id);
    }
}

// Another save of the same file (another copy of the program exporting
// there too) sweeps the leftovers of killed saves beside it at every step
// of the export: the export's own file, written through while it is held,
// is never taken for one, and is what ends at the chosen name.
TEST_F(FixturePacksWidgetTest, AnotherSaveOfTheFileLeavesTheExportsOwnFileAlone)
{
    QString const target = m_dir.path() + QStringLiteral("/exported_a.qfp");
    // Carries the target path into the progress callback and the count back out, through the
    // callback's untyped data pointer.
    struct Sweeper {
        QString target;
        int sweeps = 0;
    } sweeper{target};
    ProgressHandler sweeping(
        [](unsigned long, unsigned long, void* data) {
            auto* const other = static_cast<Sweeper*>(data);
            // Starts a rival save of the same target and drops it when the callback returns, once
            // for every progress report of the export.
            PartialFile const another = DurableFile::createPartial(other->target);
            // Only partial files that really opened count as sweeps.
            if (another.isOpen())
                ++other->sweeps;
        },
        nullptr, &sweeper);
    // Set before the export is triggered, so that the copy reports to this handler.
    page().setProgressHandler(&sweeping);
    selectRows({int(m_library->getPackPriority(builtA))});

    EXPECT_EQ(exportTo(target), QStringLiteral("Fixture Pack Exported: Pack 'Pack a' was exported successfully"));
    // The handler is a local of this test, while the page lives until TearDown(), so the page must
    // not keep the pointer.
    page().setProgressHandler(nullptr);
    // Without at least one sweep the checks below would pass without any rival save having taken
    // place.
    EXPECT_GT(sweeper.sweeps, 0);
    QFile exported(target);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), bundleBytes(builtA));
    // Exactly one file of this name pattern may remain, so a partial file left beside it under a
    // longer name would fail the test.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("exported_a*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("exported_a.qfp")});
}

TEST_F(FixturePacksWidgetTest, ACancelledExportWritesNothing)
{
    selectRows({0});
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    page().exportAction()->trigger();
    QCoreApplication::processEvents();
    // Looks at the top of the temporary directory only, so the shipped bundles in the built-in
    // folder do not count. QDir::Files leaves out source folders such as src_a.qfp, whose names
    // match the filter too.
    QStringList const exported =
        QDir(m_dir.path()).entryList({QStringLiteral("*.qfp"), QStringLiteral("*.qfpz")}, QDir::Files);
    EXPECT_TRUE(exported.isEmpty()) << exported.join(' ').toStdString();
}

TEST_F(FixturePacksWidgetTest, TheLibraryPageWritesTheChosenPackToThePreferencesFile)
{
    // Both user packs below contain this one type, so there is a choice of pack to make for it.
    FixTemplateKey const tile(0x0100, 1, 1);
    FixturePack::Id const userD = LibraryTestPacks::packId(4, 0x03080000, 0);
    ASSERT_TRUE(m_library->addPack(makeBundle(userC, m_dir.path() + "/c.qfp", "c", {tile}), userC, false, m_progress,
                                   nullptr));
    ASSERT_TRUE(m_library->addPack(makeBundle(userD, m_dir.path() + "/d.qfp", "d", {tile}), userD, false, m_progress,
                                   nullptr));
    // Reads the file anew on each call through a separate PackOrderFiles, so the checks see what
    // was written to disk and not what the library holds in memory.
    auto const savedPreferences = [this] {
        std::map<FixTemplateKey, FixturePack::Id> prefs;
        PackOrderFiles(working(), {}).loadPackPrefs(prefs);
        return prefs;
    };
    // This local is the library page and hides the fixture's page(). It is destroyed at the end of
    // the test body, before TearDown() destroys the library.
    FixtureLibraryWidget page(*m_library);
    page.resize(800, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QAbstractItemModel* const model = page.tree()->model();
    ASSERT_EQ(model->rowCount(), 1);
    // The tree has a single top row, and the type is its first child; the shipped packs add
    // nothing because they hold no fixtures.
    QModelIndex const type = model->index(0, 0, model->index(0, 0));
    ASSERT_EQ(type.data(LibraryModelRoles::keyRole).value<FixTemplateKey>(), tile);
    page.tree()->selectionModel()->select(type, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QComboBox* const combo = page.packsCombo();
    ASSERT_TRUE(combo->isEnabled());
    // Entry 0 is "Use pack priority", followed by C at 1 and D at 2.
    ASSERT_EQ(combo->count(), 3);

    // D, added last, leads the order and wins; C, the entry before it, is
    // chosen against it.
    ASSERT_EQ(combo->currentIndex(), 2);
    combo->setFocus();
    // Key_Up steps from entry 2 to entry 1, which is C. A key press goes through the combo box as
    // a user's choice would.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(savedPreferences(), (std::map<FixTemplateKey, FixturePack::Id>{{tile, userC}}));
    EXPECT_EQ(m_library->getWinningPackId(tile), userC);
    QFile file(working() + QLatin1Char('/') + PackOrderFiles::packPreferencesFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("PackPreference"));
    // Closed before the next choice changes the preferences file again.
    file.close();

    // "Use pack priority" takes the type's preference out of the file again;
    // the change reset the tree, so the type is selected anew.
    QCoreApplication::processEvents();
    page.tree()->selectionModel()->clearSelection();
    // The index is fetched again from the model, since the one taken earlier does not survive a
    // reset.
    page.tree()->selectionModel()->select(model->index(0, 0, model->index(0, 0)),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    combo->setFocus();
    // Key_Home jumps to entry 0, so the preference is dropped and not replaced by another pack.
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_TRUE(savedPreferences().empty());
}

} // namespace FixturePacksWidgetTestCases
