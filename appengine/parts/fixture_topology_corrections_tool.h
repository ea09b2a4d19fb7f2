#pragma once

#include <QObject>

class AssociationCorrections;
class Fixture;
class TopologyCorrections;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

// Validates and corrects the fixture links. The engine holds it through this interface, with only the
// operations the engine, the canvas scene and the application call; the subsystem that owns it
// implements it.
class FixtureTopologyCorrectionsTool : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;

    // Committed changes of the fixture array, from the application object's
    // change dispatch.
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;

    // The corrections of the last comparison with the discovered network;
    // null where the tool keeps none.
    virtual TopologyCorrections* getTopologyCorrections() const { return nullptr; }
    virtual AssociationCorrections* getAssociationCorrections() const { return nullptr; }

signals:
    // After every comparison: the canvas redraws the links marked wrong.
    void topologyErrorsChanged();
};
