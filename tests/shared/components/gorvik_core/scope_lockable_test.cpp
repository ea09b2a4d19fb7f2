/*
 * Checks nested locking through a recorder whose hooks each append a letter, so one string shows
 * how often the hooks ran and in which order.
 */
#include <gorvik_core/scope_lockable.h>

#include <gtest/gtest.h>

#include <string>

namespace ScopeLockableTestCases {

namespace {

class Recorder : public ScopeLockable
{
public:
    std::string calls;

protected:
    void locked() override { calls += "L"; }
    void unlocked() override { calls += "U"; }
};

TEST(ScopeLockable, HooksRunAtTheOutermostLockAndUnlock)
{
    Recorder recorder;
    recorder.lock();
    recorder.lock();
    // Depth goes from 2 to 1 here, so no U may appear yet.
    recorder.unlock();
    EXPECT_EQ(recorder.calls, "L");
    recorder.unlock();
    EXPECT_EQ(recorder.calls, "LU");

    // A second batch runs both hooks again, which needs the depth back at zero.
    recorder.lock();
    recorder.unlock();
    EXPECT_EQ(recorder.calls, "LULU");
}

TEST(ScopeLockable, UnlockWhenNotLockedDoesNothing)
{
    Recorder recorder;
    recorder.unlock();
    EXPECT_EQ(recorder.calls, "");
    // An extra unlock does not leave a debt for the next batch.
    recorder.lock();
    recorder.unlock();
    recorder.unlock();
    recorder.lock();
    EXPECT_EQ(recorder.calls, "LUL");
}

} // namespace

} // namespace ScopeLockableTestCases
