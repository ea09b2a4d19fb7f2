#pragma once

#include <memory>

class AbstractPropertyModel;
class ActiveAreaRectConstrainer;
class CombinedPanelErrorModel;
class LayerPropertyModel;
class PanelErrorModel;
class PanelModel;
class ParameterModel;
class PlatformDefinition;
enum class PropertyId : unsigned int;

// What the engine, the models of this library and of the model libraries
// above it ask of the platform configuration that makes them: whether it
// works offline, the processor family's platform definition, the property
// model of an id, the panel error models and the canvas's layer model. The
// configuration, a layer above, implements it, so that these libraries need
// nothing of that layer. GUI thread only.
class PlatformContext
{
public:
    virtual ~PlatformContext();

    virtual bool isOffline() const = 0;
    // Null only for a configuration that holds no definition.
    virtual std::shared_ptr<PlatformDefinition> const& getPlatformDefinition() const = 0;
    // Null when the id is absent or has no model.
    virtual AbstractPropertyModel* getPropertyModel(PropertyId id) const = 0;
    // Null while project opening is not allowed.
    virtual ActiveAreaRectConstrainer* activeAreaConstrainer() const = 0;
    virtual PanelErrorModel* panelErrorModel() const = 0;
    virtual CombinedPanelErrorModel* combinedPanelErrorModel() const = 0;
    // The discovered devices and the parameters of the selected panels;
    // null while the engine has no panel topology.
    virtual PanelModel* panelModel() const = 0;
    virtual ParameterModel* parameterModel() const = 0;
    // The canvas's current layer (its property 0); null without models.
    virtual LayerPropertyModel* layerPropertyModel() const = 0;

    // The platform definition of a context; null without either. Code that
    // holds the configuration itself calls it with the configuration, so that
    // it asks through this class.
    static std::shared_ptr<PlatformDefinition const> definitionOf(PlatformContext const* context)
    {
        return context ? std::shared_ptr<PlatformDefinition const>(context->getPlatformDefinition()) : nullptr;
    }

protected:
    PlatformContext() = default;
    PlatformContext(PlatformContext const&) = default;
    PlatformContext& operator=(PlatformContext const&) = default;
};
