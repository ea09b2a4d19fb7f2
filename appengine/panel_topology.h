#pragma once

#include <QObject>

#include <memory>

class PlatformDefinition;

// The discovered panel network, as far as the engine and its state machine
// use it: its counts, its change signal and the platform it follows. The topology subsystem
// implements it; without one the engine behaves as if nothing was
// discovered. GUI thread only.
class PanelTopology : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool hasStrings() const = 0;
    virtual int allPanelCount() const = 0;
    virtual int allStringCount() const = 0;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    // Forgets what was discovered for the project.
    virtual void onProjectClosed() = 0;

signals:
    void changed();
};
