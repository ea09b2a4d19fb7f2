#pragma once

class NetAddress;
class SLPServiceAttributes;
struct SLPService;

namespace DirectConnect {

// The found service that a directly addressed processor's attributes answer
// stands for: URL "service:<type>.direct://a.b.c.d:port" naming the address
// the answer came from, no end of registration, and the attributes. The
// application posts it to the remote processor communications as a
// FoundServicesEvent, so a direct-connect processor is handled as one found
// by SLP.
SLPService serviceFromAttributes(NetAddress const& remote, SLPServiceAttributes const& attributes);

} // namespace DirectConnect
