/*
 * Drives an UndoStack through its own calls and through the undo and redo actions in
 * HalcyteActions, and judges the result by the value committed to a test database. The fixture
 * stores a zero, and its edits set it to 1, 2, 3 and so on, so the value read back tells which
 * edits are in force. Block points get the closest look: each records the index of the active
 * stack, and undo stops there until the point is popped. Other tests cover the history's length,
 * retranslation, the shortcuts and the actions' lifetime.
 */
#include <appengine/halcyte_actions.h>
#include <appengine/undo_stack.h>

#include <set_value_command.h>
#include <value_database.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWidget>

#include <optional>
#include <vector>

namespace {

// Translates every text into "<<text>>" while it is installed.
class BracketTranslator : public QTranslator
{
public:
    // Tied to the object's lifetime, so a local translator ends with its test, even when a failed
    // assertion returns early, and later tests see plain texts.
    BracketTranslator() { QCoreApplication::installTranslator(this); }
    ~BracketTranslator() override { QCoreApplication::removeTranslator(this); }
    // No file is loaded, so the base class would report empty and installTranslator() would not
    // announce a language change.
    bool isEmpty() const override { return false; }
    QString translate(char const*, char const* source, char const*, int) const override
    {
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(source));
    }
};

class UndoStackTest : public ValueDatabaseTest
{
protected:
    void SetUp() override
    {
        ValueDatabaseTest::SetUp();
        m_id = addValues({0})[0];
    }

    // Sets the stored value to 1, 2, ... n, one command each.
    void edit(int count, char const* title = "Set Value")
    {
        // m_last runs on from call to call: edit(3) and then edit(2) push the values 1 to 5. Undo
        // does not wind it back.
        for (int i = 0; i < count; ++i)
            m_undo.push(new SetValueCommand<false>(m_id, ++m_last, title));
    }
    int value() const { return committedValue(m_id); }

    struct ActionState {
        bool undoEnabled;
        QString undoText;
        bool redoEnabled;
        QString redoText;
    };
    static void expectActions(ActionState const& expected)
    {
        EXPECT_EQ(HalcyteActions::undo->isEnabled(), expected.undoEnabled);
        EXPECT_EQ(HalcyteActions::undo->text(), expected.undoText);
        EXPECT_EQ(HalcyteActions::undo->toolTip(), expected.undoText);
        EXPECT_EQ(HalcyteActions::redo->isEnabled(), expected.redoEnabled);
        EXPECT_EQ(HalcyteActions::redo->text(), expected.redoText);
        EXPECT_EQ(HalcyteActions::redo->toolTip(), expected.redoText);
    }

    UndoStack m_undo{100};
    unsigned int m_id = 0;
    int m_last = 0;
};

TEST_F(UndoStackTest, ActionsFollowTheHistoryWithTheCommandsTexts)
{
    ASSERT_NE(HalcyteActions::undo, nullptr);
    ASSERT_NE(HalcyteActions::redo, nullptr);
    EXPECT_EQ(HalcyteActions::undo->parent(), &m_undo);
    for (QAction const* action : {HalcyteActions::undo, HalcyteActions::redo}) {
        EXPECT_EQ(action->icon().availableSizes(), (QList<QSize>{{16, 16}, {22, 22}}));
    }
    expectActions({false, "Undo", false, "Redo"});

    edit(1, "Move Fixtures");
    expectActions({true, "Undo Move Fixtures", false, "Redo"});

    HalcyteActions::undo->trigger();
    EXPECT_EQ(value(), 0);
    expectActions({false, "Undo", true, "Redo Move Fixtures"});

    HalcyteActions::redo->trigger();
    EXPECT_EQ(value(), 1);
    expectActions({true, "Undo Move Fixtures", false, "Redo"});

    m_undo.clear();
    expectActions({false, "Undo", false, "Redo"});
}

TEST_F(UndoStackTest, TheLengthKeepsTheNewestCommands)
{
    // One more than the limit of 100. The commands for 2 to 101 stay, and undoing them all ends at
    // the 1 that the dropped command had set.
    edit(101);
    EXPECT_EQ(m_undo.mainStack()->count(), 100);
    while (HalcyteActions::undo->isEnabled())
        HalcyteActions::undo->trigger();
    EXPECT_EQ(value(), 1); // the first edit fell off and cannot be undone

    UndoStack unlimited(std::nullopt);
    // QUndoStack takes 0 as no limit.
    EXPECT_EQ(unlimited.mainStack()->undoLimit(), 0);
}

TEST_F(UndoStackTest, ATaskCannotUndoPastItsBlockPoint)
{
    edit(3);
    m_undo.pushBlockIndex(); // entering topology editing
    expectActions({false, "Undo", false, "Redo"});
    // A disabled action ignores trigger(), so this tests only the action. The loop further down
    // calls performUndo() to test the block in the stack itself.
    HalcyteActions::undo->trigger();
    EXPECT_EQ(value(), 3);

    // The index goes from 3 to 5, so two undos are open above the block point.
    edit(2);
    EXPECT_TRUE(HalcyteActions::undo->isEnabled());
    std::vector<int> values;
    for (int i = 0; i < 3; ++i) {
        m_undo.performUndo();
        values.push_back(value());
    }
    EXPECT_EQ(values, (std::vector<int>{4, 3, 3})); // the third undo does nothing
    EXPECT_FALSE(HalcyteActions::undo->isEnabled());
    EXPECT_TRUE(HalcyteActions::redo->isEnabled()); // redo is not blocked

    m_undo.popBlockIndex(); // leaving the task
    EXPECT_TRUE(HalcyteActions::undo->isEnabled());
    for (int i = 0; i < 3; ++i)
        m_undo.performUndo();
    EXPECT_EQ(value(), 0);

    m_undo.popBlockIndex(); // nothing held: ignored
    EXPECT_FALSE(HalcyteActions::undo->isEnabled());
}

TEST_F(UndoStackTest, BlockPointsNestAndGoWithTheirStack)
{
    edit(1);
    m_undo.pushBlockIndex();
    edit(1);
    m_undo.pushBlockIndex();
    EXPECT_FALSE(m_undo.canUndo());

    // Another stack made active: the main stack's block point does not rule it.
    auto* side = new QUndoStack(&m_undo);
    m_undo.setActiveUndoStack(side);
    m_undo.pushBlockIndex();
    m_undo.push(new SetValueCommand<false>(m_id, 50));
    EXPECT_TRUE(m_undo.canUndo());

    m_undo.removeUndoStack(side); // drops the side stack's point only
    EXPECT_EQ(m_undo.group()->activeStack(), m_undo.mainStack());
    EXPECT_EQ(m_undo.mainStack()->count(), 2);
    m_undo.performUndo();
    EXPECT_EQ(value(), 50); // still blocked at index 2

    m_undo.popBlockIndex();
    // The point at index 1 now rules. The second edit puts back the 1 it had replaced, not the 50
    // the side stack left behind; the next undo is blocked.
    m_undo.performUndo();
    EXPECT_EQ(value(), 1);
    m_undo.performUndo();
    EXPECT_EQ(value(), 1);
}

TEST_F(UndoStackTest, RetranslationRetitlesEveryCommand)
{
    edit(2, "Move Fixtures");
    // Leaves one command on each side of the index, so both the undo and the redo text have a
    // command title to renew.
    HalcyteActions::undo->trigger();
    BracketTranslator translator;

    m_undo.retranslate();

    EXPECT_EQ(m_undo.mainStack()->text(0), "<<Move Fixtures>>");
    EXPECT_EQ(m_undo.mainStack()->text(1), "<<Move Fixtures>>");
    // Frame and title are translated separately, so the brackets nest.
    EXPECT_EQ(HalcyteActions::undo->text(), QStringLiteral("<<Undo %1>>").arg("<<Move Fixtures>>"));
    EXPECT_EQ(HalcyteActions::redo->text(), QStringLiteral("<<Redo %1>>").arg("<<Move Fixtures>>"));
}

TEST_F(UndoStackTest, RedoAlsoAnswersToControlShiftZ)
{
    QList<QKeySequence> const keys = HalcyteActions::redo->shortcuts();
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), QKeySequence(QKeySequence::Redo));
    // Once, also where it is the platform's own redo key: twice would make it ambiguous.
    EXPECT_EQ(keys.count(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))), 1);
    EXPECT_EQ(HalcyteActions::undo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(HalcyteActions::redo->shortcutContext(), Qt::WindowShortcut);

    QWidget window;
    window.addAction(HalcyteActions::undo);
    window.addAction(HalcyteActions::redo);
    window.show();
    window.activateWindow();
    // Window shortcuts fire only in an active window; without it the key clicks below would change
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    edit(1);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(value(), 0);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(value(), 1);
}

// No fixture here: UndoStackTest holds a stack of its own, which would outlive the inner scope.
TEST(UndoStackLifetimeTest, TheActionsGoWithTheStack)
{
    {
        UndoStack stack(100);
        EXPECT_NE(HalcyteActions::undo, nullptr);
    }
    EXPECT_EQ(HalcyteActions::undo, nullptr);
    EXPECT_EQ(HalcyteActions::redo, nullptr);
}

} // namespace
