#pragma once

#include <appengine/topology/accelerated_association_tool.h>
#include <appengine/topology/panel_topology.h>

#include "topology_database_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The string-code tool over a topology of 45 stored strings, for the tool's
// tests and its code widget's.
namespace AcceleratedAssociationToolTestCases {

using State = AcceleratedAssociationTool::State;

FixTemplateKey const tile{0x0100, 1, 1};
// Enough strings for codes 1 to 45.
constexpr unsigned int stringCount = 45;

class AcceleratedAssociationToolTest : public PanelTopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelTopologyDatabaseTest::SetUp());
        addTemplate(0, tile);
        // One panel per string, each on its own segments.
        std::vector<std::pair<unsigned int, Panel*>> panels;
        for (unsigned int id = 1; id <= stringCount; ++id)
            panels.emplace_back(id, makePanel(NodeAddress(id) << 16, tile, id * 10, id * 10 + 1, PanelInterface(0, 0)));
        insert(panels);
        topology.getStringCodes(false);
        ASSERT_NE(topology.getStringForCode(45), PanelTopology::none);
        tool = std::make_unique<AcceleratedAssociationTool>(topology);
    }

    // Digits type, 'b' is a backspace.
    void type(std::string const& keys)
    {
        for (char key : keys) {
            if (key == 'b')
                tool->backspace();
            else
                tool->appendDigit(unsigned(key - '0'));
        }
    }

    std::unique_ptr<AcceleratedAssociationTool> tool;
};

} // namespace AcceleratedAssociationToolTestCases
