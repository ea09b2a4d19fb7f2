#pragma once

#include <halcyte_objects/data_model/array_topology.h>

#include <QMetaType>

// Topologies travel in QVariant (the topology actions' data) and in queued
// signals under the type name "ArrayTopology".
Q_DECLARE_METATYPE(ArrayTopology)
