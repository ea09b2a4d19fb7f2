/*
 * Drives a container that grows and shrinks a row of buttons, and its item-model variant that
 * keeps one button per model row. RecordingArray logs its hook calls and TextArray copies row text
 * into buttons, so a test changes the count or the model and then reads back texts, layout order
 * and visibility. Removed buttons outlive the call that drops them, so tests that check their
 * deletion first send the DeferredDelete events themselves.
 */
#include <gorvik_widgets/layout/item_model_widget_array.h>
#include <gorvik_widgets/layout/widget_array.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace WidgetArrayTestCases {

// Records each hook call as "+index" or "-index", with the index the widget
// has in the list at that moment and a check that it is laid out only after
// initialiseWidget.
class RecordingArray : public WidgetArray<QPushButton, QHBoxLayout, QWidget>
{
public:
    explicit RecordingArray(QWidget* parent = nullptr, char const* signal = nullptr, QObject* receiver = nullptr,
                            char const* slot = nullptr)
        : WidgetArray(parent, signal, receiver, slot)
    {
    }

    using WidgetArray::insertWidgets;
    using WidgetArray::removeWidgets;

    // Tests clear this between steps, so a comparison covers the calls of one operation.
    QStringList calls;
    // A QPointer turns null when its button is destroyed, which lets a test tell a button awaiting
    // deletion from a deleted one without touching freed memory.
    std::vector<QPointer<QPushButton>> cleaned;
    // Stays true once a single button was found in the layout too early; nothing sets it back.
    bool laidOutBeforeInitialised = false;

protected:
    void initialiseWidget(QPushButton* button) override
    {
        // The button has to be in the list before the hook runs, otherwise no valid index could be
        // logged.
        int const index = indexOf(button);
        calls << QStringLiteral("+%1").arg(index);
        // The text keeps the index from creation time. Later insertions and removals shift the
        // button but not its text, so texts() reveals which buttons moved.
        button->setText(QString::number(index));
        // QLayout::indexOf gives -1 for a widget the layout does not hold, so 0 or more means it
        // was added too early.
        if (arrayLayout()->indexOf(button) >= 0)
            laidOutBeforeInitialised = true;
    }
    void cleanupWidget(QPushButton* button) override
    {
        // Shrinking from 5 to 2 logs -2, -3, -4. Were buttons taken off the list one by one
        // between the calls, the same pass would log -2 three times.
        calls << QStringLiteral("-%1").arg(indexOf(button));
        cleaned.emplace_back(button);
    }
};

// Follows the order of the array's list, not of the layout; laidOutInOrder compares the two.
QStringList texts(RecordingArray const& array)
{
    QStringList result;
    for (QPushButton* button : array.widgets())
        result << button->text();
    return result;
}

// Widget i is item i of the layout, for every i.
bool laidOutInOrder(RecordingArray const& array)
{
    QLayout* const layout = array.layout();
    // Equal counts rule out leftover layout items and keep itemAt(i) from returning null in the
    // loop below.
    if (layout->count() != array.widgetCount())
        return false;
    for (int i = 0; i < array.widgetCount(); ++i) {
        if (layout->itemAt(i)->widget() != array.widget(i))
            return false;
    }
    return true;
}

// Gives each test a fresh, still hidden window; a test that checks visibility has to show it
// first.
class WidgetArrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        // A layout constructed with a widget installs itself there and is owned by it. makeArray
        // depends on it, as it calls layout() on the window.
        new QVBoxLayout(m_window.get());
    }

    // The array is a child of the window and is destroyed with it, so callers keep a plain pointer
    // and must not delete it.
    RecordingArray* makeArray(char const* signal = nullptr, QObject* receiver = nullptr, char const* slot = nullptr)
    {
        auto* array = new RecordingArray(m_window.get(), signal, receiver, slot);
        m_window->layout()->addWidget(array);
        return array;
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(WidgetArrayTest, GrowingCallsTheHookForEachNewIndexAndShrinkingFromTheFirstSurplusOne)
{
    RecordingArray* const array = makeArray();
    EXPECT_EQ(array->layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    array->resize(3);
    EXPECT_EQ(array->calls, QStringList({"+0", "+1", "+2"}));
    EXPECT_FALSE(array->laidOutBeforeInitialised);
    EXPECT_TRUE(laidOutInOrder(*array));
    for (QPushButton* button : array->widgets())
        EXPECT_EQ(button->parentWidget(), array);

    array->calls.clear();
    array->resize(5);
    EXPECT_EQ(array->calls, QStringList({"+3", "+4"}));
    EXPECT_EQ(texts(*array), QStringList({"0", "1", "2", "3", "4"}));

    array->calls.clear();
    // Going from 5 to 2 drops indexes 2, 3 and 4 in ascending order.
    array->resize(2);
    EXPECT_EQ(array->calls, QStringList({"-2", "-3", "-4"})) << "each still listed at its index when cleaned up";
    ASSERT_EQ(array->cleaned.size(), 3u);
    // Until the deferred deletion runs, a dropped button still exists but is hidden and out of the
    // layout, so it neither shows nor takes up space.
    for (auto const& button : array->cleaned) {
        ASSERT_FALSE(button.isNull()) << "deleted only back in the event loop";
        EXPECT_TRUE(button->isHidden());
        EXPECT_EQ(array->layout()->indexOf(button), -1);
    }
    // No event loop runs here, and a plain sendPostedEvents() would leave deferred deletions
    // pending, so they are requested by event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto const& button : array->cleaned)
        EXPECT_TRUE(button.isNull()) << "deleted after its clean-up";
    EXPECT_EQ(texts(*array), QStringList({"0", "1"}));
    EXPECT_TRUE(laidOutInOrder(*array));
    // With two buttons left, 2 is the first index past the end; both sides of the valid range give
    // null.
    EXPECT_EQ(array->widget(2), nullptr);
    EXPECT_EQ(array->widget(-1), nullptr);

    // Resizing to the present count must not touch the existing buttons.
    array->calls.clear();
    array->resize(2);
    EXPECT_TRUE(array->calls.isEmpty());
}

TEST_F(WidgetArrayTest, TheArrayHidesWhenEmptiedAndShowsWhenFilledUnlessAlwaysVisible)
{
    RecordingArray* const array = makeArray();
    // isVisible() is true only if the ancestors are shown as well, so without this each check
    // below would read false.
    m_window->show();
    EXPECT_TRUE(array->isVisible());

    array->resize(0);
    EXPECT_FALSE(array->isVisible()) << "0 to 0 hides too";
    array->resize(3);
    EXPECT_TRUE(array->isVisible());
    // An explicit hide survives going from 3 to 4, because the visibility changes only when the
    // count reaches or leaves zero. The step from 0 to 1 further down shows the array again.
    array->hide();
    array->resize(4);
    EXPECT_FALSE(array->isVisible()) << "between two non-zero counts the visibility stays";
    array->resize(0);
    EXPECT_FALSE(array->isVisible());
    array->resize(1);
    EXPECT_TRUE(array->isVisible());

    array->resize(0);
    ASSERT_FALSE(array->isVisible());
    // The setter takes effect at once, without a resize to trigger it.
    array->setAlwaysVisible(true);
    EXPECT_TRUE(array->isVisible()) << "switched on while empty shows the array";
    array->resize(2);
    array->resize(0);
    EXPECT_TRUE(array->isVisible());
    EXPECT_TRUE(array->alwaysVisible());
}

TEST_F(WidgetArrayTest, AnArrayWithoutParentNeverOpensAWindowAndIsShownByItsLaterLayout)
{
    auto array = std::make_unique<RecordingArray>();
    array->setAlwaysVisible(true);
    // Showing a widget that has no parent opens a top-level window, so filling and emptying must
    // leave this one unshown even with the always-visible setting on.
    array->resize(2);
    array->resize(0);
    EXPECT_FALSE(array->isVisible());
    // topLevelWidgets() lists parentless widgets whether or not they are shown, which confirms
    // that the array would have been a window.
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(array.get()));
    EXPECT_FALSE(array->isWindow() && array->isVisible());

    // Plain pointer for use after release() below has emptied the unique_ptr.
    RecordingArray* const hiding = array.get();
    hiding->setAlwaysVisible(false);
    hiding->resize(0);
    // A layout does not show a widget that was hidden explicitly. Filling the array therefore has
    // to take back the hide made at zero, or the last check of this test would fail.
    hiding->resize(1);
    EXPECT_FALSE(hiding->isVisible()) << "its own hiding undone without showing a window";

    m_window->show();
    // Adding to the installed layout makes the window the parent and owner, hence release() to
    // avoid a second deletion.
    m_window->layout()->addWidget(array.release());
    // Qt queues the showing of a widget added to the layout of a visible parent, so the event has
    // to be delivered before the check.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(hiding->isVisible()) << "shown by the layout it was put in";
}

TEST_F(WidgetArrayTest, InsertingAndRemovingAtPositionsKeepTheOrderAndTheVisibility)
{
    RecordingArray* const array = makeArray();
    m_window->show();
    array->resize(3);
    array->calls.clear();

    // Arguments are a position and a count: two new buttons take indexes 1 and 2, and the old "1"
    // and "2" move to 3 and 4 with their texts unchanged.
    array->insertWidgets(1, 2);
    EXPECT_EQ(array->calls, QStringList({"+1", "+2"}));
    EXPECT_EQ(texts(*array), QStringList({"0", "1", "2", "1", "2"}));
    EXPECT_TRUE(laidOutInOrder(*array));

    array->calls.clear();
    array->insertWidgets(40, 1);
    EXPECT_EQ(array->calls, QStringList({"+5"})) << "beyond the end appends";

    array->calls.clear();
    // Here the arguments are the first and last index, both included, so 0 and 1 remove two
    // buttons.
    array->removeWidgets(0, 1);
    EXPECT_EQ(array->calls, QStringList({"-0", "-1"}));
    EXPECT_EQ(texts(*array), QStringList({"2", "1", "2", "5"}));
    EXPECT_TRUE(laidOutInOrder(*array));

    array->calls.clear();
    array->removeWidgets(3, 9);
    EXPECT_EQ(array->calls, QStringList({"-3"})) << "bounded by the count";
    // Index 3 is now past the end of three buttons, and the next call has its last index before
    // its first; both are empty ranges and remove nothing.
    array->removeWidgets(3, 9);
    array->removeWidgets(2, 1);
    EXPECT_EQ(array->widgetCount(), 3);

    array->removeWidgets(0, 2);
    EXPECT_EQ(array->widgetCount(), 0);
    EXPECT_TRUE(array->isVisible()) << "single removals leave the visibility alone";
}

TEST_F(WidgetArrayTest, EveryNewWidgetIsConnectedWhenSignalReceiverAndSlotAreGiven)
{
    QWidget receiver;
    receiver.show();
    RecordingArray* const array = makeArray(SIGNAL(clicked()), &receiver, SLOT(hide()));
    // A null receiver means that no connection is made, even though signal and slot are given.
    RecordingArray* const unconnected = makeArray(SIGNAL(clicked()), nullptr, SLOT(hide()));
    m_window->show();
    array->resize(2);
    unconnected->resize(1);

    // Clicked first, while the receiver is still visible, so that a wrong connection would show.
    unconnected->widget(0)->click();
    EXPECT_TRUE(receiver.isVisible());
    // Using the second button shows that the connection is not limited to the first one created.
    array->widget(1)->click();
    EXPECT_FALSE(receiver.isVisible());
}

TEST_F(WidgetArrayTest, TheWidgetSizeStaysSettable)
{
    RecordingArray* const array = makeArray();
    array->resize(2);
    // In C++ a resize(int) in a derived class hides QWidget's overloads of that name unless they
    // are brought back. Both size forms have to compile and leave the button count alone.
    array->resize(QSize(120, 30));
    array->resize(90, 20);
    EXPECT_EQ(array->size(), QSize(90, 20));
    EXPECT_EQ(array->widgetCount(), 2);
}

// Reads each row's text into its button.
class TextArray : public ItemModelWidgetArray<QPushButton, QHBoxLayout, QWidget>
{
public:
    using ItemModelWidgetArray::ItemModelWidgetArray;
    // Counts just the updates that found a button for their row.
    int updates = 0;

protected:
    void updateButton(QModelIndex const& index) override
    {
        if (QPushButton* const button = widgetForRow(index)) {
            ++updates;
            button->setText(index.data().toString());
        }
    }
};

QStringList texts(TextArray const& array)
{
    QStringList result;
    for (QPushButton* button : array.widgets())
        result << button->text();
    return result;
}

// The items belong to nobody until a model takes them over, so pass the result straight to one.
QList<QStandardItem*> rows(QStringList const& names)
{
    QList<QStandardItem*> items;
    for (QString const& name : names)
        items << new QStandardItem(name);
    return items;
}

TEST(ItemModelWidgetArrayTest, TheButtonsFollowResetsInsertionsRemovalsAndChanges)
{
    QWidget window;
    auto* array = new TextArray(&window);
    window.show();
    QStandardItemModel model;
    model.appendColumn(rows({"a", "b"}));

    array->setModel(&model);
    EXPECT_EQ(texts(*array), QStringList({"a", "b"}));

    // The rows go from a, b to a, x, b. The next call appends two rows without items, the first of
    // which gets "y" while the other reads as an empty text.
    model.insertRow(1, rows({"x"}));
    model.insertRows(3, 2);
    model.setData(model.index(3, 0), QStringLiteral("y"));
    EXPECT_EQ(texts(*array), QStringList({"a", "x", "b", "y", ""}));
    auto const* const layout = array->layout();
    for (int i = 0; i < layout->count(); ++i)
        EXPECT_EQ(layout->itemAt(i)->widget(), array->widget(i));

    model.removeRows(0, 2);
    EXPECT_EQ(texts(*array), QStringList({"b", "y", ""}));
    // Called directly with rows 5 to 7 while three buttons exist.
    array->removeButtons(QModelIndex(), 5, 7);
    EXPECT_EQ(array->widgetCount(), 3) << "rows beyond the last button delete nothing";

    model.item(0)->setText(QStringLiteral("B"));
    EXPECT_EQ(texts(*array), QStringList({"B", "y", ""}));

    model.clear();
    EXPECT_EQ(array->widgetCount(), 0);
    EXPECT_FALSE(array->isVisible()) << "a reset to no rows hides the array";
    // The array was hidden by the reset, and a row insertion creates the button without changing
    // that.
    model.appendRow(rows({"c"}));
    EXPECT_EQ(texts(*array), QStringList({"c"}));
    EXPECT_FALSE(array->isVisible()) << "an inserted row does not show it";
}

TEST(ItemModelWidgetArrayTest, ARowRemovedFromTheClickOfItsOwnButtonIsSafe)
{
    QWidget window;
    auto* array = new TextArray(&window);
    new QHBoxLayout(&window);
    window.layout()->addWidget(array);
    window.show();
    QStandardItemModel model;
    model.appendColumn(rows({"a", "b", "c"}));
    array->setModel(&model);

    QPointer<QPushButton> const clicked = array->widget(1);
    // The row goes while its button is still emitting clicked. Deleting the button at once would
    // return into the mouse handler of a destroyed object, so deletion has to wait for the event
    // loop.
    QObject::connect(clicked.data(), &QPushButton::clicked, &model, [&model] { model.removeRow(1); });
    QTest::mouseClick(clicked.data(), Qt::LeftButton);
    EXPECT_EQ(texts(*array), QStringList({"a", "c"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());

    QPointer<QPushButton> const doubled = array->widget(0);
    QObject::connect(doubled.data(), &QPushButton::pressed, &model, [&model] { model.clear(); });
    // A double click sends further mouse events after the first press. The press already clears
    // the model, so the button has to stay alive for the rest.
    QTest::mouseDClick(doubled.data(), Qt::LeftButton);
    EXPECT_EQ(array->widgetCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(doubled.isNull());
}

TEST(ItemModelWidgetArrayTest, MovedRowsAndSortsAreReadAgain)
{
    QWidget window;
    auto* array = new TextArray(&window);
    QStringListModel model({"c", "a", "b"});
    array->setModel(&model);

    model.sort(0);
    EXPECT_EQ(texts(*array), QStringList({"a", "b", "c"})) << "layoutChanged";

    // The destination row is counted before the move, so 3 means behind the last row: a, b, c
    // becomes b, c, a.
    ASSERT_TRUE(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    EXPECT_EQ(texts(*array), QStringList({"b", "c", "a"})) << "rowsMoved";
}

TEST(ItemModelWidgetArrayTest, TheSameModelDoesNotResetANullOneKeepsTheButtonsAndTheOldOneIsLeft)
{
    QWidget window;
    auto* array = new TextArray(&window);
    QStandardItemModel first;
    first.appendColumn(rows({"a", "b", "c"}));
    // Held by pointer so that the test can destroy the model while the array still uses it.
    auto second = std::make_unique<QStandardItemModel>();
    second->appendColumn(rows({"z"}));

    array->setModel(&first);
    // The first setModel has already counted its updates; from zero, a needless second reset would
    // show.
    array->updates = 0;
    array->setModel(&first);
    EXPECT_EQ(array->updates, 0);

    array->setModel(nullptr);
    EXPECT_EQ(array->model(), nullptr);
    EXPECT_EQ(texts(*array), QStringList({"a", "b", "c"}));
    // The model now has four rows while the array keeps its three buttons; the last setModel of
    // this test catches up with all four.
    first.appendRow(rows({"d"}));
    EXPECT_EQ(array->widgetCount(), 3) << "no longer followed";

    array->setModel(second.get());
    EXPECT_EQ(texts(*array), QStringList({"z"}));
    first.item(0)->setText(QStringLiteral("changed"));
    EXPECT_EQ(texts(*array), QStringList({"z"}));

    // Destroying the model is enough to make model() null; no setModel(nullptr) is needed.
    second.reset();
    EXPECT_EQ(array->model(), nullptr);
    array->reset();
    EXPECT_EQ(array->widgetCount(), 0) << "without a model a reset leaves no buttons";
    array->setModel(&first);
    EXPECT_EQ(array->widgetCount(), 4);
}

} // namespace WidgetArrayTestCases
