#pragma once

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <set>
#include <vector>

class SoftwareVersion;

// Field forms shared by several payloads. Readers of counted collections
// check the count against the bytes the payload still holds before reading
// or allocating anything for it, and return false when it cannot be backed.
namespace PayloadFields {

// The least bytes of one class-tagged parameter value: tag, id, instance and
// the byte array's length word.
constexpr quint64 MinParameterValueBytes = 2 + 2 + 2 + 4;

// A value of a registered streamable class: its start tag, then its fields.
template <typename T>
void readTagged(InStream& in, T& value)
{
    in.readStartTag(T::_getClassTag());
    value.load(in);
    in.readEndTag(T::_getClassTag());
}

template <typename T>
void writeTagged(OutStream& out, T const& value)
{
    out.writeStartTag(T::_getClassTag(), false);
    value.save(out);
    out.writeEndTag(T::_getClassTag());
}

// A uint32 count, then that many addresses; a repeated address counts once.
bool readNodeAddresses(InStream& in, std::set<NodeAddress>& addresses);
void writeNodeAddresses(OutStream& out, std::set<NodeAddress> const& addresses);

// A uint32 count, then per entry the class-tagged id and the value bytes;
// read entries are appended to `values`.
bool appendParameterValues(InStream& in, std::vector<PIDValue>& values);
void writeParameterValues(OutStream& out, std::vector<PIDValue> const& values);

// A version as one uint32: major, minor, patch and the suffix byte, most
// significant first.
SoftwareVersion readPackedVersion(InStream& in);
void writePackedVersion(OutStream& out, SoftwareVersion const& version);

} // namespace PayloadFields
