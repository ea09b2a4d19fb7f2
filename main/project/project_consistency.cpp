/*
 * Gathers the fixture ids each layer and group lists, the ids of the fixture types and of
 * everything in the fixture array, then checks the fixtures against those tables and the lists
 * against the ids present. The tables are complete before the first comparison, so the order in
 * which objects are stored does not matter. Nothing is changed or repaired; the six counters
 * become translated lines at the end.
 */
#include "project_consistency.h"

#include <archive/archive_types.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <QCoreApplication>

#include <map>
#include <set>

namespace {

// The count replaces %n and picks the plural form where a translation has one; without a
// translation the English text is kept, so a count of 2 starts the line with "2 fixture(s)".
QString projectConsistencyText(char const* text, int count)
{
    return QCoreApplication::translate("ProjectConsistency", text, nullptr, count);
}

} // namespace

QStringList ProjectConsistency::problems()
{
    // A layer that lists nothing still gets an entry, with an empty set, so an id absent from this
    // map means that the layer itself does not exist.
    std::map<unsigned int, std::set<quint32>> layers;
    Archive::TypedObjectIterator<Layer> layerIt(Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
    while (layerIt.next())
        layers[layerIt->getObjectId()] = layerIt->fixtures();
    std::map<unsigned int, std::set<quint32>> groups;
    Archive::TypedObjectIterator<Group> groupIt(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groupIt.next())
        groups[groupIt->getObjectId()] = groupIt->fixtures();

    std::set<quint32> templates;
    Archive::TypedObjectIterator<Archive::ObjectBase> templateIt(
        Archive::getIterator(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Archive::CurrentDatabase));
    while (templateIt.next())
        templates.insert(templateIt->getObjectId());

    // Every object of the fixture array counts as present, whatever its
    // class: layers and groups may list data-distribution units too.
    std::set<quint32> present;
    Archive::TypedObjectIterator<Archive::ObjectBase> presentIt(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (presentIt.next())
        present.insert(presentIt->getObjectId());

    int withoutType = 0;
    int onMissingLayer = 0;
    int unlistedInLayer = 0;
    int inMissingGroup = 0;
    Archive::TypedObjectIterator<Fixture> fixtureIt(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtureIt.next()) {
        quint32 const id = fixtureIt->getObjectId();
        // A fixture made without a type names none; one that names a type
        // the project does not hold has lost it.
        unsigned int const type = fixtureIt->templateId();
        if (type != Archive::NoId && !templates.count(type))
            ++withoutType;
        unsigned int const layer = fixtureIt->layerId();
        if (layer != Fixture::noLayer) {
            // With layers {3: {5, 6}}, fixture 7 on layer 3 is unlisted and fixture 8 on layer 4
            // is on a missing layer; a fixture adds to at most one of the two counts.
            auto const found = layers.find(layer);
            if (found == layers.end())
                ++onMissingLayer;
            else if (!found->second.count(id))
                ++unlistedInLayer;
        }
        // For a group only its existence is checked here, not whether it lists the fixture.
        unsigned int const group = fixtureIt->groupId();
        if (group != Fixture::noGroup && !groups.count(group))
            ++inMissingGroup;
    }
    // Counted per list entry, not per fixture: an absent id 9 listed by two layers adds 2.
    int missingInLayers = 0;
    for (auto const& layer : layers) {
        for (quint32 id : layer.second)
            missingInLayers += present.count(id) ? 0 : 1;
    }
    int missingInGroups = 0;
    for (auto const& group : groups) {
        for (quint32 id : group.second)
            missingInGroups += present.count(id) ? 0 : 1;
    }

    QStringList result;
    if (withoutType)
        result << projectConsistencyText("%n fixture(s) whose fixture type is missing", withoutType);
    if (onMissingLayer)
        result << projectConsistencyText("%n fixture(s) on a layer that does not exist", onMissingLayer);
    if (unlistedInLayer)
        result << projectConsistencyText("%n fixture(s) missing from their layer's list", unlistedInLayer);
    if (inMissingGroup)
        result << projectConsistencyText("%n fixture(s) in a group that does not exist", inMissingGroup);
    if (missingInLayers)
        result << projectConsistencyText("%n fixture(s) listed by a layer but not present", missingInLayers);
    if (missingInGroups)
        result << projectConsistencyText("%n fixture(s) listed by a group but not present", missingInGroups);
    return result;
}
