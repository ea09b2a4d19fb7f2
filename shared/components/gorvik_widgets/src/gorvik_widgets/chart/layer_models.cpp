/*
 * Defines the constructors and destructors of three abstract layer models; each hands its parent
 * to QObject, so a parent, when given, deletes the model with itself.
 */
#include "colour_targets_layer_model.h"
#include "gamut_triangles_layer_model.h"
#include "point_cloud_layer_model.h"

GamutTrianglesLayerModel::GamutTrianglesLayerModel(QObject* parent) : QObject(parent) {}
GamutTrianglesLayerModel::~GamutTrianglesLayerModel() = default;

PointCloudLayerModel::PointCloudLayerModel(QObject* parent) : QObject(parent) {}
PointCloudLayerModel::~PointCloudLayerModel() = default;

ColourTargetsLayerModel::ColourTargetsLayerModel(QObject* parent) : QObject(parent) {}
ColourTargetsLayerModel::~ColourTargetsLayerModel() = default;
