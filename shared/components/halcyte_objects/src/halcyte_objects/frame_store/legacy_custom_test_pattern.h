#pragma once

class InStream;
class OutStream;

// The origin of the frame made from the custom test pattern of an old
// project. It carries nothing: its stream form is empty.
struct LegacyCustomTestPattern
{
    bool operator==(LegacyCustomTestPattern const&) const { return true; }
    bool operator!=(LegacyCustomTestPattern const&) const { return false; }
};

inline InStream& operator>>(InStream& in, LegacyCustomTestPattern&)
{
    return in;
}

inline OutStream& operator<<(OutStream& out, LegacyCustomTestPattern const&)
{
    return out;
}
