#pragma once

#include <gorvik_core/bitvector.h>

#include <QMetaType>
#include <QtGlobal>

#include <optional>

namespace Solvenor {

// How far the panels of one scope (the canvas or a group) support
// uniformity correction: a support state (2 where the panels differ) and
// one bit per supporting panel. A plain value.
struct SupportData {
    quint32 state = 0;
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
