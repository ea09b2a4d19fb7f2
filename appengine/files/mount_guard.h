#pragma once

#include <boost/shared_ptr.hpp>

class QString;

// A shared token of a mounted device: everyone who asks for the same device
// while a guard for it is alive shares that one guard. Holding it has no
// effect of its own here; the pickers accept a guard pointer and leave it
// unchanged. The registry is process-wide and takes no lock: create() is for
// the GUI thread only.
class MountGuard
{
public:
    explicit MountGuard(QString const& device);
    ~MountGuard();

    MountGuard(MountGuard const&) = delete;
    MountGuard& operator=(MountGuard const&) = delete;

    // The live guard of "/dev/" + device, or a new one.
    static boost::shared_ptr<MountGuard> create(QString const& device);
};
