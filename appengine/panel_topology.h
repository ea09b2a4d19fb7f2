#pragma once

#include <QObject>

// The discovered panel network, as far as the engine and its state machine
// use it: its counts and its change signal. The topology subsystem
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

signals:
    void changed();
};
