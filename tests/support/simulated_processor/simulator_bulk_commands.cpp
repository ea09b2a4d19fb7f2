#include "simulator_control.h"

#include "simulated_processor.h"

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QPointF>

#include <exception>

// Large projects for measurements: "populate <fixtures> <groups>" fills the
// open project with fixtures on a grid, shared out over the groups, in one
// commit; "touch <count> <salt>" moves that many fixtures (every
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
            for (unsigned int f = 0; f < first; ++f) {
                auto* const fixture = new Fixture;
                fixture->setPosition(QPointF((f % 50) * 100.0, (f / 50) * 100.0));
                fixture->setGroupId(f % groups);
                fixture->setZValue(qint32(f));
                unsigned int id = f;
                Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture), db);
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
