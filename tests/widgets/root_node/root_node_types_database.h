/*
 * Opens a new project database and fills it within one context. The two lambdas in SetUp build the
 * templates and pass them to add(), which numbers them, reports them to the usage tracker and
 * stores them. The tracker is stored after the last of them, just before the commit. Tests then
 * look a template up by key through type().
 */
#pragma once

// A project database holding the fixture types the root-node tests use: root
// nodes with various port layouts and sub-fixture types of two groups, one
// of them without pixels. Header only.

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/object_ptr.h>

#include <test_database.h>

class RootNodeTypesDatabaseTest : public TestDatabaseFixture
{
public:
    // Sub-fixture types: 16 x 16 (group 1), 8 x 4 (group 1), 10 x 10 (group 2), no pixels (group 2).
    static constexpr FixTemplateKey tileKey{0x32c, 3, 1};
    static constexpr FixTemplateKey stripKey{0x32c, 3, 2};
    static constexpr FixTemplateKey spotKey{0x32c, 3, 3};
    static constexpr FixTemplateKey beaconKey{0x32c, 3, 4};
    // A sub-fixture type the project does not know.
    static constexpr FixTemplateKey unknownKey{0x32c, 3, 9};
    // Root nodes: four ports of 64 devices and 1000 pixels; no ports; 300 ports.
    static constexpr FixTemplateKey hubKey{0x32c, 2, 1};
    static constexpr FixTemplateKey portlessKey{0x32c, 2, 2};
    static constexpr FixTemplateKey wideKey{0x32c, 2, 3};

protected:
    void SetUp() override
    {
        // A fatal failure inside a called function leaves that function alone; this wrapper makes
        // SetUp return as well, before m_db is used.
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        m_db->createContext();
        auto* tracker = new FixtureUsageTracker;
        // The last two dimensions are ten times the pixel counts: the 16 x 16 tile gets 160.0 x
        // 160.0.
        auto const sub = [&](FixTemplateKey key, char const* name, quint32 w, quint32 h) {
            auto* type = new FixtureTemplate;
            type->setKey(key);
            type->setFixtureClass(FixtureClass::Subdevice);
            type->setName(QString::fromLatin1(name));
            type->setDimensions(w, h, w * 10.0, h * 10.0);
            add(type, tracker);
        };
        sub(tileKey, "Tile", 16, 16);
        sub(stripKey, "Strip", 8, 4);
        sub(spotKey, "Spot", 10, 10);
        sub(beaconKey, "Beacon", 0, 0);
        auto const root = [&](FixTemplateKey key, char const* name, quint16 ports, quint16 devices, quint32 pixels) {
            auto* type = new FixtureTemplate;
            type->setKey(key);
            type->setFixtureClass(FixtureClass::RootNode);
            type->setName(QString::fromLatin1(name));
            type->setPortCount(ports);
            type->setMaximumDevicesPerPort(devices);
            type->setMaximumPixelsPerPort(pixels);
            type->addSupportedSubDevice(tileKey, 1);
            type->addSupportedSubDevice(stripKey, 1);
            type->addSupportedSubDevice(spotKey, 2);
            type->addSupportedSubDevice(beaconKey, 2);
            // No template is added under this key, so the root nodes name a type for which type()
            // returns null.
            type->addSupportedSubDevice(unknownKey, 2);
            add(type, tracker);
        };
        root(hubKey, "Hub", 4, 64, 1000);
        root(portlessKey, "Bare", 0, 64, 1000);
        // 300 ports do not fit in eight bits, so code that narrows a port number shows up here.
        root(wideKey, "Wide", 300, 1, 1000);
        unsigned int id = Halcyte::fixtureUsageTag.getObjId();
        m_db->addObject(Halcyte::fixtureUsageTag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(tracker));
        m_db->commitContext();
    }

    // Returns null for a key that was not added.
    FixtureTemplate const* type(FixTemplateKey const& key) const
    {
        auto const found = m_types.find(key);
        return found == m_types.end() ? nullptr : found->second;
    }

private:
    void add(FixtureTemplate* type, FixtureUsageTracker* tracker)
    {
        unsigned int id = m_nextId++;
        // The object carries the same id as its place in the array, and gets it before the tracker
        // and the database see it.
        type->setObjectId(id);
        tracker->addFixtureTemplate(*type);
        m_types[type->key()] = type;
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(type));
    }

    // Ids follow the order of the add() calls: Tile is 1, Beacon 4, Hub 5 and Wide 7.
    unsigned int m_nextId = 1;
    // Plain pointers for lookup; the map deletes nothing.
    std::map<FixTemplateKey, FixtureTemplate*> m_types;
};
