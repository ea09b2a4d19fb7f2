#pragma once

// The colour adjustment tool's interface with its adjustment side inert: no
// adjustment is held, nothing is sent and the notifier never fires. For
// doubles that only play the application's side of the tool. Header only.

#include <appengine/parts/ivra_mode_tool.h>
#include <appengine/parts/ivra_mode_tool_notifier.h>

#include <vector>

class InertIvraModeTool : public IvraModeTool
{
public:
    void onColourAdjustment(Halcyte::IvraAdjustmentType, int) override {}
    void onIvraResetAdjustment(Halcyte::IvraAdjustmentType) override {}
    std::vector<bool> const& adjustmentMask() const override { return m_mask; }
    Halcyte::IvraModeFlags mode() const override { return Halcyte::IvraModes::AllSeams; }
    int currentColour() const override { return -1; }
    bool seamCorrectionOn() const override { return false; }
    bool moduleCorrectionOn() const override { return false; }
    IvraModeToolNotifier* notifier() override { return &m_notifier; }

private:
    std::vector<bool> m_mask = std::vector<bool>(15, false);
    IvraModeToolNotifier m_notifier;
};
