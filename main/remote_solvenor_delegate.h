#pragma once

#include <appengine/solvenor/operation_delegate.h>

class HalcyteAppEngine;

// The remote client's way to the colour-uniformity profiles: they live on
// the connected processor, which is sent profile files to add and told by
// packet which profile to remove or to apply to which panels. The profiles
// come back through the replicated project database. Without a connected
// processor nothing is sent. Owned by the application object; GUI thread
// only.
class RemoteSolvenorDelegate : public Solvenor::OperationDelegate
{
public:
    explicit RemoteSolvenorDelegate(HalcyteAppEngine& engine);

    Solvenor::Models::AvailableProfiles* profilesModel() override;
    quint32 selectedPanelsKey() const override;
    bitvector getSelectedPanels() const override;
    // Sends the file and returns true whatever became of it: the processor
    // answers whether it could take it.
    bool addProfile(QString const& path) override;
    bool removeProfile(Solvenor::CachedProfile const& profile) override;
    void uploadProfile(bitvector const& panels, Solvenor::CachedProfile const& profile) override;

    // Each profile sent has one answer: whether this one is awaited (and
    // then no longer). An answer beyond those is nobody's.
    bool takeAddAnswer();
    // The connection ended: no answer is awaited any more.
    void forgetAskedAnswers() { m_addsAsked = 0; }

private:
    HalcyteAppEngine& m_engine;
    unsigned int m_addsAsked = 0;
};
