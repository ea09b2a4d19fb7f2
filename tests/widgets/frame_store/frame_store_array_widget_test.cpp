/*
 * Tests a widget that keeps one button for each row of the stored-frames model, in row order.
 * Tests change the model through commands or directly through its items, then read the buttons
 * back with texts() and ids(). Two markers, one for the frame being edited and one for the active
 * frame, belong to frame ids and not to positions, so they must survive sorting and vanish with
 * their button. Clicks and double clicks come back as signals that carry the frame id.
 */
#include "frame_store_widgets_database.h"

#include <widgets/frame_store/frame_store_array_widget.h>

#include <commands/frames/remove_stored_frame_command.h>
#include <commands/frames/set_frame_name_command.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

namespace FrameStoreArrayWidgetTestCases {

class FrameStoreArrayWidgetTest : public FrameStoreWidgetsTest
{
protected:
    // The window owns the array. Its layout is made on the first call only, since a widget takes
    // one layout, so a test can put several arrays into the same window.
    FrameStoreArrayWidget* makeArray(CornerIndicatorButton::CornerStyle style = 0, bool checkered = false)
    {
        auto* array = new FrameStoreArrayWidget(style, checkered, m_window.get());
        if (!m_window->layout())
            new QVBoxLayout(m_window.get());
        m_window->layout()->addWidget(array);
        return array;
    }

    // Names in button order, so a comparison checks order and count as well as the texts.
    static QStringList texts(FrameStoreArrayWidget const& array)
    {
        QStringList result;
        for (FrameButton* button : array.widgets())
            result << button->text();
        return result;
    }

    // Reads the ids from the buttons and not from the model, so a button left with an old id shows
    // up.
    static std::vector<FrameId> ids(FrameStoreArrayWidget const& array)
    {
        std::vector<FrameId> result;
        for (FrameButton* button : array.widgets())
            result.push_back(button->frameId());
        return result;
    }

    // Goes through the command, so the array learns of the removal from the model alone. The
    // result is passed back for the tests to assert on.
    bool remove(unsigned int frameId)
    {
        return run(std::make_unique<RemoveStoredFrameCommand>(
            frameId, [] { return true; }, [] { return true; }));
    }
};

TEST_F(FrameStoreArrayWidgetTest, WithoutAModelTheArrayHasNoButtonsAndStaysVisible)
{
    FrameStoreArrayWidget* const array = makeArray();
    showWindow();
    EXPECT_EQ(array->widgetCount(), 0);
    EXPECT_TRUE(array->isVisible());
    // Setting a model without rows must neither add a button nor hide the array.
    array->setModel(m_frames.get());
    EXPECT_EQ(array->widgetCount(), 0);
    EXPECT_TRUE(array->isVisible()) << "an empty store keeps the array";
    EXPECT_EQ(array->font().pointSize(), 8);
    EXPECT_EQ(array->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(array->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
}

TEST_F(FrameStoreArrayWidgetTest, EachStoredFrameBecomesAButtonWithItsNameNumberAndThumbnail)
{
    std::vector<unsigned int> const stored = storeFrames({"alpha.png", "beta.png", "gamma.png"});
    FrameStoreArrayWidget* const array = makeArray(3);
    array->setModel(m_frames.get());
    showWindow();

    ASSERT_EQ(array->widgetCount(), 3);
    EXPECT_EQ(texts(*array), QStringList({"alpha.png", "beta.png", "gamma.png"}));
    // Copied element by element into a vector of FrameId, because storeFrames() returns plain
    // unsigned ints.
    EXPECT_EQ(ids(*array), std::vector<FrameId>(stored.begin(), stored.end()));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        FrameButton* const button = array->widget(row);
        // Numbers count from one: row 0 shows "1" and row 2 shows "3".
        EXPECT_EQ(button->cornerIndicatorText(), QString::number(row + 1)) << "the user number";
        EXPECT_EQ(button->cornerStyle(), 3);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_FALSE(button->isChecked());
        EXPECT_TRUE(button->autoRaise());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->iconSize(), QSize(100, 56));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(button->contentsMargins(), QMargins(4, 4, 4, 4));
        // The icon width of 100 plus the margins of 4 on the left and right.
        EXPECT_EQ(button->maximumWidth(), 108);
        // Equal cache keys mean that the button took the model's own icon and did not paint a new
        // one, as it does for a frame with transparency.
        EXPECT_EQ(button->icon().cacheKey(),
                  m_frames->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey())
            << "a frame without transparency keeps its plain thumbnail";
    }

    // Changes to an item already shown reach its button: first the enabled state, then the name.
    m_frames->item(1)->setEnabled(false);
    EXPECT_FALSE(array->widget(1)->isEnabled());
    ASSERT_TRUE(run(std::make_unique<SetFrameNameCommand>(stored[2], QStringLiteral("renamed"))));
    EXPECT_EQ(texts(*array), QStringList({"alpha.png", "beta.png", "renamed"}));
}

TEST_F(FrameStoreArrayWidgetTest, ButtonsAreInsertedAndRemovedAtTheRowsPositions)
{
    std::vector<unsigned int> const first = storeFrames({"a.png", "b.png", "c.png"});
    FrameStoreArrayWidget* const array = makeArray();
    array->setModel(m_frames.get());
    showWindow();

    // Takes out the middle row, so the buttons after it must move up one position.
    ASSERT_TRUE(remove(first[1]));
    EXPECT_EQ(texts(*array), QStringList({"a.png", "c.png"}));
    std::vector<unsigned int> const more = storeFrames({"d.png"});
    EXPECT_EQ(texts(*array), QStringList({"a.png", "c.png", "d.png"}));
    EXPECT_EQ(array->widget(2)->frameId(), more[0]);

    // A row the model puts in the middle gets its button there.
    auto* middle = new QStandardItem(QStringLiteral("inserted"));
    middle->setData(777, FrameStoreModel::FrameIdRole);
    // The model takes ownership of the item. The new row pushes c.png and d.png from positions 1
    // and 2 to 2 and 3.
    m_frames->insertRow(1, middle);
    EXPECT_EQ(texts(*array), QStringList({"a.png", "inserted", "c.png", "d.png"}));
    EXPECT_EQ(array->widget(1)->frameId(), 777u);
    // The list of buttons and the layout are kept separately; buttons could be listed in the right
    // order and still appear in the wrong places.
    QLayout const* const layout = array->layout();
    for (int i = 0; i < array->widgetCount(); ++i)
        EXPECT_EQ(layout->itemAt(i)->widget(), array->widget(i)) << i;

    // Four buttons take rows 0 to 3, so a range from 4 to 6 starts just past the last one.
    array->removeButtons(QModelIndex(), 4, 6);
    EXPECT_EQ(array->widgetCount(), 4) << "rows beyond the last button remove nothing";

    // Closing the project empties the store; the array loses its buttons but stays in place, as
    // with a store that was empty from the start.
    m_frames->onProjectClosed();
    EXPECT_EQ(array->widgetCount(), 0);
    EXPECT_TRUE(array->isVisible());
}

TEST_F(FrameStoreArrayWidgetTest, TheEditingAndActiveMarkersFollowTheirFramesAndGoWithTheirButtons)
{
    std::vector<unsigned int> const stored = storeFrames({"a.png", "b.png", "c.png"});
    FrameStoreArrayWidget* const array = makeArray();
    array->setModel(m_frames.get());
    showWindow();

    // Marking for editing does two things to the button: it is checked and its autoRaise is
    // switched off. Both have to be undone when the marker moves on.
    array->setFrameSelectedForEditing(stored[1]);
    EXPECT_EQ(array->frameSelectedForEditing(), std::optional<FrameId>(stored[1]));
    EXPECT_TRUE(array->widget(1)->isChecked());
    EXPECT_FALSE(array->widget(1)->autoRaise());
    array->setActiveFrame(stored[2]);
    EXPECT_TRUE(array->widget(2)->isActive());

    array->setFrameSelectedForEditing(stored[0]);
    EXPECT_FALSE(array->widget(1)->isChecked());
    EXPECT_TRUE(array->widget(1)->autoRaise());
    EXPECT_TRUE(array->widget(0)->isChecked());
    // Puts both markers on the first frame, so that the one removal below has to drop both.
    array->setActiveFrame(stored[0]);
    EXPECT_FALSE(array->widget(2)->isActive());
    EXPECT_TRUE(array->widget(0)->isActive());

    ASSERT_TRUE(remove(stored[0]));
    EXPECT_EQ(array->frameSelectedForEditing(), std::nullopt) << "dropped with its button";
    EXPECT_EQ(array->activeFrame(), std::nullopt);
    for (FrameButton* button : array->widgets()) {
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(button->isActive());
    }

    // A frame without a button is not remembered for buttons made later.
    array->setFrameSelectedForEditing(4242u);
    array->setActiveFrame(4242u);
    EXPECT_EQ(array->frameSelectedForEditing(), std::nullopt);
    EXPECT_EQ(array->activeFrame(), std::nullopt);
    auto* late = new QStandardItem(QStringLiteral("late"));
    late->setData(4242, FrameStoreModel::FrameIdRole);
    m_frames->appendRow(late);
    // After the removal b.png and c.png hold positions 0 and 1, so the late button is at 2.
    EXPECT_FALSE(array->widget(2)->isChecked());
    EXPECT_TRUE(array->widget(2)->autoRaise());
    EXPECT_FALSE(array->widget(2)->isActive());

    // The edited frame's button stays flat when its row is read again.
    array->setFrameSelectedForEditing(stored[2]);
    ASSERT_TRUE(run(std::make_unique<SetFrameNameCommand>(stored[2], QStringLiteral("renamed"))));
    EXPECT_FALSE(array->widget(1)->autoRaise());
    EXPECT_TRUE(array->widget(0)->autoRaise());
}

TEST_F(FrameStoreArrayWidgetTest, TheMarkersStayWithTheirFramesWhenTheRowsAreReordered)
{
    std::vector<unsigned int> const stored = storeFrames({"a.png", "b.png", "c.png"});
    FrameStoreArrayWidget* const array = makeArray();
    array->setModel(m_frames.get());
    showWindow();
    array->setFrameSelectedForEditing(stored[0]);
    array->setActiveFrame(stored[2]);

    m_frames->setSortRole(Qt::DisplayRole);
    // Descending names turn a, b, c into c, b, a. Rows 0 and 2 swap while the middle row stays, so
    // markers tied to positions would end up on each other's frames.
    m_frames->sort(0, Qt::DescendingOrder);
    // Fatal, because the marker checks below mean nothing unless the rows and the buttons really
    // changed places.
    ASSERT_EQ(m_frames->item(0)->text(), QStringLiteral("c.png"));
    ASSERT_EQ(texts(*array), QStringList({"c.png", "b.png", "a.png"}));
    EXPECT_TRUE(array->widget(0)->isActive());
    EXPECT_FALSE(array->widget(0)->isChecked());
    EXPECT_TRUE(array->widget(0)->autoRaise());
    EXPECT_TRUE(array->widget(2)->isChecked());
    EXPECT_FALSE(array->widget(2)->autoRaise());
    EXPECT_FALSE(array->widget(2)->isActive());
    EXPECT_FALSE(array->widget(1)->isChecked() || array->widget(1)->isActive());

    // The markers still move from the buttons that now hold their frames.
    array->setFrameSelectedForEditing(stored[1]);
    array->setActiveFrame(stored[1]);
    EXPECT_FALSE(array->widget(2)->isChecked());
    EXPECT_FALSE(array->widget(0)->isActive());
    EXPECT_TRUE(array->widget(1)->isChecked());
    EXPECT_TRUE(array->widget(1)->isActive());
}

TEST_F(FrameStoreArrayWidgetTest, AFrameRemovedFromItsOwnButtonsDoubleClickIsSafe)
{
    std::vector<unsigned int> const stored = storeFrames({"a.png", "b.png"});
    FrameStoreArrayWidget* const array = makeArray();
    array->setModel(m_frames.get());
    showWindow();
    // The slot runs directly inside the signal, so the row and its button are removed while that
    // button is still handling the double click. This is why a button must not be deleted on the
    // spot.
    QObject::connect(array, &FrameStoreArrayWidget::frameToggled, m_window.get(), [this](FrameId id) { EXPECT_TRUE(remove(id)); });

    QTest::mouseDClick(array->widget(1), Qt::LeftButton);
    EXPECT_EQ(ids(*array), std::vector<FrameId>({stored[0]}));
    // Carries out deletions put off with deleteLater(), so the second double click runs after the
    // first button is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseDClick(array->widget(0), Qt::LeftButton);
    EXPECT_EQ(array->widgetCount(), 0);
}

TEST_F(FrameStoreArrayWidgetTest, FrameIdsAboveTheIntRangeAreKept)
{
    FrameStoreArrayWidget* const array = makeArray();
    array->setModel(m_frames.get());
    auto* high = new QStandardItem(QStringLiteral("high"));
    // 4000000000 is above 2147483647, the largest int, but fits into 32 unsigned bits; reading the
    // role as an int would change it.
    high->setData(4000000000u, FrameStoreModel::FrameIdRole);
    auto* unreadable = new QStandardItem(QStringLiteral("unreadable"));
    // Text that is not a number cannot be converted and gives id 0; the row still gets its button.
    unreadable->setData(QStringLiteral("not a number"), FrameStoreModel::FrameIdRole);
    m_frames->appendRow(high);
    m_frames->appendRow(unreadable);
    EXPECT_EQ(ids(*array), std::vector<FrameId>({4000000000u, 0u}));
}

TEST_F(FrameStoreArrayWidgetTest, AClickSelectsAndADoubleClickTogglesTheButtonsFrame)
{
    std::vector<unsigned int> const stored = storeFrames({"a.png", "b.png"});
    FrameStoreArrayWidget* const array = makeArray();
    array->setModel(m_frames.get());
    showWindow();
    QSignalSpy selected(array, &FrameStoreArrayWidget::frameSelected);
    QSignalSpy toggled(array, &FrameStoreArrayWidget::frameToggled);

    QTest::mouseClick(array->widget(1), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<FrameId>(), stored[1]);
    EXPECT_EQ(toggled.count(), 0);

    selected.clear();
    // A double click also contains an ordinary press and release, so only `toggled` is counted
    // here and `selected` is cleared again before the next step.
    QTest::mouseDClick(array->widget(0), Qt::LeftButton);
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).value<FrameId>(), stored[0]);

    // The id is read at the click, after the row changed.
    m_frames->item(0)->setData(31, FrameStoreModel::FrameIdRole);
    selected.clear();
    QTest::mouseClick(array->widget(0), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<FrameId>(), 31u);
}

TEST_F(FrameStoreArrayWidgetTest, ATransparentFramesThumbnailLiesOnACheckeredOrBlackField)
{
    storeFrames({"clear.png"}, true);
    // Two arrays on one model differ only in the field behind the thumbnail, so the pixels can be
    // compared directly.
    FrameStoreArrayWidget* const checkered = makeArray(0, true);
    FrameStoreArrayWidget* const black = makeArray(0, false);
    checkered->setModel(m_frames.get());
    black->setModel(m_frames.get());
    ASSERT_TRUE(m_frames->index(0, 0).data(FrameStoreModel::HasAlphaRole).toBool());

    QIcon const thumbnail = m_frames->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    // The size the thumbnail takes inside 100 by 56 with its shape kept. A square one, for
    // example, would be 56 by 56 and leave 22 empty pixels on the left and right.
    QSize const fitted = thumbnail.actualSize(QSize(100, 56)).scaled(100, 56, Qt::KeepAspectRatio);
    QImage const onCheckers = checkered->widget(0)->icon().pixmap(100, 56).toImage();
    QImage const onBlack = black->widget(0)->icon().pixmap(100, 56).toImage();
    ASSERT_EQ(onCheckers.size(), QSize(100, 56));

    // The centre lies inside the fitted thumbnail whatever its shape, so the field behind it must
    // show here.
    QColor const middleOnCheckers = onCheckers.pixelColor(50, 28);
    QColor const middleOnBlack = onBlack.pixelColor(50, 28);
    EXPECT_EQ(middleOnCheckers.alpha(), 255);
    EXPECT_EQ(middleOnBlack.alpha(), 255);
    // The limits of 60 and 20 are far enough apart to tell grey from black without fixing the
    // exact shade.
    EXPECT_GT(middleOnCheckers.red(), 60) << "grey squares show through";
    EXPECT_LT(middleOnBlack.red(), 20) << "black shows through";

    // Column 0 lies outside the thumbnail only when it is narrower than the icon. At full width
    // that pixel belongs to the field, and the check would not hold.
    if (fitted.width() < 100) {
        EXPECT_EQ(onCheckers.pixelColor(0, 28).alpha(), 0) << "the field covers the fitted thumbnail only";
        EXPECT_EQ(onBlack.pixelColor(0, 28).alpha(), 0);
    }
    // The same for the top row when the thumbnail is lower than the icon.
    if (fitted.height() < 56) {
        EXPECT_EQ(onCheckers.pixelColor(50, 0).alpha(), 0);
    }
}

} // namespace FrameStoreArrayWidgetTestCases
