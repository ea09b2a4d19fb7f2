#include <gorvik_widgets/selection/selection_manager.h>
#include <gorvik_widgets/selection/selection_model_bridge.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QListView>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

namespace SelectionModelBridgeTestCases {

namespace {

constexpr unsigned int kFixtures = 1;
constexpr unsigned int kOther = 2;
constexpr unsigned int kCapacity = 32;
constexpr int kObjectIdRole = Qt::UserRole + 1;

// A view model of fixtures: row r holds object 10 + r.
void fill(QStandardItemModel& model, int rows)
{
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("fixture %1").arg(row));
        item->setData(10u + row, kObjectIdRole);
        model.appendRow(item);
    }
}

QModelIndex find(QAbstractItemModel const& model, unsigned int objectId, QModelIndex const& parent = QModelIndex())
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QModelIndex const index = model.index(row, 0, parent);
        if (index.data(kObjectIdRole).toUInt() == objectId)
            return index;
        QModelIndex const below = find(model, objectId, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

class FixtureBridge : public SelectionModelBridge
{
public:
    FixtureBridge(QAbstractItemModel* model, SelectionManager& manager)
        : SelectionModelBridge(model)
        , m_manager(manager)
    {
        connect(&manager, &SelectionManager::selectionChanged, this, &SelectionModelBridge::handleSelectionChange);
    }

    using SelectionModelBridge::select;

    std::set<unsigned int> rejected;
    int lookups = 0;
    int clears = 0;

protected:
    bool visit(unsigned int arrayId) override { return arrayId == kFixtures; }
    QModelIndex getIndex(unsigned int, unsigned int objectId) override
    {
        ++lookups;
        return find(*model(), objectId);
    }
    void select(QModelIndex const& index, SelectionManager::Flags flags) override
    {
        m_manager.select(kFixtures, index.data(kObjectIdRole).toUInt(), flags);
    }
    void beginSelect() override { m_ids = bitvector(kCapacity); }
    bool addToSelect(QModelIndex const& index) override
    {
        unsigned int const id = index.data(kObjectIdRole).toUInt();
        if (rejected.count(id))
            return false;
        m_ids.set(id);
        return true;
    }
    void endSelect(SelectionManager::Flags& flags) override { m_manager.select(kFixtures, m_ids, flags); }
    void clearSelection() override
    {
        ++clears;
        m_manager.clear(kFixtures);
    }

private:
    SelectionManager& m_manager;
    bitvector m_ids;
};

std::vector<unsigned int> managerIds(SelectionManager const& manager)
{
    std::vector<unsigned int> out;
    for (std::size_t id : make_bitvector_range(manager.getSelection(kFixtures)))
        out.push_back(static_cast<unsigned int>(id));
    return out;
}

std::vector<int> viewRows(QItemSelectionModel const& selection)
{
    std::vector<int> out;
    for (QModelIndex const& index : selection.selectedRows())
        out.push_back(index.row());
    std::sort(out.begin(), out.end());
    return out;
}

class SelectionModelBridgeTest : public ::testing::Test
{
protected:
    SelectionModelBridgeTest() { fill(m_model, 6); }

    SelectionManager m_manager{{{kFixtures, kCapacity}, {kOther, kCapacity}}, nullptr};
    QStandardItemModel m_model;
    FixtureBridge m_bridge{&m_model, m_manager};
};

TEST_F(SelectionModelBridgeTest, TheViewsOwnChangesReachTheManagerAndItsEchoIsIgnored)
{
    using QISM = QItemSelectionModel;
    struct Case {
        char const* name;
        int row;
        QISM::SelectionFlags command;
        std::vector<unsigned int> ids;
        std::vector<int> rows;
    };
    // One bridge through all steps: each starts from the state the one before left.
    Case const cases[] = {
        {"click", 2, QISM::ClearAndSelect | QISM::Rows, {12}, {2}},
        {"add", 4, QISM::Select | QISM::Rows, {12, 14}, {2, 4}},
        {"toggle on", 1, QISM::Toggle | QISM::Rows, {11, 12, 14}, {1, 2, 4}},
        {"toggle off", 2, QISM::Toggle | QISM::Rows, {11, 14}, {1, 4}},
        {"deselect", 4, QISM::Deselect | QISM::Rows, {11}, {1}},
        {"no update", 5, QISM::NoUpdate, {11}, {1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge.select(m_model.index(c.row, 0), c.command);
        EXPECT_EQ(managerIds(m_manager), c.ids);
        EXPECT_EQ(viewRows(m_bridge), c.rows);
    }
    EXPECT_EQ(m_bridge.lookups, 0) << "the manager's echo of the bridge's own change is not mirrored";

    m_bridge.clear();
    EXPECT_EQ(m_bridge.clears, 1);
    EXPECT_TRUE(managerIds(m_manager).empty());
    EXPECT_TRUE(viewRows(m_bridge).empty());
    EXPECT_EQ(m_bridge.lookups, 0);
}

TEST_F(SelectionModelBridgeTest, ChangesMadeElsewhereSelectWholeRows)
{
    QStandardItemModel table;
    for (int row = 0; row < 6; ++row) {
        QList<QStandardItem*> cells{new QStandardItem(QStringLiteral("name")), new QStandardItem(QStringLiteral("x"))};
        cells[0]->setData(10u + row, kObjectIdRole);
        table.appendRow(cells);
    }
    FixtureBridge bridge(&table, m_manager);

    bitvector ids(kCapacity);
    for (unsigned int id : {11u, 12u, 13u, 15u, 31u})
        ids.set(id);
    m_manager.select(kFixtures, ids, SelectionManager::Select);
    m_manager.select(kOther, 12, SelectionManager::Select);
    EXPECT_EQ(viewRows(bridge), (std::vector<int>{1, 2, 3, 5})) << "ids without rows and other arrays are skipped";
    EXPECT_EQ(bridge.selectedIndexes().size(), 8) << "both columns of each row";
    EXPECT_EQ(bridge.selection().size(), 2) << "one range per run of rows";

    m_manager.select(kFixtures, 12, SelectionManager::Deselect);
    EXPECT_EQ(viewRows(bridge), (std::vector<int>{1, 3, 5}));
}

TEST_F(SelectionModelBridgeTest, RangeSelectionsShowTheAcceptedRowsOnly)
{
    m_bridge.rejected = {13};
    QItemSelection const rows1to4(m_model.index(1, 0), m_model.index(4, 0));
    m_bridge.select(rows1to4, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(managerIds(m_manager), (std::vector<unsigned int>{11, 12, 14}));
    EXPECT_EQ(viewRows(m_bridge), (std::vector<int>{1, 2, 4}));

    QItemSelection const rows0to2(m_model.index(0, 0), m_model.index(2, 0));
    m_bridge.select(rows0to2, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    EXPECT_EQ(managerIds(m_manager), (std::vector<unsigned int>{10, 14})) << "a toggled range toggles each object";
    EXPECT_EQ(viewRows(m_bridge), (std::vector<int>{0, 4}));
    EXPECT_EQ(m_bridge.lookups, 0);
}

TEST_F(SelectionModelBridgeTest, IndexesOfDifferentParentsSelectNoRows)
{
    QStandardItemModel tree;
    fill(tree, 2);
    auto* child = new QStandardItem(QStringLiteral("child"));
    child->setData(20u, kObjectIdRole);
    tree.item(0)->appendRow(child);
    FixtureBridge bridge(&tree, m_manager);

    QItemSelection mixed(tree.index(1, 0), tree.index(1, 0));
    mixed.select(child->index(), child->index());
    bridge.select(mixed, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(bridge.selectedIndexes().isEmpty());
}

TEST_F(SelectionModelBridgeTest, ClicksInAListViewKeepViewAndManagerAgreed)
{
    QListView view;
    view.setModel(&m_model);
    view.setSelectionModel(&m_bridge);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(200, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                          view.visualRect(m_model.index(row, 0)).center());
    };
    click(1, Qt::NoModifier);
    click(3, Qt::ControlModifier);
    click(4, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(managerIds(m_manager), (std::vector<unsigned int>{11, 14}));
    EXPECT_EQ(viewRows(m_bridge), (std::vector<int>{1, 4}));

    m_bridge.setCurrentIndex(m_model.index(4, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(managerIds(m_manager), (std::vector<unsigned int>{11}));
    EXPECT_EQ(viewRows(m_bridge), (std::vector<int>{1}));

    m_manager.select(kFixtures, 15, SelectionManager::ClearAndSelect);
    EXPECT_EQ(viewRows(m_bridge), (std::vector<int>{5}));
}

} // namespace

} // namespace SelectionModelBridgeTestCases
