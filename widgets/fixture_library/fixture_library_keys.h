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

// Appends one entry per pack, in pack order, named as the library names it
// ("Unknown" otherwise), with the pack's id as data.
void addPackEntries(QComboBox& combo, FixtureLibrary const& library, std::set<FixturePackId> const& packs);

} // namespace FixtureLibraryKeys
