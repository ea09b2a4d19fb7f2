/*
 * Fixes the rules by which typed handles convert, share and delete objects. Run-time tests cover
 * what a conversion yields, when an object dies and what a copied object keeps, while static
 * assertions cover which conversions compile at all and what typed tags return. A broken assertion
 * therefore stops the build before a test can run.
 */
#include "test_objects.h"

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Archive::ConstObjectPtr;
using Archive::ObjectBase;
using Archive::ObjectPtr;
using Archive::PointerBase;

// Works on its own copy of the handle. The two numbers are the ones the conversion test reads back
// from each result.
PointerBase withVersion(PointerBase handle)
{
    handle.setSequenceNum(7);
    handle.setEditTime(1700000000);
    return handle;
}

TEST(ObjectPtr, ConversionFollowsTheHandleRule)
{
    // What a typed handle to TestValue makes of each kind of source.
    enum Expect { Shares, Removed, Null };
    struct Case {
        char const* name;
        PointerBase source;
        Expect expect;
    };
    // Of the two markers only the removed one survives conversion to a typed handle; the array
    // marker becomes null, like an object of the wrong class.
    Case const cases[] = {
        {"object of the class", withVersion(PointerBase(new TestValue(3))), Shares},
        {"object of another class", withVersion(PointerBase(new TestOther)), Null},
        {"plain base object", withVersion(PointerBase(new ObjectBase)), Null},
        {"removed marker", withVersion(PointerBase::removedMarker()), Removed},
        {"array marker", withVersion(PointerBase::arrayMarker()), Null},
        {"null", withVersion(PointerBase()), Null},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ConstObjectPtr<TestValue> typed = c.source;
        // Checked before the switch because the version has to survive each outcome, even when the
        // object itself is dropped.
        EXPECT_EQ(typed.getSequenceNum(), 7u);
        EXPECT_EQ(typed.getEditTime(), 1700000000u);
        switch (c.expect) {
        case Shares:
            ASSERT_TRUE(typed);
            EXPECT_EQ(typed.get(), c.source.object());
            EXPECT_EQ(typed->value, 3);
            EXPECT_EQ(c.source.sharedObject().use_count(), 2); // the case and the handle
            break;
        case Removed:
            EXPECT_TRUE(typed.isRemovedMarker());
            // A removed marker tests false and gives no object, just like null; only
            // isRemovedMarker and the shared pointer tell them apart.
            EXPECT_FALSE(typed);
            EXPECT_EQ(typed.get(), nullptr);
            EXPECT_EQ(typed.sharedObject(), c.source.sharedObject());
            break;
        case Null:
            // A raw value of 0 shows a true null rather than a marker, which would also test
            // false.
            EXPECT_EQ(typed.rawValue(), 0u);
            EXPECT_FALSE(typed);
            break;
        }
    }
}

TEST(ObjectPtr, ConvertsBetweenClassesThroughTheBase)
{
    ObjectPtr<TestValue> value(new TestValue(5));
    value.setSequenceNum(2);

    ObjectPtr<ObjectBase> base = value;
    ASSERT_TRUE(base);
    EXPECT_EQ(base.get(), value.get());

    // Compiles because the source is a handle to the base class; the mismatch shows only at run
    // time, as a null that keeps sequence number 2.
    ObjectPtr<TestOther> other = base;
    EXPECT_FALSE(other);
    EXPECT_EQ(other.getSequenceNum(), 2u);

    ObjectPtr<TestValue> back = Archive::objectPtrCast<TestValue>(base);
    ASSERT_TRUE(back);
    // Written through one handle and read through another: the cast shares the object and does not
    // copy it.
    back->value = 6;
    EXPECT_EQ(value->value, 6);

    ConstObjectPtr<TestValue> readOnly = Archive::objectPtrCast<TestValue>(PointerBase(base));
    EXPECT_EQ(readOnly.get(), value.get());
}

// Between handles of unrelated classes the rule can only give null: such a
// conversion is a mistake, and does not compile. An untyped handle still
// converts to any class.
static_assert(std::is_constructible_v<ConstObjectPtr<TestValue>, ConstObjectPtr<ObjectBase>>);
static_assert(std::is_constructible_v<ConstObjectPtr<ObjectBase>, ObjectPtr<TestValue>>);
static_assert(std::is_constructible_v<ObjectPtr<TestValue>, ObjectPtr<ObjectBase>>);
static_assert(std::is_constructible_v<ConstObjectPtr<TestOther>, PointerBase>);
// The four mixes of const and mutable handles are each refused, and the last assertion covers
// assignment, which could otherwise be open where construction is not.
static_assert(!std::is_constructible_v<ConstObjectPtr<TestOther>, ConstObjectPtr<TestValue>>);
static_assert(!std::is_constructible_v<ConstObjectPtr<TestOther>, ObjectPtr<TestValue>>);
static_assert(!std::is_constructible_v<ObjectPtr<TestOther>, ObjectPtr<TestValue>>);
static_assert(!std::is_constructible_v<ObjectPtr<TestOther>, ConstObjectPtr<TestValue>>);
static_assert(!std::is_assignable_v<ConstObjectPtr<TestOther>&, ConstObjectPtr<TestValue>>);

// A typed tag's reads give handles of its class, and it holds only objects
// of that class.
constexpr Archive::TypedObjectTag<TestValue> valueTag(Archive::CurrentDatabase, 1, 2);
// Plain reads give const handles; only getMod gives one through which the object can be changed.
static_assert(std::is_same_v<decltype(Archive::get(valueTag)), ConstObjectPtr<TestValue>>);
static_assert(std::is_same_v<decltype(Archive::getFromContext(valueTag)), ConstObjectPtr<TestValue>>);
static_assert(std::is_same_v<decltype(Archive::getMod(valueTag)), ObjectPtr<TestValue>>);
static_assert(!std::is_constructible_v<ConstObjectPtr<TestOther>, decltype(Archive::get(valueTag))>);
static_assert(Archive::tagHolds<Archive::TypedObjectTag<TestValue>, TestValue>);
static_assert(!Archive::tagHolds<Archive::TypedObjectTag<TestValue>, TestOther>);
// An untyped tag accepts objects of any class, so it is not checked at compile time.
static_assert(Archive::tagHolds<Archive::ObjectTag, TestOther>);
static_assert(valueTag.getArrayId() == 1 && valueTag.getObjId() == 2);

TEST(ObjectPtr, TheLastHandleDeletesTheObject)
{
    // Counts its destructions in the caller's variable, which must outlive the object.
    struct Counted : ObjectBase {
        explicit Counted(int& deaths) : deaths(deaths) {}
        ~Counted() override { ++deaths; }
        int& deaths;
    };
    int deaths = 0;
    {
        ObjectPtr<Counted> first(new Counted(deaths));
        ConstObjectPtr<ObjectBase> second = first;
        // Drops one of two owners, so the object lives on. The last owner is then a handle to the
        // const base class, and the count of 1 shows that the derived destructor still runs.
        first = ObjectPtr<Counted>();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);

    // Markers own nothing and delete nothing.
    PointerBase marker = PointerBase::removedMarker();
    marker.reset();
}

// An id belongs to the stored object, not to its value: the copy takes value 4 but not id 12.
TEST(ObjectBase, CopiesStartWithoutAnIdAndTheBaseCannotBeCloned)
{
    TestValue original(4);
    original.setObjectId(12);
    TestValue copy(original);
    EXPECT_EQ(copy.getObjectId(), Archive::NoId);
    EXPECT_EQ(copy.value, 4);

    ObjectBase base;
    // The base class answers clone with null, so code that clones through a base pointer must
    // expect it.
    EXPECT_EQ(base.clone(), nullptr);
    EXPECT_EQ(base.getInstanceTag(), 52u);
    EXPECT_EQ(ObjectBase::_getClassTag(), 52u);
}

} // namespace
