#include "simulator_control.h"

#include "simulated_processor.h"

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <exception>
#include <vector>

namespace {

// How many objects of class T the project holds.
template <typename T>
unsigned int simulatorObjectCount(unsigned int arrayId, unsigned int db)
{
    unsigned int count = 0;
    Archive::TypedObjectIterator<T> objects(Archive::getIteratorFromContext(arrayId, db));
    while (objects.next())
        ++count;
    return count;
}

// The project's template of the panel type, stored (and entered in the usage
// tracker) when the project does not hold one of its key yet.
unsigned int simulatorStoredTemplate(FixtureTemplate const& type, unsigned int db)
{
    Archive::TypedObjectIterator<FixtureTemplate> held(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, db));
    while (held.next())
        if (held->key() == type.key())
            return held->getObjectId();
    unsigned int templateId = Archive::NoId;
    Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                       Archive::ObjectPtr<Archive::ObjectBase>(type.clone()), db);
    Archive::ConstObjectPtr<FixtureTemplate> const stored(
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, db));
    Archive::ObjectPtr<FixtureUsageTracker> const tracker(
        Archive::getMod(Halcyte::USAGE_TRACKER_ARRAY_ID, Halcyte::fixtureUsageTag.getObjId(), db));
    if (stored && tracker)
        tracker->addFixtureTemplate(*stored);
    return templateId;
}

} // namespace

// Large projects for measurements: "populate <fixtures> <groups>" adds to
// the open project fixtures on a grid, shared out over new groups, in one
// commit. When the processor's library holds a panel type, the fixtures are
// of that type (its template stored in the project, as a processor's project
// holds the types it uses) and the grid's cells are the panel's size;
// without one they have no type; "touch <count> <salt>" moves that many fixtures (every
// hundredth first) and renames as many groups, in one commit. Both
// replicate like any other edit.
QString SimulatorControl::bulkCommand(QString const& command, QStringList const& words)
{
    bool okA = false;
    bool okB = false;
    unsigned int const first = words.value(0).toUInt(&okA);
    unsigned int const second = words.value(1).toUInt(&okB);
    if (words.size() != 2 || !okA || !okB)
        return QStringLiteral("error usage: %1 <count> <%2>")
            .arg(command, command == QLatin1String("populate") ? QStringLiteral("groups") : QStringLiteral("salt"));
    unsigned int const db = m_processor.projectDatabase();
    if (db == 0xFFFFFFFFu)
        return QStringLiteral("error no project database is open");
    try {
        Archive::EditContext context(false, db);
        if (command == QLatin1String("populate")) {
            populate(first, second == 0 ? 1 : second, db);
        } else {
            for (unsigned int n = 0; n < first; ++n) {
                unsigned int const id = (n * 100 + n / 22) % 2200;
                Archive::ObjectPtr<Fixture> fixture(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, id, db));
                if (fixture)
                    fixture->setPosition(QPointF(double(second), double(id)));
                Archive::ObjectPtr<Group> group(Archive::getMod(Halcyte::GROUP_ARRAY_ID, n % 200, db));
                if (group)
                    group->setName(QStringLiteral("Touched %1 %2").arg(second).arg(n));
            }
        }
        context.commit();
        return QStringLiteral("ok");
    } catch (std::exception const& e) {
        return QStringLiteral("error ") + QString::fromLocal8Bit(e.what()).simplified();
    }
}

// Adds to what the project holds: new groups and fixtures get ids of their
// own, and the grid goes on after the fixtures already there, so that a
// second run makes a larger project rather than a clash of ids.
void SimulatorControl::populate(unsigned int fixtures, unsigned int groups, unsigned int db)
{
    unsigned int const firstCell = simulatorObjectCount<Fixture>(Halcyte::FIXTURE_ARRAY_ID, db);
    unsigned int const firstGroupNumber = simulatorObjectCount<Group>(Halcyte::GROUP_ARRAY_ID, db) + 1;
    std::vector<Archive::ObjectPtr<Group>> madeGroups;
    std::vector<unsigned int> groupIds;
    for (unsigned int g = 0; g < groups; ++g) {
        Archive::ObjectPtr<Group> group(new Group);
        group->setName(QStringLiteral("Group %1").arg(firstGroupNumber + g));
        unsigned int id = Archive::NoId;
        Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, group, db);
        madeGroups.push_back(group);
        groupIds.push_back(id);
    }
    unsigned int templateId = Archive::NoId;
    QPointF cell(100.0, 100.0);
    unsigned int columns = 50;
    if (FixtureTemplate const* const type = m_processor.panelType()) {
        templateId = simulatorStoredTemplate(*type, db);
        cell = QPointF(type->horizontalPixels(), type->verticalPixels());
        columns = 10;
    }
    // The canvas shows the fixtures of its layers: typed ones go on the first.
    Archive::ObjectPtr<Layer> layer;
    if (templateId != Archive::NoId) {
        Archive::TypedModObjectIterator<Layer> layers(Archive::getModIterator(Halcyte::LAYER_ARRAY_ID, db));
        if (layers.next())
            layer = layers.getMod();
    }
    auto cellRect = [&](unsigned int f) {
        unsigned int const at = firstCell + f;
        return QRectF(QPointF((at % columns) * cell.x(), (at / columns) * cell.y()), QSizeF(cell.x(), cell.y()));
    };
    std::vector<QRectF> groupBounds(groups);
    for (unsigned int f = 0; f < fixtures; ++f) {
        auto* const fixture = new Fixture(templateId);
        if (layer)
            fixture->setLayerId(layer->getObjectId());
        fixture->setPosition(cellRect(f).topLeft());
        fixture->setGroupId(groupIds[f % groups]);
        fixture->setZValue(qint32(firstCell + f));
        unsigned int id = Archive::NoId;
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture), db);
        madeGroups[f % groups]->addFixture(id);
        groupBounds[f % groups] |= cellRect(f);
        if (layer)
            layer->addFixture(id);
    }
    // As a group made by a client, each is placed by the edit preset (no
    // offset: the fixtures keep their canvas places), turning about the
    // middle of its fixtures; without a placement a group could not be moved.
    Archive::ObjectPtr<Preset> const editPreset(
        Archive::getMod(Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getObjId(), db));
    if (editPreset && !editPreset->positionPreset()) {
        smart_ptr<PositionPreset> part(new PositionPreset);
        editPreset->swapContents(part);
    }
    for (unsigned int g = 0; editPreset && g < groups; ++g)
        editPreset->positionPreset()->addGroup(groupIds[g], QPointF(), groupBounds[g].center(), 0);
}
