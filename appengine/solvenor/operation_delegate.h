#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <QtGlobal>

class QString;

namespace Solvenor {

class CachedProfile;

namespace Models {
class AvailableProfiles;
} // namespace Models

// How the colour-uniformity profile pages and dialogs reach the system that
// holds the profiles; one implementation per run mode, owned by the
// application object. The pages get no direct answer: an added or removed
// profile shows up as a change of the cached-profile array. GUI thread only.
class OperationDelegate
{
public:
    virtual ~OperationDelegate() = default;

    // The open project's profiles; null while no project is open.
    virtual Models::AvailableProfiles* profilesModel() = 0;
    // The fixture type of the current fixture selection as one number
    // (manufacturer × 65536 + family × 256 + product); 0xFFFFFFFF when the
    // selection names no fixture type.
    virtual quint32 selectedPanelsKey() const = 0;
    // The selected panels, one bit per panel object id.
    virtual bitvector getSelectedPanels() const = 0;
    // Takes a profile file the page has checked; false reports a failure.
    virtual bool addProfile(QString const& path) = 0;
    // Asks for the removal of the profile.
    virtual bool removeProfile(CachedProfile const& profile) = 0;
    // Asks for the profile to be applied to the panels.
    virtual void uploadProfile(bitvector const& panels, CachedProfile const& profile) = 0;
};

} // namespace Solvenor
