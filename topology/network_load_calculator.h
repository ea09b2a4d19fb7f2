#pragma once

#include <gorvik_core/bitvector.h>

#include <QObject>

#include <memory>

class PlatformDefinition;

// The load of the processor's network outputs. The engine and the
// data-distribution unit manager hold it through this interface, with only
// the operations they call; the object property widgets implement it. GUI
// thread only.
class NetworkLoadCalculator : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void onProjectClosed() = 0;
    // An edit of the project is complete: a pending recalculation runs.
    virtual void onArchiveEditComplete() = 0;

    // The used fraction of the output's capacity, from 0 to 1.
    virtual double getOutputLoad(unsigned int output) const = 0;
    // Whether the output's load exceeds its capacity.
    virtual bool isOutputOverloaded(unsigned int output) const = 0;

signals:
    // Bit n: the load of output n changed.
    void loadsChanged(bitvector const& outputs);
};
