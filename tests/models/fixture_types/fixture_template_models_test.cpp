/*
 * Runs the fixture template list model, the proxy that filters and sorts it, and the selection
 * model that ties a view to the project's selection, all against a database prepared by the base
 * fixture. A test edits the template array, the watch registered in SetUp passes the change to the
 * model, and the test reads the rows back without asking for a refresh. The tests call
 * onProjectOpened before they read rows, and a proxy has none until a class is in its mask.
 */
#include "project/project_model_database.h"

#include <models/fixture_types/fixture_template_model.h>
#include <models/fixture_types/fixture_template_proxy_model.h>
#include <models/fixture_types/fixture_template_selection_model.h>

#include <fixture_library/models/library_model_roles.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FixtureTemplateModelsTestCases {

class FixtureTemplateModelsTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        watchArray(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& signal) { model.onFixtureTemplateArrayChange(signal); });
    }

    unsigned int addNamed(char const* name, FixTemplateKey const& key, FixtureClass cls = FixtureClass::Fixture)
    {
        FixtureTemplate type = makeTemplate(key, cls);
        type.setName(QString::fromLatin1(name));
        return addTemplate(type);
    }

    void removeTemplate(unsigned int id)
    {
        edit([&] {
            Archive::removeObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                  stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id),
                                  Archive::CurrentDatabase);
        });
    }

    // Reads the display text of column 0 in row order, so one comparison checks both content and
    // order; it takes the source model and the proxy alike.
    static std::vector<std::string> names(QAbstractItemModel const& list)
    {
        std::vector<std::string> out;
        for (int row = 0; row < list.rowCount(); ++row)
            out.push_back(list.index(row, 0).data().toString().toStdString());
        return out;
    }

    // Proxies and bridges are locals of the test bodies, so they are destroyed before this model
    // they depend on.
    FixtureTemplateModel model;
};

TEST_F(FixtureTemplateModelsTest, RowsFollowTheProjectsTypes)
{
    // Attached while the model is still empty, so the tester also checks each later insertion and
    // removal; Fatal ends the program at the first broken model rule.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    unsigned int const a10 = addNamed("A10", FixTemplateKey{0x0101, 1, 1});
    addNamed("Root", FixTemplateKey{0x0101, 1, 2}, FixtureClass::RootNode);
    model.onProjectOpened();
    EXPECT_EQ(names(model), (std::vector<std::string>{"A10", "Root"}));
    QModelIndex const first = model.index(0, 0);
    // The roles are written as numbers, so a change of their values fails here even if the named
    // constants still agree among themselves.
    EXPECT_EQ(first.data(Qt::UserRole + 1).toUInt(), a10);
    EXPECT_EQ(first.data(Qt::UserRole + 2).value<FixTemplateKey>(), (FixTemplateKey{0x0101, 1, 1}));
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole + 3).value<FixtureClass>(), FixtureClass::RootNode);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // Looking a type up by name finds only registered names, so equality shows that both can be
    // resolved from text at run time.
    EXPECT_EQ(QMetaType::type("FixTemplateKey"), qMetaTypeId<FixTemplateKey>());
    EXPECT_EQ(QMetaType::type("FixtureClass"), qMetaTypeId<FixtureClass>());

    addNamed("New", FixTemplateKey{0x0101, 1, 3});
    EXPECT_EQ(names(model), (std::vector<std::string>{"A10", "Root", "New"}));
    removeTemplate(a10);
    EXPECT_EQ(names(model), (std::vector<std::string>{"Root", "New"}));
    // Two rows are left, so row 5 has no valid index and must give an invalid variant, not a
    // default key.
    EXPECT_FALSE(model.index(5, 0).data(Qt::UserRole + 2).isValid());
    model.onProjectClosed();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(FixtureTemplateModelsTest, ProxyShowsChosenClassesInNaturalOrder)
{
    addNamed("B1", FixTemplateKey{0x0101, 1, 1});
    addNamed("A10", FixTemplateKey{0x0101, 1, 2});
    addNamed("Root", FixTemplateKey{0x0101, 1, 3}, FixtureClass::RootNode);
    addNamed("A2", FixTemplateKey{0x0101, 1, 4});
    model.onProjectOpened();
    FixtureTemplateProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(proxy.rowCount(), 0) << "mask 0 shows nothing";

    QSignalSpy layout(&proxy, &QAbstractItemModel::rowsInserted);
    proxy.setFixtureClassInMask(FixtureClass::Fixture, true);
    // Stored order is B1, A10, Root, A2. Comparing characters would put A10 before A2 because 1
    // sorts before 2; natural order compares the numbers 10 and 2.
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"A2", "A10", "B1"})) << "only panels, naturally ordered";
    // The proxy may announce its new rows in one range or several, so the count is remembered
    // rather than fixed.
    int const inserted = layout.count();
    QSignalSpy resets(&proxy, &QAbstractItemModel::layoutChanged);
    proxy.setFixtureClassInMask(FixtureClass::Fixture, true);
    EXPECT_EQ(layout.count(), inserted);
    EXPECT_EQ(resets.count(), 0) << "a class already in the mask changes nothing";
    proxy.setFixtureClassInMask(FixtureClass::RootNode, true);
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"A2", "A10", "B1", "Root"}));
    EXPECT_EQ(proxy.classMask(), 3u);
}

TEST_F(FixtureTemplateModelsTest, TypesLeavingTheViewAreDeselectedFirst)
{
    unsigned int const a = addNamed("A", FixTemplateKey{0x0101, 1, 1});
    unsigned int const b = addNamed("B", FixTemplateKey{0x0101, 1, 2});
    model.onProjectOpened();
    FixtureTemplateProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFixtureClassInMask(FixtureClass::Fixture, true);
    FixtureTemplateSelectionModel bridge(&proxy, nullptr);
    QObject::connect(&selection(), &SelectionManager::selectionChanged, &bridge,
                     &FixtureTemplateSelectionModel::handleSelectionChange);

    bridge.select(proxy.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(selection().isSelected(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, a));
    selection().selectFixtureTemplate(b, SelectionManager::Select);
    EXPECT_TRUE(bridge.isSelected(proxy.index(1, 0))) << "the manager's selection reaches the view";

    std::vector<bool> selectedWhenRemoved;
    // The lambda runs inside the emission, so it records whether A is still selected at the moment
    // the source reports the row gone. One false entry means a single removal, with the
    // deselection already done.
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] {
        selectedWhenRemoved.push_back(selection().isSelected(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, a));
    });
    removeTemplate(a);
    EXPECT_EQ(selectedWhenRemoved, (std::vector<bool>{false}));
    EXPECT_TRUE(selection().isSelected(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, b));

    // B has moved up to row 0 after the removal; passing a QItemSelection reaches the other
    // overload of select.
    QItemSelection both;
    both.select(proxy.index(0, 0), proxy.index(0, 0));
    bridge.select(both, QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(selection().isSelected(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, b));
}

TEST_F(FixtureTemplateModelsTest, TheBridgeOutlivesItsView)
{
    unsigned int const a = addNamed("A", FixTemplateKey{0x0101, 1, 1});
    model.onProjectOpened();
    // Held by pointer so that the proxy can be destroyed while the bridge and its connection live
    // on.
    auto proxy = std::make_unique<FixtureTemplateProxyModel>();
    proxy->setSourceModel(&model);
    proxy->setFixtureClassInMask(FixtureClass::Fixture, true);
    FixtureTemplateSelectionModel bridge(proxy.get(), nullptr);
    QObject::connect(&selection(), &SelectionManager::selectionChanged, &bridge,
                     &FixtureTemplateSelectionModel::handleSelectionChange);
    proxy.reset();
    // The manager's selection still changes; the bridge has no view to show it in.
    selection().selectFixtureTemplate(a, SelectionManager::Select);
    // The manager must keep the selection: a bridge without a model must not write an empty one
    // back.
    EXPECT_TRUE(selection().isSelected(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, a));
}

} // namespace FixtureTemplateModelsTestCases
