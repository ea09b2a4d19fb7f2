/*
 * Drives a drop-down with mouse and key events and checks which items it lists and which one it
 * chooses. The fixture gives the combo box ten items and a filter that lets two of them through.
 * open() clicks the box and returns its popup; the other helpers read the list, the button and the
 * row positions from that popup, so they come after open(). Clicking the button brings in the
 * remaining items until the popup is opened again.
 */
#include <gorvik_widgets/input/show_more_combo_box.h>
#include <gorvik_widgets/input/show_more_combo_box_popup.h>
#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

namespace {

// Tests the row in the combo box's own model. Only items 2 and 7 pass, so in the short list proxy
// row 0 is item 2 and proxy row 1 is item 7.
bool commonChoice(QModelIndex const& index)
{
    return index.row() == 2 || index.row() == 7;
}

class ShowMoreComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 10; ++i)
            m_combo.addItem(QStringLiteral("Choice %1").arg(i));
        m_combo.setFilter(&commonChoice);
        m_combo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_combo));
    }

    // Opens the drop-down with a real click on the combo box.
    ShowMoreComboBoxPopup* open()
    {
        QTest::mouseClick(&m_combo, Qt::LeftButton, Qt::NoModifier, m_combo.rect().center());
        ShowMoreComboBoxPopup* popup = m_combo.popup();
        // ASSERT macros need a void function, so a failure here does not stop the test and callers
        // check the returned pointer themselves.
        EXPECT_TRUE(popup && popup->isVisible());
        return popup;
    }

    int listed() const { return m_combo.popup()->view()->model()->rowCount(); }
    // isVisibleTo() asks whether the button would show inside the popup, so the answer does not
    // depend on the popup being on screen.
    bool moreOffered() const { return m_combo.popup()->moreButton()->isVisibleTo(m_combo.popup()); }

    QPoint rowCentre(int proxyRow) const
    {
        ShrinkWrappedListView* view = m_combo.popup()->view();
        return view->visualRect(view->model()->index(proxyRow, 0)).center();
    }

    void showMore()
    {
        QToolButton* more = m_combo.popup()->moreButton();
        QTest::mouseClick(more, Qt::LeftButton, Qt::NoModifier, more->rect().center());
    }

    ShowMoreComboBox m_combo;
};

TEST_F(ShowMoreComboBoxTest, MoreExtendsTheListUntilTheNextOpening)
{
    ShowMoreComboBoxPopup* popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(listed(), 2);
    EXPECT_EQ(popup->view()->model()->index(1, 0).data().toString(), QLatin1String("Choice 7"));
    EXPECT_TRUE(moreOffered());
    showMore();
    EXPECT_EQ(listed(), 10);
    EXPECT_FALSE(moreOffered());
    EXPECT_GE(popup->height(), popup->view()->sizeHint().height());

    QTest::keyClick(popup->view(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    open();
    EXPECT_EQ(listed(), 2);
    EXPECT_TRUE(moreOffered());
    m_combo.hidePopup();

    // Without a filter only "More..." is offered.
    m_combo.setFilter(nullptr);
    open();
    EXPECT_EQ(listed(), 0);
    EXPECT_TRUE(moreOffered());
    EXPECT_EQ(popup->moreButton()->text(), QLatin1String("More..."));
}

TEST_F(ShowMoreComboBoxTest, ReturnAndClickChooseTheSameItem)
{
    struct Case {
        const char* name;
        bool byKey;
    };
    Case const cases[] = {{"click", false}, {"return", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds start from item 0, so reaching index 5 proves a new choice in the second
        // round too.
        m_combo.setCurrentIndex(0);
        QSignalSpy activated(&m_combo, QOverload<int>::of(&QComboBox::activated));
        ShowMoreComboBoxPopup* popup = open();
        ASSERT_TRUE(popup);
        // With all ten items listed, proxy row and item index agree, so row 5 is item 5. The short
        // list has no row 5.
        showMore();
        QWidget* viewport = popup->view()->viewport();
        // A move with no button held makes row 5 current, and that is the row Return then chooses.
        sendMouse(viewport, QEvent::MouseMove, rowCentre(5), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(popup->view()->currentIndex().row(), 5);
        if (c.byKey)
            QTest::keyClick(popup->view(), Qt::Key_Return);
        else
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(5));
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(m_combo.currentIndex(), 5);
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).toInt(), 5);
    }
}

TEST_F(ShowMoreComboBoxTest, ItemsThatCannotBeChosenKeepThePopupOpen)
{
    auto* model = static_cast<QStandardItemModel*>(m_combo.model());
    model->item(2)->setEnabled(false);
    model->item(7)->setSelectable(false);
    // The short list is still in use here, so row 0 is the disabled item 2 and row 1 the
    // unselectable item 7.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ShowMoreComboBoxPopup* popup = open();
        ASSERT_TRUE(popup);
        QWidget* viewport = popup->view()->viewport();
        sendMouse(viewport, QEvent::MouseMove, rowCentre(row), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(popup->view()->currentIndex().row(), row);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(row));
        QTest::keyClick(popup->view(), Qt::Key_Return);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(m_combo.currentIndex(), 0);
        QTest::keyClick(popup->view(), Qt::Key_F4);
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(ShowMoreComboBoxTest, StaysOnTheScreen)
{
    QRect const available = m_combo.screen()->availableGeometry();
    // Half the box hangs over the right edge, and about 120 pixels stay free below it, so the
    // extended list is limited in both directions.
    m_combo.move(available.right() - m_combo.width() / 2, available.bottom() - m_combo.height() - 120);
    ShowMoreComboBoxPopup* popup = open();
    ASSERT_TRUE(popup);
    showMore();
    EXPECT_EQ(popup->geometry().right(), available.right());
    EXPECT_EQ(popup->geometry().bottom(), available.bottom());
    // bottomLeft() is the last pixel row inside the box, height - 1, so the popup's top row
    // overlaps it by one pixel.
    EXPECT_EQ(popup->geometry().top(), m_combo.mapToGlobal(m_combo.rect().bottomLeft()).y());
}

} // namespace
