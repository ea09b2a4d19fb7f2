/*
 * Builds an SLP service record from an address and its attributes.
 */
#include "direct_connect_service.h"

#include "../slp/slp_constants.h"
#include "../slp/slp_service.h"

#include <os/net_address.h>

namespace DirectConnect {

SLPService serviceFromAttributes(NetAddress const& remote, SLPServiceAttributes const& attributes)
{
    SLPService service;
    // The ".direct" suffix stays within the type part, and the address follows "://", which is the
    // form ServiceTarget::read() matches to get address and port back.
    service.url = QStringLiteral("service:%1://%2")
                      .arg(QLatin1String(SLP::SERVICE_TYPE) + QStringLiteral(".direct"),
                           QString::fromStdString(remote.toString(true)));
    service.expiry = SLPService::expiryFor(SLPService::UnlimitedLifetime, 0);
    service.attributes = attributes;
    return service;
}

} // namespace DirectConnect
