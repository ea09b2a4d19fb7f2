/*
 * Compares a requested number of objects with the room left and turns a shortage into a message
 * for the user. Templates, groups, layers and presets are measured by the free slots of their
 * arrays, fixtures and root nodes by the usage tracker's remaining capacity; all of them end in
 * checkFree(). Nothing is reserved, so an answer holds only until the project changes again.
 */
#include <commands/operations/capacity_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_types.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

namespace HalcyteOperations {

namespace {

// The plural form counts the request; %1 is then the free count.
Result checkFree(unsigned long freeCount, unsigned long requested, char const* text)
{
    if (freeCount >= requested)
        return std::monostate();
    // With 3 free and 5 requested, tr() puts 5 in place of %n and arg() puts 3 in place of %1. The
    // text arrives here as a variable, so the callers mark their literals with QT_TR_NOOP for the
    // translation tools to find.
    return QObject::tr(text, "", int(requested)).arg(freeCount);
}

unsigned long freeSlots(unsigned int arrayId)
{
    unsigned long const capacity = Archive::getArrayCapacity(arrayId, Archive::CurrentDatabase);
    int const used = Archive::getArrayObjectCount(arrayId, Archive::CurrentDatabase);
    unsigned long const count = used < 0 ? 0 : static_cast<unsigned long>(used);
    // The comparison keeps the unsigned subtraction from wrapping: a count of 12 against a
    // capacity of 10 gives 0, not a huge number. A negative count has been turned into 0 above.
    return count >= capacity ? 0 : capacity - count;
}

} // namespace

Result hasCapacityForFixtureTemplates(unsigned long count)
{
    return checkFree(freeSlots(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID), count,
                     QT_TR_NOOP("There is insufficient capacity to add %n fixture types in this project.\n"
                                "You can only add %1 more."));
}

Result hasCapacityForFixtures(unsigned long fixtures, unsigned long rootNodes)
{
    // In the open context, when there is one, so that a command's own
    // earlier edits count.
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    // Without a tracker the project is treated as empty and the full fixed capacity applies.
    unsigned long const freeFixtures = tracker ? tracker->getRemainingFixtureCapacity()
                                               : FixtureUsageTracker::fixtureCapacity;
    unsigned long const freeRootNodes = tracker ? tracker->getRemainingRootNodeCapacity()
                                                : FixtureUsageTracker::rootNodeCapacity;
    Result result = checkFree(freeFixtures, fixtures,
                              QT_TR_NOOP("There is insufficient capacity to add %n fixtures in this project.\n"
                                         "You can only add %1 more."));
    if (!result)
        return result;
    return checkFree(freeRootNodes, rootNodes,
                     QT_TR_NOOP("There is insufficient capacity to add %n root nodes in this project.\n"
                                "You can only add %1 more."));
}

Result hasCapacityForGroups(unsigned long count)
{
    return checkFree(freeSlots(Halcyte::GROUP_ARRAY_ID), count,
                     QT_TR_NOOP("There is insufficient capacity to add %n groups in this project.\n"
                                "You can only add %1 more."));
}

Result hasCapacityForLayers(unsigned long count)
{
    return checkFree(freeSlots(Halcyte::LAYER_ARRAY_ID), count,
                     QT_TR_NOOP("There is insufficient capacity to add %n layers in this project.\n"
                                "You can only add %1 more."));
}

Result hasCapacityForPresets(unsigned long count)
{
    return checkFree(freeSlots(Halcyte::PRESET_ARRAY_ID), count,
                     QT_TR_NOOP("There is insufficient capacity to add %n presets in this project.\n"
                                "You can only add %1 more."));
}

} // namespace HalcyteOperations
