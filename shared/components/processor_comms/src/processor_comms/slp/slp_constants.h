#pragma once

// The service type processors announce and the names of the attributes they
// announce with it.
namespace SLP {

constexpr char const SERVICE_TYPE[] = "processor.quorvel";
constexpr char const APP_VERSION_ATTR_TAG[] = "version";
constexpr char const SERIAL_ATTR_TAG[] = "serial";
constexpr char const PLATFORM_ATTR_TAG[] = "platform";
constexpr char const PRODUCT_TYPE_ATTR_TAG[] = "producttype";
constexpr char const USERNAME_ATTR_TAG[] = "username";
constexpr char const SUBNET_ATTR_TAG[] = "subnet";
constexpr char const GATEWAY_ATTR_TAG[] = "gateway";
constexpr char const TCPPORT_ATTR_TAG[] = "tcpport";
constexpr char const HEARTBEAT_TCPPORT_ATTR_TAG[] = "heartbeat.tcpport";
constexpr char const PROJECTNAME_ATTR_TAG[] = "project";

} // namespace SLP
