/*
 * Checks a layers panel against the property model of an open configuration, in both directions. A
 * click on a row sends the layer's id to property 0 of the model, and a change of that property
 * moves the current row without being sent back. The layers are put in before the configuration is
 * opened, and each case makes its own panel afterwards. The last case has the layer model get its
 * panel from an installed maker, which takes effect for configurations opened later.
 */
#include "panel_database_test.h"

#include <widgets/layers/layers_widget.h>

#include <models/project/layer_property_model.h>
#include <models/project/layer_proxy_model.h>

#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace LayersWidgetTestCases {

class LayersWidgetTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        // The ids are kept because the cases name layers by id and look up the row when they need
        // it, so they do not depend on the order of the list.
        m_first = addLayer();
        m_second = addLayer();
        m_third = addLayer();
        openConfiguration(Platform::W6);
    }

    void TearDown() override
    {
        // The panel works on models of the open configuration, so it is destroyed before the base
        // takes that down.
        m_panel.reset();
        PanelDatabaseTest::TearDown();
    }

    // Asked for anew at each call and not stored, because a case may close the configuration and
    // open it again.
    LayerPropertyModel* model() const { return m_configuration->layerPropertyModel(); }

    // The ASSERT inside ends just this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void makePanel()
    {
        m_panel = std::make_unique<LayersWidget>(model(), model()->layerList());
        m_panel->resize(240, 300);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    int rowOf(unsigned int layerId) const
    {
        QAbstractItemModel* const list = model()->layerList();
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->index(row, 0).data(LayersWidget::layerIdRole).toUInt() == layerId)
                return row;
        }
        // An id without a row gives -1, which no current index of a listed layer can equal.
        return -1;
    }

    void clickRow(int row)
    {
        QAbstractItemView* const view = m_panel->layersList;
        QRect const rect = view->visualRect(view->model()->index(row, 0));
        // The click goes to the viewport, because an item view takes its mouse events there and
        // visualRect() is in viewport coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    unsigned int m_first = 0;
    unsigned int m_second = 0;
    unsigned int m_third = 0;
    std::unique_ptr<LayersWidget> m_panel;
};

TEST_F(LayersWidgetTest, SelectingARowMakesItsLayerCurrent)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    ASSERT_EQ(model()->layerList()->rowCount(), 3);
    EXPECT_EQ(m_panel->layersList->currentIndex().row(), rowOf(m_first)) << "follows the model's current layer";
    EXPECT_FALSE(m_panel->closeAction()->isVisible());

    clickRow(rowOf(m_third));
    // Property 0 holds the id of the current layer, not its row.
    EXPECT_EQ(model()->value(0).toUInt(), m_third);
    clickRow(rowOf(m_second));
    EXPECT_EQ(model()->value(0).toUInt(), m_second);
    EXPECT_EQ(m_stack.count(), 0) << "choosing a layer is no project edit";
}

TEST_F(LayersWidgetTest, ClearingTheSelectionSendsNoLayer)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    clickRow(rowOf(m_second));
    ASSERT_EQ(model()->value(0).toUInt(), m_second);
    m_panel->layersList->clearSelection();
    // With no row selected the panel sends the highest unsigned value in place of an id.
    EXPECT_EQ(model()->value(0).toUInt(), 0xFFFFFFFFu);
}

TEST_F(LayersWidgetTest, TheModelsCurrentLayerIsFollowedWithoutBeingSentBack)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // The spy starts after the panel is built, so what the panel reports while it is being set up
    // is not counted.
    QSignalSpy changes(model(), &AbstractPropertyModel::valueChanged);
    model()->setValue(0, m_third);
    EXPECT_EQ(m_panel->layersList->currentIndex().row(), rowOf(m_third));
    EXPECT_EQ(changes.count(), 1) << "only the model's own report";

    QModelIndex const before = m_panel->layersList->currentIndex();
    m_panel->updatePropertyValue(0, 12345u);
    EXPECT_EQ(m_panel->layersList->currentIndex(), before) << "a layer not in the list changes nothing";
    // The id is a real one from the list, so nothing but the property number can keep the row from
    // moving.
    m_panel->updatePropertyValue(1, m_first);
    EXPECT_EQ(m_panel->layersList->currentIndex(), before) << "other properties are not the current layer";
}

TEST_F(LayersWidgetTest, TheHeaderButtonsAreAddedOnce)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // Two more refreshes give the panel the chance to add its buttons again, which the counts of 1
    // below rule out.
    m_panel->refreshView();
    m_panel->refreshView();
    QAction* const add = model()->action(0);
    QAction* const remove = model()->action(1);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    QList<QAction*> const header = m_panel->headerToolBar()->actions();
    EXPECT_EQ(header.count(add), 1);
    EXPECT_EQ(header.count(remove), 1);
    // The positions are checked as neighbours, add, remove, pin, and not as fixed numbers, so
    // other actions may stand before them.
    EXPECT_EQ(header.indexOf(add) + 1, header.indexOf(remove));
    EXPECT_EQ(header.indexOf(remove) + 1, header.indexOf(m_panel->pinAction()));
    // The action is also added to the panel itself, apart from the tool bar, and that must not be
    // repeated either.
    EXPECT_EQ(m_panel->actions().count(add), 1);
}

TEST_F(LayersWidgetTest, APanelWithoutAListNeverSendsAndIgnoresValues)
{
    LayersWidget panel(model(), nullptr);
    // A known layer is set first, so that the value read at the end differs from the one the case
    // began with.
    model()->setValue(0, m_second);
    panel.updatePropertyValue(0, m_third);
    panel.onLayerSelectionChanged();
    EXPECT_EQ(model()->value(0).toUInt(), 0xFFFFFFFFu) << "no selection: none is sent";
}

TEST_F(LayersWidgetTest, TheInstalledMakerGivesTheLayerModelItsPanel)
{
    LayersWidget::installPanelMaker();
    // The configuration from SetUp() was opened without a maker, so it has to be opened again for
    // the model to get a panel.
    openConfiguration(Platform::W6);
    auto* const panel = qobject_cast<LayersWidget*>(model()->layersPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->propertyModel(), model());
    EXPECT_EQ(panel->layersList->model(), model()->layerList());
    // The maker is shared by the whole process, so it is taken out again before other tests can
    // open a configuration with it.
    LayersWidget::uninstallPanelMaker();
    closeConfiguration();
    // Objects released with deleteLater() wait for an event loop that does not run here. Sending
    // these events by hand deletes them before the next configuration opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openConfiguration(Platform::W6);
    EXPECT_EQ(model()->layersPanel(), nullptr);
}

} // namespace LayersWidgetTestCases
