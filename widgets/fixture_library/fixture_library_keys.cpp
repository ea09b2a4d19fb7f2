/*
 * Fills a combo box with pack entries and finds one again by the id stored as its data.
 */
#include "fixture_library_keys.h"

#include <fixture_library/fixture_library.h>

#include <QComboBox>
#include <QCoreApplication>

namespace FixtureLibraryKeys {

void addPackEntries(QComboBox& combo, FixtureLibrary const& library, std::set<FixturePack::Id> const& packs)
{
    for (FixturePack::Id const& id : packs) {
        std::optional<QString> const name = library.getDescriptivePackString(id);
        combo.addItem(name ? *name : QCoreApplication::translate("FixtureLibraryWidget", "Unknown"),
                      QVariant::fromValue(id));
    }
}

int findPack(QComboBox const& combo, FixturePackId const& pack)
{
    for (int i = 0; i < combo.count(); ++i) {
        QVariant const data = combo.itemData(i);
        // The exact type test skips entries without pack data, for which value<FixturePackId>()
        // would give a default-constructed id that might equal the pack.
        if (data.userType() == qMetaTypeId<FixturePackId>() && data.value<FixturePackId>() == pack)
            return i;
    }
    return -1;
}

} // namespace FixtureLibraryKeys
