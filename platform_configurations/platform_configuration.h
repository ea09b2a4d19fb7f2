#pragma once

#include <memory>

class AbstractPropertyModel;
class ActiveAreaRectConstrainer;
class ObjectCreatedEvent;
enum class Platform : unsigned int;
class PlatformDefinition;

// The per-project hub of one processor family, as far as the shell reads it
// so far: whether it was made without a live processor connection, and the
// platform code of its platform definition. The platform configurations
// implement it.
class PlatformConfiguration
{
public:
    virtual ~PlatformConfiguration() = default;

    // True for the configurations the offline editor makes for its projects,
    // at launch and on disconnect; false for a connected processor's.
    virtual bool isOffline() const = 0;
    // The platform code of the configuration's platform definition.
    virtual Platform platform() const = 0;
    // The platform definition the configuration keeps for its life; the
    // engine hands it to the parts that follow the platform.
    virtual std::shared_ptr<PlatformDefinition const> platformDefinition() const = 0;
    // The connected processor's status as properties (0 its software
    // version, 1 its build revision, 17 its boot source); null where the
    // configuration keeps none, as for the offline editor's.
    virtual AbstractPropertyModel* processorStatusModel() const { return nullptr; }
    // The limits of the edit preset's active area for the open project,
    // owned by the configuration; null where it keeps none, and then the
    // canvas cannot snap the area.
    virtual ActiveAreaRectConstrainer* activeAreaConstrainer() const { return nullptr; }
    // Gives the configuration's models their texts in the current language.
    virtual void retranslate() {}
    // Objects of the project were created; the configuration's models may
    // follow them.
    virtual void objectCreatedEvent(ObjectCreatedEvent*) {}
};
