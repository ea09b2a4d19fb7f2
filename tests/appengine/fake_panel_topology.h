#pragma once

#include <appengine/topology/panel_topology.h>

// A discovered panel network whose counts the test sets; setCounts emits
// changed as the real topology does after a discovery.
class FakePanelTopology : public PanelTopology
{
public:
    bool hasStrings() const override { return m_strings > 0; }
    unsigned int allPanelCount() const override { return m_panels; }
    unsigned int allStringCount() const override { return m_strings; }
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectClosed() override {}

    void setCounts(int panels, int strings)
    {
        m_panels = panels;
        m_strings = strings;
        emit changed();
    }

private:
    unsigned int m_panels = 0;
    unsigned int m_strings = 0;
};
