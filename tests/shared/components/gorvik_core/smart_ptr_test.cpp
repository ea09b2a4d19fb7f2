/*
 * Checks when the pointer deletes its object and when it only hands it on. Tracked objects append
 * their id to a vector owned by the test, so its contents give both the number and the order of
 * deletions.
 */
#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Records its own destruction by name.
class Tracked
{
public:
    Tracked(std::vector<int>& deleted, int id)
        : m_deleted(deleted)
        , m_id(id)
    {
    }
    // Virtual because a Derived ends up held, and deleted, through a pointer to Tracked.
    virtual ~Tracked() { m_deleted.push_back(m_id); }
    int id() const { return m_id; }

private:
    std::vector<int>& m_deleted;
    int m_id;
};

class Derived : public Tracked
{
public:
    using Tracked::Tracked;
};

TEST(SmartPtr, DeletesItsObjectWhenDestroyedOrGivenAnother)
{
    std::vector<int> deleted;
    {
        smart_ptr<Tracked> p(new Tracked(deleted, 1));
        p.reset(new Tracked(deleted, 2));
        EXPECT_EQ(deleted, std::vector<int>{1});
        p.reset(p.get()); // the object held: nothing happens
        EXPECT_EQ(p->id(), 2);
        // The move assignment deletes object 2 and takes over 3, which then lives until the block
        // ends.
        p = smart_ptr<Tracked>(new Tracked(deleted, 3));
        EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));

    smart_ptr<Tracked> empty;
    EXPECT_FALSE(empty);
    empty = nullptr;
    EXPECT_FALSE(empty);
}

TEST(SmartPtr, MovedExchangedAndReleasedWithoutDeleting)
{
    std::vector<int> deleted;
    smart_ptr<Tracked> a(new Tracked(deleted, 1));
    smart_ptr<Tracked> b;
    swap(a, b);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->id(), 1);

    smart_ptr<Tracked> c(std::move(b));
    EXPECT_FALSE(b);
    EXPECT_EQ((*c).id(), 1);

    smart_ptr<Tracked> fromDerived(smart_ptr<Derived>(new Derived(deleted, 2)));
    EXPECT_EQ(fromDerived->id(), 2);

    Tracked* const raw = c.release();
    EXPECT_FALSE(c);
    EXPECT_TRUE(deleted.empty());
    delete raw;
    // Object 2 is still held by fromDerived, so only 1 is recorded here.
    EXPECT_EQ(deleted, std::vector<int>{1});
}

} // namespace
