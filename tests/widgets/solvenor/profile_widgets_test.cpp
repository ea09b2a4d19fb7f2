/*
 * Clicks through the profile table, the upload dialog, the profiles page and the current profile
 * display, against a delegate that records what it is asked. Adding is the long path: a file is
 * chosen, checked by a loader on a pool thread, and handed to the delegate if the check succeeds;
 * addFinished then reports the outcome. HeldLoad stops the loader at a known point and
 * WatchedMedium tells when the file's medium is let go, so a test can cancel or close with a load
 * under way. Answers to modal boxes are registered before the click that opens them.
 */
#include "solvenor_test_library.h"

#include <widgets/solvenor/available_profiles_model.h>
#include <widgets/solvenor/current_profile_display.h>
#include <widgets/solvenor/fix_template_key_number.h>
#include <widgets/solvenor/profile_file_check.h>
#include <widgets/solvenor/profile_table_widget.h>
#include <widgets/solvenor/profiled_types_model.h>
#include <widgets/solvenor/profiles_management_widget.h>
#include <widgets/solvenor/upload_dialog.h>

#include "../../appengine/settings_sandbox.h"

#include <appengine/files/mount_guard.h>
#include <appengine/solvenor/operation_delegate.h>
#include <archive/array_change.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_core/progress_handler.h>

#include <modal_answer.h>
#include <solvenor_test_helpers.h>
#include <title_bar.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace ProfileWidgetsTestCases {

using namespace SolvenorTestLibrary;
using Solvenor::CachedProfile;
using Solvenor::Models::AvailableProfilesModel;
using Solvenor::Models::ProfiledTypesModel;
using Solvenor::Widgets::ProfileTableWidget;

// Notes every request; answers addProfile as told.
class RecordingDelegate : public Solvenor::OperationDelegate
{
public:
    // The getters and addProfile() answer from public fields, so a test sets the model, key,
    // panels or acceptance directly before it uses a widget.
    Solvenor::Models::AvailableProfiles* profilesModel() override { return model; }
    quint32 selectedPanelsKey() const override { return key; }
    bitvector getSelectedPanels() const override { return panels; }
    bool addProfile(QString const& path) override
    {
        calls << QStringLiteral("add ") + QFileInfo(path).fileName();
        return accept;
    }
    bool removeProfile(CachedProfile const& profile) override
    {
        calls << QStringLiteral("remove ") + profile.metadata().name;
        return true;
    }
    void uploadProfile(bitvector const& sent, CachedProfile const& profile) override
    {
        // count() gives the bits that are set, not the size: SetUp sets bits 2 and 5 of 8, which
        // is noted as 2 panels.
        calls << QStringLiteral("upload %1 to %2 panels").arg(profile.metadata().name).arg(sent.count());
    }

    AvailableProfilesModel* model = nullptr;
    // All ones stands for no selected fixture type, and the upload dialog then lists every
    // profile.
    quint32 key = 0xFFFFFFFFu;
    bitvector panels;
    bool accept = true;
    QStringList calls;
};

// Holds a profile load on its pool thread until the test lets it go, and
// tells when the load has been entered and when it has returned.
class HeldLoad
{
public:
    // The function captures this and runs on the pool thread, so the HeldLoad has to outlive the
    // load. Tests therefore wait for waitLeft() or for addFinished before it goes out of scope.
    // The path is ignored: the outcome is the result given here, whatever the file holds.
    Solvenor::Widgets::ProfileFileCheck::Loader loader(bool result)
    {
        return [this, result](QString const&, ProgressHandler& progress, QString* error) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_entered = true;
            m_changed.notify_all();
            // Waiting gives up the mutex, so the test thread can take it in release(). The
            // predicate covers a release() that came first and wakeups without one, and the time
            // limit ends the wait if none comes.
            m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_released; });
            // Read after the wait, so that a cancel sent while the load was held is seen.
            m_cancelled = progress.isCancelled();
            // Set for a successful load too, so the table has to go by the returned value and not
            // by whether there is an error text.
            if (error)
                *error = QStringLiteral("held load refused");
            // Set last under the same lock: once waitLeft() has returned true, m_cancelled is
            // final.
            m_left = true;
            m_changed.notify_all();
            return result;
        };
    }
    bool waitEntered() { return waitFor(m_entered); }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool waitLeft() { return waitFor(m_left); }
    bool sawCancel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cancelled;
    }

private:
    // The flag comes by reference and is read under the lock by the predicate; a copy would keep
    // the value from the moment of the call. False means that 60 seconds passed without it.
    bool waitFor(bool const& flag)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [&flag] { return flag; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
    bool m_left = false;
    bool m_cancelled = false;
};

// A medium's guard that tells when it is let go, on whichever thread.
class WatchedMedium
{
public:
    boost::shared_ptr<MountGuard> guard()
    {
        // The deleter runs when the last copy of the pointer goes, on the thread that drops it. It
        // deletes the guard before it sets the flag, so a true flag means that the guard is gone.
        // It captures this, hence a test waits for waitReleased() before the WatchedMedium goes
        // out of scope.
        return boost::shared_ptr<MountGuard>(new MountGuard(QStringLiteral("/dev/sdz9")), [this](MountGuard* guard) {
            delete guard;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
            m_changed.notify_all();
        });
    }
    // Answers at once, to show that the medium is still held at this point. waitReleased() is for
    // the opposite, since the release may come a little later on another thread.
    bool released()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_released;
    }
    bool waitReleased()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_released; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

class ProfileWidgetsTest : public ProfilesDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp() returns from that function alone. The macro stops
        // this one as well, before it uses a library that was not set up.
        ASSERT_NO_FATAL_FAILURE(ProfilesDatabaseTest::SetUp());
        ASSERT_TRUE(m_files.isValid());
        // Both profiles are stored before the models are built, so the models start with wall a in
        // row 0 and wall b in row 1.
        m_a = addProfile(QStringLiteral("wall a"), tileA);
        m_b = addProfile(QStringLiteral("wall b"), tileB);
        m_profiles = std::make_unique<AvailableProfilesModel>(*m_library);
        m_types = std::make_unique<ProfiledTypesModel>(*m_library);
        m_delegate.model = m_profiles.get();
        m_delegate.panels.resize(8);
        m_delegate.panels.set(2);
        m_delegate.panels.set(5);
    }
    // The models and the profile pointers are dropped before the base class takes down the
    // database they came from.
    void TearDown() override
    {
        m_types.reset();
        m_profiles.reset();
        m_a = Archive::ConstObjectPtr<CachedProfile>();
        m_b = Archive::ConstObjectPtr<CachedProfile>();
        ProfilesDatabaseTest::TearDown();
    }

    // Returns the full path. The QFile closes on return, so the bytes are written out before a
    // loader opens the file.
    QString writeFile(QString const& name, QByteArray const& bytes)
    {
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Add picks a sample profile whose check the held load keeps on its
    // thread, in the file dialog or, with a medium, from a chooser that
    // hands out that medium's guard; true once the load has begun there.
    bool startHeldCheck(ProfileTableWidget& table, HeldLoad& held, bool result, WatchedMedium* medium = nullptr)
    {
        table.setModel(m_profiles.get());
        table.show();
        table.setProfileLoader(held.loader(result));
        QString const path = writeFile(QStringLiteral("held.svp"), bundleBytes(sampleBundle()));
        if (medium) {
            // The chooser takes the place of the file dialog and can hand out a guard along with
            // the path, so no dialog answer is registered on this branch.
            table.setProfileChooser([path, medium](QWidget*, boost::shared_ptr<MountGuard>* guard) {
                *guard = medium->guard();
                return path;
            });
        } else {
            ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        }
        QTest::mouseClick(table.addButton(), Qt::LeftButton);
        // False if the pool thread has not entered the loader within 60 seconds. After true the
        // load stays there until release().
        return held.waitEntered();
    }

    // The row is one of the view's own model, so with a filter it counts the rows shown. Column 0
    // has to be visible, as a hidden column has no rectangle to click.
    static void clickRow(QTableView* view, int row)
    {
        QRect const rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_files;
    Archive::ConstObjectPtr<CachedProfile> m_a;
    Archive::ConstObjectPtr<CachedProfile> m_b;
    std::unique_ptr<AvailableProfilesModel> m_profiles;
    std::unique_ptr<ProfiledTypesModel> m_types;
    RecordingDelegate m_delegate;
};

TEST_F(ProfileWidgetsTest, UploadAndRemoveFollowTheSelectionAndASecondClickDeselects)
{
    ProfileTableWidget table(m_delegate, ProfileTableWidget::UploadButton | ProfileTableWidget::CancelButton);
    EXPECT_FALSE(table.removeButton()->isEnabled()) << "no model yet";
    table.setModel(m_profiles.get());
    table.resize(900, 400);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_TRUE(table.view()->isColumnHidden(2));
    EXPECT_FALSE(table.uploadButton()->isEnabled());
    EXPECT_TRUE(table.addButton()->isEnabled());
    EXPECT_TRUE(table.cancelButton()->isEnabled());

    clickRow(table.view(), 1);
    ASSERT_NE(table.getSelectedProfile(), nullptr);
    EXPECT_EQ(table.getSelectedProfile()->metadata().name, QStringLiteral("wall b"));
    EXPECT_TRUE(table.uploadButton()->isEnabled());
    EXPECT_TRUE(table.removeButton()->isEnabled());

    // A click on the selected row clears the selection, and the buttons that need a profile have
    // to follow.
    clickRow(table.view(), 1);
    EXPECT_EQ(table.getSelectedProfile(), nullptr);
    EXPECT_FALSE(table.uploadButton()->isEnabled());
    EXPECT_FALSE(table.removeButton()->isEnabled());
}

TEST_F(ProfileWidgetsTest, TheButtonRowsFollowTheFlags)
{
    ProfileTableWidget page(m_delegate, ProfileTableWidget::FixtureTypeColumn | ProfileTableWidget::ButtonsAtTop);
    page.setModel(m_profiles.get());
    // Without its flag the accessor gives null rather than a disabled button.
    EXPECT_EQ(page.uploadButton(), nullptr);
    EXPECT_EQ(page.cancelButton(), nullptr);
    EXPECT_FALSE(page.view()->isColumnHidden(2));
    page.resize(900, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_LT(page.addButton()->y(), page.view()->y()) << "buttons at the top";
    EXPECT_LT(page.addButton()->x(), page.width() / 2) << "Add, Remove, then the space";
    EXPECT_EQ(page.addButton()->text(), QStringLiteral("Add..."));
    EXPECT_EQ(page.removeButton()->toolTip(), QStringLiteral("Remove selected profile"));
}

TEST_F(ProfileWidgetsTest, AddingAFileThatIsNoBundleWarnsWithoutCallingTheDelegate)
{
    ProfileTableWidget table(m_delegate, ProfileTableWidget::ButtonsAtTop);
    table.setModel(m_profiles.get());
    table.show();
    struct Case {
        char const* name;
        QByteArray bytes;
        bool delegateAccepts;
        QStringList calls;
        bool warned;
        char const* cause; // in the warning's informative text
    };
    QByteArray const bundle = bundleBytes(sampleBundle());
    Solvenor::ProfileBundle tooLarge = sampleBundle();
    // One byte over the limit is the smallest size that has to be refused. The limit is 67108864
    // bytes, 64 MiB, as the expected text says.
    tooLarge.curveData = curveDataOfSize(Solvenor::ProfileBundle::maximumCurveDataBytes() + 1);
    Case const cases[] = {
        {"text.svp", "not a bundle", true, {}, true, "Cannot open the archive for reading: Unrecognized"},
        {"empty.svp", QByteArray(), true, {}, true, "Cannot open the archive for reading: Unrecognized"},
        {"cut.svp", bundle.left(bundle.size() / 2), true, {}, true, "Damaged file"},
        {"good.svp", bundle, true, {"add good.svp"}, false, ""},
        {"refused.svp", bundle, false, {"add refused.svp"}, true, ""},
        {"too_large.svp", unboundedBundleBytes(tooLarge), true, {}, true,
         "curves.dat holds more than 67108864 bytes"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_delegate.calls.clear();
        // In the refused case the file passes the check and it is the delegate that says no. The
        // call is recorded, and the user still gets the same warning.
        m_delegate.accept = c.delegateAccepts;
        QString const path = writeFile(QString::fromLatin1(c.name), c.bytes);
        ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        bool warned = false;
        if (c.warned) {
            ModalAnswer::next<QMessageBox>([&warned, &c](QMessageBox* box) {
                warned = true;
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Add Solvenor Profile"));
                EXPECT_EQ(box->text(), QStringLiteral("The selected profile could not be loaded or was invalid."));
                EXPECT_TRUE(box->informativeText().contains(QLatin1String(c.cause)))
                    << box->informativeText().toStdString();
                box->accept();
            });
        }
        QSignalSpy finished(&table, &ProfileTableWidget::addFinished);
        QTest::mouseClick(table.addButton(), Qt::LeftButton);
        // addFinished may already have come during the click, and wait() sees just signals that
        // come after it starts, so the count is looked at first. The spy is new for each case,
        // which makes first() this case's signal.
        ASSERT_TRUE(finished.count() == 1 || finished.wait(60000));
        EXPECT_EQ(finished.first().first().toBool(), !c.warned);
        EXPECT_EQ(m_delegate.calls, c.calls);
        EXPECT_EQ(warned, c.warned);
        EXPECT_TRUE(table.addButton()->isEnabled());
    }
    // A cancelled file dialog says nothing.
    m_delegate.calls.clear();
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    QTest::mouseClick(table.addButton(), Qt::LeftButton);
    EXPECT_TRUE(m_delegate.calls.isEmpty());
}

TEST_F(ProfileWidgetsTest, AFileIsCheckedWhileTheWindowGoesOn)
{
    ProfileTableWidget table(m_delegate, ProfileTableWidget::ButtonsAtTop);
    HeldLoad held;
    QSignalSpy finished(&table, &ProfileTableWidget::addFinished);

    // The click has returned with the load still held on its thread.
    ASSERT_TRUE(startHeldCheck(table, held, true));
    // Still empty although the click has returned: the outcome comes through the event loop, which
    // runs again in wait() below.
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(m_delegate.calls.isEmpty());
    EXPECT_FALSE(table.addButton()->isEnabled()) << "one check at a time";
    ASSERT_NE(table.profileCheckProgress(), nullptr);
    EXPECT_EQ(table.profileCheckProgress()->windowTitle(), QStringLiteral("Add Solvenor Profile"));

    held.release();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(m_delegate.calls, QStringList{QStringLiteral("add held.svp")});
    EXPECT_EQ(table.profileCheckProgress(), nullptr);
    EXPECT_TRUE(table.addButton()->isEnabled());
}

// The load of a cancelled check runs on until it sees the cancel: the
// chosen file's medium stays mounted until then.
TEST_F(ProfileWidgetsTest, CancellingACheckStopsTheLoadAndAddsNothing)
{
    ProfileTableWidget table(m_delegate, ProfileTableWidget::ButtonsAtTop);
    HeldLoad held;
    WatchedMedium medium;
    QSignalSpy finished(&table, &ProfileTableWidget::addFinished);
    ASSERT_TRUE(startHeldCheck(table, held, true, &medium));
    ASSERT_NE(table.profileCheckProgress(), nullptr);

    // The dialog shows itself after a while; the user presses its Cancel.
    QProgressDialog* const progress = table.profileCheckProgress();
    progress->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
    EXPECT_EQ(titleAsShown(*progress).toStdString(), "Add Solvenor Profile") << "as wide as its title needs";
    auto* const cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancelling reports at once, with the load still held on its thread; the table does not wait
    // for it.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_TRUE(table.addButton()->isEnabled());
    // The cancelled check goes with the next pass of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The check has been deleted by now, so the guard must be kept alive by the load itself.
    EXPECT_FALSE(medium.released()) << "the medium was let go while the load may still read the file";
    held.release();
    ASSERT_TRUE(held.waitLeft());
    EXPECT_TRUE(held.sawCancel());
    // Waited for rather than read: the guard goes after the loader has returned, which may be
    // shortly after waitLeft().
    EXPECT_TRUE(medium.waitReleased()) << "the medium is held after the load has ended";

    // The next file is checked and added alone.
    table.setProfileLoader({});
    // Empty functions bring back the table's own loader and the file dialog that the next answer
    // fills in.
    table.setProfileChooser({});
    QString const good = writeFile(QStringLiteral("good.svp"), bundleBytes(sampleBundle()));
    ModalAnswer::next<QFileDialog>([good](QFileDialog* dialog) { ModalAnswer::enter(dialog, good); });
    QTest::mouseClick(table.addButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(finished.last().first().toBool());
    EXPECT_EQ(m_delegate.calls, QStringList{QStringLiteral("add good.svp")});
}

TEST_F(ProfileWidgetsTest, ATableClosedDuringACheckLeavesTheLoadToEndAlone)
{
    auto table = std::make_unique<ProfileTableWidget>(m_delegate, ProfileTableWidget::ButtonsAtTop);
    HeldLoad held;
    WatchedMedium medium;
    // The load is told to fail, so a warning would be due if the table were still there when it
    // ends.
    ASSERT_TRUE(startHeldCheck(*table, held, false, &medium));

    // The load writes its outcome after the table and its check are gone,
    // and the file's medium stays until it has.
    table.reset();
    EXPECT_FALSE(medium.released()) << "the medium was let go while the load may still read the file";
    held.release();
    // held and medium are locals that the pool thread still uses, so the test waits for both
    // before it returns.
    ASSERT_TRUE(held.waitLeft());
    EXPECT_TRUE(held.sawCancel());
    EXPECT_TRUE(medium.waitReleased()) << "the medium is held after the load has ended";
    EXPECT_TRUE(m_delegate.calls.isEmpty());
}

TEST_F(ProfileWidgetsTest, RemovingAsksAndOnlyYesRemoves)
{
    ProfileTableWidget table(m_delegate, ProfileTableWidget::ButtonsAtTop);
    table.setModel(m_profiles.get());
    table.resize(900, 400);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    clickRow(table.view(), 0);
    // Cancel comes first and must keep the row selected, or the second click would have nothing to
    // remove. The single recorded call shows that Cancel removed nothing.
    for (QString const& answer : {QStringLiteral("Cancel"), QStringLiteral("&Yes")}) {
        ModalAnswer::next<QMessageBox>([answer](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Remove Solvenor Profile"));
            EXPECT_EQ(box->text(),
                      QStringLiteral("Removing a profile cannot be undone. Are you sure you want to remove wall a?"));
            // With Cancel as default, pressing Enter does not remove the profile.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
            ModalAnswer::clickButton(box, answer);
        });
        QTest::mouseClick(table.removeButton(), Qt::LeftButton);
    }
    EXPECT_EQ(m_delegate.calls, QStringList{QStringLiteral("remove wall a")});
}

TEST_F(ProfileWidgetsTest, UploadSendsToTheSelectedPanelsAndClosesTheDialog)
{
    // Set before spawn(), whose dialog is filtered by the selected key: of wall a and wall b just
    // the second is left.
    m_delegate.key = Solvenor::KeyNumbers::fromKey(tileB);
    auto* const dialog = Solvenor::Widgets::UploadDialog::spawn(m_delegate, nullptr);
    QPointer<QDialog> const alive(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Upload profiles"));
    EXPECT_TRUE(dialog->isModal());
    QTableView* const view = dialog->table()->view();
    ASSERT_EQ(view->model()->rowCount(), 1) << "filtered to the selection's type";
    clickRow(view, 0);
    QTest::mouseClick(dialog->table()->uploadButton(), Qt::LeftButton);
    EXPECT_EQ(m_delegate.calls, QStringList{QStringLiteral("upload wall b to 2 panels")});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Closing posts a deferred delete, and the test runs no event loop that would carry it out, so
    // it is sent by hand. The result has to be read before, while the dialog exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "deleted on close";
}

TEST_F(ProfileWidgetsTest, CancelClosesTheDialogWithoutSending)
{
    auto* const dialog = Solvenor::Widgets::UploadDialog::spawn(m_delegate, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->table()->view()->model()->rowCount(), 2) << "no fixture selected: every profile";
    EXPECT_GE(dialog->minimumSizeHint().width(), 500);
    QTest::mouseClick(dialog->table()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(m_delegate.calls.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ProfileWidgetsTest, AProfileHiddenByTheFilterIsAnnounced)
{
    m_delegate.key = Solvenor::KeyNumbers::fromKey(tileA);
    auto* const dialog = Solvenor::Widgets::UploadDialog::spawn(m_delegate, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    // The same type: no message.
    Archive::ArrayChange<CachedProfile> same;
    same.added.push_back(addProfile(QStringLiteral("wall a2"), tileA));
    m_profiles->onProfileArrayChange(same);
    // A notice would open in this pass. No answer is registered, so a wrong one would block the
    // test here.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->table()->view()->model()->rowCount(), 2);

    // The notice comes through the event loop, after the row exists; the
    // answer is queued behind it.
    Archive::ArrayChange<CachedProfile> other;
    other.added.push_back(addProfile(QStringLiteral("wall b2"), tileB));
    m_profiles->onProfileArrayChange(other);
    QString text;
    ModalAnswer::next<QMessageBox>([&text](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Profile Loaded Successfully"));
        text = box->text();
        box->accept();
    });
    // The box opens and is answered inside this call, so text is filled when it returns.
    QCoreApplication::processEvents();
    EXPECT_EQ(text, QStringLiteral("The loaded profile is for fixture type Tile B but the selected type is Tile A. To "
                                   "view the imported profile select fixture type Tile B for upload."));
    EXPECT_EQ(dialog->table()->view()->model()->rowCount(), 2) << "stays hidden";
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ProfileWidgetsTest, TheTypeTreeFiltersTheProfilesPage)
{
    addProfile(QStringLiteral("strip"), otherMaker);
    // The fixture's own models were built before strip was stored and do not have it, so the test
    // makes its own.
    AvailableProfilesModel profiles(*m_library);
    ProfiledTypesModel types(*m_library);
    Solvenor::Widgets::ProfilesManagementWidget page(
        m_delegate, ProfileTableWidget::FixtureTypeColumn | ProfileTableWidget::ButtonsAtTop);
    page.setModels(&profiles, &types);
    page.resize(1000, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTreeView* const tree = page.typeView();
    tree->expandAll();
    QAbstractItemModel* const table = page.table()->view()->model();
    auto const click = [tree](QModelIndex const& index) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    };
    QModelIndex const maker = types.index(0, 0);
    click(maker);
    EXPECT_EQ(table->rowCount(), 2) << "the manufacturer's profiles";
    // Row 1 under the manufacturer is Tile B, which has wall b alone. Clicking it again clears the
    // filter: wall a, wall b and strip make three.
    click(types.index(1, 0, maker));
    EXPECT_EQ(table->rowCount(), 1) << "the type's profiles";
    click(types.index(1, 0, maker));
    EXPECT_EQ(table->rowCount(), 3) << "a second click shows every profile";
}

TEST_F(ProfileWidgetsTest, TheCurrentProfileDisplayOpensTheUploadDialogOverItsWindow)
{
    QWidget window;
    auto* const display = new Solvenor::Widgets::CurrentProfileDisplay(m_delegate, &window);
    display->setProfileName(QStringLiteral("wall a"));
    window.resize(300, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(display->profileName(), QStringLiteral("wall a"));
    EXPECT_EQ(display->changeButton()->text(), QStringLiteral("Change..."));
    QTest::mouseClick(display->changeButton(), Qt::LeftButton);
    // The click has returned although the dialog is modal, so it was shown without a loop of its
    // own and has to be looked up here.
    auto* const dialog = qobject_cast<Solvenor::Widgets::UploadDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window);
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ProfileWidgetsTestCases
