/*
 * Tests the checks that decide whether a project can take more fixture types, groups, layers,
 * fixtures or root nodes. The first three are tested by filling the object arrays, the last two by
 * registering fixtures with the usage tracker. A check yields success or an error text with the
 * requested and the free count, which expected() rebuilds for comparison.
 */
#include "project_database.h"

#include <commands/operations/capacity_operations.h>

#include <functional>
#include <string>

using namespace HalcyteOperations;

namespace {

class CapacityOperationsTest : public ProjectDatabaseTest
{
protected:
    // Fills an array up to `free` slots below its capacity.
    void fillArray(unsigned int arrayId, unsigned int capacity, unsigned int free,
                   std::function<Archive::ObjectBase*()> const& make)
    {
        edit([&] {
            // The difference is unsigned, so free must not exceed capacity, or the loop would run
            // for billions of turns. With 128 and 2 it stores 126 objects.
            for (unsigned int i = 0; i < capacity - free; ++i) {
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(arrayId, id, Archive::ObjectPtr<Archive::ObjectBase>(make()),
                                   Archive::CurrentDatabase);
            }
        });
    }

    // Registers placed fixtures of the template with the tracker only.
    void placeFixtures(unsigned int templateId, unsigned int count)
    {
        edit([&] {
            // One fixture object is registered again and again and none is stored in the fixture
            // array, so the fixture checks have to take their counts from the tracker.
            Fixture const fixture(templateId);
            for (unsigned int i = 0; i < count; ++i)
                tracker()->addFixture(fixture);
        });
    }
};

QString expected(char const* what, unsigned long requested, unsigned long free)
{
    return QStringLiteral("There is insufficient capacity to add %1 %2 in this project.\nYou can only add %3 more.")
        .arg(requested)
        .arg(QLatin1String(what))
        .arg(free);
}

TEST_F(CapacityOperationsTest, ExactlyTheFreeCountPassesAndOneMoreFailsNamingBoth)
{
    struct Case {
        char const* what;
        unsigned int arrayId;
        unsigned int capacity;
        std::function<Archive::ObjectBase*()> make;
        std::function<Result(unsigned long)> check;
    };
    // The capacities are written out here and not read from the code under test, so a changed
    // limit makes the test fail.
    Case const cases[] = {
        {"fixture types", Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 128, [] { return new FixtureTemplate; },
         [](unsigned long n) { return hasCapacityForFixtureTemplates(n); }},
        {"groups", Halcyte::GROUP_ARRAY_ID, 200, [] { return new Group; },
         [](unsigned long n) { return hasCapacityForGroups(n); }},
        {"layers", Halcyte::LAYER_ARRAY_ID, 999, [] { return new Layer; },
         [](unsigned long n) { return hasCapacityForLayers(n); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        fillArray(c.arrayId, c.capacity, 2, c.make);
        // Two slots are free: asking for none or for two passes, and asking for three is refused
        // with the numbers 3 and 2.
        EXPECT_TRUE(c.check(0));
        EXPECT_TRUE(c.check(2));
        Result const refused = c.check(3);
        // The error may be read only once the result is known to be a failure, so this check has
        // to stop the test.
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.assume_error(), expected(c.what, 3, 2));
    }
}

TEST_F(CapacityOperationsTest, FixturesAreCheckedBeforeRootNodes)
{
    unsigned int const panel = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
    unsigned int const rootNode = addTemplate(makeTemplate(FixTemplateKey(1, 1, 2), FixtureClass::RootNode));
    // With limits of 2000 fixtures and 200 root nodes this leaves room for five and one. The two
    // kinds are counted apart: the 199 root nodes take nothing from the fixtures.
    placeFixtures(panel, 1995);
    placeFixtures(rootNode, 199);

    struct Case {
        unsigned long fixtures;
        unsigned long rootNodes;
        QString error;
    };
    // An empty text stands for success. Where both counts are too high, as with 6 and 2, the error
    // names the fixtures.
    Case const cases[] = {
        {5, 1, QString()},
        {6, 1, expected("fixtures", 6, 5)},
        {5, 2, expected("root nodes", 2, 1)},
        {6, 2, expected("fixtures", 6, 5)},
        {1, 0, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.fixtures) + " fixtures, " + std::to_string(c.rootNodes) + " root nodes");
        Result const result = hasCapacityForFixtures(c.fixtures, c.rootNodes);
        EXPECT_EQ(result ? QString() : result.assume_error(), c.error);
    }
}

TEST_F(CapacityOperationsTest, AFullArrayHasNoneFree)
{
    // A full array reports 0 free, the lower end of the count.
    fillArray(Halcyte::GROUP_ARRAY_ID, 200, 0, [] { return new Group; });
    Result const refused = hasCapacityForGroups(1);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.assume_error(), expected("groups", 1, 0));
}

} // namespace
