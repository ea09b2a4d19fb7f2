#pragma once

#include "welk_platform_configuration.h"

#include <memory>

class FailoverPropertyModel;
class FailoverTile;

// The configuration of the KV70 processor (platform code 3): the Welk
// family's with the KV70's definition and processor failover, whose model
// is registered under PropertyId::Failover after the family's models and
// follows the project and the failover changes through the hooks below.
// Its failover tile, made between the family's tiles and its models, leads
// the system group and is bound to the failover model.
class KV70PlatformConfiguration : public WelkPlatformConfiguration
{
    Q_OBJECT

public:
    KV70PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                              QObject* parent);
    ~KV70PlatformConfiguration() override;

    // Null without project opening or without the engine's preset editor.
    FailoverPropertyModel* failoverModel() const { return m_failoverModel; }
    // Null only where the family makes no tiles (no property widget list).
    PipelineTile* getFailoverTile() override;

protected:
    void onProjectOpenedInternal() override;
    void onProjectClosedInternal() override;
    void onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal) override;

private:
    // Made with the configuration and the engine's preset editor and
    // registered under PropertyId::Failover after the family's models; the
    // hooks above tell it of project opening and closing and of the two
    // failover changes.
    void createFailoverModel(HalcyteAppEngine& engine);

    FailoverPropertyModel* m_failoverModel = nullptr;
    // Destroyed before the family's tiles, its reverse of construction.
    std::unique_ptr<FailoverTile> m_failoverTile;
};
