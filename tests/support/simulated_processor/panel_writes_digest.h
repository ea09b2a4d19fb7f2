#pragma once

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

#include <map>
#include <vector>

// One digest of the parameter writes a processor has joined, so a test can
// compare them with what it asked for without moving them over the control
// channel: per device in address order its address, then per entry the id,
// the instance, the value's length and its bytes, all big-endian.
inline QByteArray panelWritesDigest(std::map<NodeAddress, std::vector<PIDValue>> const& writes)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto add = [&hash](auto value) {
        auto const big = qToBigEndian(value);
        hash.addData(reinterpret_cast<char const*>(&big), int(sizeof big));
    };
    for (auto const& [address, entries] : writes) {
        add(quint64(address));
        for (PIDValue const& entry : entries) {
            add(entry.first.id);
            add(entry.first.instance);
            add(quint32(entry.second.size()));
            hash.addData(entry.second);
        }
    }
    return hash.result().toHex();
}
