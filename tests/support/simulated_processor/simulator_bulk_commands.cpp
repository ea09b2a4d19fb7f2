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

// Large projects for measurements: "populate <fixtures> <groups>" fills the
// open project with fixtures on a grid, shared out over the groups, in one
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
            unsigned int const groups = second == 0 ? 1 : second;
            for (unsigned int g = 0; g < groups; ++g) {
                auto* const group = new Group;
                group->setName(QStringLiteral("Group %1").arg(g + 1));
                for (unsigned int f = g; f < first; f += groups)
                    group->addFixture(f);
                unsigned int id = g;
                Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(group), db);
            }
            unsigned int templateId = 0xFFFFFFFFu;
            QPointF cell(100.0, 100.0);
            unsigned int columns = 50;
            if (FixtureTemplate const* const type = m_processor.panelType()) {
                Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                                   Archive::ObjectPtr<Archive::ObjectBase>(type->clone()), db);
                Archive::ConstObjectPtr<FixtureTemplate> const stored(
                    Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, db));
                Archive::ObjectPtr<FixtureUsageTracker> const tracker(
                    Archive::getMod(Halcyte::USAGE_TRACKER_ARRAY_ID, Halcyte::fixtureUsageTag.getObjId(), db));
                if (stored && tracker)
                    tracker->addFixtureTemplate(*stored);
                cell = QPointF(type->horizontalPixels(), type->verticalPixels());
                columns = 10;
            }
            // The canvas shows the fixtures of its layers: typed ones go on the first.
            Archive::ObjectPtr<Layer> layer;
            if (templateId != 0xFFFFFFFFu) {
                Archive::TypedModObjectIterator<Layer> layers(Archive::getModIterator(Halcyte::LAYER_ARRAY_ID, db));
                if (layers.next())
                    layer = layers.getMod();
            }
            for (unsigned int f = 0; f < first; ++f) {
                auto* const fixture = new Fixture(templateId);
                if (layer)
                    fixture->setLayerId(layer->getObjectId());
                fixture->setPosition(QPointF((f % columns) * cell.x(), (f / columns) * cell.y()));
                fixture->setGroupId(f % groups);
                fixture->setZValue(qint32(f));
                unsigned int id = f;
                Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture), db);
                if (layer)
                    layer->addFixture(id);
            }
            // As a group made by a client, each is placed by the edit preset
            // (no offset: the fixtures keep their canvas places), turning
            // about the middle of its fixtures; without a placement a group
            // could not be moved.
            Archive::ObjectPtr<Preset> const editPreset(
                Archive::getMod(Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getObjId(), db));
            if (editPreset && !editPreset->positionPreset()) {
                smart_ptr<PositionPreset> part(new PositionPreset);
                editPreset->swapContents(part);
            }
            for (unsigned int g = 0; editPreset && g < groups; ++g) {
                QRectF bounds;
                for (unsigned int f = g; f < first; f += groups)
                    bounds |= QRectF(QPointF((f % columns) * cell.x(), (f / columns) * cell.y()), QSizeF(cell.x(), cell.y()));
                editPreset->positionPreset()->addGroup(g, QPointF(), bounds.center(), 0);
            }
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
