#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <optional>

// How what one interface of a redundant output loop sends comes back, as the
// processor's channel loop state shows it. 8-bit; the values are fixed
// because the redundancy log and the models outside this component use them.
enum class CableRedundancyState : quint8 {
    // It comes back on its partner interface only: the loop is correct.
    Loop = 0,
    // Nothing comes back.
    NoLoop = 1,
    // It comes back on one interface that is not its partner.
    IncorrectLoop = 2,
    // It comes back on more than one interface.
    OneToMany = 3,
};

// The state of a whole loop, absent when its interfaces disagree.
using LoopCableRedundancyState = std::optional<CableRedundancyState>;

Q_DECLARE_METATYPE(CableRedundancyState)
Q_DECLARE_METATYPE(LoopCableRedundancyState)
