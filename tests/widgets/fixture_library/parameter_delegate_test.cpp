/*
 * Tests an item delegate that picks its editor widget from the type of the value under the edit
 * role, loads the editor and writes the user's choice back. The first tests call the delegate
 * directly over a small one-column model. The later ones put it in a table view over the parameter
 * model with two devices selected, and look at the recorded writes to tell whether an edit reached
 * the devices. A recurring check is that showing a value writes nothing.
 */
#include "device_models_database.h"

#include <widgets/fixture_library/centi_percent_editor.h>
#include <widgets/fixture_library/deci_percent_editor.h>
#include <widgets/fixture_library/description_delegate.h>
#include <widgets/fixture_library/parameter_delegate.h>

#include <models/panels/parameter_edit_values.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// An empty order leaves the choice of order to the delegate. Descriptions are given for all three
// ids or for none; a test that needs a gap erases one itself.
NamedIdEditValue namedIds(int value, std::vector<unsigned char> order, bool describe)
{
    NamedIdEditValue edit;
    edit.value = value;
    edit.names = {{1, "One"}, {2, "Two"}, {3, "Three"}};
    if (describe)
        edit.descriptions = {{1, "First"}, {2, "Second"}, {3, "Third"}};
    edit.order = std::move(order);
    return edit;
}

// A one-column model whose rows hold edit values.
class EditValues : public QStandardItemModel
{
public:
    explicit EditValues(std::vector<QVariant> const& values)
        : QStandardItemModel(int(values.size()), 1)
    {
        for (std::size_t row = 0; row < values.size(); ++row)
            setData(index(int(row), 0), values[row], Qt::EditRole);
    }
};

// Joins the shown text and the id behind it, as in "Three=3", so one list comparison covers the
// order, the names and the data.
QStringList itemTexts(QComboBox const& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i) + "=" + combo.itemData(i).toString();
    return texts;
}

} // namespace

TEST(ParameterDelegate, PicksTheEditorByTheKindOfTheEditValue)
{
    registerParameterEditValueTypes();
    // One row for each kind of value. Row 3 holds a Qt::CheckState and row 4 a plain int, two
    // types that a QVariant keeps apart although both are numbers.
    EditValues model({QVariant::fromValue(namedIds(2, {}, false)), QVariant::fromValue(CentiPercentEditValue{500, 0, 10000}),
                      QVariant::fromValue(DeciPercentEditValue{250, -1000, 1000}), QVariant::fromValue(Qt::Checked),
                      QVariant(7)});
    ParameterDelegate delegate;
    // Declared before the editors and so destroyed after them: the unique pointers delete the
    // editors first, and the parent has no children left to delete a second time.
    QWidget parent;
    QStyleOptionViewItem const option;
    std::vector<std::unique_ptr<QWidget>> editors;
    for (int row = 0; row < model.rowCount(); ++row)
        editors.emplace_back(delegate.createEditor(&parent, option, model.index(row, 0)));

    ASSERT_TRUE(qobject_cast<QComboBox*>(editors[0].get()));
    auto* const centi = qobject_cast<CentiPercentEditor*>(editors[1].get());
    ASSERT_TRUE(centi);
    EXPECT_EQ(centi->palette().color(QPalette::Window), HalcyteColours::nearBlack);
    // The editor fills its own background, so the cell painted beneath it does not show through.
    EXPECT_TRUE(centi->autoFillBackground());
    auto* const deci = qobject_cast<DeciPercentEditor*>(editors[2].get());
    ASSERT_TRUE(deci);
    // The range is already in place after createEditor(), before setEditorData() has loaded the
    // value.
    EXPECT_EQ(deci->slider()->minimum(), -1000);
    auto* const box = qobject_cast<QCheckBox*>(editors[3].get());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    // A plain int gets the ordinary editor; an int is not a check state.
    EXPECT_TRUE(qobject_cast<QSpinBox*>(editors[4].get()));

    for (int row = 0; row < model.rowCount(); ++row)
        delegate.setEditorData(editors[std::size_t(row)].get(), model.index(row, 0));
    EXPECT_EQ(centi->value(), 500);
    EXPECT_EQ(deci->value(), 250);
    EXPECT_EQ(qobject_cast<QComboBox*>(editors[0].get())->currentData().toInt(), 2);
    EXPECT_EQ(qobject_cast<QSpinBox*>(editors[4].get())->value(), 7);

    QStyleOptionViewItem styled;
    model.setData(model.index(4, 0), QColor(Qt::red), Qt::DecorationRole);
    delegate.initStyleOption(&styled, model.index(4, 0));
    // A colour under the decoration role must not reserve a size: (-1, -1) is Qt's invalid QSize.
    EXPECT_EQ(styled.decorationSize, QSize(-1, -1));
}

TEST(ParameterDelegate, NamedIdsFollowTheDisplayOrderWithTheirDescriptions)
{
    registerParameterEditValueTypes();
    struct Case {
        NamedIdEditValue value;
        QStringList texts;
        QString firstDescription; // empty: no description delegate
        int current;
    };
    // The value -1 matches no id, so no entry is current. With the description of id 2 erased the
    // set is incomplete, and the combo box then gets no description delegate at all.
    NamedIdEditValue fewer = namedIds(-1, {3, 1, 2}, true);
    fewer.descriptions.erase(2);
    // In the first case id 3 leads the order, so the value 3 is at index 0. In the third the order
    // {3, 1} lacks id 2, so it is ignored and the ids run 1, 2, 3, which puts the value 2 at index
    // 1.
    Case const cases[] = {
        {namedIds(3, {3, 1, 2}, true), {"Three=3", "One=1", "Two=2"}, "Third", 0},
        {namedIds(1, {}, true), {"One=1", "Two=2", "Three=3"}, "First", 0},
        {namedIds(2, {3, 1}, false), {"One=1", "Two=2", "Three=3"}, "", 1},
        {fewer, {"Three=3", "One=1", "Two=2"}, "", -1},
    };
    ParameterDelegate delegate;
    for (Case const& c : cases) {
        EditValues model({QVariant::fromValue(c.value)});
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto* const combo = qobject_cast<QComboBox*>(editor.get());
        ASSERT_TRUE(combo);
        // Attached before the data is loaded, so a change signal sent while the entries are filled
        // in would be counted.
        QSignalSpy changes(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
        delegate.setEditorData(combo, model.index(0, 0));
        EXPECT_EQ(changes.count(), 0) << "loaded with the signals blocked";
        EXPECT_EQ(itemTexts(*combo), c.texts);
        EXPECT_EQ(combo->currentIndex(), c.current);
        auto* const described = dynamic_cast<DescriptionDelegate*>(combo->itemDelegate());
        if (c.firstDescription.isEmpty()) {
            EXPECT_FALSE(described);
        } else {
            ASSERT_TRUE(described);
            ASSERT_TRUE(described->description(0));
            EXPECT_EQ(described->description(0)->text(), c.firstDescription);
            // Three entries have the rows 0 to 2, so row 3 has no description.
            EXPECT_FALSE(described->description(3));
            // The description adds its height below the title.
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 200, 20);
            // The plain delegate measures the same entry with the same option, which leaves the
            // description as the only difference.
            QSize const plain = QStyledItemDelegate().sizeHint(option, combo->model()->index(0, 0));
            EXPECT_GT(described->sizeHint(option, combo->model()->index(0, 0)).height(), plain.height());
        }
    }
}

TEST(ParameterDelegate, AChosenIdIsWrittenAndTheEditorClosed)
{
    registerParameterEditValueTypes();
    EditValues model({QVariant::fromValue(namedIds(-1, {}, false))});
    ParameterDelegate delegate;
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    auto* const combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(combo);
    delegate.setEditorData(combo, model.index(0, 0));
    EXPECT_EQ(combo->currentIndex(), -1);

    // No entry: nothing is written.
    delegate.setModelData(combo, &model, model.index(0, 0));
    // A write would have replaced the edit value with a bare id, so the type still being there
    // shows that the row was not touched.
    EXPECT_TRUE(model.index(0, 0).data(Qt::EditRole).canConvert<NamedIdEditValue>());

    QSignalSpy commits(&delegate, &QAbstractItemDelegate::commitData);
    QSignalSpy closes(&delegate, &QAbstractItemDelegate::closeEditor);
    combo->setCurrentIndex(2);
    // setCurrentIndex() does not send activated(), which Qt keeps for choices made by the user, so
    // it is sent by hand.
    emit combo->activated(2);
    EXPECT_EQ(commits.count(), 1);
    EXPECT_EQ(closes.count(), 1);
    // No view is attached to answer commitData, so the test makes the call that a view would make.
    delegate.setModelData(combo, &model, model.index(0, 0));
    // Entry 2 is "Three", so the bare id 3 is written, not the index and not a whole edit value.
    EXPECT_EQ(model.index(0, 0).data(Qt::EditRole), QVariant(3));
}

// Over the real parameter model: two devices that differ in a switch.
class ParameterDelegateModelTest : public DeviceModelsTest
{
protected:
    // Row numbers in the parameter model for the values set in openDiffering(): the percent value
    // and the switch.
    static constexpr int centiRow = 2;
    static constexpr int boolRow = 3;

    void openDiffering()
    {
        // The switch, PID(103, 0), is checked on one device and unchecked on the other, while
        // PID(102, 0) is 500 on both. With both selected, the switch row is mixed and the percent
        // row has one common value.
        openWith({{1, makeParamPanel(NodeAddress(1) << 16, {{PID(103, 0), QVariant::fromValue(Qt::Checked)},
                                                             {PID(102, 0), 500}})},
                  {2, makeParamPanel(NodeAddress(2) << 16, {{PID(103, 0), QVariant::fromValue(Qt::Unchecked)},
                                                             {PID(102, 0), 500}})}});
        selectPanels({1, 2});
    }
};

TEST_F(ParameterDelegateModelTest, APartialCheckIsNeverWrittenAndAnAcceptedOneEndsTheMixedState)
{
    openDiffering();
    QTableView view;
    view.setModel(&parameters());
    // The view does not take ownership in setItemDelegate(), so the delegate is made its child.
    auto* const delegate = new ParameterDelegate(&view);
    view.setItemDelegate(delegate);
    QModelIndex const index = parameters().index(boolRow, 1);
    // A persistent editor is created and loaded at once and can be fetched with indexWidget(),
    // with no need for a double click.
    view.openPersistentEditor(index);
    auto* const box = qobject_cast<QCheckBox*>(view.indexWidget(index));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTristate());
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // Showing the values wrote nothing back, and the mixed state writes nothing.
    delegate->setModelData(box, &parameters(), index);
    EXPECT_TRUE(m_operations.writes.empty());

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QStyleOptionButton indicator;
    indicator.initFrom(box);
    // The box can be larger than the area that reacts to a click, so the style is asked for that
    // area and its centre is clicked.
    QRect const clickable = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &indicator, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, clickable.center());
    // From the partial state the next one in Qt's cycle is checked. With the tristate mode off
    // afterwards, further clicks cannot bring the partial state back.
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_FALSE(box->isTristate());
    // The click commits; the focus leaving the closed editor may commit the
    // same state again (the item views' usual editor handling).
    ASSERT_GE(m_operations.writes.size(), 1u);
    for (auto const& write : m_operations.writes) {
        EXPECT_EQ(write.pid, PID(103, 0));
        EXPECT_EQ(write.bytes, QByteArray(1, char(1)));
        // Both devices are written, including the one whose switch was already checked.
        EXPECT_EQ(write.panels, (std::set<NodeAddress>{NodeAddress(1) << 16, NodeAddress(2) << 16}));
    }
}

TEST_F(ParameterDelegateModelTest, APercentEditorShowsTheModelValueWithoutWritingIt)
{
    openDiffering();
    QTableView view;
    view.setModel(&parameters());
    view.setItemDelegate(new ParameterDelegate(&view));
    QModelIndex const index = parameters().index(centiRow, 1);
    view.openPersistentEditor(index);
    auto* const editor = qobject_cast<CentiPercentEditor*>(view.indexWidget(index));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->value(), 500);
    // Loading the value must not start the timer either, since its timeout would write the value
    // back later.
    EXPECT_FALSE(editor->reportTimer()->isActive());
    EXPECT_TRUE(m_operations.writes.empty());

    editor->slider()->setValue(800);
    // The timer is stopped and its timeout invoked by hand, so the report comes exactly once and
    // without waiting. It is invoked by name because timeout is a private signal of QTimer and
    // cannot be emitted from outside.
    editor->reportTimer()->stop();
    QMetaObject::invokeMethod(editor->reportTimer(), "timeout");
    ASSERT_EQ(m_operations.writes.size(), 1u);
    EXPECT_EQ(m_operations.writes[0].pid, PID(102, 0));
}
