#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <optional>

// The id of a stored frame; signals carry it under the name "FrameId", and a
// frame id or none travels in QVariants as "std::optional<FrameId>". Declared
// here once so that every header naming it can be included together.
using FrameId = quint32;

Q_DECLARE_METATYPE(std::optional<FrameId>)
