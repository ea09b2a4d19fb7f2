#pragma once

#include <appengine/panel_topology.h>

// A discovered panel network whose counts the test sets; setCounts emits
// changed as the real topology does after a discovery.
class FakePanelTopology : public PanelTopology
{
public:
    bool hasStrings() const override { return m_strings > 0; }
    int allPanelCount() const override { return m_panels; }
    int allStringCount() const override { return m_strings; }
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectClosed() override {}

    void setCounts(int panels, int strings)
    {
        m_panels = panels;
        m_strings = strings;
        emit changed();
    }

private:
    int m_panels = 0;
    int m_strings = 0;
};
