/*
 * Checks iterators that walk one array but yield only objects of a single class. The fixture
 * commits a mix of two classes, and the tests then step with next(), jump with seek(), and compare
 * what committed, context and modifying iterators return while a context is open.
 */
#include "database_fixture.h"

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <vector>

namespace {

using Archive::NoId;
using Archive::ObjectBase;
using Archive::ObjectPtr;

class TypedObjectIteratorTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Values at ids 0, 2 and 4; other objects at 1 and 3.
        edit([&] {
            for (int i = 0; i < 5; ++i) {
                // NoId leaves the choice of id to the database. The tests rely on ids following
                // insertion order, so that id 2 holds 20 and id 4 holds 40.
                unsigned int id = NoId;
                m_db->addObject(kValues, id,
                                i % 2 == 0 ? ObjectPtr<ObjectBase>(new TestValue(i * 10))
                                           : ObjectPtr<ObjectBase>(new TestOther));
            }
        });
    }

    // Takes the iterator by value, so the caller's own stays where it was and may be const.
    template <typename Iterator>
    std::vector<int> values(Iterator it)
    {
        std::vector<int> seen;
        while (it.next())
            seen.push_back(it->value);
        return seen;
    }
};

TEST_F(TypedObjectIteratorTest, VisitsOnlyItsClassInIdOrder)
{
    Archive::TypedObjectIterator<TestValue> const it = Archive::getIterator(kValues, 0);
    EXPECT_EQ(values(it), (std::vector<int>{0, 20, 40}));

    Archive::TypedObjectIterator<TestOther> others = Archive::getIterator(kValues, 0);
    int count = 0;
    while (others.next())
        ++count;
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(others.current()) << "a finished iterator holds nothing";
}

TEST_F(TypedObjectIteratorTest, SeekFindsAnIdOfItsClassOnly)
{
    Archive::TypedObjectIterator<TestValue> it = Archive::getIterator(kValues, 0);
    it.seek(2);
    ASSERT_TRUE(it.current());
    EXPECT_EQ(it->value, 20);
    EXPECT_TRUE(it.next());
    EXPECT_EQ(it->value, 40);
    // Id 3 holds a TestOther: seek leaves the iterator empty instead of moving on to the value at
    // 4.
    it.seek(3);
    EXPECT_FALSE(it.current());
    it.seek(NoId);
    EXPECT_FALSE(it.current());
}

TEST_F(TypedObjectIteratorTest, ContextIteratorsSeeTheContext)
{
    m_db->createContext();
    m_db->removeObject(kValues, m_db->get(kValues, 2));
    unsigned int id = 30;
    m_db->addObject(kValues, id, ObjectPtr<ObjectBase>(new TestValue(300)));
    ObjectPtr<TestValue>(m_db->getMod(kValues, 4))->value = 41;

    // The open context holds a removal, an addition and a change, yet the plain iterator still
    // gives the committed values.
    EXPECT_EQ(values(Archive::TypedObjectIterator<TestValue>(Archive::getIterator(kValues, 0))),
              (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(values(Archive::TypedObjectIterator<TestValue>(Archive::getIteratorFromContext(kValues, 0))),
              (std::vector<int>{0, 41, 300}));

    // Edits through getMod() land in the open context, so 0, 41 and 300 become 1, 42 and 301 once
    // committed.
    Archive::TypedModObjectIterator<TestValue> mod = Archive::getModIterator(kValues, 0);
    while (mod.next())
        mod.getMod()->value += 1;
    m_db->commitContext();
    EXPECT_EQ(values(Archive::TypedObjectIterator<TestValue>(Archive::getIterator(kValues, 0))),
              (std::vector<int>{1, 42, 301}));
}

TEST_F(TypedObjectIteratorTest, UnknownArrayIsRefused)
{
    EXPECT_EQ(errorOf([] { Archive::getIterator(9, 0); }), Archive::ArrayNotPresent);
    EXPECT_EQ(errorOf([] { Archive::getModIterator(9, 0); }), Archive::ArrayNotPresent);
}

} // namespace
