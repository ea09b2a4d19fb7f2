#include "old_optional_wrapper.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

InStream& operator>>(InStream& in, OldOptionalWrapper& wrapper)
{
    bool present = false;
    in >> present;
    if (!present) {
        wrapper.target.reset();
        return in;
    }
    QuibProperties properties;
    readTaggedValue(in, properties);
    wrapper.target = properties;
    return in;
}
