/*
 * Checks when a Qt connection ends by counting slot calls. Each test ties local counters to the
 * fixture's one sender, emits, and reads them: a rise means the connection is live, no change
 * means it is gone. The lambdas hold the counters by reference, so the counters are declared
 * before the holders and outlive them.
 */
#include <gorvik_core/scoped_connection.h>

#include <gtest/gtest.h>

#include <QObject>

#include <utility>

namespace {

// Emits objectNameChanged on every setObjectName with a new name.
class ScopedConnectionTest : public ::testing::Test
{
protected:
    QMetaObject::Connection count(int& counter)
    {
        return QObject::connect(&m_sender, &QObject::objectNameChanged, [&counter] { ++counter; });
    }
    // Counting up first gives the names "1", "2" and so on; a repeated name would emit nothing and
    // look like a disconnect.
    void emitSignal() { m_sender.setObjectName(QString::number(++m_emitted)); }

    QObject m_sender;
    int m_emitted = 0;
};

TEST_F(ScopedConnectionTest, DestructionDisconnects)
{
    int calls = 0;
    {
        ScopedConnection const connection(count(calls));
        emitSignal();
        EXPECT_EQ(calls, 1);
    }
    emitSignal();
    EXPECT_EQ(calls, 1);
}

TEST_F(ScopedConnectionTest, AssigningANewConnectionDisconnectsTheOld)
{
    int oldCalls = 0;
    int newCalls = 0;
    ScopedConnection connection(count(oldCalls));
    connection = count(newCalls);
    emitSignal();
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);

    // Assigns from an lvalue this time; oldCalls goes from 0 to 1 through the new connection,
    // while newCalls stays at 1.
    QMetaObject::Connection const copy = count(oldCalls);
    connection = copy;
    emitSignal();
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(ScopedConnectionTest, ReleasedConnectionOutlivesTheHolder)
{
    int calls = 0;
    QMetaObject::Connection released;
    {
        ScopedConnection connection(count(calls));
        released = connection.release();
        EXPECT_FALSE(connection);
    }
    emitSignal();
    EXPECT_EQ(calls, 1);
    // No holder is left to end this connection, so the test does it while the captured counter
    // still exists.
    QObject::disconnect(released);
}

TEST_F(ScopedConnectionTest, MovesHandTheConnectionOver)
{
    int firstCalls = 0;
    int secondCalls = 0;
    ScopedConnection first(count(firstCalls));
    ScopedConnection moved(std::move(first));
    EXPECT_FALSE(first);
    {
        ScopedConnection second(count(secondCalls));
        second = std::move(moved);
        EXPECT_FALSE(moved);
        emitSignal();
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(secondCalls, 0) << "the target's own connection is disconnected";
    }
    emitSignal();
    EXPECT_EQ(firstCalls, 1) << "the moved connection went with its last holder";
}

TEST_F(ScopedConnectionTest, SelfMoveAssignmentKeepsTheConnection)
{
    int calls = 0;
    ScopedConnection connection(count(calls));
    ScopedConnection& self = connection;
    // Source and target are one object, so disconnecting the target before taking the source would
    // lose the connection.
    connection = std::move(self);
    emitSignal();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(connection);
}

} // namespace
