#pragma once

#include "discovered_panels_fixture.h"

#include <halcyte_objects/fixture_template/fixture_template.h>

namespace DiscoveredBrowserTests {

// One output on a platform whose panels can carry sub-fixtures.
class SubfixtureDefinition : public PanelTestDefinition
{
public:
    SubfixtureDefinition()
    {
        setOutputCount(1);
        setCapabilityFlags(capabilityFlags() | subfixtureCapability);
    }
    static constexpr quint64 subfixtureCapability = 0x400000;
};

// On output 0 one string: a tile, hub A ("Hub A", four ports), a tile and
// an unnamed hub with nothing behind it. Behind hub A two strips on port 0
// (sub-addresses 1 and 2) and one on port 2 (sub-address 129), the latter
// string without a port colour of its own.
class RootNodePagesTest : public BrowserTest
{
protected:
    static constexpr unsigned int hubTemplateId = 2; // the second stored type
    static constexpr unsigned int hubPorts = 4;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BrowserTest::SetUp());
        m_db->createContext();
        Archive::ObjectPtr<FixtureTemplate> hub(m_db->getMod(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, hubTemplateId));
        ASSERT_TRUE(hub && hub->key() == rootKey);
        hub->setPortCount(hubPorts);
        m_db->commitContext();
        configure(std::make_shared<SubfixtureDefinition>());

        Device named(hubAddress, rootKey);
        named.parameters[PID(1050, 0)] = typeParameters()[3].encode(QStringLiteral("Hub A"));
        std::vector<unsigned int> const string = discoverChain(
            {Device(NodeAddress(1) << 16), named, Device(NodeAddress(3) << 16), Device(NodeAddress(4) << 16, rootKey)});
        hubA = string[1];
        hubB = string[3];
        address = 10;
        portOne = discoverChain({Device(hubAddress | 1, subKey), Device(hubAddress | 2, subKey)});
        portTwo = discoverChain({Device(hubAddress | 129, subKey)});
        highlight->uncolouredPorts.insert(portTwo.front());
    }

    // Opens the browser and the root nodes behind the string's second section.
    void openRootNodes()
    {
        open();
        ASSERT_EQ(chipCount(), 1);
        ASSERT_EQ(chip(0)->sectionCount(), 2u);
        ASSERT_EQ(chip(0)->text(1), QStringLiteral("3 sub-fixtures") + QChar(0x2028));
        clickChip(0);
        ASSERT_EQ(crumbs().size(), 2);
    }

    // Takes a panel out of the array as the processor's replication would.
    void removePanel(unsigned int id)
    {
        Archive::ArrayChange<Panel> change;
        Archive::ConstObjectPtr<Panel> const before = Archive::get(Halcyte::PANEL_ARRAY_ID, id, Archive::CurrentDatabase);
        m_db->createContext();
        m_db->removeObject(Halcyte::PANEL_ARRAY_ID, before);
        m_db->commitContext();
        change.removed.push_back(before);
        m_engine.panelTopology->onPanelArrayChange(change);
    }

    NodeAddress const hubAddress = NodeAddress(2) << 16;
    unsigned int hubA = 0;
    unsigned int hubB = 0;
    std::vector<unsigned int> portOne;
    std::vector<unsigned int> portTwo;
};

} // namespace DiscoveredBrowserTests
