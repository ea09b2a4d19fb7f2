/*
 * Streams the role as a single byte; a byte that matches no enumerator is still cast and kept.
 */
#include "failover_role.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

OutStream& operator<<(OutStream& out, FailoverRole const& role)
{
    return out << quint8(role);
}

InStream& operator>>(InStream& in, FailoverRole& role)
{
    quint8 value = 0;
    in >> value;
    role = FailoverRole(value);
    return in;
}
