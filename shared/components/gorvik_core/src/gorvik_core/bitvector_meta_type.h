#pragma once

#include <gorvik_core/bitvector.h>

#include <QMetaType>

// bitvector as QVariant and queued signals carry it. Every file that registers
// or unpacks the type includes this one declaration: a file that registered it
// without seeing the declaration would build a second, different instance of
// Qt's meta-type templates for the same type.
Q_DECLARE_METATYPE(bitvector)
