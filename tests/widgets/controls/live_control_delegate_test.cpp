/*
 * Opens cell editors in a shown tree view and checks which editor the delegate gives and what a
 * choice writes to the stored profile. The fixture binds a new four-control profile to one group
 * and one input, then lays the view and its delegate over the configuration's profile model. A
 * test starts an edit through the view, picks an entry from the combo box and reads the result
 * back from the store, not from the view. The stack is emptied once the data stands, so its count
 * reflects just the test's own edits.
 */
#include "../properties/control_panel_database.h"
#include "../properties/control_panel_events.h"

#include <widgets/controls/live_control_delegate.h>

#include <appengine/parts/group_proxy_model.h>

#include <models/live_control/live_control_profile_model.h>
#include <models/video_input/video_input_proxy_model.h>

#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_def.h>
#include <live_control_profile_template_of.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace LiveControlDelegateTestCases {

using ControlPanelEvents::pick;

// The channel table of a profile with a group block (set 0, two group
// controls) and an input block (set 1, two input controls), shown in a tree
// view edited through the delegate, as the live-control panel shows it.
class LiveControlDelegateTest : public ControlPanelDatabaseTest
{
protected:
    // The order matters: the group ids must exist before the profile can refer to them, and the
    // model must hold the profile before the view expands its rows. A fatal failure here skips the
    // test body, but TearDown still runs.
    void SetUp() override
    {
        // A fatal assertion returns only from the function it stands in, so the macro is needed to
        // end this SetUp too when the base one fails.
        ASSERT_NO_FATAL_FAILURE(ControlPanelDatabaseTest::SetUp());
        alpha = addNamedGroup(QStringLiteral("Alpha"));
        beta = addNamedGroup(QStringLiteral("Beta"));
        openControls(Platform::W6, true);
        changeProfile([this](LiveControlProfile& profile) {
            profile = profileTemplateOf(QStringLiteral("Blocks"),
                                        {{Controllable::XOffset, 0, Controllable::Group},
                                         {Controllable::YOffset, 0, Controllable::Group},
                                         {Controllable::Hue, 1, Controllable::VideoInput},
                                         {Controllable::Saturation, 1, Controllable::VideoInput}});
            profile.assignGroup({0, 1}, beta);
            profile.assignSourceKey({2, 3}, hdmiInput);
        });
        m_stack.clear();
        view = std::make_unique<QTreeView>();
        delegate = new LiveControlDelegate(*m_configuration->videoInputModels().videoInputModel(), view.get());
        view->setItemDelegate(delegate);
        view->setModel(m_configuration->liveControlProfileModel());
        view->resize(500, 300);
        view->expandAll();
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        // The view goes first, while the model it shows still exists. The reset also copes with a
        // view that a failed SetUp never made.
        view.reset();
        ControlPanelDatabaseTest::TearDown();
    }

    QModelIndex row(int r, int column = 0) const { return view->model()->index(r, column); }
    // Starts the edit through the view and looks for a combo box among its descendants. The result
    // is null when the cell's editor is of another kind, so callers assert on it before use.
    QComboBox* openList(QModelIndex const& index)
    {
        view->edit(index);
        return view->findChild<QComboBox*>();
    }
    // The open editor of the index, if any.
    bool editing(QModelIndex const& index) const { return view->indexWidget(index) != nullptr; }
    // Fetched anew at each call, so an expectation after a pick sees what is stored by then.
    static Archive::ConstObjectPtr<LiveControlProfile> profile()
    {
        return stored<LiveControlProfile>(Halcyte::liveControlProfileTag);
    }

    unsigned int alpha = 0;
    unsigned int beta = 0;
    std::unique_ptr<QTreeView> view;
    LiveControlDelegate* delegate = nullptr;
};

TEST_F(LiveControlDelegateTest, GroupBlockPicksFromTheGroupsAndWritesAtOnce)
{
    ASSERT_EQ(row(0).data(Qt::EditRole), QVariant(beta));
    QComboBox* const list = openList(row(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model(), GroupProxyModel::get());
    EXPECT_EQ(list->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(list->currentData(Qt::UserRole + 1), QVariant(beta));

    pick(list, list->findText(QStringLiteral("Alpha")));
    EXPECT_FALSE(editing(row(0)));
    // One pick makes one entry on the stack although it rebinds two controls, 0 and 1, from Beta
    // to Alpha.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(profile()->groupId(0), alpha);
    EXPECT_EQ(profile()->groupId(1), alpha);

    // The entry already shown ends the edit as well.
    QComboBox* const again = openList(row(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentText(), QStringLiteral("Alpha"));
    pick(again, again->currentIndex());
    EXPECT_FALSE(editing(row(0)));
    EXPECT_EQ(profile()->groupId(0), alpha);
}

TEST_F(LiveControlDelegateTest, InputBlockPicksFromTheInputsWithNone)
{
    QComboBox* const list = openList(row(1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model(), delegate->videoInputList());
    EXPECT_TRUE(delegate->videoInputList()->isNoneVisible());
    EXPECT_EQ(list->currentData(Qt::UserRole + 2).value<VideoInputKey>(), hdmiInput);
    // "None" heads the list; choosing it unbinds the block.
    ASSERT_GT(list->count(), 1);
    // Taken from the list itself, so the expectations below need no knowledge of the key that
    // means no input.
    VideoInputKey const none = list->itemData(0, Qt::UserRole + 2).value<VideoInputKey>();
    EXPECT_NE(none, hdmiInput);
    pick(list, 0);
    EXPECT_FALSE(editing(row(1)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(profile()->sourceKey(2), none);
    EXPECT_EQ(profile()->sourceKey(3), none);
}

TEST_F(LiveControlDelegateTest, OtherCellsGetTheStandardEditor)
{
    QModelIndex const minimum = view->model()->index(0, 2, row(0));
    // Checked first, since a cell that cannot be edited would also show no combo box and the last
    // expectation would then prove nothing.
    ASSERT_TRUE(minimum.flags() & Qt::ItemIsEditable);
    view->edit(minimum);
    EXPECT_TRUE(editing(minimum));
    EXPECT_EQ(view->findChild<QComboBox*>(), nullptr);
}

} // namespace LiveControlDelegateTestCases
