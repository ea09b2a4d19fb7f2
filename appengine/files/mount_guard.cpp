#include "mount_guard.h"

#include <boost/weak_ptr.hpp>

#include <QMap>
#include <QString>

namespace {

// Lives from program start to exit; entries are never removed, an expired one
// is reused by the next request for its device.
QMap<QString, boost::weak_ptr<MountGuard>>& registry()
{
    static QMap<QString, boost::weak_ptr<MountGuard>> guards;
    return guards;
}

} // namespace

MountGuard::MountGuard(QString const&)
{
}

MountGuard::~MountGuard() = default;

boost::shared_ptr<MountGuard> MountGuard::create(QString const& device)
{
    QString const key = QStringLiteral("/dev/") + device;
    boost::weak_ptr<MountGuard>& entry = registry()[key];
    if (boost::shared_ptr<MountGuard> alive = entry.lock())
        return alive;
    boost::shared_ptr<MountGuard> guard(new MountGuard(key));
    entry = guard;
    return guard;
}
