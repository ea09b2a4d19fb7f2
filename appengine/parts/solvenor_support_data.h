#pragma once

#include <gorvik_core/bitvector.h>

#include <QMetaType>
#include <QtGlobal>

#include <optional>

namespace Solvenor {

// How far the configured fixtures of one scope support the uniformity
// correction.
enum SupportType : quint32 {
    // Also a scope without fixtures, and one where no fixture supports it.
    Unsupported = 0,
    Supported = 1,
    PartiallySupported = 2,
};

// The support of one scope (the canvas or a group) while the correction is
// on for it: its SupportType and one bit per fixture id of the scope's
// fixtures that cannot take the correction. A plain value.
struct SupportData {
    quint32 state = Unsupported;
    bitvector panels;
};

inline bool operator==(SupportData const& a, SupportData const& b)
{
    return a.state == b.state && a.panels == b.panels;
}
inline bool operator!=(SupportData const& a, SupportData const& b)
{
    return !(a == b);
}

// The support of a scope; empty while nothing is known of it.
using ScopeSupportData = std::optional<SupportData>;

} // namespace Solvenor

// Travels in QVariants under the name "Solvenor::ScopeSupportData".
Q_DECLARE_METATYPE(Solvenor::ScopeSupportData)
