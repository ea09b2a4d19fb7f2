/*
 * Drives a tree of fixture types with typed searches, clicks and proxy-model signals, and checks
 * the rows shown, the current key and the keys handed to the callback. The tree reads the library
 * through `proxy`, and the callback appends to `picked`, which tests clear just before the step
 * they measure. Most tests call initialise() first. Updates after model changes wait for the event
 * loop, so those tests process events before they look at the result.
 */
#include "fixture_placement_fixture.h"

#include <widgets/fixture_placement/fixture_types_widget_delegate.h>

#include <gorvik_widgets/input/search_field.h>

#include <QAction>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FixtureTypesTreeTestCases {

using namespace FixturePlacementTesting;

class FixtureTypesTreeTest : public FixturePlacementTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the next line would still dereference `proxy`.
        ASSERT_NO_FATAL_FAILURE(FixturePlacementTest::SetUp());
        tree = std::make_unique<FixtureTypesWidgetDelegate>(
            *proxy, [this](FixTemplateKey const& key) { picked.push_back(key); });
        host.resize(400, 500);
        auto* const layout = new QVBoxLayout(&host);
        layout->addWidget(tree->searchField());
        layout->addWidget(tree->treeView());
        host.show();
        // Clicks are aimed at row rectangles, which need a shown and laid-out view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void TearDown() override
    {
        // The tree was built on `*proxy`, so it goes before the base class tears down.
        tree.reset();
        FixturePlacementTest::TearDown();
    }

    // Gives an invalid index when the proxy filters the key's row out.
    QModelIndex rowOf(FixTemplateKey const& key) const
    {
        return proxy->mapFromSource(library->model()->indexForKey(key, 0));
    }

    // The names of the type rows, in tree order.
    std::string shownTypes() const
    {
        std::string out;
        for (int top = 0; top < proxy->rowCount(); ++top) {
            QModelIndex const group = proxy->index(top, 0);
            for (int row = 0; row < proxy->rowCount(group); ++row)
                out += (out.empty() ? "" : ",") + proxy->index(row, 0, group).data().toString().toStdString();
        }
        return out;
    }

    void clickRow(QModelIndex const& index)
    {
        QTreeView* const view = tree->treeView();
        // Scrolling also opens collapsed parents, so that visualRect() has a rectangle inside the
        // viewport to click.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    }

    QWidget host;
    // Declared before `tree`, so it outlives the callback that writes to it.
    std::vector<FixTemplateKey> picked;
    std::unique_ptr<FixtureTypesWidgetDelegate> tree;
};

TEST_F(FixtureTypesTreeTest, SearchWordsMatchInAnyCaseAndSpacing)
{
    struct Case {
        char const* typed;
        std::string shown;
    };
    // One matching word is enough: "gl st" shows Globe for "gl" and Strip for "st". "orbit" is in
    // neither name shown, so a match is not limited to the type's own name.
    Case const cases[] = {
        {"led panel", "Panel Pro,Led Bar"},
        {"LED    PaNeL", "Panel Pro,Led Bar"},
        {"  orbit ", "Globe,Panel Pro"},
        {"gl st", "Globe,Strip"},
        {"nothing", ""},
    };
    tree->initialise();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this the words of successive cases would run together in the field.
        tree->searchField()->clear();
        QTest::keyClicks(tree->searchField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(shownTypes(), c.shown);
    }
    tree->searchField()->clear();
    EXPECT_EQ(shownTypes(), "Globe,Panel Pro,Hub,Led Bar,Strip");
}

TEST_F(FixtureTypesTreeTest, OpeningReplacesAnUnknownTypeWithTheFirstPlainFixture)
{
    tree->initialise();
    EXPECT_EQ(tree->currentKey(), globeKey);
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.back(), globeKey);
    EXPECT_EQ(tree->treeView()->currentIndex(), rowOf(globeKey));

    // With every type filtered out and no known type, the unset key is
    // reported.
    tree->disable();
    tree->setCurrentFixtureTemplateKey(FixTemplateKey(0x0909, 9, 9));
    QTest::keyClicks(tree->searchField(), QStringLiteral("zzz"));
    // Drops the reports made so far; what follows must be exactly one.
    picked.clear();
    tree->initialise();
    EXPECT_EQ(tree->currentKey(), FixTemplateKey());
    EXPECT_EQ(picked, std::vector<FixTemplateKey>{FixTemplateKey()});
}

TEST_F(FixtureTypesTreeTest, ABurstOfModelSignalsLeadsToOneUpdate)
{
    tree->initialise();
    // An unknown current type makes every update report.
    tree->setCurrentFixtureTemplateKey(FixTemplateKey(0x0909, 9, 9));
    picked.clear();
    emit proxy->layoutChanged();
    // The third kind of disturbance is a refilter between two layout changes. One report per
    // update makes the size of `picked` the number of updates, so three signals must leave one
    // entry.
    proxy->invalidate();
    emit proxy->layoutChanged();
    EXPECT_TRUE(picked.empty()) << "nothing before the event loop runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(picked, std::vector<FixTemplateKey>{globeKey});
}

TEST_F(FixtureTypesTreeTest, ExpandedTopRowsAreRememberedAcrossResets)
{
    tree->initialise();
    QTreeView* const view = tree->treeView();
    QModelIndex const zephyr = rowOf(ledPanelKey).parent();
    QModelIndex const orbit = rowOf(globeKey).parent();
    view->expand(zephyr);
    view->expand(orbit);
    view->collapse(orbit);
    // Two rows were expanded and one collapsed, which leaves one key.
    EXPECT_EQ(tree->expandedKeys().size(), 1u) << "collapsing forgets";

    tree->setCurrentFixtureTemplateKey(ledPanelKey);
    // Taking the source away drops the rows, so `zephyr` and `orbit` no longer point anywhere; the
    // checks below look their rows up again by key.
    proxy->setSourceModel(nullptr);
    proxy->setLibraryModel(library->model());
    // Runs the delayed update that restores expansion and current row.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->isExpanded(rowOf(ledPanelKey).parent()));
    EXPECT_FALSE(view->isExpanded(rowOf(globeKey).parent()));
    EXPECT_EQ(view->currentIndex(), rowOf(ledPanelKey));
    EXPECT_EQ(tree->expandedKeys().size(), 1u) << "re-expanding adds nothing";
}

TEST_F(FixtureTypesTreeTest, ClicksOnTypeRowsReportTheirKeyOnce)
{
    tree->initialise();
    QTreeView* const view = tree->treeView();
    view->expandAll();
    picked.clear();
    clickRow(rowOf(panelKey).parent());
    EXPECT_TRUE(picked.empty()) << "a top row reports nothing";
    clickRow(rowOf(panelKey));
    EXPECT_EQ(picked, std::vector<FixTemplateKey>{panelKey});
    // A click only reports; the current key changes when the callback's owner calls
    // setCurrentFixtureTemplateKey().
    EXPECT_EQ(tree->currentKey(), globeKey) << "the user of the tree sets the current type";

    // Filters never change the current type; it is selected again when it
    // passes them again.
    tree->setCurrentFixtureTemplateKey(ledPanelKey);
    picked.clear();
    QTest::keyClicks(tree->searchField(), QStringLiteral("globe"));
    EXPECT_TRUE(picked.empty());
    tree->searchField()->clear();
    EXPECT_EQ(view->currentIndex(), rowOf(ledPanelKey));
    EXPECT_EQ(tree->currentKey(), ledPanelKey);
}

TEST_F(FixtureTypesTreeTest, TheTogglesCarryTheirTexts)
{
    // The toggles have no texts until retranslate() runs.
    EXPECT_TRUE(tree->usedToggle()->text().isEmpty());
    tree->retranslate();
    struct Case {
        QAction* toggle;
        char const* text;
        char const* tip;
    };
    Case const cases[] = {
        {tree->usedToggle(), "Used", "Only show used fixture types"},
        {tree->onlineToggle(), "Online", "Only show online fixture types"},
        {tree->supportedToggle(), "Supported", "Only show supported fixture types"},
    };
    for (Case const& c : cases) {
        EXPECT_TRUE(c.toggle->isCheckable());
        EXPECT_EQ(c.toggle->text(), c.text);
        EXPECT_EQ(c.toggle->toolTip(), c.tip);
        EXPECT_EQ(c.toggle->statusTip(), c.tip);
    }
    tree->initialise();
    tree->usedToggle()->setChecked(true);
    EXPECT_EQ(shownTypes(), "") << "the project uses no library type";
    tree->usedToggle()->setChecked(false);
    EXPECT_EQ(shownTypes(), "Globe,Panel Pro,Hub,Led Bar,Strip");
}

} // namespace FixtureTypesTreeTestCases
