#pragma once

#include "operations/project_database.h"

#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/array_object_change.h>

#include <functional>
#include <memory>

// A project whose fixtures carry their adjustment items, with the helpers
// the adjustment tests share: templates of a given module grid, fixtures
// with items, neighbour records and the typed change of the items array.
class IvraItemDatabaseTest : public ProjectDatabaseTest
{
protected:
    static constexpr FixTemplateKey gridKey{0x0202, 1, 1};

    unsigned int addGridTemplate(quint32 across, quint32 down, FixtureClass cls = FixtureClass::Fixture,
                                 FixTemplateKey key = gridKey)
    {
        FixtureTemplate type = makeTemplate(key, cls);
        type.setLdmGeometry(across, down);
        return addTemplate(type);
    }

    // A fixture of the template with its stored items; returns its id.
    unsigned int addItemFixture(unsigned int templateId, unsigned int layerId, QPointF const& position = QPointF(),
                                NodeAddress address = NodeAddress())
    {
        unsigned int const id = addFixture(templateId, layerId, position, address);
        edit([&] {
            unsigned int objectId = id;
            Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, objectId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(id, templateId)),
                               Archive::CurrentDatabase);
        });
        return id;
    }

    void changeFixtureTemplate(unsigned int fixtureId, unsigned int templateId)
    {
        edit([&] {
            Archive::ObjectPtr<Fixture>(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase))
                ->setTemplateId(templateId);
        });
    }

    static Archive::ConstObjectPtr<IvraItems> items(unsigned int fixtureId)
    {
        return stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId);
    }

    // Changes a fixture's stored items in one committed edit; returns the
    // array change as the application object passes it on.
    Archive::ArrayChange<IvraItems> changeItems(unsigned int fixtureId, std::function<void(IvraItems&)> const& change)
    {
        Archive::PointerBase const before = Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
        edit([&] {
            change(*Archive::ObjectPtr<IvraItems>(
                Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase)));
        });
        return itemsChange(fixtureId, before);
    }

    static Archive::ArrayChange<IvraItems> itemsChange(unsigned int fixtureId, Archive::PointerBase const& before)
    {
        auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
        set->insert(Archive::ArrayObjectChange{
            fixtureId, Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase), before});
        return Archive::ArrayChange<IvraItems>(Archive::ArrayChangeSignal(0, Halcyte::IVRA_ITEMS_ARRAY_ID, set));
    }

    // Stores the neighbour records (fixture, neighbour, edge) as the processor would.
    void setAdjacency(std::initializer_list<std::tuple<unsigned int, unsigned int, int>> records)
    {
        std::map<quint32, IvraAdjacentFixtures::NeighbourList> adjacent;
        for (auto const& [fixture, neighbour, edge] : records)
            adjacent[fixture].push_back(IvraAdjacency{neighbour, edge, 0});
        bool const exists = bool(Archive::get(Halcyte::ivraAdjacentFixturesTag));
        edit([&] {
            if (exists) {
                Archive::ObjectPtr<IvraAdjacentFixtures>(Archive::getMod(Halcyte::ivraAdjacentFixturesTag))->adjacent
                    = adjacent;
                return;
            }
            auto* adjacency = new IvraAdjacentFixtures;
            adjacency->adjacent = adjacent;
            put(Halcyte::ivraAdjacentFixturesTag, adjacency);
        });
    }
};
