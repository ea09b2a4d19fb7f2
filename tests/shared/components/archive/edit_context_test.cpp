/*
 * Covers the scope-bound way of editing: an EditContext opens a context for the calling thread and
 * drops whatever was not committed when it is destroyed, and doEdit wraps a callable in such a
 * context and reports the outcome by callback and result. The fixture's database is addressed by
 * id 0 throughout, not through m_db. The stored value is read back after each step to show whether
 * an edit got through.
 */
#include "database_fixture.h"

#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace {

using Archive::NoId;
using Archive::ObjectBase;
using Archive::ObjectPtr;

class EditContextTest : public DatabaseTest
{
};

TEST_F(EditContextTest, CommitAppliesAndTheDestructorDropsTheRest)
{
    std::vector<unsigned int> const ids = addValues({1});
    {
        Archive::EditContext context(false, 0);
        EXPECT_TRUE(Archive::EditContext::contextExists(0));
        ObjectPtr<TestValue>(Archive::getMod(kValues, ids[0], 0))->value = 2;
        context.commit();
        // The commit ends the context at once, so the destructor at the end of the block has
        // nothing left to drop.
        EXPECT_FALSE(Archive::EditContext::contextExists(0));
    }
    EXPECT_EQ(committedValue(ids[0]), 2);
    {
        Archive::EditContext context(false, 0);
        // No commit follows, so the 3 is lost at the closing brace and the value stays 2.
        ObjectPtr<TestValue>(Archive::getMod(Archive::ObjectTag(0, kValues, ids[0])))->value = 3;
    }
    EXPECT_EQ(committedValue(ids[0]), 2);
    EXPECT_FALSE(Archive::EditContext::contextExists(m_dbId));
}

TEST_F(EditContextTest, DoEditCallsTheRightCallback)
{
    std::vector<unsigned int> const ids = addValues({1});
    struct Case {
        char const* name;
        std::function<bool()> edit;
        bool result;
        std::vector<std::string> calls;
        int value;
    };
    // The cases run in this order on one object: the first stores 5, and the other two must leave
    // it there. Returning false cancels without calling back, while the unknown array 9 raises an
    // archive error, which doEdit turns into the failure callback and a result of false.
    Case const cases[] = {
        {"commits", [&] { ObjectPtr<TestValue>(Archive::getMod(kValues, ids[0], 0))->value = 5; return true; },
         true, {"success"}, 5},
        {"declines", [&] { ObjectPtr<TestValue>(Archive::getMod(kValues, ids[0], 0))->value = 6; return false; },
         false, {}, 5},
        {"fails", [&] { Archive::getMod(9, 0, 0); return true; }, false, {"failure"}, 5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        bool const result = Archive::doEdit(
            c.edit, [&] { calls.push_back("failure"); }, [&] { calls.push_back("success"); }, 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(committedValue(ids[0]), c.value);
        EXPECT_FALSE(m_db->contextExists()) << "no context is left behind";
    }
}

TEST_F(EditContextTest, DoEditLetsOtherExceptionsThroughAfterCancelling)
{
    // Only archive errors become a result of false; others reach the caller once the context is
    // gone. Empty callbacks are accepted.
    EXPECT_THROW(Archive::doEdit([]() -> bool { throw std::logic_error("bug"); }, {}, {}, 0), std::logic_error);
    EXPECT_FALSE(m_db->contextExists());
    EXPECT_FALSE(Archive::doEdit([] { return true; }, {}, {}, 42)) << "an unknown database is an archive error";
}

TEST_F(EditContextTest, ContextsArePerThread)
{
    // Stays open to the end, so the other thread opens its context while this one exists.
    Archive::EditContext mine(false, 0);
    bool otherOpened = false;
    std::thread([&] {
        Archive::EditContext theirs(false, 0);
        otherOpened = Archive::EditContext::contextExists(0);
    }).join();
    EXPECT_TRUE(otherOpened);
    // The constructor raises, so no second object comes into being whose destructor could drop the
    // context of the first.
    EXPECT_EQ(errorOf([] { Archive::EditContext again(false, 0); }), Archive::EditAlreadyStarted);
}

} // namespace
