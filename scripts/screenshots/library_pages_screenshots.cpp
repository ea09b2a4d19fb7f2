// Draws the fixture library page, the fixture packs page, the profiles page
// and the profile upload dialog over small made-up libraries and profiles,
// and saves them as <folder>/<name>.png.

#include <widgets/fixture_library/fixture_library_widget.h>
#include <widgets/fixture_library/fixture_packs_widget.h>
#include <widgets/solvenor/available_profiles_model.h>
#include <widgets/solvenor/profiled_types_model.h>
#include <widgets/solvenor/profiles_management_widget.h>
#include <widgets/solvenor/upload_dialog.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/solvenor/operation_delegate.h>
#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/object_access.h>
#include <fixture_library/disk_fixture_library.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <library_test_packs.h>
#include <test_database.h>
#include <test_fixture_library.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

// Shows the widget just long enough to grab it and returns whether the file was written. The
// second round of events handles what the first one posted, such as layout and paint requests.
bool saveShot(QWidget& widget, QString const& path, QSize const& size)
{
    widget.resize(size);
    widget.show();
    QApplication::processEvents();
    QApplication::processEvents();
    bool const saved = widget.grab().save(path);
    widget.hide();
    return saved;
}

// Gives the profile widgets fixed answers: no panel is selected, adding and removing report
// success without changing a thing, and an upload does nothing. The pictures thus need no
// processor.
class ShotDelegate : public Solvenor::OperationDelegate
{
public:
    Solvenor::Models::AvailableProfiles* profilesModel() override { return model; }
    quint32 selectedPanelsKey() const override { return 0xFFFFFFFFu; }
    bitvector getSelectedPanels() const override { return {}; }
    bool addProfile(QString const&) override { return true; }
    bool removeProfile(Solvenor::CachedProfile const&) override { return true; }
    void uploadProfile(bitvector const&, Solvenor::CachedProfile const&) override {}
    // Borrowed, not owned. It is null until main sets it, which happens before the page and the
    // dialog are built, and the model must outlive both.
    Solvenor::Models::AvailableProfilesModel* model = nullptr;
};

// Writes a pack to a folder of its own and zips that folder's pack to the given path. The folder
// must be set before save, which needs a place to write to.
void makePackBundle(QTemporaryDir const& dir, FixturePack::Id const& id, QString const& path, QString const& name)
{
    FixturePack pack;
    pack.id = id;
    pack.formatVersion = 3;
    pack.name = name;
    pack.type = FixturePack::Golden;
    pack.builtIn = true;
    // The folder is named after the bundle, so two bundles never share one: a.qfp is built in
    // src_a.qfp. It lies beside the builtin folder and not inside it, which leaves only the
    // bundles there.
    QString const source = dir.path() + QStringLiteral("/src_") + QFileInfo(path).fileName();
    QDir().mkpath(source);
    pack.folder = QDir(source);
    pack.save(nullptr);
    FixturePack::zip(pack, path, nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication removes the options it knows from argc and argv, so the count is checked after
    // it. With "-platform offscreen out" the folder is still found in argv[1].
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: library_pages_screenshots <folder>\n");
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    // Stays true only while each picture is saved, and decides the exit code at the end.
    bool ok = true;
    ProgressHandler handler;

    // The library page over two packs in memory.
    FixtureLibrary::initialise(new TestFixtureLibrary);
    // The downcast is valid because the instance is the object created on the line above.
    auto* const memory = static_cast<TestFixtureLibrary*>(FixtureLibrary::pInstance.get());
    {
        // Spans both loads and the sync, and ends with this block, before a page is built on the
        // library.
        FixtureLibrary::ChangeGuard guard(*memory, handler, false);
        // The packs overlap on purpose of the data: both hold 0x0100, 1, 1, so their five entries
        // come to four different keys.
        memory->load(std::make_shared<MemoryPack>(LibraryTestPacks::packId(2, 0x02000000), QStringLiteral("Touring"),
                                                  std::set<FixTemplateKey>{{0x0100, 1, 1}, {0x0100, 1, 2}}),
                     handler);
        memory->load(std::make_shared<MemoryPack>(LibraryTestPacks::packId(1, 0x01000000), QStringLiteral("Studio"),
                                                  std::set<FixTemplateKey>{{0x0100, 1, 1}, {0x0100, 1, 3},
                                                                           {0x0200, 2, 1}}),
                     handler);
        memory->syncFromKeptPacks(handler, nullptr);
    }
    {
        FixtureLibraryWidget page(*memory);
        // Picks the first child of the first top-level row and selects its whole row, so the page
        // is drawn with an entry chosen.
        page.tree()->selectionModel()->select(page.tree()->model()->index(0, 0, page.tree()->model()->index(0, 0)),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The call stands before "&& ok" so that it still runs after an earlier failure; the other
        // way round, one failed picture would skip the rest.
        ok = saveShot(page, folder + QStringLiteral("/fixture_library_page.png"), QSize(900, 500)) && ok;
    }

    // The profiles page and the upload dialog over a project database.
    unsigned int const db = Archive::initialiseDatabase(testDatabaseDescription(QStringLiteral("project"), 502),
                                                        Halcyte::projectArrayTable(), 0xFFFFFFFFu);
    Archive::Database* const database = Archive::getDb(db);
    int n = 5;
    // Four profiles over three types: two share 0x0100, 1, 1, so one type has more than one
    // profile, while 0x0100, 1, 2 has none. Their ids run from 5 to 8.
    for (auto const& [name, key] : std::vector<std::pair<QString, FixTemplateKey>>{
             {QStringLiteral("Stage left warm"), {0x0100, 1, 1}},
             {QStringLiteral("Stage left cool"), {0x0100, 1, 1}},
             {QStringLiteral("Riser"), {0x0100, 1, 3}},
             {QStringLiteral("Floor"), {0x0200, 2, 1}}}) {
        auto* const profile = new Solvenor::CachedProfile;
        Solvenor::CommonMetadata metadata;
        metadata.name = name;
        metadata.fixtureType = key;
        metadata.firmware.first = SoftwareVersion(2, 1, 0, 0);
        metadata.firmware.second = SoftwareVersion(3, 4, 0, 0);
        metadata.firmware.revision = 17;
        metadata.note = QStringLiteral("Measured on site");
        // A fixed time, not the current one, keeps the picture the same from run to run.
        metadata.timestamp = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26));
        profile->setMetadata(metadata);
        unsigned int id = unsigned(n++);
        // Objects are added inside a context, and each profile gets its own, committed before the
        // next begins. The models below are built once all four are stored.
        database->createContext();
        database->addObject(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(profile));
        database->commitContext();
    }
    {
        // The block makes sure that dialog, page, delegate and models, destroyed in that order,
        // are gone before the database and the library they read are closed.
        Solvenor::Models::AvailableProfilesModel profiles(*memory);
        Solvenor::Models::ProfiledTypesModel types(*memory);
        ShotDelegate delegate;
        delegate.model = &profiles;
        Solvenor::Widgets::ProfilesManagementWidget page(
            delegate, Solvenor::Widgets::ProfileTableWidget::FixtureTypeColumn
                          | Solvenor::Widgets::ProfileTableWidget::ButtonsAtTop);
        page.setModels(&profiles, &types);
        // A tree view starts collapsed, and only rows that exist can be expanded, so this follows
        // setModels.
        page.typeView()->expandAll();
        ok = saveShot(page, folder + QStringLiteral("/profiles_page.png"), QSize(1200, 450)) && ok;
        Solvenor::Widgets::UploadDialog dialog(delegate);
        ok = saveShot(dialog, folder + QStringLiteral("/profile_upload_dialog.png"), QSize(900, 520)) && ok;
    }
    Archive::cleanupDatabase(db);
    // The library in memory is shut down before the one on disk is made.
    FixtureLibrary::shutdown();

    // The packs page over a folder of shipped pack bundles.
    QTemporaryDir dir;
    QString const builtIn = dir.path() + QStringLiteral("/builtin");
    QDir().mkpath(builtIn);
    makePackBundle(dir, LibraryTestPacks::packId(1, 0x03050000), builtIn + QStringLiteral("/a.qfp"),
                   QStringLiteral("Studio panels"));
    makePackBundle(dir, LibraryTestPacks::packId(2, 0x03060000), builtIn + QStringLiteral("/b.qfpz"),
                   QStringLiteral("Touring panels"));
    {
        DiskFixtureLibrary disk(dir.path() + QStringLiteral("/working"), builtIn, ScopeType::Processor);
        // The empty task and the zero tick are set before load, so they are in force when the
        // packs are read.
        disk.packManager().setFlushTask([] {});
        disk.packManager().setFlushTickMs(0);
        disk.load(handler, nullptr);
        FixturePacksWidget page(disk);
        ok = saveShot(page, folder + QStringLiteral("/fixture_packs_page.png"), QSize(900, 500)) && ok;
    }
    // 0 means all pictures were written, 1 that at least one was not, and 2 above that no folder
    // was given.
    return ok ? 0 : 1;
}
