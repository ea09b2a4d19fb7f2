#include "simulated_processor.h"

#include <processor_comms/ivra_record_packet.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_ids.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QRectF>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

// On-screen colour adjustment: the fixture adjacencies worked out when the
// client asks for them, stepped so that the client's progress dialog sees the
// counters fill, and the adjustment records the client sends, kept for tests.

namespace SimulatedProcessorIvra {

// Where a fixture lies on the canvas: its type's pixels from its position,
// a quarter turn swapping the sides. Other angles are taken as unturned: the
// simulator only needs the grids that tests lay out.
QRectF fixtureRect(Fixture const& fixture, unsigned int database)
{
    Archive::ConstObjectPtr<FixtureTemplate> const type(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId(), database));
    if (!type)
        return QRectF();
    double width = type->horizontalPixels();
    double height = type->verticalPixels();
    long const quarter = std::lround(fixture.rotation() / 90.0);
    if (std::abs(fixture.rotation() - quarter * 90.0) < 1e-6 && quarter % 2 != 0)
        std::swap(width, height);
    return QRectF(fixture.position().x() - 0.5, fixture.position().y() - 0.5, width, height);
}

bool same(double a, double b) { return std::abs(a - b) < 1e-6; }

// The length two spans share; 0 or less when they only touch or miss.
double overlap(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }

void addNeighbour(std::map<quint32, IvraAdjacentFixtures::NeighbourList>& adjacent, quint32 fixture, quint32 other,
                  Halcyte::IvraEdges edge, double shared)
{
    IvraAdjacency record;
    record.fixture = other;
    record.edge = qint32(edge);
    // The processor's own value: the length of the shared edge in pixels.
    record.value = qint32(std::lround(shared));
    adjacent[fixture].push_back(record);
}

} // namespace SimulatedProcessorIvra

std::map<quint32, IvraAdjacentFixtures::NeighbourList> SimulatedProcessor::workOutAdjacency(unsigned int database,
                                                                                           qint32& examined)
{
    using namespace SimulatedProcessorIvra;
    std::vector<std::pair<quint32, QRectF>> placed;
    Archive::TypedObjectIterator<Fixture> fixtures = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, database);
    while (fixtures.next()) {
        QRectF const rect = fixtureRect(*fixtures, database);
        if (!rect.isEmpty())
            placed.emplace_back(fixtures->getObjectId(), rect);
    }
    examined = qint32(placed.size());
    std::map<quint32, IvraAdjacentFixtures::NeighbourList> adjacent;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (i == j)
                continue;
            auto const& [id, a] = placed[i];
            auto const& [otherId, b] = placed[j];
            double const across = overlap(a.top(), a.bottom(), b.top(), b.bottom());
            double const down = overlap(a.left(), a.right(), b.left(), b.right());
            if (across > 1e-6 && same(a.right(), b.left()))
                addNeighbour(adjacent, id, otherId, Halcyte::IvraEdges::LastColumnLine, across);
            else if (across > 1e-6 && same(a.left(), b.right()))
                addNeighbour(adjacent, id, otherId, Halcyte::IvraEdges::FirstColumnLine, across);
            else if (down > 1e-6 && same(a.bottom(), b.top()))
                addNeighbour(adjacent, id, otherId, Halcyte::IvraEdges::LastRowLine, down);
            else if (down > 1e-6 && same(a.top(), b.bottom()))
                addNeighbour(adjacent, id, otherId, Halcyte::IvraEdges::FirstRowLine, down);
        }
    }
    return adjacent;
}

void SimulatedProcessor::setAdjacencyTiming(int steps, int intervalMs)
{
    m_adjacencySteps = std::max(1, steps);
    m_adjacencyIntervalMs = intervalMs;
}

void SimulatedProcessor::adjacencyObjectChanged()
{
    unsigned int const database = projectDatabase();
    if (database == 0xFFFFFFFFu)
        return;
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency(Archive::get(
        Halcyte::ivraAdjacentFixturesTag.getArrayId(), Halcyte::ivraAdjacentFixturesTag.getObjId(), database));
    if (!adjacency || !adjacency->requested)
        return;
    // A request while one runs starts the work again on the project as it now stands.
    // Each placed fixture is one piece of work; writing the records is the one extra.
    m_adjacencyResult = workOutAdjacency(database, m_adjacencyTotal);
    m_adjacencyExtra = m_adjacencyTotal > 0 ? 1 : 0;
    m_adjacencyStep = 0;
    ++m_adjacencyRun;
    log(134, QStringLiteral("Working out the adjacencies of %1 fixtures").arg(m_adjacencyTotal));
    // The request is taken: the counters start again and the flag is cleared.
    writeAdjacency(false);
    scheduleAdjacencyStep();
}

void SimulatedProcessor::scheduleAdjacencyStep()
{
    if (m_adjacencyStep < 0 || m_adjacencyIntervalMs < 0)
        return;
    int const run = m_adjacencyRun;
    QTimer::singleShot(m_adjacencyIntervalMs, this, [this, run]() {
        // A newer request has replaced the one this step belonged to.
        if (run == m_adjacencyRun)
            stepAdjacency();
    });
}

bool SimulatedProcessor::stepAdjacency()
{
    if (m_adjacencyStep < 0)
        return false;
    ++m_adjacencyRun;
    ++m_adjacencyStep;
    bool const last = m_adjacencyStep >= m_adjacencySteps || m_adjacencyTotal + m_adjacencyExtra == 0;
    writeAdjacency(last);
    if (last)
        m_adjacencyStep = -1;
    else
        scheduleAdjacencyStep();
    return true;
}

void SimulatedProcessor::writeAdjacency(bool complete)
{
    unsigned int const database = projectDatabase();
    if (database == 0xFFFFFFFFu) {
        m_adjacencyStep = -1;
        return;
    }
    qint32 const all = m_adjacencyTotal + m_adjacencyExtra;
    try {
        Archive::EditContext context(false, database);
        Archive::ObjectPtr<IvraAdjacentFixtures> adjacency(Archive::getMod(
            Halcyte::ivraAdjacentFixturesTag.getArrayId(), Halcyte::ivraAdjacentFixturesTag.getObjId(), database));
        if (!adjacency) {
            m_adjacencyStep = -1;
            return;
        }
        adjacency->requested = false;
        adjacency->progressCountA = m_adjacencyTotal;
        adjacency->progressCountB = m_adjacencyExtra;
        if (complete) {
            adjacency->adjacent = m_adjacencyResult;
            adjacency->progressDone = all;
        } else {
            // The fixtures are counted off evenly over the steps; the
            // records and the extra work come with the last one.
            qint64 const share = qint64(m_adjacencyTotal) * m_adjacencyStep / m_adjacencySteps;
            adjacency->progressDone = qint32(std::min<qint64>(share, std::max(0, all - 1)));
        }
        context.commit();
    } catch (std::exception const& e) {
        log(131, QStringLiteral("Cannot write the adjacencies: %1").arg(QString::fromLocal8Bit(e.what())));
        m_adjacencyStep = -1;
    }
}

QString SimulatedProcessor::describeAdjacency() const
{
    unsigned int const database = projectDatabase();
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency(
        database == 0xFFFFFFFFu ? Archive::ConstObjectPtr<IvraAdjacentFixtures>()
                                : Archive::ConstObjectPtr<IvraAdjacentFixtures>(
                                      Archive::get(Halcyte::ivraAdjacentFixturesTag.getArrayId(),
                                                   Halcyte::ivraAdjacentFixturesTag.getObjId(), database)));
    if (!adjacency)
        return QStringLiteral("none");
    QStringList records;
    for (auto const& [fixture, neighbours] : adjacency->adjacent)
        for (IvraAdjacency const& neighbour : neighbours)
            records << QStringLiteral("%1>%2:%3").arg(fixture).arg(neighbour.fixture).arg(neighbour.edge);
    return QStringLiteral("requested=%1 total=%2 done=%3 extra=%4 running=%5 records=%6")
        .arg(adjacency->requested ? 1 : 0)
        .arg(adjacency->progressCountA)
        .arg(adjacency->progressDone)
        .arg(adjacency->progressCountB)
        .arg(m_adjacencyStep >= 0 ? 1 : 0)
        .arg(records.isEmpty() ? QStringLiteral("-") : records.join(QLatin1Char(',')));
}

namespace SimulatedProcessorIvra {

QString number(double value) { return QString::number(value, 'g', 10); }
QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace SimulatedProcessorIvra

bool SimulatedProcessor::recordIvraPacket(ProcessorCommsPacket const& packet)
{
    using namespace SimulatedProcessorIvra;
    QStringList fields;
    switch (packet.packetType()) {
    case IvraRedrawPacket::TypeCode: {
        IvraRedrawData const& d = static_cast<IvraRedrawPacket const&>(packet).data;
        fields << number(d.x) << number(d.y) << QString::number(d.red) << QString::number(d.green)
               << QString::number(d.blue) << flag(d.buttonDown) << flag(d.reentered) << number(d.pitch);
        break;
    }
    case IvraSeamAdjustmentPacket::TypeCode: {
        IvraSeamAdjustmentData const& d = static_cast<IvraSeamAdjustmentPacket const&>(packet).data;
        fields << QString::number(d.amount) << QString::number(int(d.adjustment));
        break;
    }
    case IvraModuleAdjustmentPacket::TypeCode: {
        IvraModuleAdjustmentData const& d = static_cast<IvraModuleAdjustmentPacket const&>(packet).data;
        fields << QString::number(d.amount) << QString::number(int(d.adjustment)) << QString::number(d.red)
               << QString::number(d.green) << QString::number(d.blue);
        break;
    }
    case IvraFinaliseAdjustmentPacket::TypeCode:
        fields << flag(static_cast<IvraFinaliseAdjustmentPacket const&>(packet).data.commit);
        break;
    case IvraResetAdjustmentPacket::TypeCode: {
        IvraResetAdjustmentData const& d = static_cast<IvraResetAdjustmentPacket const&>(packet).data;
        fields << QString::number(int(d.adjustment)) << QString::number(d.red) << QString::number(d.green)
               << QString::number(d.blue);
        break;
    }
    case IvraResetPacket::TypeCode:
        fields << flag(static_cast<IvraResetPacket const&>(packet).data.seams);
        break;
    case IvraInterruptPacket::TypeCode:
        fields << flag(static_cast<IvraInterruptPacket const&>(packet).data.interrupt);
        break;
    default:
        return false;
    }
    m_ivraRecords << QStringLiteral("%1:%2").arg(packet.packetType()).arg(fields.join(QLatin1Char(',')));
    return true;
}
