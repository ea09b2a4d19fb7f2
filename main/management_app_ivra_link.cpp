/*
 * Forwards between the colour adjustment editor and the application object: requests and the mode
 * switch go from the link to the application, the video-button signal comes back the other way.
 * The link keeps no state beyond its reference to the application, which must therefore outlive
 * it.
 */
#include "management_app_ivra_link.h"

#include "management_app.h"

#include "ivra_mode_operations.h"

ManagementAppIvraLink::ManagementAppIvraLink(ManagementApp& app)
    : IvraApplicationLink(&app)
    , m_app(app)
{
    // Qt drops this connection when either object is destroyed, so it needs no explicit
    // disconnect.
    connect(&app, &ManagementApp::pressIvraVideoButton, this, &IvraApplicationLink::pressIvraVideoButton);
}

ManagementAppIvraLink::~ManagementAppIvraLink() = default;

void ManagementAppIvraLink::sendIvraRedrawEvent(IvraRedrawData const& data)
{
    m_app.sendIvraRedrawEvent(data);
}

void ManagementAppIvraLink::sendIvraResetEvent(IvraResetData const& data)
{
    m_app.sendIvraResetEvent(data);
}

void ManagementAppIvraLink::sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data)
{
    m_app.sendIvraSeamAdjustmentEvent(data);
}

void ManagementAppIvraLink::sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data)
{
    m_app.sendIvraModuleAdjustmentEvent(data);
}

void ManagementAppIvraLink::sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data)
{
    m_app.sendIvraResetAdjustmentEvent(data);
}

void ManagementAppIvraLink::sendIvraInterruptEvent(IvraInterruptData const& data)
{
    m_app.sendIvraInterruptEvent(data);
}

void ManagementAppIvraLink::setIvraMode(bool on)
{
    // Unlike the send hooks, which do nothing in the base, this goes to the application's mode
    // object.
    m_app.ivraMode().setIvraMode(on);
}
