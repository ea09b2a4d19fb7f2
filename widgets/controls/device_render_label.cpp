/*
 * Reduces a platform configuration to a platform and an offline flag, and fetches a new picture
 * only when one of them changes.
 */
#include "device_render_label.h"

#include <widgets/style/halcyte_style.h>

#include <appengine/run_mode.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/platform_configuration.h>

DeviceRenderLabel::DeviceRenderLabel(QWidget* parent)
    : QLabel(parent)
    , m_platform(Platform::None)
{
}

DeviceRenderLabel::~DeviceRenderLabel() = default;

void DeviceRenderLabel::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (RunMode::current() == RunMode::Offline)
        return;
    Platform const platform = configuration ? configuration->platform() : Platform::None;
    bool const offline = configuration ? configuration->isOffline() : true;
    // m_offline starts false and a null configuration counts as offline, so even a first call with
    // null differs here and sets the picture.
    if (platform == m_platform && offline == m_offline)
        return;
    m_platform = platform;
    m_offline = offline;
    updatePixmap();
}

void DeviceRenderLabel::updatePixmap()
{
    setPixmap(HalcyteStyle::getDeviceRenderPixmap(m_offline ? Platform::None : m_platform));
}
