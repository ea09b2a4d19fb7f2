#pragma once

#include <QtGlobal>

#include <string>

// The address of a device in the processor's panel network: bits 63 to 16
// hold the device's 48-bit address, bits 15 to 0 a sub-device number (0 for
// the device itself). 0 is the empty address. Ordered by the unsigned value.
using NodeAddress = quint64;

// The six address bytes as lower-case hex pairs joined by colons, most
// significant first, followed by "," and the sub-device number in decimal
// when it is not 0: "00:11:22:33:44:55,3". At most 23 characters.
std::string formatNodeAddress(NodeAddress const& address);
