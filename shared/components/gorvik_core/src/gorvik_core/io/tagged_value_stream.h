#pragma once

// A value embedded by value in another record: its body framed by its own
// class tag as a compound element. Unlike an owned object, the reader knows
// the class, so nothing is created through the registry and a tag of another
// class is a stream error.
//
// T provides the static _getClassTag(), save(OutStream&) const and load(InStream&).

#include "in_stream.h"
#include "out_stream.h"

template <typename T>
void readTaggedValue(InStream& in, T& value)
{
    in.readStartTag(T::_getClassTag());
    value.load(in);
    in.readEndTag(T::_getClassTag());
}

template <typename T>
void writeTaggedValue(OutStream& out, T const& value)
{
    out.writeStartTag(T::_getClassTag(), true);
    value.save(out);
    out.writeEndTag(T::_getClassTag());
}
