#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QMetaType>

// The item roles every model of the fixture library answers beyond Qt's own.
namespace LibraryModelRoles {

// The row's FixTemplateKey.
constexpr int keyRole = Qt::UserRole + 1;
// The row's FixtureClass.
constexpr int fixtureClassRole = Qt::UserRole + 2;
// The row's FixturePack::Id.
constexpr int packIdRole = Qt::UserRole + 3;

// Registers the roles' value types under the names views and queued
// connections know them by. Safe to call any number of times.
void registerMetaTypes();

} // namespace LibraryModelRoles

Q_DECLARE_METATYPE(FixtureClass)
