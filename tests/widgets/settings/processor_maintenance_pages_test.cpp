/*
 * Drives the format, factory reset and firmware settings pages through Qt events and reads the
 * results back from their labels, buttons and models. The pages take no action or library as an
 * argument, so each fixture sets up the process-wide objects first, builds its pages on them and
 * destroys the pages before those objects. In the reset tests a state set on an action travels to
 * the page's labels, while warnings depend on a project flag and on the processor properties. In
 * the firmware tests rows enter through the library's model, and clicks come out as text in a
 * recording delegate.
 */
#include <widgets/settings/firmware_file_delegate.h>
#include <widgets/settings/format_internal_storage_widget.h>
#include <widgets/settings/processor_firmware_widget.h>
#include <widgets/settings/restore_factory_settings_widget.h>
#include <widgets/style/halcyte_style.h>

#include <marking_translator.h>
#include <text_recorder.h>

#include <appengine/halcyte_actions.h>
#include <gorvik_core/software_version.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/processor_firmware_delegate.h>
#include <processor_comms/processor_properties.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace ProcessorMaintenancePagesTestCases {

// --- Format and factory reset pages ---------------------------------------

// The two global actions as the application object makes them, and the
// processor properties the factory reset page compares with its defaults.
class ResetPagesTest : public ::testing::Test
{
protected:
    ResetPagesTest()
    {
        // The properties singleton has to exist before the pages, since the factory reset page
        // reads it when it is shown.
        ProcessorProperties::create();
        // The page constructors receive just a callback, so these global pointers are their way to
        // the two actions. The texts and tool tips are set before the pages exist because the
        // pages copy them into labels and buttons.
        HalcyteActions::formatInternalStorage = &m_format;
        HalcyteActions::restoreFactorySettings = &m_reset;
        m_format.setText(QStringLiteral("Format Internal Storage"));
        m_format.setToolTip(QStringLiteral("This will delete all projects."));
        m_reset.setText(QStringLiteral("Restore Factory Settings"));
        m_reset.setToolTip(QStringLiteral("This will also reset the preferences."));
        // Made once the actions are in place, as the settings dialog is.
        m_formatPagePointer = std::make_unique<FormatInternalStorageWidget>([this] { return m_projectOpen; });
        m_resetPagePointer = std::make_unique<RestoreFactorySettingsWidget>([this] { return m_projectOpen; });
    }
    // The pages are reset by hand because members are destroyed after this body has run. Left to
    // that, they would still be alive while the action pointers are null and the properties are
    // gone.
    ~ResetPagesTest() override
    {
        m_formatPagePointer.reset();
        m_resetPagePointer.reset();
        HalcyteActions::formatInternalStorage = nullptr;
        HalcyteActions::restoreFactorySettings = nullptr;
        ProcessorProperties::cleanup();
    }

    // Both pages, each with the state of the project that the test sets.
    std::vector<ResetSettingsPage*> pages() { return {m_formatPagePointer.get(), m_resetPagePointer.get()}; }

    // Calling show() on a visible widget does nothing, so the page is hidden first to make sure
    // that it gets a new show event. Events posted by the change are handled before the caller
    // looks at the labels.
    static void showAgain(QWidget& page)
    {
        page.hide();
        page.show();
        QApplication::processEvents();
    }

    // The global pointers refer to these members, so they hold for the lifetime of one test. Each
    // test starts with fresh actions.
    FeedbackAction m_format;
    FeedbackAction m_reset;
    // The pages read this flag through a lambda that captures the fixture, so a test can change it
    // after construction and the next evaluation sees the new value.
    bool m_projectOpen = false;
    std::unique_ptr<FormatInternalStorageWidget> m_formatPagePointer;
    std::unique_ptr<RestoreFactorySettingsWidget> m_resetPagePointer;
};

TEST_F(ResetPagesTest, PresentTheirActionWithAnEmptyWarningAndState)
{
    for (ResetSettingsPage* page : pages()) {
        // Both pages are checked through their common base type, which shows that the label and
        // button wiring does not differ between them.
        FeedbackAction* const action = page->action();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(page->descriptionLabel->text(), action->toolTip());
        EXPECT_EQ(page->actionButton->defaultAction(), action);
        EXPECT_EQ(page->actionButton->text(), action->text());
        EXPECT_TRUE(page->warningLabel->text().isEmpty());
        // A missing property would convert to 0, so this also proves that the style was set at
        // all.
        EXPECT_EQ(page->warningLabel->property(HalcyteStyle::LabelStyleProperty).toInt(), 4);
        EXPECT_TRUE(page->stateLabel->text().isEmpty());
    }
    EXPECT_EQ(m_formatPagePointer->action(), &m_format);
    EXPECT_EQ(m_resetPagePointer->action(), &m_reset);
    // The placeholders of the form survive no language change.
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers before it returns, so the labels can be checked at once. The
    // description has to come from the action again after the form has been retranslated.
    QApplication::sendEvent(m_resetPagePointer.get(), &change);
    EXPECT_EQ(m_resetPagePointer->descriptionLabel->text(), m_reset.toolTip());
    EXPECT_TRUE(m_resetPagePointer->stateLabel->text().isEmpty());
}

TEST_F(ResetPagesTest, TheStateLineFollowsTheActionInThePageContext)
{
    // Marked texts carry the translation context, so the same words from two pages compare as
    // different. A state text looked up under the shared base class instead of the page's own
    // class would fail here.
    MarkingTranslator translator;
    struct Case
    {
        FeedbackAction::State state;
        char const* text;
        bool enabled;
    };
    // The order matters, as each state is entered from the one before. Both results are reached
    // from a wait, which shows that the button comes back on after either, and the final Idle has
    // to wipe the text "Failed". A null text stands for an empty label.
    std::vector<Case> const cases{{FeedbackAction::InProgress, "Please wait...", false},
                                  {FeedbackAction::Succeeded, "Succeeded", true},
                                  {FeedbackAction::InProgress, "Please wait...", false},
                                  {FeedbackAction::Failed, "Failed", true},
                                  {FeedbackAction::Idle, nullptr, true}};
    for (auto [page, context] : {std::pair<ResetSettingsPage*, char const*>{m_formatPagePointer.get(), "FormatInternalStorageWidget"},
                                 {m_resetPagePointer.get(), "RestoreFactorySettingsWidget"}}) {
        for (Case const& c : cases) {
            page->action()->setState(c.state);
            EXPECT_EQ(page->stateLabel->text(),
                      c.text ? MarkingTranslator::marked(context, QString::fromLatin1(c.text)) : QString());
            EXPECT_EQ(page->actionButton->isEnabled(), c.enabled);
        }
    }
}

TEST_F(ResetPagesTest, ShowingClearsAResultButNotAWait)
{
    for (ResetSettingsPage* page : pages()) {
        // The page is already visible when the result arrives, so the result stays on screen until
        // the page is hidden and shown again.
        page->show();
        page->action()->setState(FeedbackAction::Succeeded);
        showAgain(*page);
        // The action itself goes back to Idle, not just the label. Otherwise the old result would
        // still be held by the action.
        EXPECT_EQ(page->action()->state(), FeedbackAction::Idle);
        EXPECT_TRUE(page->stateLabel->text().isEmpty());

        page->action()->setState(FeedbackAction::Failed);
        showAgain(*page);
        EXPECT_TRUE(page->stateLabel->text().isEmpty());

        // A wait must survive the show, because the operation is still running and resetting the
        // state would turn the button on again in the middle of it.
        page->action()->setState(FeedbackAction::InProgress);
        showAgain(*page);
        EXPECT_EQ(page->action()->state(), FeedbackAction::InProgress);
        EXPECT_EQ(page->stateLabel->text(), QStringLiteral("Please wait..."));
        // The state lives in the action: it reaches a hidden page too.
        page->hide();
        page->action()->setState(FeedbackAction::Succeeded);
        EXPECT_EQ(page->stateLabel->text(), QStringLiteral("Succeeded"));
    }
}

TEST_F(ResetPagesTest, WarningsAreWorkedOutAtEachShow)
{
    QString const disconnect = QStringLiteral("Restoring factory settings will disconnect you from the processor.");
    QString const unavailable = QStringLiteral("Unavailable when a project is open");

    // On the default network settings neither page warns.
    m_formatPagePointer->show();
    // Both pages are shown here for the first time, with the project closed and the properties as
    // created.
    m_resetPagePointer->show();
    QApplication::processEvents();
    EXPECT_TRUE(m_formatPagePointer->warningLabel->text().isEmpty());
    EXPECT_TRUE(m_resetPagePointer->warningLabel->text().isEmpty());

    // Other settings: only the factory reset warns, and only from its next show.
    ProcessorProperties::Data moved;
    // One field that differs from a default Data is enough to make the factory reset page warn.
    moved.dhcpEnabled = true;
    *ProcessorProperties::get() = moved;
    // The properties have changed but the page has not been shown since, so the old empty text is
    // still there.
    EXPECT_TRUE(m_resetPagePointer->warningLabel->text().isEmpty());
    showAgain(*m_resetPagePointer);
    showAgain(*m_formatPagePointer);
    EXPECT_EQ(m_resetPagePointer->warningLabel->text(), disconnect);
    EXPECT_TRUE(m_formatPagePointer->warningLabel->text().isEmpty());

    // An open project comes first on both.
    m_projectOpen = true;
    // The factory reset page now has two reasons to warn, the open project and the changed
    // network. It shows the project text alone, so the two are ranked and not joined.
    showAgain(*m_resetPagePointer);
    showAgain(*m_formatPagePointer);
    EXPECT_EQ(m_resetPagePointer->warningLabel->text(), unavailable);
    EXPECT_EQ(m_formatPagePointer->warningLabel->text(), unavailable);

    // Both reasons are taken away together. If just the project were closed, the disconnect text
    // would return on the factory reset page.
    m_projectOpen = false;
    *ProcessorProperties::get() = ProcessorProperties::Data();
    showAgain(*m_resetPagePointer);
    showAgain(*m_formatPagePointer);
    EXPECT_TRUE(m_resetPagePointer->warningLabel->text().isEmpty());
    EXPECT_TRUE(m_formatPagePointer->warningLabel->text().isEmpty());
}

TEST_F(ResetPagesTest, TheButtonTriggersTheAction)
{
    int triggered = 0;
    // The count hangs on the action and not on the button, so a click is counted when it has
    // passed through the button's default action.
    QObject::connect(&m_format, &QAction::triggered, [&] { ++triggered; });
    m_formatPagePointer->show();
    QTest::mouseClick(m_formatPagePointer->actionButton, Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
    // While the processor works the button is off.
    m_format.setState(FeedbackAction::InProgress);
    // A disabled button ignores the click, so the count stays at 1.
    QTest::mouseClick(m_formatPagePointer->actionButton, Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
}

// --- Firmware page --------------------------------------------------------

class RecordingFirmwareDelegate : public ProcessorFirmwareDelegate
{
public:
    // The calls go into one list of strings, so a single comparison checks which overload ran,
    // with which name, in what order and how often.
    void reloadProcessorFirmware() override { calls.push_back(QStringLiteral("browse")); }
    void reloadProcessorFirmware(QString const& name) override { calls.push_back(QStringLiteral("reload ") + name); }
    // The suffix records the flag. A test that expects plain "delete spare.fw" therefore also
    // checks that the confirmation was not switched off.
    void deleteProcessorFirmware(QString const& name, bool withoutConfirmation) override
    {
        calls.push_back(QStringLiteral("delete ") + name + (withoutConfirmation ? QStringLiteral(" silently") : QString()));
    }
    QStringList calls;
};

// Builds a row of two cells, the file name and then the version, each stored under 0, which is the
// value of Qt::DisplayRole.
SharedItemModelClient::Row firmwareRow(QString const& name, QString const& version)
{
    return {{{0u, name}}, {{0u, version}}};
}

class ProcessorFirmwareWidgetTest : public ::testing::Test
{
protected:
    // The library is initialised first because the page's list takes it as its model. The fixed
    // size gives the rows a definite width, from which the icon rectangles are worked out.
    ProcessorFirmwareWidgetTest()
    {
        ProcessorFirmwareLibrary::initialise();
        m_page = std::make_unique<ProcessorFirmwareWidget>(&m_delegate, nullptr);
        m_page->resize(500, 400);
    }
    // The page goes before the library, so its view never holds a model that has been cleaned up.
    ~ProcessorFirmwareWidgetTest() override
    {
        m_page.reset();
        ProcessorFirmwareLibrary::cleanup();
    }

    static ProcessorFirmwareLibrary& library() { return *ProcessorFirmwareLibrary::instance(); }
    QListView& list() const { return *m_page->libraryList; }
    // The cast is unchecked and relies on the page having installed a FirmwareFileDelegate on its
    // list.
    FirmwareFileDelegate& rowDelegate() const { return *static_cast<FirmwareFileDelegate*>(list().itemDelegate()); }

    // Puts stage.fw in row 0 and spare.fw in row 1, then waits for the window, since the row
    // rectangles used later come from a view that has been laid out.
    void fill()
    {
        library().handleModelReset({firmwareRow(QStringLiteral("stage.fw"), QStringLiteral("3.5.2")),
                                    firmwareRow(QStringLiteral("spare.fw"), QStringLiteral("3.6 BETA1"))});
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }

    // visualRect() answers in viewport coordinates, so points taken from this rectangle can be
    // passed straight to clicks on the viewport. Call it after fill(), or the row has no
    // rectangle.
    QStyleOptionViewItem rowOption(int row) const
    {
        QStyleOptionViewItem option;
        option.rect = list().visualRect(library().index(row));
        return option;
    }

    RecordingFirmwareDelegate m_delegate;
    std::unique_ptr<ProcessorFirmwareWidget> m_page;
};

TEST_F(ProcessorFirmwareWidgetTest, ShowsOwnVersionAndTheHeadingOnlyWithFiles)
{
    EXPECT_EQ(m_page->firmwareVersionLabel->text(), QStringLiteral("%1 (Revision %2)")
                                                        .arg(SoftwareVersion::currentVersion.toString(false),
                                                             SoftwareVersion::getBuildRevision()));
    EXPECT_EQ(m_page->firmwareVersionLabel->property(HalcyteStyle::LabelStyleProperty).toInt(), 2);
    EXPECT_EQ(m_page->chooseLabel->property(HalcyteStyle::LabelStyleProperty).toInt(), 1);
    EXPECT_EQ(m_page->browseLabel->property(HalcyteStyle::LabelStyleProperty).toInt(), 1);
    EXPECT_EQ(list().model(), &library());
    // The page is not shown in this test, so isVisible() would be false whatever the label does.
    // isHidden() reports the label's own flag.
    EXPECT_TRUE(m_page->chooseLabel->isHidden());

    library().handleInsertedRows(0, {firmwareRow(QStringLiteral("a.fw"), QStringLiteral("1.0"))});
    EXPECT_FALSE(m_page->chooseLabel->isHidden());
    library().handleInsertedRows(1, {firmwareRow(QStringLiteral("b.fw"), QStringLiteral("1.1"))});
    // The second argument acts as a count: two rows become one and the heading stays, then the
    // same call removes the last row and the heading goes.
    library().handleRemovedRows(0, 1);
    EXPECT_FALSE(m_page->chooseLabel->isHidden());
    library().handleRemovedRows(0, 1);
    EXPECT_TRUE(m_page->chooseLabel->isHidden());
    // A reset reaches the heading by another signal than an insertion, so the way from empty to
    // filled is checked for it as well.
    library().handleModelReset({firmwareRow(QStringLiteral("c.fw"), QStringLiteral("1.2"))});
    EXPECT_FALSE(m_page->chooseLabel->isHidden());
}

TEST_F(ProcessorFirmwareWidgetTest, OnlyTheRowUnderThePointerShowsItsIcons)
{
    fill();
    // An empty option and an invalid index are enough, so the row height does not depend on the
    // file.
    EXPECT_EQ(rowDelegate().sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(150, 50));
    QStyleOptionViewItem option = rowOption(0);
    option.font = list().font();
    option.palette = list().palette();
    // Paints row 0 into a fresh recorder with the given state. The painter is a local made after
    // the recorder, so it has ended by the time the caller reads what was drawn.
    auto const paint = [&](QStyle::State state) {
        auto recorder = std::make_unique<TextRecorder>();
        option.state = state;
        QPainter painter(recorder.get());
        rowDelegate().paint(&painter, option, library().index(0));
        return recorder;
    };
    // Without the mouse-over flag the row draws a single pixmap, the file icon, and the name
    // before the version.
    auto const still = paint(QStyle::State_Enabled);
    ASSERT_EQ(still->pixmaps().size(), 1u);
    ASSERT_EQ(still->items().size(), 2u);
    EXPECT_EQ(still->items()[0].text, QStringLiteral("stage.fw"));
    EXPECT_EQ(still->items()[0].font.pixelSize(), 13);
    EXPECT_TRUE(still->items()[0].font.bold());
    EXPECT_EQ(still->items()[1].text, QStringLiteral("3.5.2"));
    // The file icon centred in the first 40 by 50.
    EXPECT_EQ(still->pixmaps()[0].target, QRectF(option.rect.left() + 4, option.rect.top() + 9, 32, 32));

    // The mouse-over flag raises the count from 1 to 3, drawn in the order file, reload, delete.
    auto const hovered = paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    ASSERT_EQ(hovered->pixmaps().size(), 3u);
    EXPECT_EQ(hovered->pixmaps()[1].target, QRectF(rowDelegate().getReloadRect(option)));
    EXPECT_EQ(hovered->pixmaps()[2].target, QRectF(rowDelegate().getDeleteRect(option)));
    // Each icon is 32 wide with a margin of 4, and (50 - 32) / 2 = 9 below the top of the row.
    // With right() at 499 the delete icon starts at 463 and the reload icon at 427, so 36
    // separates their left edges and a gap of 4 lies between them.
    EXPECT_EQ(rowDelegate().getDeleteRect(option),
              QRect(option.rect.right() - 40 + 4, option.rect.top() + 9, 32, 32));
    EXPECT_EQ(rowDelegate().getReloadRect(option),
              QRect(option.rect.right() - 76 + 4, option.rect.top() + 9, 32, 32));
    EXPECT_EQ(hovered->items()[0].pen, option.palette.color(QPalette::HighlightedText));

    // The view tells the delegate where the pointer is.
    EXPECT_TRUE(list().hasMouseTracking());
    EXPECT_TRUE(list().viewport()->testAttribute(Qt::WA_Hover));
}

TEST_F(ProcessorFirmwareWidgetTest, PressesAndDoubleClicksReachTheFirmwareDelegate)
{
    fill();
    QWidget* const viewport = list().viewport();
    // Row 1 is used so that the name in the recorded call proves that the clicked row was looked
    // up, and not simply the first one.
    QPoint const deleteAt = rowDelegate().getDeleteRect(rowOption(1)).center();
    QPoint const reloadAt = rowDelegate().getReloadRect(rowOption(1)).center();
    // A quarter of the width left of the centre is well away from the icons at the right edge. In
    // a row 400 wide this is near 100.
    QPoint const nameAt = rowOption(1).rect.center() - QPoint(rowOption(1).rect.width() / 4, 0);

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, deleteAt);
    EXPECT_EQ(m_delegate.calls, QStringList({QStringLiteral("delete spare.fw")}));
    m_delegate.calls.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, reloadAt);
    EXPECT_EQ(m_delegate.calls, QStringList({QStringLiteral("reload spare.fw")}));
    m_delegate.calls.clear();
    // A press on the rest of the row only selects it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, nameAt);
    EXPECT_TRUE(m_delegate.calls.isEmpty());
    EXPECT_TRUE(list().selectionModel()->isSelected(library().index(1)));

    // The same spot that just selected the row on a single click loads the file on a double click.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, nameAt);
    EXPECT_EQ(m_delegate.calls, QStringList({QStringLiteral("reload spare.fw")}));
    m_delegate.calls.clear();
    // A double click contains more than one press, so the number of delete calls is left open.
    // What matters is that no reload is among them, although a double click elsewhere on the row
    // means reload.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, deleteAt);
    EXPECT_FALSE(m_delegate.calls.isEmpty());
    for (QString const& call : m_delegate.calls)
        EXPECT_EQ(call, QStringLiteral("delete spare.fw"));
}

TEST_F(ProcessorFirmwareWidgetTest, BrowsingAndShowingClearTheSelection)
{
    fill();
    // Selecting through the model sends no mouse event to the row, so the list of calls holds
    // nothing but the browse.
    list().selectionModel()->select(library().index(0), QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(m_page->browseButton, Qt::LeftButton);
    EXPECT_EQ(m_delegate.calls, QStringList({QStringLiteral("browse")}));
    EXPECT_FALSE(list().selectionModel()->hasSelection());

    list().selectionModel()->select(library().index(1), QItemSelectionModel::ClearAndSelect);
    // The show event arrives during show(), so the selection can be checked without running the
    // event loop.
    m_page->hide();
    m_page->show();
    EXPECT_FALSE(list().selectionModel()->hasSelection());
}

TEST_F(ProcessorFirmwareWidgetTest, WithoutAFirmwareDelegateRowsOnlyShow)
{
    // A second page on the same library, with null in place of the firmware delegate. The
    // fixture's own page stays hidden.
    ProcessorFirmwareWidget page(nullptr, nullptr);
    page.resize(500, 400);
    library().handleModelReset({firmwareRow(QStringLiteral("stage.fw"), QStringLiteral("3.5.2"))});
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto& rows = *static_cast<FirmwareFileDelegate*>(page.libraryList->itemDelegate());
    QStyleOptionViewItem option;
    option.rect = page.libraryList->visualRect(library().index(0));
    // This is the place where a page with a firmware delegate would ask for a deletion.
    QTest::mouseClick(page.libraryList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows.getDeleteRect(option).center());
    // The press only selects the row.
    EXPECT_TRUE(page.libraryList->selectionModel()->isSelected(library().index(0)));
    QTest::mouseClick(page.browseButton, Qt::LeftButton);
    // The recorder belongs to the fixture's page, so nothing from this page may turn up in it. The
    // browse click has to return normally with no one to call.
    EXPECT_TRUE(m_delegate.calls.isEmpty());
}

} // namespace ProcessorMaintenancePagesTestCases
