#pragma once

#include <fixture_library/models/library_model_roles.h>
#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QModelIndex>
#include <QVariant>

#include <set>

class FixtureLibrary;
class QComboBox;

// Reading the library tree's rows and listing packs for the pages.
namespace FixtureLibraryKeys {

// The row's key; all bits set when the row carries none.
inline FixTemplateKey keyOf(QModelIndex const& index)
{
    QVariant const value = index.data(LibraryModelRoles::keyRole);
    if (value.canConvert<FixTemplateKey>())
        return value.value<FixTemplateKey>();
    return FixTemplateKey(0xFFFF, 0xFF, 0xFF);
}

// A key of one fixture type, not a manufacturer's wildcard.
inline bool isTypeKey(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

// Whether the row is a sub-device; false when its class cannot be read.
inline bool isSubdevice(QModelIndex const& index)
{
    QVariant const value = index.data(LibraryModelRoles::fixtureClassRole);
    if (value.userType() == qMetaTypeId<FixtureClass>())
        return value.value<FixtureClass>() == FixtureClass::Subdevice;
    bool isNumber = false;
    int const number = value.toInt(&isNumber);
    return isNumber && number == int(FixtureClass::Subdevice);
}

// The entry of the combo whose data is the pack, or -1.
int findPack(QComboBox const& combo, FixturePackId const& pack);

// Appends one entry per pack, in pack order, named as the library names it
// ("Unknown" otherwise), with the pack's id as data.
void addPackEntries(QComboBox& combo, FixtureLibrary const& library, std::set<FixturePackId> const& packs);

} // namespace FixtureLibraryKeys
