/*
 * Fills a small library for the item model tests and offers helpers to extend it and to print a
 * model as text. The constructor feeds three separate stores: pack records in the data, one flat
 * entry per pack and key in the index, and one template per key in the cache. The helpers each
 * write to one store, so a test that adds or removes a pack has to keep the others in step itself.
 */
#pragma once

#include <fixture_library/fixture_library_data.h>
#include <fixture_library/fixture_template_cache.h>
#include <fixture_library/internals/fixture_library_multi_index.h>

#include "../library_test_packs.h"
#include "../scoped_pack_order.h"

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <fixture_library/internals/flat_fixture_mi_entry.h>

#include <QAbstractItemModel>
#include <QStringList>

#include <gtest/gtest.h>

// A small loaded library for the item models: three packs in the order
// Gold (golden), Trial (testing), Extra (another type), four manufacturers
// and keys that each pack wins or loses.
//
//   Zeta Panels (0x0100): K1 "Panel 10" in all three (Gold wins),
//                         K2 "Panel 9" in Trial, K3 "panel 2" (sub-device) in Gold
//   alpha works (0x0200): K4 "Wall" in Extra and Trial (Trial wins)
//   Mid Co      (0x0300): K5 "Mid" in Extra and Gold (Gold wins)
//   Lost Ltd    (0x0400): K6 "Gone" in Extra, preferred from a pack not loaded
class LibraryModelsFixture : public ::testing::Test
{
protected:
    LibraryModelsFixture()
        : order({gold, trial, extra})
    {
        // Each added pack goes to the top of the data's order, so Gold, added last, ranks first.
        addPack(extra, QStringLiteral("Extra"), FixturePack::Type(5), SoftwareVersion(2, 0, 0, 0), {k1, k4, k5, k6});
        addPack(trial, QStringLiteral("Trial"), FixturePack::Testing, SoftwareVersion(0, 0, 0, 64), {k1, k2, k4});
        addPack(gold, QStringLiteral("Gold"), FixturePack::Golden, SoftwareVersion(3, 2, 1, 0), {k1, k3, k5});
        data.setPackPreferredVersion(k6, notLoaded);

        add(0x0100, "Zeta Panels", k1, gold, "Panel 10");
        add(0x0100, "Zeta Panels", k1, trial, "Panel 10");
        add(0x0100, "Zeta Panels", k1, extra, "Panel 10");
        add(0x0100, "Zeta Panels", k2, trial, "Panel 9");
        add(0x0100, "Zeta Panels", k3, gold, "panel 2", FixtureClass::Subdevice);
        // For K4 and K5 Extra goes in before the pack that outranks it, so the order of the
        // additions differs from the pack rank.
        add(0x0200, "alpha works", k4, extra, "Wall");
        add(0x0200, "alpha works", k4, trial, "Wall");
        add(0x0300, "Mid Co", k5, extra, "Mid");
        add(0x0300, "Mid Co", k5, gold, "Mid");
        add(0x0400, "Lost Ltd", k6, extra, "Gone");

        cacheTemplate(k1, gold, 64, 32, 60.0);
        // K2 and K3 each have one zero dimension, and K2 also a zero rate, for cells that have to
        // stay empty.
        cacheTemplate(k2, trial, 0, 32, 0.0);
        cacheTemplate(k3, gold, 8, 0, 25.5);
        cacheTemplate(k4, trial, 16, 16, 50.0);
        cacheTemplate(k5, gold, 4, 4, 30.0);
        // The cache has a template for K6, so a missing template is not what hides it; its
        // preferred pack is not loaded.
        cacheTemplate(k6, notLoaded, 4, 4, 30.0);
    }

    void addPack(FixturePack::Id const& id, QString const& name, FixturePack::Type type, SoftwareVersion version,
        std::initializer_list<FixTemplateKey> keys)
    {
        FixturePackInfo info = LibraryTestPacks::packInfo(id, name, keys);
        info.type = type;
        info.firmwareVersion = version;
        data.addPack(id, info);
    }

    // The key is stored twice, in the flat entry and in the fixture entry inside it, and the two
    // must agree.
    void add(quint16 manufacturer, char const* manufacturerName, FixTemplateKey const& key, FixturePack::Id const& pack,
        char const* name, FixtureClass fixtureClass = FixtureClass::Fixture)
    {
        FixtureLibraryDetail::FlatFixtureMiEntry flat;
        flat.manufacturerId = manufacturer;
        flat.manufacturerName = QString::fromLatin1(manufacturerName);
        flat.key = key;
        flat.packId = pack;
        flat.fixtureEntry.key = key;
        flat.fixtureEntry.name = QString::fromLatin1(name);
        flat.fixtureEntry.fixtureClass = fixtureClass;
        flat.fixtureEntry.tilesmithVersion = SoftwareVersion(1, 4, 0, 0);
        flat.fixtureEntry.revision = 7;
        index.addFixEntry(flat);
    }

    // The winner is stored beside the template but not checked against the pack order, so the
    // caller has to name the right one.
    void cacheTemplate(FixTemplateKey const& key, FixturePack::Id const& winner, quint32 columns, quint32 rows, double rate)
    {
        FixtureTemplate fixtureTemplate;
        fixtureTemplate.setKey(key);
        fixtureTemplate.setDimensions(columns, rows, columns * 2.5, rows * 2.5);
        fixtureTemplate.setMaxFrameRate(rate);
        cache.addEntry(key, FixTemplateCacheEntry(winner, fixtureTemplate));
    }

    // Column-0 texts as "parent[child,child]" runs, in the model's order.
    static QString flatten(QAbstractItemModel const& model, int role = Qt::DisplayRole)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            // Children are looked up under column 0, and a parent without any gives empty
            // brackets.
            QModelIndex const parent = model.index(row, 0);
            QStringList children;
            for (int child = 0; child < model.rowCount(parent); ++child)
                children << model.index(child, 0, parent).data(role).toString();
            out << parent.data(role).toString() + '[' + children.join(',') + ']';
        }
        return out.join(';');
    }

    static constexpr FixTemplateKey k1{0x0100, 1, 1};
    static constexpr FixTemplateKey k2{0x0100, 1, 2};
    static constexpr FixTemplateKey k3{0x0100, 1, 3};
    static constexpr FixTemplateKey k4{0x0200, 2, 1};
    static constexpr FixTemplateKey k5{0x0300, 3, 1};
    static constexpr FixTemplateKey k6{0x0400, 4, 1};

    FixturePack::Id const gold = LibraryTestPacks::packId(1, 0x03020100);
    FixturePack::Id const trial = LibraryTestPacks::packId(2, 0x00000040);
    FixturePack::Id const extra = LibraryTestPacks::packId(3, 0x02000000);
    FixturePack::Id const notLoaded = LibraryTestPacks::packId(9, 0x05000000);

    // Initialised from gold, trial and extra, so it has to be declared after them: members are
    // initialised in the order of their declaration.
    ScopedPackOrder order;
    FixtureLibraryData data;
    FixtureLibraryMultiIndex index;
    FixtureTemplateCache cache{ScopeType(0)};
};
