/*
 * Shows the file library dialog in a real window, clicks its rows and buttons, and checks button
 * states, dialog result and requested operations. A recording subclass supplies a three-row model
 * and logs each requested operation and each close in one string list, so a single comparison
 * checks both content and order. Each test gets a fresh dialog but may take it through several
 * modes, which is why selection or log is cleared between rounds. Rows can be clicked only after
 * the window is exposed, so open() comes before click().
 */
#include <widgets/file_library/file_library_dialog.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <functional>

namespace FileLibraryDialogTestCases {

// A library of three files that records the operations it is asked for and
// when the dialog closed.
class RecordingLibraryDialog : public FileLibraryDialog
{
public:
    // The order matters: setModel() gives the list a new selection model, so a connection made
    // before it would not follow the selection the tests change.
    RecordingLibraryDialog()
    {
        m_model.setStringList({QStringLiteral("alpha.bin"), QStringLiteral("beta.bin"), QStringLiteral("gamma.bin")});
        libraryList->setModel(&m_model);
        connect(libraryList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &FileLibraryDialog::cacheSelected);
        // The result is logged as text in the same list as the operations, which lets a test see
        // whether the dialog closed before or after an operation ran.
        connect(this, &QDialog::finished, this,
                [this](int result) { calls << (result == Accepted ? QStringLiteral("accepted") : QStringLiteral("rejected")); });
    }

    void import() override { calls << QStringLiteral("import"); }
    // The name is read from cachedIndex() at the moment of the call, so the log shows which row
    // the dialog remembers. An invalid index would leave just "export " with nothing after it.
    void exportSelected() override { calls << QStringLiteral("export ") + cachedIndex().data().toString(); }
    void activateSelected() override { calls << QStringLiteral("activate ") + cachedIndex().data().toString(); }
    // Logs no name, because delete is also enabled for several selected files, and then
    // cachedIndex() names none.
    void deleteSelected() override { calls << QStringLiteral("delete"); }

    QStringList calls;

private:
    // Held here because setModel() does not take ownership of the model.
    QStringListModel m_model;
};

class FileLibraryDialogTest : public ::testing::Test
{
public:
    // Sets the mode before showing, then waits for exposure, since row rectangles and simulated
    // clicks need a window that has been laid out.
    void open(FileLibraryDialog::Mode mode)
    {
        m_dialog.setMode(mode);
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }

    // The point is in viewport coordinates, so mouse events that use it must go to the list's
    // viewport() and not to the list itself.
    QPoint rowCentre(int row) const
    {
        return m_dialog.libraryList->visualRect(m_dialog.libraryList->model()->index(row, 0)).center();
    }
    // With extended selection a plain click replaces the selection, Ctrl toggles one row and Shift
    // selects the range from the earlier click.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(m_dialog.libraryList->viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }

    // Null in Manage mode, whose button box holds just Close.
    QPushButton* ok() const { return m_dialog.buttonBox->button(QDialogButtonBox::Ok); }

    RecordingLibraryDialog m_dialog;
};

TEST_F(FileLibraryDialogTest, SelectionDrivesTheButtonsInBothModes)
{
    struct Case
    {
        char const* name;
        FileLibraryDialog::Mode mode;
        std::function<void(FileLibraryDialogTest&)> select;
        bool file;     // export, activate and (Choose) OK
        bool any;      // delete
        // Expected text of the cached index: the file name when exactly one row is selected,
        // otherwise empty, as an invalid index yields no data.
        char const* cached;
    };
    // In the last case the clicks select alpha, add beta, then remove alpha. Row 0 was clicked
    // last, yet beta.bin must be cached: the cache follows what remains selected, not the latest
    // click.
    Case const cases[] = {
        {"manage: one file", FileLibraryDialog::Manage, [](FileLibraryDialogTest& t) { t.click(1); }, true, true,
         "beta.bin"},
        {"manage: two files", FileLibraryDialog::Manage,
         [](FileLibraryDialogTest& t) { t.click(0); t.click(2, Qt::ControlModifier); }, false, true, ""},
        {"manage: one then none", FileLibraryDialog::Manage,
         [](FileLibraryDialogTest& t) { t.click(0); t.click(0, Qt::ControlModifier); }, false, false, ""},
        {"choose: one file", FileLibraryDialog::Choose, [](FileLibraryDialogTest& t) { t.click(2); }, true, true,
         "gamma.bin"},
        {"choose: range of three", FileLibraryDialog::Choose,
         [](FileLibraryDialogTest& t) { t.click(0); t.click(2, Qt::ShiftModifier); }, false, true, ""},
        {"choose: two then back to one", FileLibraryDialog::Choose,
         [](FileLibraryDialogTest& t) { t.click(0); t.click(1, Qt::ControlModifier); t.click(0, Qt::ControlModifier); },
         true, true, "beta.bin"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one dialog, so a selection left from the case before must not reach this
        // one through the mode switch.
        m_dialog.libraryList->clearSelection();
        open(c.mode);
        c.select(*this);
        EXPECT_EQ(m_dialog.exportButton->isEnabled(), c.file);
        EXPECT_EQ(m_dialog.activateButton->isEnabled(), c.file);
        EXPECT_EQ(m_dialog.deleteButton->isEnabled(), c.any);
        EXPECT_FALSE(m_dialog.importButton->isEnabled()) << "import is the concrete library's to enable";
        if (c.mode == FileLibraryDialog::Choose) {
            // Stops the test before the next line would dereference a null button.
            ASSERT_TRUE(ok());
            EXPECT_EQ(ok()->isEnabled(), c.file);
        } else {
            EXPECT_FALSE(ok());
        }
        EXPECT_EQ(m_dialog.cachedIndex().data().toString(), QString::fromLatin1(c.cached));
        m_dialog.libraryList->clearSelection();
    }
}

TEST_F(FileLibraryDialogTest, ModesChooseTheButtonBox)
{
    // Checked before any setMode() call, so these are the constructor's defaults.
    EXPECT_EQ(m_dialog.mode(), FileLibraryDialog::Manage);
    EXPECT_EQ(m_dialog.buttonBox->standardButtons(), QDialogButtonBox::Close);
    EXPECT_EQ(m_dialog.size(), QSize(600, 451));
    for (QCommandLinkButton* b : {m_dialog.importButton, m_dialog.exportButton, m_dialog.activateButton,
                                  m_dialog.deleteButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(m_dialog.libraryList->selectionMode(), QAbstractItemView::ExtendedSelection);

    open(FileLibraryDialog::Choose);
    EXPECT_FALSE(m_dialog.activateButton->isVisible());
    EXPECT_EQ(m_dialog.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_FALSE(ok()->isEnabled());
    // The row click enables OK; a disabled button would ignore the click that follows.
    click(1);
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.calls, QStringList{QStringLiteral("accepted")}) << "OK only confirms the choice";

    // The log still holds "accepted" from the OK click. Setting Choose again and then Manage
    // repeats the mode change, so that a connection left over from an earlier mode could show up
    // below.
    m_dialog.calls.clear();
    m_dialog.setMode(FileLibraryDialog::Choose);
    m_dialog.setMode(FileLibraryDialog::Manage);
    m_dialog.show();
    EXPECT_TRUE(m_dialog.activateButton->isVisible());
    EXPECT_EQ(m_dialog.buttonBox->standardButtons(), QDialogButtonBox::Close);
    // Emitted by hand because Manage offers no button that would accept the dialog.
    emit m_dialog.buttonBox->accepted();
    EXPECT_TRUE(m_dialog.isVisible()) << "accepted no longer closes in Manage";
    QTest::mouseClick(m_dialog.buttonBox->button(QDialogButtonBox::Close), Qt::LeftButton);
    EXPECT_EQ(m_dialog.calls, QStringList{QStringLiteral("rejected")}) << "closed once, after switching twice";
}

TEST_F(FileLibraryDialogTest, DoubleClickClosesAndInManageActivates)
{
    struct Case
    {
        char const* name;
        FileLibraryDialog::Mode mode;
        QStringList calls;
    };
    // The order in the list is part of the check: in Manage the dialog closes first and activates
    // the file afterwards.
    Case const cases[] = {
        {"manage", FileLibraryDialog::Manage, {QStringLiteral("accepted"), QStringLiteral("activate gamma.bin")}},
        {"choose", FileLibraryDialog::Choose, {QStringLiteral("accepted")}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.calls.clear();
        open(c.mode);
        // As the window system delivers one: a click, then the second press as a double-click.
        click(2);
        QTest::mouseDClick(m_dialog.libraryList->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(2));
        EXPECT_EQ(m_dialog.calls, c.calls);
        EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(m_dialog.isVisible());
        // The choice has to outlive the closing, so that a caller can read it from the hidden
        // dialog.
        EXPECT_EQ(m_dialog.cachedIndex().row(), 2);
    }
}

TEST_F(FileLibraryDialogTest, ButtonsCallTheirOperations)
{
    open(FileLibraryDialog::Manage);
    // The dialog leaves import disabled, and a disabled button would swallow the click.
    m_dialog.importButton->setEnabled(true);
    // One selected row enables the other three buttons. The recording overrides leave the model
    // alone, so the row stays selected through all the clicks.
    click(0);
    for (QCommandLinkButton* b : {m_dialog.importButton, m_dialog.exportButton, m_dialog.activateButton,
                                  m_dialog.deleteButton})
        QTest::mouseClick(b, Qt::LeftButton);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(m_dialog.calls, (QStringList{QStringLiteral("import"), QStringLiteral("export alpha.bin"),
                                           QStringLiteral("activate alpha.bin"), QStringLiteral("delete")}));
    EXPECT_EQ(m_dialog.importButton->text(), QStringLiteral("Import..."));
    EXPECT_EQ(m_dialog.importButton->toolTip(), QStringLiteral("Import files from removable media"));
    EXPECT_EQ(m_dialog.exportButton->toolTip(), QStringLiteral("Export file to removable media"));
    EXPECT_EQ(m_dialog.activateButton->toolTip(), QStringLiteral("Activate the selected file"));
    EXPECT_EQ(m_dialog.deleteButton->toolTip(), QStringLiteral("Delete files from the processor"));
    EXPECT_EQ(m_dialog.importButton->iconSize(), QSize(32, 32));
}

} // namespace FileLibraryDialogTestCases
