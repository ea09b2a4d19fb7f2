/*
 * Copies fixtures within the project or from the clipboard, and finds the port position that a
 * sub-display address stands for. Both ways of copying add each fixture through
 * addPlacedFixture(), which keeps tracker, layer and group in step, then add adjustment items
 * where the template takes them, and set links in a second pass when the new ids are known.
 * pasteFixtures() checks neither capacity nor platform support; canPasteFixtures() does that and
 * prepares the canvas record. The fixtures of one batch share a z value, and the shared counter
 * moves on once per batch.
 */
#include <commands/operations/fixture_copy_operations.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/clipboard/clipboard_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <QObject>

#include <algorithm>
#include <optional>
#include <tuple>

namespace HalcyteOperations {

using namespace detail;

namespace {

// An id beyond the end of the set counts as not copied.
bool isCopiedId(bitvector const& ids, unsigned id)
{
    return id < ids.size() && ids.test(id);
}

// Id 9 in a set of 4 bits needs the set grown to 10 bits before the bit can be set.
void setBit(bitvector& ids, unsigned id)
{
    if (id >= ids.size())
        ids.resize(std::size_t(id) + 1);
    ids.set(id);
}

// A missing template gives false as well, so callers can pass the result of a failed read.
bool takesAdjustmentItems(FixtureTemplate const* fixtureTemplate)
{
    return fixtureTemplate && fixtureTemplate->fixtureClass() != FixtureClass::RootNode
        && fixtureTemplate->fixtureClass() != FixtureClass::Subdevice;
}

void addAdjustmentItems(unsigned fixtureId, unsigned templateId)
{
    // The items are stored under the fixture's own id, so the two arrays can be matched by id.
    unsigned id = fixtureId;
    Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, id,
                       Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(fixtureId, templateId)),
                       Archive::CurrentDatabase);
}

// Adds the fixture, already on its layer and in its group, and registers it.
unsigned addPlacedFixture(Archive::ObjectPtr<Fixture> const& fixture, FixtureUsageTracker& tracker)
{
    // addObject() replaces noId with the id the fixture was given, which is what this function
    // returns.
    unsigned id = noId;
    Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                       Archive::CurrentDatabase);
    tracker.addFixture(*fixture);
    // Membership is held on both sides, in the fixture and in its layer or group. The caller
    // therefore has to set the layer and group ids before this call, or the fixture is missing
    // from their lists.
    if (fixture->layerId() != Fixture::noLayer)
        modify<Layer>(Halcyte::LAYER_ARRAY_ID, fixture->layerId())->addFixture(id);
    if (fixture->groupId() != Fixture::noGroup)
        modify<Group>(Halcyte::GROUP_ARRAY_ID, fixture->groupId())->addFixture(id);
    return id;
}

} // namespace

void duplicateFixtures(bitvector const& fixtureIds, std::map<unsigned, unsigned> const& groupIdMap, bitvector& newIds,
                       unsigned& anchorId)
{
    Archive::ObjectPtr<FixtureUsageTracker> const tracker = modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    // Links are collected under the source ids and set after the loop, because the duplicate of a
    // link's target may not exist yet when its source is copied. Links that lead out of the copied
    // set are not collected.
    std::vector<std::tuple<unsigned, quint8, unsigned>> innerLinks;
    std::map<unsigned, unsigned> duplicates;
    // Keeps the source id asked for, since anchorId is overwritten in the loop. If that fixture is
    // not among those copied, anchorId stays as it was passed in.
    unsigned const newAnchor = anchorId;
    forEachId(fixtureIds, [&](unsigned sourceId) {
        Archive::ConstObjectPtr<Fixture> const source = read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, sourceId);
        if (!source)
            return;
        for (auto const& link : source->links()) {
            if (isCopiedId(fixtureIds, link.second))
                innerLinks.emplace_back(sourceId, link.first, link.second);
        }
        Archive::ObjectPtr<Fixture> const duplicate = source->duplicate();
        duplicate->setZValue(nextFixtureZValue);
        duplicate->setLayerId(source->layerId());
        if (source->groupId() != Fixture::noGroup) {
            // An empty map means the duplicates join the groups of their sources. Otherwise just
            // mapped groups carry over: with {2: 8}, a source in group 2 gives a duplicate in
            // group 8, and a source in group 5 gives one without a group.
            if (groupIdMap.empty()) {
                duplicate->setGroupId(source->groupId());
            } else {
                auto const mapped = groupIdMap.find(source->groupId());
                duplicate->setGroupId(mapped == groupIdMap.end() ? Fixture::noGroup : mapped->second);
            }
        }
        unsigned const newId = addPlacedFixture(duplicate, *tracker);
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            read<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, duplicate->templateId());
        if (takesAdjustmentItems(fixtureTemplate.get()))
            addAdjustmentItems(newId, duplicate->templateId());
        // Adds to whatever newIds already holds; pasteFixtures() clears its set first.
        setBit(newIds, newId);
        duplicates[sourceId] = newId;
        if (newAnchor == sourceId)
            anchorId = newId;
    });
    for (auto const& link : innerLinks) {
        modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, duplicates.at(std::get<0>(link)))
            ->setNextId(duplicates.at(std::get<2>(link)), std::get<1>(link));
    }
    ++nextFixtureZValue;
}

Result canPasteFixtures(std::vector<ClipboardFixture> const& fixtures, CanvasPropertiesUndoData& record,
                        PlatformDefinition const& platform)
{
    std::optional<double> smallestPitch;
    unsigned long fixtureCount = 0;
    unsigned long rootNodeCount = 0;
    bool const subFixturesAllowed = platform.capabilityFlags() & (quint64(1) << PlatformDefinition::SubFixtures);
    for (ClipboardFixture const& fixture : fixtures) {
        unsigned templateId = noId;
        FixtureTemplate const* fixtureTemplate = getFixtureTemplate(fixture.templateKey, &templateId);
        if (!fixtureTemplate)
            return QObject::tr("The clipboard contains unknown fixture types.");
        if (!platform.isPanelAngleSupported(fixture.rotation))
            return QObject::tr("The clipboard contains rotated fixtures that this platform doesn't support.");
        FixtureClass const cls = fixtureTemplate->fixtureClass();
        if ((cls == FixtureClass::Subdevice || cls == FixtureClass::RootNode) && !subFixturesAllowed)
            return QObject::tr("The clipboard contains subfixtures that this platform doesn't support");
        // An id still at noId marks a type the project does not hold yet, and just these types can
        // lower the canvas pitch here. New types with pitches 2.5 and 4 leave 2.5 as the smallest.
        if (templateId == noId && (cls == FixtureClass::Fixture || cls == FixtureClass::Subdevice)) {
            double const pitch =
                std::min(fixtureTemplate->horizontalPixelPitch(), fixtureTemplate->verticalPixelPitch());
            smallestPitch = smallestPitch ? std::min(*smallestPitch, pitch) : pitch;
        }
        if (cls == FixtureClass::RootNode)
            ++rootNodeCount;
        else
            ++fixtureCount;
    }
    // Every refusal returns before the record is touched, so the caller's record is changed only
    // when the paste may go ahead.
    Result const capacity = hasCapacityForFixtures(fixtureCount, rootNodeCount);
    if (!capacity)
        return capacity;
    if (smallestPitch)
        getNewCanvasPixelPitch(*smallestPitch, record);
    return std::monostate();
}

void pasteFixtures(ClipboardFixtures const& clipboard, QPointF const& at, unsigned layerId, bitvector& newIds,
                   std::map<unsigned, unsigned>& idMap)
{
    // Both outputs describe this paste alone, so what an earlier call left in them is dropped.
    newIds.reset();
    idMap.clear();
    Archive::ObjectPtr<FixtureUsageTracker> const tracker = modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    for (ClipboardFixture const& copied : clipboard.fixtures) {
        unsigned const templateId = findOrAddFixtureTemplate(copied.templateKey);
        Archive::ObjectPtr<Fixture> const fixture(new Fixture(templateId));
        // Copied positions are relative to the paste point: (10, 0) pasted at (100, 50) lands at
        // (110, 50).
        fixture->setPosition(at + copied.position);
        fixture->setRotation(copied.rotation);
        fixture->setZValue(nextFixtureZValue);
        fixture->setLayerId(layerId);
        setDefaultPersistentParameterValues(*fixture);
        unsigned const newId = addPlacedFixture(fixture, *tracker);
        // Read in the context, as the template may have been added a few steps earlier in this
        // same edit.
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId);
        if (takesAdjustmentItems(fixtureTemplate.get()))
            addAdjustmentItems(newId, templateId);
        setBit(newIds, newId);
        // emplace keeps the first entry, so if a copied id occurs twice, links attach to the first
        // fixture pasted for it.
        idMap.emplace(copied.fixtureId, newId);
    }
    ++nextFixtureZValue;
    for (ClipboardLink const& link : clipboard.links) {
        auto const source = idMap.find(link.sourceFixtureId);
        auto const target = idMap.find(link.targetFixtureId);
        // A link is dropped when either of its ends was not pasted.
        if (source == idMap.end() || target == idMap.end())
            continue;
        modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, source->second)->setNextId(target->second, link.port);
    }
}

SubDeviceLocation findSubDeviceLocation(NodeAddress const& address)
{
    SubDeviceLocation const notFound;
    // The low 16 bits hold the sub-display id and the rest is the parent's node address, looked up
    // below with those bits cleared. An id of zero names no sub-display.
    quint16 const subDisplayId = quint16(address & 0xFFFF);
    if (subDisplayId == 0)
        return notFound;
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    if (!tracker)
        return notFound;
    unsigned const parentId = tracker->fixtureIdForNodeAddress(address & ~NodeAddress(0xFFFF));
    if (parentId == noId)
        return notFound;
    Archive::ConstObjectPtr<Fixture> const parent = readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, parentId);
    if (!parent)
        return notFound;
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, parent->templateId());
    if (!fixtureTemplate)
        return notFound;
    // A template without ports, or with more ports than sub-display ids,
    // shares no ids out over its ports.
    unsigned const portCount = fixtureTemplate->portCount();
    if (portCount == 0 || portCount > 256)
        return notFound;
    // Just the low byte takes part in the search, so 0x0105 and 0x0005 under one parent give the
    // same location.
    quint8 const idByte = quint8(subDisplayId & 0xFF);
    quint8 const port = fixtureTemplate->portForSubDisplayId(idByte);
    if (port == FixtureTemplate::noPort)
        return notFound;
    // The 256 ids are shared out evenly, and ids within a port's range count from 1 while the
    // index counts from 0. With 4 ports each has 64 ids, so id 70 on port 1 gives index 70 - 64 -
    // 1 = 5.
    unsigned const idsPerPort = 256 / portCount;
    SubDeviceLocation location;
    location.fixtureId = parentId;
    location.port = port;
    location.index = quint8(idByte - unsigned(port) * idsPerPort - 1);
    return location;
}

} // namespace HalcyteOperations
