/*
 * Puts the panel model behind a PanelFilterModel into a real QTableView and checks filtering,
 * sorting, selection and drawing as they appear there. Changes enter at the source model through
 * its handlers, such as onPanelArrayChange, and are read back through the filter's rows. Selection
 * runs both ways: clicks go through PanelSelectionModel to the application's selection manager,
 * and the manager's selectionChanged signal comes back to the view. Tests that click or compare
 * pixels show the window first and wait until it is exposed.
 */
#include "panel_model_database.h"

#include <models/panels/panel_delegate.h>
#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_interface_sort_order.h>
#include <models/panels/panel_selection_model.h>

#include <appengine/halcyte_selection_manager.h>
#include <standalone_property_widget_list.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Device = PanelModelDatabaseTest::Device;

// The low 16 bits stay free for sub-devices: viewAddress(1) | 1 is the first one under
// viewAddress(1).
constexpr NodeAddress viewAddress(unsigned int n)
{
    return NodeAddress(n) << 16;
}

} // namespace

// The model in a real view, through the filter, with the selection bridge
// tied to the application's selection manager.
class PanelViewTest : public PanelModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelModelDatabaseTest::SetUp());
        // Comes before the connection below, which needs the manager that get() returns.
        HalcyteSelectionManager::initialise(m_propertyWidgets, m_topology);
        m_filter = std::make_unique<PanelFilterModel>(m_model.get(), nullptr);
        // Built on the filter and not on the source model, because a view accepts a selection
        // model only if both work on the same model.
        m_selection = std::make_unique<PanelSelectionModel>(m_filter.get(), nullptr);
        QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, m_selection.get(),
                         &SelectionModelBridge::handleSelectionChange);
        m_view = std::make_unique<QTableView>();
        m_view->setModel(m_filter.get());
        m_view->setSelectionModel(m_selection.get());
        m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A view does not take ownership of its delegate. The delegate is deleted with the view
        // because the view is its parent.
        m_view->setItemDelegate(new PanelDelegate(m_view.get()));
        m_view->resize(1200, 300);
    }
    // Takes things down from the user to the used: the view refers to the selection model and the
    // filter, and the selection model to the filter. The manager goes after the bridge that is
    // connected to it, and the base fixture with the source model last.
    void TearDown() override
    {
        m_view.reset();
        m_selection.reset();
        m_filter.reset();
        HalcyteSelectionManager::cleanup();
        PanelModelDatabaseTest::TearDown();
    }

    // The panel ids of the view's rows, top to bottom.
    std::vector<unsigned int> viewPanels() const
    {
        std::vector<unsigned int> ids;
        for (int row = 0; row < m_filter->rowCount(); ++row)
            ids.push_back(m_filter->index(row, 0).data(PanelModel::PanelIdRole).toUInt());
        return ids;
    }
    // Reads the application's selection and not the view's, so a match proves that the bridge
    // passed it on. The ids come out in ascending order, whatever the order of the clicks.
    std::vector<unsigned int> selectedPanels() const
    {
        std::vector<unsigned int> ids;
        bitvector const& selection = HalcyteSelectionManager::get()->getSelection(6);
        for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id))
            ids.push_back(unsigned(id));
        return ids;
    }
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // view, whose headers would shift it.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QRect const rect = m_view->visualRect(m_filter->index(row, 1));
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    StandalonePropertyWidgetList m_propertyWidgets;
    std::unique_ptr<PanelFilterModel> m_filter;
    std::unique_ptr<PanelSelectionModel> m_selection;
    std::unique_ptr<QTableView> m_view;
};

TEST_F(PanelViewTest, UsedAndUnusedFiltersFollowConfiguredFixtures)
{
    addDevices({{1, Device{viewAddress(1)}}, {2, Device{viewAddress(2)}}, {3, Device{viewAddress(3)}}});
    // Devices 1 and 2 have fixtures but just fixture 70 is configured, so device 1 alone counts as
    // used. Device 3 has no fixture and stays unused throughout.
    addFixtures({{70, viewAddress(1)}, {71, viewAddress(2)}});
    storeConfigured({{70, 1}});
    open();
    m_view->show();

    QSignalSpy resets(m_filter.get(), &QAbstractItemModel::modelReset);
    m_filter->setFilter(PanelFilterModel::UsedPanels);
    EXPECT_EQ(viewPanels(), std::vector<unsigned int>{1});
    EXPECT_EQ(resets.count(), 1);
    m_filter->setFilter(PanelFilterModel::UsedPanels);
    EXPECT_EQ(resets.count(), 1) << "the same filter does not reset the view";

    auto configured = storeConfigured({{70, 1}, {71, 2}});
    m_model->onConfiguredFixturesChange(configured.first, configured.second);
    std::vector<unsigned int> used = viewPanels();
    // Sorted because the check is about which panels pass the filter, not about where a newly
    // accepted row is placed.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<unsigned int>{1, 2}));

    m_filter->setFilter(PanelFilterModel::UnusedPanels);
    EXPECT_EQ(viewPanels(), std::vector<unsigned int>{3});
    configured = storeConfigured({{71, 2}});
    m_model->onConfiguredFixturesChange(configured.first, configured.second);
    // Taking fixture 70 out of the configuration frees device 1, which joins 3, while 71 still
    // holds device 2.
    std::vector<unsigned int> unused = viewPanels();
    std::sort(unused.begin(), unused.end());
    EXPECT_EQ(unused, (std::vector<unsigned int>{1, 3}));

    m_filter->setFilter(PanelFilterModel::AllPanels);
    EXPECT_EQ(m_filter->rowCount(), 3);
    int const before = resets.count();
    // Differs from setFilter, which skips the reset when the filter stays the same. No sub-device
    // is in the list here, so the rows do not change, yet the reset still comes.
    m_filter->setSubDevicesVisible(true);
    EXPECT_EQ(resets.count(), before + 1) << "the sub-device switch always resets";
}

TEST_F(PanelViewTest, SubFixturesCanBeHidden)
{
    addDevices({{1, Device{viewAddress(1), rootKey}}, {2, Device{viewAddress(1) | 1, subKey}}});
    open();
    m_filter->setSubDevicesVisible(false);
    EXPECT_EQ(viewPanels(), std::vector<unsigned int>{1});
    m_filter->setSubDevicesVisible(true);
    EXPECT_EQ(m_filter->rowCount(), 2);
}

TEST_F(PanelViewTest, PortSortPutsDistributionUnitsFirstInTheirTrunk)
{
    // Trunk 0 is outputs 0 to 3, trunk 1 outputs 4 to 7.
    addDevices({{1, Device{viewAddress(9), panelKey, {5, 0}}},
                {2, Device{viewAddress(8), panelKey, {1, 2}}},
                {3, Device{viewAddress(7), FixTemplateKey::quibKey, {3, 1}}},
                {4, Device{viewAddress(6), panelKey, {1, 1}}},
                {5, Device{viewAddress(5), FixTemplateKey::quibKey, {4, 2}}},
                {6, Device{viewAddress(4), panelKey, {0, 0}}},
                {7, Device{viewAddress(3), panelKey, {0, 0}}}});
    open();
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(0, Qt::AscendingOrder);
    // Unit on trunk 0; output 0 (address tie-break 3 before 4); output 1
    // index 1 before 2; then trunk 1's unit before its panel.
    EXPECT_EQ(viewPanels(), (std::vector<unsigned int>{3, 7, 6, 4, 2, 5, 1}));

    m_view->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(viewPanels(), (std::vector<unsigned int>{7, 6, 5, 4, 3, 2, 1}));

    // A change of output re-sorts the Port column.
    m_view->sortByColumn(0, Qt::AscendingOrder);
    // Device 1 moves from output 5 to output 0, index 0, where 7 and 6 already are. Its address is
    // the highest of the three, so it lands after them and before output 1. The new order appears
    // without another call to sort.
    m_model->onPanelArrayChange(modifyPanel(1, [](Panel& panel) { panel.setInterface(PanelInterface(0, 0)); }));
    EXPECT_EQ(viewPanels(), (std::vector<unsigned int>{3, 7, 6, 1, 4, 2, 5}));
}

TEST(PanelInterfaceSortOrderTest, OrdersByTrunkThenUnitsThenOutputThenIndex)
{
    // The arguments run class, trunk, index, output, although the output is compared before the
    // index.
    auto const key = [](int fixtureClass, quint32 trunk, quint32 index, quint32 output) {
        PanelInterfaceSortOrder order;
        order.fixtureClass = fixtureClass;
        order.trunk = trunk;
        order.interfaceIndex = index;
        order.outputWithinTrunk = output;
        return order;
    };
    EXPECT_TRUE(key(3, 0, 9, 9) < key(0, 1, 0, 0));
    // In one trunk, class 3 comes before class 0 even with a higher output and index. The line
    // above shows that the trunk outranks the class.
    EXPECT_TRUE(key(3, 1, 9, 9) < key(0, 1, 0, 0));
    EXPECT_FALSE(key(0, 1, 0, 0) < key(3, 1, 9, 9));
    // Output 0 with index 5 comes before output 1 with index 0, so the index decides just between
    // equal outputs.
    EXPECT_TRUE(key(0, 1, 5, 0) < key(0, 1, 0, 1));
    EXPECT_TRUE(key(0, 1, 1, 2) < key(0, 1, 2, 2));
    // Two keys can thus be equal under != while < still puts one first. Code that sorts must not
    // take this equality to mean that neither is less.
    EXPECT_FALSE(key(3, 1, 1, 2) != key(0, 1, 1, 2)) << "the class is not compared for equality";
}

TEST_F(PanelViewTest, ClicksSelectPanelsAndRemovedRowsLeaveTheSelection)
{
    addDevices({{1, Device{viewAddress(1)}}, {2, Device{viewAddress(2)}}, {3, Device{viewAddress(3)}}});
    open();
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));

    click(0);
    EXPECT_EQ(selectedPanels(), std::vector<unsigned int>{1});
    click(2, Qt::ControlModifier);
    EXPECT_EQ(selectedPanels(), (std::vector<unsigned int>{1, 3}));
    EXPECT_TRUE(m_selection->isRowSelected(2, QModelIndex()));

    // Selected elsewhere: the view follows.
    HalcyteSelectionManager::get()->selectPanel(2, SelectionManager::Flags(SelectionManager::Select));
    EXPECT_TRUE(m_selection->isRowSelected(1, QModelIndex()));

    m_model->onPanelArrayChange(removePanels({3}));
    // The removed panel has to leave the application's selection as well; otherwise later
    // operations would still name id 3.
    EXPECT_EQ(selectedPanels(), (std::vector<unsigned int>{1, 2}));
    EXPECT_FALSE(m_filter->panelIdToIndex(3).isValid());
}

TEST_F(PanelViewTest, ABatchWithAVanishedRowSelectsOnlyPanels)
{
    addDevices({{1, Device{viewAddress(1)}}, {2, Device{viewAddress(2)}}});
    open();
    m_model->onBlockProgressChange(setProgress({{2, 0x0020}}));
    m_model->onPanelArrayChange(removePanels({2}));
    // Device 2 had progress when it was removed, and its row stays in the list. selectAll covers
    // both rows, but the one without a device must not put an id into the application's selection.
    ASSERT_EQ(m_filter->rowCount(), 2);
    m_view->show();
    m_view->selectAll();
    EXPECT_EQ(selectedPanels(), std::vector<unsigned int>{1});
}

TEST_F(PanelViewTest, TheDelegateDrawsTheProgressBar)
{
    addDevices({{1, Device{viewAddress(1)}}, {2, Device{viewAddress(2)}}, {3, Device{viewAddress(3)}}});
    open();
    // Device 1 has progress zero and device 2 has none at all. The two must look different: an
    // empty bar with "0%" against a blank cell.
    m_model->onBlockProgressChange(setProgress({{1, 0x0000}, {3, 0x0041}}));
    m_view->setColumnWidth(7, 140);
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));

    // Taken from the viewport so that the cell rectangles below, also in viewport coordinates, can
    // be used as pixel positions; the two coincide at a device pixel ratio of 1.
    QImage const grab = m_view->viewport()->grab().toImage();
    QString const shot = QDir::temp().filePath(QStringLiteral("panel_delegate_grab.png"));
    // Kept for looking at by eye. The result of the save is not checked, so a failed write does
    // not fail the test.
    grab.save(shot);
    // Avoids comparing exact pixels, which vary with style and font. One colour means that nothing
    // was drawn over the background; more than two means that there is more than a flat block on
    // it.
    auto const distinctColours = [&grab](QRect const& cell) {
        std::set<QRgb> colours;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                colours.insert(grab.pixel(x, y));
        return colours.size();
    };
    QRect const zero = m_view->visualRect(m_filter->index(0, 7));
    QRect const none = m_view->visualRect(m_filter->index(1, 7));
    QRect const some = m_view->visualRect(m_filter->index(2, 7));
    EXPECT_EQ(distinctColours(none), 1u) << "a device without progress shows an empty cell";
    EXPECT_GT(distinctColours(zero), 2u) << "0% draws an empty bar with its text";
    EXPECT_GT(distinctColours(some), 2u);
    EXPECT_EQ(m_filter->index(0, 7).data(PanelModel::ExportTextRole).toString(), "0%");
}
