#pragma once

#include "quib_properties.h"

#include <optional>

class InStream;

// The form an optional unit setting took in streams of format versions 255
// to 403: a presence flag, then, when present, the settings framed by their
// class tag, without the optional value's own frame of later versions.
// Reading through it fills the optional it refers to.
struct OldOptionalWrapper {
    std::optional<QuibProperties>& target;
};

// An absent element clears the target, a present one assigns it.
InStream& operator>>(InStream& in, OldOptionalWrapper& wrapper);
