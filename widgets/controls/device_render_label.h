#pragma once

#include <QLabel>

#include <memory>

class PlatformConfiguration;
enum class Platform : unsigned int;

// Shows the render picture of the processor model of the current platform
// configuration: a connected processor's own model, or the generic outline
// for a configuration made without a connection or for none. In the offline
// editor it keeps its picture. The owner calls updatePixmap after creating
// it. GUI thread only.
class DeviceRenderLabel : public QLabel
{
public:
    explicit DeviceRenderLabel(QWidget* parent = nullptr);
    ~DeviceRenderLabel() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    void updatePixmap();

    Platform platform() const { return m_platform; }
    bool isOffline() const { return m_offline; }

private:
    Platform m_platform;
    bool m_offline = false;
};
