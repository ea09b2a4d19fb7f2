/*
 * Acts as the operator on the fixture library page and the profile pages, by key presses and mouse
 * clicks, then asks the simulated processor what it holds. The library test seeds two packs with
 * the same fixture type before connecting, picks the one that would lose, and then hands the type
 * back to the pack order. The profile test takes one profile from a file on disk through the page
 * into the client's database, and from there to two panels by its object id. Answers arrive
 * through the event loop, so the tests poll with processEventsUntil up to remoteStepLimit instead
 * of checking straight after a click.
 */
#include "remote_test_configuration_fixture.h"
#include "../shared/components/halcyte_objects/solvenor/solvenor_test_helpers.h"

#include <widgets/fixture_library/fixture_library_widget.h>
#include <widgets/solvenor/available_profiles_model.h>
#include <widgets/solvenor/current_profile_display.h>
#include <widgets/solvenor/profile_table_widget.h>
#include <widgets/solvenor/profiled_types_model.h>
#include <widgets/solvenor/profiles_management_widget.h>
#include <widgets/solvenor/upload_dialog.h>

#include <appengine/fixture_library/client_fixture_library.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/solvenor/operation_delegate.h>
#include <fixture_library/models/library_model_roles.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_session_data/session_fixture_library_data.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include "sized_pack_library.h"

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <object_hex.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <map>

namespace LibraryPagesEndToEndTestCases {

using State = RemoteManagementApp::State;

// The library and profile pages of the settings dialog against a simulated
// processor: what the operator does on them reaches the processor.
class LibraryPagesEndToEndTest : public RemoteTestConfigurationFixture
{
protected:
    // A pack bundle holding one plain fixture type.
    QString makeBundle(FixturePack::Id const& id, QString const& name, FixTemplateKey const& type)
    {
        // The pack's folder is saved first, the template is then written into that same folder,
        // and the zip comes last, when both are on disk.
        FixturePack pack;
        pack.id = id;
        pack.formatVersion = 3;
        pack.name = name;
        pack.type = FixturePack::Golden;
        FixturePackFixtureEntry entry;
        entry.key = type;
        entry.fixtureClass = FixtureClass::Fixture;
        entry.name = QStringLiteral("Shared type");
        // The type is both the map's key and the entry's own key, so the two have to agree.
        pack.fixtures[type] = entry;
        QString const source = m_dir.filePath(QStringLiteral("src_") + name);
        EXPECT_TRUE(QDir().mkpath(source));
        pack.folder = QDir(source);
        EXPECT_TRUE(pack.save(nullptr));
        {
            // The type's template document: the library lists only the types whose template it reads,
            // and a full fixture's template reads only with an operating mode.
            FixtureTemplate fixtureType;
            // Key, class and name repeat the pack entry's, so that the pack's list and the
            // template describe one and the same type.
            fixtureType.setKey(type);
            fixtureType.setFixtureClass(FixtureClass::Fixture);
            fixtureType.setName(QStringLiteral("Shared type"));
            fixtureType.setDimensions(8, 4, 8, 4);
            fixtureType.setOperatingModes({OperatingModeEntry::normalMode});
            // The file name is derived from the key. The QFile is local to this block, so it is
            // closed and its buffered bytes are written before the folder is zipped.
            QFile file(pack.folder.filePath(FixTemplateKey::getFixtureFilename(type, FileType::FixtureDefinition)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_TRUE(FixtureTemplateStreamer(FixtureTemplateStreamer::currentStreamVersion,
                                                QXmlStreamReader::SkipChildElements, ScopeType::Processor)
                            .save(&file, fixtureType));
        }
        QString const path = m_dir.filePath(name + QStringLiteral(".qfpz"));
        EXPECT_TRUE(FixturePack::zip(pack, path, nullptr, nullptr));
        return path;
    }

    // Null when the engine holds no library or one of another type, so a caller checks the result
    // before using it.
    ClientFixtureLibrary* library() const { return dynamic_cast<ClientFixtureLibrary*>(m_app->engine().fixtureLibrary); }

    // Reads the preferences from the processor's side, not from the client's copy: the first three
    // characters of the reply are dropped and the rest is decoded from hex into an archived
    // object. A null object, or one of another type, gives an empty map.
    std::map<FixTemplateKey, FixturePack::Id> simulatorPreferences()
    {
        QString const reply = m_simulator.command(QStringLiteral("get session 1 0"));
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        auto const* data = dynamic_cast<SessionFixtureLibraryData const*>(object.get());
        // The map is returned by value, since the object it is read from is destroyed on return.
        return data ? data->preferredPacks : std::map<FixTemplateKey, FixturePack::Id>();
    }

    // The client's copy of the profiles: name to object id.
    std::map<QString, unsigned int> localProfiles() const
    {
        std::map<QString, unsigned int> profiles;
        auto it = Archive::getIterator(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, m_app->projectDatabaseId());
        while (it.next()) {
            // Entries that do not resolve to a profile are skipped. If two profiles share a name,
            // emplace keeps the id of the first.
            Archive::ConstObjectPtr<Solvenor::CachedProfile> const profile = it.current();
            if (profile)
                profiles.emplace(profile->metadata().name, profile->getObjectId());
        }
        return profiles;
    }

    // The selection manager is reached through a static get(), so it would outlast the test if it
    // were not cleaned up here, ahead of the base fixture's own teardown.
    void TearDown() override
    {
        HalcyteSelectionManager::cleanup();
        RemoteTestConfigurationFixture::TearDown();
    }

    SimulatedProcessorProcess m_simulator;
    // Used by the profile test alone, which expects it to have recorded no box by the end.
    MessageBoxRecorder m_boxes;
};

TEST_F(LibraryPagesEndToEndTest, ASourcePackChosenOnTheLibraryPageReachesTheProcessorsLibrary)
{
    // One key goes into both packs, so there is a choice to make between them.
    FixTemplateKey const type(0x0140, 3, 7);
    FixturePack::Id const older{QUuid::createUuid(), 0x01020000, 0};
    FixturePack::Id const newer{QUuid::createUuid(), 0x01030000, 0};
    launch();
    ASSERT_TRUE(startSimulator(m_simulator));
    // Seeding comes before the connection, so both packs are already in the simulator's library
    // when the client connects. The order counts too: the newer pack goes last, and the combo
    // index expected below rests on that.
    for (auto const& [id, name] : {std::make_pair(older, QStringLiteral("older")), std::make_pair(newer, QStringLiteral("newer"))})
        ASSERT_EQ(m_simulator.command(QStringLiteral("library-seed ") + makeBundle(id, name, type)), QStringLiteral("ok"));
    ASSERT_TRUE(connectStarted(m_simulator));
    ClientFixtureLibrary* const client = library();
    ASSERT_NE(client, nullptr);
    // Waits that only a lost answer reaches, however loaded the machine.
    client->setTimings(20000, 20000);
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->availablePacks(type).size() == 2; },
                                           remoteStepLimit))
        << "both packs with the type reached the client";

    // Declared before the page, which is given its address, so that it is destroyed after the
    // page.
    ProgressHandler handler;
    FixtureLibraryWidget page(*client, nullptr, &handler);
    page.resize(800, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QAbstractItemModel* const tree = page.tree()->model();
    // Looks through the two levels of the tree, makers and the types under them, and selects the
    // row with the type's key. It returns false while the row is missing, so it can serve as the
    // polled condition. The indexes are looked up afresh on each call, because a model reset makes
    // earlier ones invalid.
    auto const selectType = [&] {
        QCoreApplication::processEvents();
        for (int m = 0; m < tree->rowCount(); ++m) {
            QModelIndex const maker = tree->index(m, 0);
            for (int t = 0; t < tree->rowCount(maker); ++t) {
                QModelIndex const row = tree->index(t, 0, maker);
                if (row.data(LibraryModelRoles::keyRole).value<FixTemplateKey>() == type) {
                    page.tree()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(QvTest::processEventsUntil(selectType, remoteStepLimit)) << "the tree lists the type";
    QComboBox* const combo = page.packsCombo();
    // Three entries: "Use pack priority" at 0, the older pack at 1 and the newer at 2. Up
    // therefore moves from 2 to 1, and Home later goes to 0.
    ASSERT_EQ(combo->count(), 3);
    ASSERT_TRUE(combo->isEnabled());

    // The newer pack, seeded last, leads the order and wins; the older one, the
    // entry before it, is chosen against it in one step (each change resets
    // the tree and so the selection).
    ASSERT_EQ(combo->currentIndex(), 2);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    // The whole map is compared, so a preference stored for another type would fail the check as
    // well.
    std::map<FixTemplateKey, FixturePack::Id> const chosen{{type, older}};
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorPreferences() == chosen; }, remoteStepLimit))
        << "the processor's library holds the choice";
    // The client's own view is waited for separately, since the processor holding the choice does
    // not mean the client has worked out its winner yet.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return client->getWinningPackId(type) == older; },
                                           remoteStepLimit));

    // "Use pack priority" hands the type back to the order.
    ASSERT_TRUE(QvTest::processEventsUntil(selectType, remoteStepLimit)) << "the tree lists the type";
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // Handing the type back has to remove the preference. Storing the newer pack as the choice
    // would give the same winner but leave the map with one entry.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorPreferences().empty(); }, remoteStepLimit));
    EXPECT_EQ(m_app->messages, QStringList());
}

TEST_F(LibraryPagesEndToEndTest, AProfileAddedOnThePageReachesTheProcessorAndChangeUploadsItToTheSelectedPanels)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Profiles")));
    m_boxes.start();
    Solvenor::OperationDelegate& delegate = m_app->solvenorOperationDelegate();
    auto* const profiles = Solvenor::Models::AvailableProfilesModel::of(delegate.profilesModel());
    ASSERT_NE(profiles, nullptr);
    auto* const types =
        dynamic_cast<Solvenor::Models::ProfiledTypesModel*>(m_app->engine().processorUiCore->profiledTypes.get());

    // The profiles page: "Add" with a ".svp" file chosen in the dialog.
    Solvenor::Widgets::ProfilesManagementWidget page(delegate, Solvenor::Widgets::ProfileTableWidget::FixtureTypeColumn);
    page.setModels(profiles, types);
    page.resize(900, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    Solvenor::ProfileBundle bundle = sampleBundle();
    // A known name, by which the profile is found again in the client's database.
    bundle.metadata.name = QStringLiteral("Stage centre");
    QString const path = m_dir.filePath(QStringLiteral("centre.svp"));
    {
        // The block closes the file, so its bytes are written before the dialog picks it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bundleBytes(bundle));
    }
    // The recorder is off while the file dialog is up, which leaves the dialog to ModalAnswer, and
    // on again once the click has returned.
    m_boxes.stop();
    // The answer is set up before the click, because the click opens a modal dialog and comes back
    // only after that dialog is closed.
    ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
    QTest::mouseClick(page.table()->addButton(), Qt::LeftButton);
    m_boxes.start();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return localProfiles().count(QStringLiteral("Stage centre")) == 1; },
                                           remoteStepLimit))
        << "the processor took the profile and it came back";
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return page.table()->view()->model()->rowCount() == 1; },
                                           remoteStepLimit))
        << "the page lists it";
    // The wait above has shown that the name is there. For a missing name operator[] would quietly
    // give id 0.
    unsigned int const profileId = localProfiles()[QStringLiteral("Stage centre")];

    // Panels 1 and 3 selected; "Change..." of the device's parameter table.
    initialiseSelection(*m_app);
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    ASSERT_NE(selection, nullptr);
    // Sized like the delegate's own selection, so that the comparison below is between sets of
    // equal length. The size check then makes sure that bit 3 exists.
    bitvector panels(delegate.getSelectedPanels().size());
    ASSERT_GT(panels.size(), 3u);
    panels.set(1);
    panels.set(3);
    selection->selectPanels(panels, HalcyteSelectionManager::ClearAndSelect);
    ASSERT_EQ(delegate.getSelectedPanels(), panels);
    Solvenor::Widgets::CurrentProfileDisplay display(delegate);
    display.show();
    // Unlike the file dialog, the upload dialog is still open when the click returns, so it is
    // picked up as the active modal widget.
    QTest::mouseClick(display.changeButton(), Qt::LeftButton);
    auto* const dialog = qobject_cast<Solvenor::Widgets::UploadDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "the upload dialog opens over the parameter table";
    QTableView* const table = dialog->table()->view();
    // The one row is the profile added above, so row 0 is the right one to upload.
    ASSERT_EQ(table->model()->rowCount(), 1);
    table->selectRow(0);
    QTest::mouseClick(dialog->table()->uploadButton(), Qt::LeftButton);
    // Carries out pending deleteLater calls at once, so a dialog that is closed that way is gone
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Upload closes the dialog";

    QString upload;
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            // A bare "ok" means no upload has been noted yet. The last reply stays in upload for
            // the checks after the wait.
            upload = m_simulator.command(QStringLiteral("profile-uploads"));
            return upload != QStringLiteral("ok");
        },
        remoteStepLimit));
    // One digit per panel, starting at panel 0. With profile id 5 the prefix is "ok 5:0101":
    // panels 1 and 3 on, 0 and 2 off. The rest of the reply must then hold no further 1.
    QString const prefix = QStringLiteral("ok %1:0101").arg(profileId);
    EXPECT_TRUE(upload.startsWith(prefix)) << upload.toStdString();
    EXPECT_FALSE(upload.mid(prefix.size()).contains(QLatin1Char('1'))) << "only panels 1 and 3";
    EXPECT_EQ(m_boxes.boxes(), QStringList());
}

} // namespace LibraryPagesEndToEndTestCases
