/*
 * Tests the about page, the preferences page and the network interface list as real widgets. The
 * pages work on state that belongs to the whole process: the run mode, the stored preferences and
 * the shared actions. The cases therefore set what they rely on before they build a page, the two
 * fixtures doing so in their constructors. Changes are then made from both sides, by simulated
 * input on the page and by writes to the store, and the other side is compared. For language
 * changes MarkingTranslator puts the context in brackets before a text, which tells translated
 * texts from untouched ones.
 */
#include <widgets/settings/about_widget.h>
#include <widgets/settings/network_interface_selection_widget.h>
#include <widgets/settings/preferences_widget.h>
#include <widgets/style/halcyte_style.h>

#include <marking_translator.h>
#include <settings_sandbox.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/run_mode.h>
#include <gorvik_core/software_version.h>
#include <gorvik_widgets/buttons/action_check_box.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace ApplicationPagesTestCases {

// The whole program's settings store, in a folder of its own before any
// preference is read.
SettingsSandbox applicationPagesSandbox;

// --- About ----------------------------------------------------------------

TEST(AboutWidgetTest, IsBuiltAtTheFirstShowAndAgainAfterALanguageChange)
{
    // The mode decides the heading, so a later change of mode reveals whether the text was built
    // again.
    RunMode::set(RunMode::Remote);
    AboutWidget page(QStringLiteral("Mar 20 2025"), QStringLiteral("13:38:03"));
    EXPECT_TRUE(page.pageText().isEmpty());
    EXPECT_FALSE(page.isBuilt());
    page.show();
    EXPECT_TRUE(page.isBuilt());
    QString const first = page.pageText();
    EXPECT_TRUE(first.contains(QStringLiteral("<h3>Quorvel Remote</h3>")));
    EXPECT_EQ(page.browser()->toHtml().isEmpty(), false);

    // Shown again: not rebuilt (a changed mode would show otherwise).
    RunMode::set(RunMode::Offline);
    // Hidden first, because show() on a visible widget delivers no new show event.
    page.hide();
    page.show();
    EXPECT_EQ(page.pageText(), first);

    // A language change marks it; the text follows at the next show.
    {
        MarkingTranslator translator;
        // The language change reaches the widgets through the event queue, so the queue must run
        // before the page can know of it.
        QApplication::processEvents();
        EXPECT_FALSE(page.isBuilt());
        EXPECT_EQ(page.pageText(), first);
        page.hide();
        page.show();
        EXPECT_TRUE(page.isBuilt());
        // The rebuild also picks up the mode set to Offline earlier, which the page had ignored
        // until now.
        EXPECT_TRUE(page.pageText().contains(QStringLiteral("<h3>Quorvel [AboutWidget]Offline Editor</h3>")));
        EXPECT_TRUE(page.pageText().contains(QStringLiteral("[AboutWidget]End User License Agreement")));
        EXPECT_TRUE(page.pageText().contains(
            MarkingTranslator::marked("AboutWidget", QStringLiteral("[AboutWidget]Version "))));
    }
    RunMode::set(RunMode::Offline);
}

TEST(AboutWidgetTest, FillsEveryPlaceholder)
{
    RunMode::set(RunMode::Offline);
    AboutWidget page(QStringLiteral("Mar 20 2025"), QStringLiteral("13:38:03"));
    page.show();
    QString const text = page.pageText();
    // "$VERSION_STR" goes before "$VERSION".
    QString const version = QStringLiteral("Version %1 (Revision %2) built on Mar 20 2025 13:38:03")
                                .arg(SoftwareVersion::currentVersion.toString(false), SoftwareVersion::getBuildRevision());
    // Were "$VERSION" filled in first, "$VERSION_STR" would turn into the bare version followed by
    // "_STR" and this text would not be found.
    EXPECT_TRUE(text.contains(QStringLiteral("<div>") + version + QStringLiteral("</div>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<h3>Quorvel Offline Editor</h3>")));
    // Catches a placeholder that was left over, whatever its name.
    EXPECT_FALSE(text.contains(QLatin1Char('$'))) << text.toStdString();
    // Two digits in the rights notice, four in the agreement.
    EXPECT_TRUE(text.contains(QString::fromUtf8("\xC2\xA9 2009-25 ")));
    // Both forms of the year, 25 and 2025, agree with the date passed to the constructor.
    EXPECT_TRUE(text.contains(QStringLiteral("Copyright (c) 2009-2025 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src = \":/logos/vintrell_logo")));
    // CR LF became breaks; no CR is left.
    EXPECT_TRUE(text.contains(QStringLiteral("All rights reserved.<br/>")));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    EXPECT_TRUE(text.contains(QStringLiteral("<pre>QUORVEL SOFTWARE END USER LICENSE AGREEMENT<br/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("(LGPL-3.0)<br/>")));
    // Reads the style sheet back from the document under the name the page's HTML would use for
    // it.
    EXPECT_EQ(page.browser()->document()->resource(QTextDocument::StyleSheetResource,
                                                   QUrl(QStringLiteral("format.css"))).toString(),
              QStringLiteral("DIV { margin-bottom: 10px; } PRE { white-space: pre-wrap } "));
    EXPECT_TRUE(page.browser()->isReadOnly());
    // Zero stands for no frame and no shadow.
    EXPECT_EQ(page.browser()->frameStyle(), 0);
}

TEST(AboutWidgetTest, TheBuildDateHasTheCompilersForm)
{
    // The compiler's date pads a day below ten with a space instead of a zero, as in "Mar  5
    // 2025", so the first place of the day may be blank.
    QRegularExpression const date(QStringLiteral("^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}$"));
    QRegularExpression const time(QStringLiteral("^[0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    EXPECT_TRUE(date.match(AboutWidget::buildDate()).hasMatch()) << AboutWidget::buildDate().toStdString();
    EXPECT_TRUE(time.match(AboutWidget::buildTime()).hasMatch());
}

// --- Preferences ----------------------------------------------------------

class PreferencesWidgetTest : public ::testing::Test
{
protected:
    // The preferences outlive a single test, so they are reset here, and before the page is made,
    // since the page takes its first state from them.
    PreferencesWidgetTest()
    {
        preferences()->setValue(HalcytePreferences::CanvasSelectionMode, 0);
        preferences()->setValue(HalcytePreferences::ShowStatusBar, true);
        preferences()->setValue(HalcytePreferences::CanvasShowGrid, false);
        m_page = std::make_unique<PreferencesWidget>();
    }
    static HalcytePreferences* preferences() { return HalcytePreferences::get(); }
    QComboBox& modes() const { return *m_page->canvasSelectionModeEdit; }
    // On the box itself: a wide check box answers clicks on its box and text only.
    static QPoint onBox(QWidget& box) { return QPoint(6, box.height() / 2); }

    std::unique_ptr<PreferencesWidget> m_page;
};

TEST_F(PreferencesWidgetTest, ChangesOnThePageAreStored)
{
    m_page->show();
    // The click position depends on the height of the box, which is settled once the window is
    // laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    EXPECT_TRUE(m_page->showStatusBarEdit->isChecked());
    // The constructor stored true, so one click has to store false.
    QTest::mouseClick(m_page->showStatusBarEdit, Qt::LeftButton, Qt::NoModifier, onBox(*m_page->showStatusBarEdit));
    EXPECT_FALSE(preferences()->value(HalcytePreferences::ShowStatusBar).toBool());

    // The grid through its action.
    ASSERT_NE(HalcyteActions::canvasShowGrid, nullptr);
    EXPECT_EQ(m_page->showGridEdit->action(), HalcyteActions::canvasShowGrid);
    EXPECT_EQ(m_page->snapToGridEdit->action(), HalcyteActions::canvasSnapToGrid);
    EXPECT_EQ(m_page->snapToFixturesEdit->action(), HalcyteActions::canvasSnapToFixtures);
    // One click is followed along the whole way: the box moves the shared action, and the action's
    // change ends up in the preferences.
    QTest::mouseClick(m_page->showGridEdit, Qt::LeftButton, Qt::NoModifier, onBox(*m_page->showGridEdit));
    EXPECT_TRUE(HalcyteActions::canvasShowGrid->isChecked());
    EXPECT_TRUE(preferences()->value(HalcytePreferences::CanvasShowGrid).toBool());

    // The operator's choice of mode.
    modes().setFocus();
    // Two steps down from row 0 lead to row 2. Keys count as the user's choice and emit
    // activated(), which setCurrentIndex() would not do.
    QTest::keyClick(&modes(), Qt::Key_Down);
    QTest::keyClick(&modes(), Qt::Key_Down);
    EXPECT_EQ(modes().currentIndex(), 2);
    EXPECT_EQ(modes().currentText(), QStringLiteral("Drag direction mode"));
    EXPECT_EQ(preferences()->value(HalcytePreferences::CanvasSelectionMode).toInt(), 2);
}

TEST_F(PreferencesWidgetTest, ChangesElsewhereShowWithoutBeingWrittenBack)
{
    // The first spy counts writes to the store. The other two watch the page's controls for
    // signals that would look like input by the user.
    QSignalSpy written(preferences(), &Preferences::valueChanged);
    QSignalSpy activated(&modes(), QOverload<int>::of(&QComboBox::activated));
    QSignalSpy toggled(m_page->showStatusBarEdit, &QCheckBox::toggled);
    // modeRow and statusBar are the state expected of both controls after the step, including the
    // one the step does not touch.
    struct Case
    {
        unsigned int id;
        QVariant value;
        int modeRow;
        bool statusBar;
    };
    // The steps run in order on one page and build on each other. Each value differs from the one
    // stored before it, so each makes one change. Modes 3 and -1 have no row and give -1; the
    // status bar step after them leaves that -1 alone, and mode 0 selects a row again.
    Case const cases[] = {
        {HalcytePreferences::CanvasSelectionMode, 1, 1, true},
        {HalcytePreferences::CanvasSelectionMode, 2, 2, true},
        {HalcytePreferences::CanvasSelectionMode, 3, -1, true},
        {HalcytePreferences::CanvasSelectionMode, -1, -1, true},
        {HalcytePreferences::ShowStatusBar, false, -1, false},
        {HalcytePreferences::CanvasSelectionMode, 0, 0, false},
        {HalcytePreferences::ShowStatusBar, true, 0, true},
    };
    for (Case const& c : cases) {
        // Names the value of the step in the message when a check fails.
        SCOPED_TRACE(c.value.toString().toStdString());
        preferences()->setValue(c.id, c.value);
        EXPECT_EQ(modes().currentIndex(), c.modeRow);
        EXPECT_EQ(m_page->showStatusBarEdit->isChecked(), c.statusBar);
        // The one write is the one made here.
        EXPECT_EQ(written.count(), 1);
        // Emptied so that the next step is counted by itself.
        written.clear();
    }
    EXPECT_EQ(activated.count(), 0);
    // setChecked() normally emits toggled() as well. The box did change twice, so a count of zero
    // means the page keeps the signal back while it follows the store.
    EXPECT_EQ(toggled.count(), 0);

    // The grid action moved elsewhere moves the box.
    HalcyteActions::canvasShowGrid->setChecked(true);
    EXPECT_TRUE(m_page->showGridEdit->isChecked());
    HalcyteActions::canvasShowGrid->setChecked(false);
    EXPECT_FALSE(m_page->showGridEdit->isChecked());
}

TEST_F(PreferencesWidgetTest, AModeStoredOutsideTheRangeSelectsNone)
{
    // Stored before a second page is built, so this tests the first reading; m_page was built with
    // mode 0 and tests only later changes.
    preferences()->setValue(HalcytePreferences::CanvasSelectionMode, 7);
    PreferencesWidget page;
    EXPECT_EQ(page.canvasSelectionModeEdit->currentIndex(), -1);
    // Each row carries its mode as item data, in the order of PreferencesWidget::modes.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.canvasSelectionModeEdit->itemData(i).toUInt(), PreferencesWidget::modes[std::size_t(i)]);
}

TEST_F(PreferencesWidgetTest, ALanguageChangeKeepsTheStoredMode)
{
    // Row 1 is neither the first row nor "none", so a combo box that lost its selection while its
    // texts were replaced would be noticed.
    preferences()->setValue(HalcytePreferences::CanvasSelectionMode, 1);
    MarkingTranslator translator;
    QApplication::processEvents();
    EXPECT_EQ(modes().itemText(2), QStringLiteral("[PreferencesWidget]Drag direction mode"));
    EXPECT_EQ(modes().currentIndex(), 1);
    EXPECT_EQ(m_page->generalLabel->text(), QStringLiteral("[PreferencesWidget]General"));
    // New texts must not cost the label its style, which is kept in a dynamic property.
    EXPECT_EQ(m_page->generalLabel->property(HalcyteStyle::LabelStyleProperty).toInt(), 1);
}

// --- Network interface ----------------------------------------------------

using Interface = NetworkInterfaceSelectionWidget::Interface;

// Addresses that differ in the last byte alone. As a number the first byte is the highest, so last
// = 1 gives 0x001b21aabb01.
MacAddress networkPageMac(std::uint8_t last)
{
    return MacAddress{{0x00, 0x1b, 0x21, 0xaa, 0xbb, last}};
}

class NetworkInterfaceSelectionWidgetTest : public ::testing::Test
{
protected:
    // Zero means that no interface has been chosen; the store is shared, so an address from an
    // earlier test is cleared here.
    NetworkInterfaceSelectionWidgetTest() { store(0); }
    static void store(quint64 mac) { HalcytePreferences::get()->setValue(HalcytePreferences::NetworkMacAddress, mac); }
    static quint64 stored()
    {
        return HalcytePreferences::get()->value(HalcytePreferences::NetworkMacAddress).toULongLong();
    }
    // Builds and shows a page over a fixed list. The callback holds its own copy, so it stays
    // valid after this function returns. The page reads the stored address while being set up, so
    // store() has to be called before page().
    std::unique_ptr<NetworkInterfaceSelectionWidget> page(std::vector<Interface> interfaces)
    {
        auto result = std::make_unique<NetworkInterfaceSelectionWidget>([interfaces] { return interfaces; }, nullptr);
        result->show();
        return result;
    }
    static QStringList texts(NetworkInterfaceSelectionWidget& page)
    {
        QStringList result;
        for (int i = 0; i < page.nicList->count(); ++i)
            result << page.nicList->item(i)->text();
        return result;
    }
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also be
    // false when just a parent is not shown.
    static bool restartShown(NetworkInterfaceSelectionWidget& page) { return !page.restartLabel->isHidden(); }
};

TEST_F(NetworkInterfaceSelectionWidgetTest, ListsTheInterfacesWithTheStoredOneCurrent)
{
    store(NetworkInterfaceSelectionWidget::macNumber(networkPageMac(2)));
    auto const shown = page({{QStringLiteral("eth0 [10.0.0.4]"), networkPageMac(1)},
                             {QStringLiteral("eth1 [192.168.0.9]"), networkPageMac(2)}});
    EXPECT_EQ(texts(*shown), QStringList({QStringLiteral("eth0 [10.0.0.4]"), QStringLiteral("eth1 [192.168.0.9]")}));
    // The second address was stored, so row 1 is current although the list starts with the other
    // one.
    EXPECT_EQ(shown->nicList->currentRow(), 1);
    EXPECT_EQ(shown->nicList->item(0)->data(Qt::UserRole).toULongLong(), 0x001b21aabb01ull);
    EXPECT_FALSE(restartShown(*shown));

    // Choosing the same again does nothing; another one is stored and
    // asks for a restart.
    shown->nicList->setCurrentRow(1);
    // Row 1 was current already, so the list reports no change and nothing is stored.
    EXPECT_FALSE(restartShown(*shown));
    // An item view receives its mouse events on the viewport, and visualItemRect() is in the
    // viewport's coordinates.
    QTest::mouseClick(shown->nicList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      shown->nicList->visualItemRect(shown->nicList->item(0)).center());
    EXPECT_EQ(stored(), 0x001b21aabb01ull);
    EXPECT_TRUE(restartShown(*shown));
    // Nothing restarts the program: its button stays hidden.
    EXPECT_TRUE(shown->restartButton->isHidden());
}

TEST_F(NetworkInterfaceSelectionWidgetTest, AnUnknownStoredAddressGetsARowOfItsOwn)
{
    store(0x0a0b0c0d0e0full);
    auto const shown = page({{QStringLiteral("eth0 [10.0.0.4]"), networkPageMac(1)}});
    // The stored number is written out byte by byte with leading zeros, 0x0a0b0c0d0e0f as
    // 0a:0b:0c:0d:0e:0f, and its row comes after the interfaces that were found.
    EXPECT_EQ(texts(*shown), QStringList({QStringLiteral("eth0 [10.0.0.4]"),
                                          QStringLiteral("[0a:0b:0c:0d:0e:0f] Unknown interface")}));
    EXPECT_EQ(shown->nicList->currentRow(), 1);
    // Showing the stored address is not a choice, so the extra row asks for no restart; moving to
    // row 0 below does.
    EXPECT_FALSE(restartShown(*shown));
    shown->nicList->setCurrentRow(0);
    EXPECT_TRUE(restartShown(*shown));

    // Choosing row 0 replaced the stored address, so it is stored again for the second page.
    store(0x0a0b0c0d0e0full);
    auto const alone = page({});
    // With no interfaces the row of the unknown address stands alone; "None" is kept for an empty
    // list with nothing stored.
    EXPECT_EQ(texts(*alone), QStringList({QStringLiteral("[0a:0b:0c:0d:0e:0f] Unknown interface")}));
    EXPECT_EQ(alone->nicList->currentRow(), 0);
}

TEST_F(NetworkInterfaceSelectionWidgetTest, NoInterfacesAndNothingStoredShowsNone)
{
    auto const shown = page({});
    EXPECT_EQ(texts(*shown), QStringList({QStringLiteral("None")}));
    // The "None" row is made current, but that does not count as a choice either, so no restart is
    // asked for.
    EXPECT_EQ(shown->nicList->currentRow(), 0);
    EXPECT_FALSE(restartShown(*shown));
    // Filled once: a second show adds nothing.
    shown->hide();
    shown->show();
    EXPECT_EQ(shown->nicList->count(), 1);

    // Nothing stored and interfaces listed: none is current.
    auto const listed = page({{QStringLiteral("eth0 [10.0.0.4]"), networkPageMac(1)}});
    // Unlike "None" above, a real interface is not selected on its own: the user has to pick one.
    EXPECT_EQ(listed->nicList->currentRow(), -1);
}

TEST_F(NetworkInterfaceSelectionWidgetTest, TextsFollowTheLanguage)
{
    auto const shown = page({});
    // Installed after the page was shown, so the labels already have their texts and must be set
    // anew by the language change.
    MarkingTranslator translator;
    QApplication::processEvents();
    EXPECT_EQ(shown->restartLabel->text(),
              QStringLiteral("[NetworkInterfaceSelectionWidget]The application must be restarted before this change takes affect"));
    EXPECT_EQ(shown->captionLabel->text(),
              QStringLiteral("[NetworkInterfaceSelectionWidget]Select the network interface used for discovering panels"));
}

} // namespace ApplicationPagesTestCases
