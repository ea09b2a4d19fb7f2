/*
 * Checks three helpers around QAction: an action with a progress state, a tool button that hides
 * with its action, and an action tied to a state of a state machine. The first two are driven by
 * direct calls. The third runs a real QStateMachine, whose transitions happen only when the event
 * loop is processed, so its tests settle the loop before they look at states.
 */
#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/actions/state_action.h>

#include <gtest/gtest.h>

#include <QAbstractTransition>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>

namespace {

TEST(FeedbackAction, DisabledWhileInProgressAndSignalsOnlyChanges)
{
    // The spy stores signal arguments as QVariant, so the enum has to be a registered meta type
    // before the spy is made.
    qRegisterMetaType<FeedbackAction::State>();
    FeedbackAction action;
    QSignalSpy states(&action, &FeedbackAction::stateChanged);
    struct Step {
        FeedbackAction::State state;
        bool enabled;
        int emitted;
    };
    // The emitted column is the running total, not the count per step. Setting Idle on a new
    // action adds nothing, as it is already idle, and the second Failed leaves the total at 2.
    Step const steps[] = {
        {FeedbackAction::Idle, true, 0},     {FeedbackAction::InProgress, false, 1},
        {FeedbackAction::Failed, true, 2},   {FeedbackAction::Failed, true, 2},
        {FeedbackAction::Succeeded, true, 3},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(int(s.state));
        action.setState(s.state);
        EXPECT_EQ(action.isEnabled(), s.enabled);
        EXPECT_EQ(states.count(), s.emitted);
        EXPECT_EQ(action.state(), s.state);
    }
    // Emission 1 is the second one, the change from InProgress to Failed.
    EXPECT_EQ(states.at(1).at(0).value<FeedbackAction::State>(), FeedbackAction::Failed);
}

TEST(GorvikToolButton, FollowsTheVisibilityOfItsDefaultAction)
{
    QWidget window;
    auto* button = new GorvikToolButton(&window);
    QAction action(QStringLiteral("Tool"));
    // Hidden before the button gets it, so the button must take over the present visibility and
    // stay hidden when its window is shown.
    action.setVisible(false);
    button->setDefaultAction(&action);
    window.show();
    EXPECT_FALSE(button->isVisible());
    action.setVisible(true);
    EXPECT_TRUE(button->isVisible());
    action.setVisible(false);
    EXPECT_FALSE(button->isVisible());
}

// A machine with an idle state and an editing state that the action stands
// for; custom events move between them.
class StateActionTest : public ::testing::Test
{
protected:
    static constexpr QEvent::Type Enter = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type Leave = QEvent::Type(QEvent::User + 2);

    // Accepts one event type and counts what it accepts. The machine asks only the transitions of
    // active states, so an event that arrives while the source state is inactive is not counted.
    // The source state owns the transition as its parent.
    class EventTransition : public QAbstractTransition
    {
    public:
        EventTransition(QEvent::Type type, QState* source, QAbstractState* target)
            : QAbstractTransition(source)
            , m_type(type)
        {
            setTargetState(target);
        }
        int seen = 0;

    protected:
        bool eventTest(QEvent* event) override
        {
            if (event->type() != m_type)
                return false;
            ++seen;
            return true;
        }
        void onTransition(QEvent*) override {}

    private:
        QEvent::Type m_type;
    };

    void SetUp() override
    {
        m_enter = new EventTransition(Enter, m_idle, m_editing);
        m_leave = new EventTransition(Leave, m_editing, m_idle);
        m_machine.setInitialState(m_idle);
        m_machine.start();
        // Starting is asynchronous: the initial state becomes active only once the event loop has
        // run.
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_idle->active());
    }

    void settle() { QCoreApplication::processEvents(); }

    // The order of these members matters: the states take the machine as parent, and the action's
    // initializer uses m_editing.
    QStateMachine m_machine;
    QState* m_idle = new QState(&m_machine);
    QState* m_editing = new QState(&m_machine);
    EventTransition* m_enter = nullptr;
    EventTransition* m_leave = nullptr;
    StateAction m_action{m_editing, nullptr};
};

TEST_F(StateActionTest, CheckingEntersTheStateAndFollowingItPostsNothing)
{
    m_action.setEvents(Enter, Leave);
    ASSERT_TRUE(m_action.isCheckable());
    m_action.trigger();
    settle();
    EXPECT_TRUE(m_editing->active());
    EXPECT_TRUE(m_action.isChecked());
    EXPECT_EQ(m_enter->seen, 1);

    // The second trigger unchecks the action, which posts the Leave event.
    m_action.trigger();
    settle();
    EXPECT_TRUE(m_idle->active());
    EXPECT_FALSE(m_action.isChecked());
    EXPECT_EQ(m_leave->seen, 1);

    // The machine moves by other means: the action follows without posting.
    m_machine.postEvent(new QEvent(Enter));
    settle();
    EXPECT_TRUE(m_action.isChecked());
    m_machine.postEvent(new QEvent(Leave));
    settle();
    EXPECT_FALSE(m_action.isChecked());
    // One from the trigger above and one posted by the test itself.
    EXPECT_EQ(m_enter->seen, 2);
    EXPECT_EQ(m_leave->seen, 2);
}

TEST_F(StateActionTest, WithoutAnExitEventTheActionIsNotCheckable)
{
    // With 0 as the exit event there is no way to leave by unchecking, so setChecked has no
    // effect, and entering the state by an event does not toggle the action either.
    m_action.setEvents(Enter, QEvent::Type(0));
    EXPECT_FALSE(m_action.isCheckable());
    QSignalSpy toggles(&m_action, &QAction::toggled);
    m_action.setChecked(true);
    EXPECT_FALSE(m_action.isChecked());
    m_machine.postEvent(new QEvent(Enter));
    settle();
    EXPECT_TRUE(m_editing->active());
    EXPECT_EQ(toggles.count(), 0);
}

} // namespace
