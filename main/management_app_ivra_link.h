#pragma once

#include <appengine/parts/ivra_application_link.h>

class ManagementApp;

// The application object's side of the on-screen colour adjustment
// editor's link: its requests go to the application object's send hooks
// and mode switch, whose video-button signal it passes on. Owned by the
// application object, which installs it for its lifetime. GUI thread only.
class ManagementAppIvraLink : public IvraApplicationLink
{
    Q_OBJECT

public:
    explicit ManagementAppIvraLink(ManagementApp& app);
    ~ManagementAppIvraLink() override;

    void sendIvraRedrawEvent(IvraRedrawData const& data) override;
    void sendIvraResetEvent(IvraResetData const& data) override;
    void sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data) override;
    void sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data) override;
    void sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data) override;
    void sendIvraInterruptEvent(IvraInterruptData const& data) override;
    void setIvraMode(bool on) override;

private:
    ManagementApp& m_app;
};
