#pragma once

#include <fixture_library/fixture_library.h>
#include <fixture_library/fixture_library_models_base.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <utility>

// A fixture library for tests: the edits refuse (nothing here edits packs),
// the runtime-data operations are opened to the test, and the loaded packs
// are kept in memory so that getPack() can hand them to the cache update.
class TestFixtureLibrary : public FixtureLibrary
{
public:
    explicit TestFixtureLibrary(ScopeType scope = ScopeType::Processor)
        : FixtureLibrary(scope)
    {
    }

    bool addPack(QString const&, FixturePack::Id const&, bool, ProgressHandler&, MessageHandler*) override
    {
        return false;
    }
    bool deletePack(FixturePack::Id const&, ProgressHandler&, MessageHandler*) override { return false; }
    bool deletePacks(std::vector<FixturePack::Id> const&, ProgressHandler&, MessageHandler*) override
    {
        return false;
    }
    bool deleteBuiltins(ProgressHandler&, MessageHandler*) override { return false; }
    bool reorderPacks(unsigned int, unsigned int, unsigned int, ProgressHandler&, MessageHandler*) override
    {
        return false;
    }
    bool reorderAllPacks(std::vector<FixturePack::Id> const&, ProgressHandler&, MessageHandler*) override
    {
        return false;
    }
    bool resetPacksToDefault(bool, ProgressHandler&, MessageHandler*) override { return false; }
    void setPreferredPack(
        std::set<FixTemplateKey> const& keys, FixturePack::Id const& id, ProgressHandler& handler) override
    {
        FixtureLibrary::setPreferredPack(keys, id, handler);
    }
    void unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler) override
    {
        FixtureLibrary::unsetPreferredPack(keys, handler);
    }
    bool exportPack(FixturePack::Id const&, QIODevice&, ProgressHandler&, QString* = nullptr) const override
    {
        return false;
    }

    using FixtureLibrary::addPackToBaseLib;
    using FixtureLibrary::addProjectFixturePack;
    using FixtureLibrary::buildManufacturersCacheFromXml;
    using FixtureLibrary::clearRuntimeData;
    using FixtureLibrary::initialiseRuntimeData;
    using FixtureLibrary::internalAddPackToLib;
    using FixtureLibrary::internalReorderAllPacks;
    using FixtureLibrary::internalReorderPacks;
    using FixtureLibrary::internalUnloadPack;
    using FixtureLibrary::modifyPackPreference;
    using FixtureLibrary::removeProjectFixPackEntry;
    using FixtureLibrary::setModels;
    using FixtureLibrary::syncFixTemplateCache;
    using FixtureLibrary::updateDeviceAndTemplateCache;

    // Keeps the pack and adds it to the library (inside the caller's change).
    void load(std::shared_ptr<FixturePack> pack, ProgressHandler& handler)
    {
        m_packs[pack->id] = pack;
        addPackToBaseLib(handler, pack->id, *pack, FixturePack::Qfpz);
    }
    // Unloads the pack (inside the caller's change) and forgets it.
    void unload(FixturePack::Id const& id, ProgressHandler& handler)
    {
        internalUnloadPack(id, handler, nullptr);
        m_packs.erase(id);
    }
    FixturePack const* getPack(FixturePack::Id const& id) const
    {
        auto const found = m_packs.find(id);
        return found == m_packs.end() ? nullptr : found->second.get();
    }
    // What the offline editor's library does at the end of each change.
    void syncFromKeptPacks(ProgressHandler& handler, MessageHandler* messages)
    {
        syncFixTemplateCache([this](FixturePack::Id id) { return getPack(id); }, handler, messages);
    }

    // The keys whose additional data fails to build, as the offline
    // editor's device images can.
    std::set<FixTemplateKey> additionalFailures;

protected:
    std::optional<QString> syncAdditionalRuntimeData(FixAndPackKey const& key, FixturePack const& pack) override
    {
        if (additionalFailures.count(key.key()) == 0)
            return std::nullopt;
        return pack.getFixtureName(key.key()) + QStringLiteral(" (images)");
    }

private:
    std::map<FixturePack::Id, std::shared_ptr<FixturePack>> m_packs;
};

// Item models that only record what the library asks of them.
class RecordingModels : public FixtureLibraryModelsBase
{
public:
    explicit RecordingModels(QStringList& calls)
        : m_calls(calls)
    {
    }

    void clear() override { m_calls << QStringLiteral("clear"); }
    void invalidateAll() override { m_calls << QStringLiteral("invalidateAll"); }
    void initialisePacks(std::vector<FixturePackId> const& ids) override
    {
        m_calls << QStringLiteral("initialisePacks %1").arg(ids.size());
    }
    void addPack(FixturePackId const& id) override
    {
        m_calls << QStringLiteral("addPack %1").arg(id.uuid.data1, 0, 16);
    }
    void removePack(FixturePackId const& id) override
    {
        m_calls << QStringLiteral("removePack %1").arg(id.uuid.data1, 0, 16);
    }
    int fixtureRowCount() const override { return rows; }

    int rows = 0;

private:
    QStringList& m_calls;
};

// A pack held in memory whose templates are made on request, with the
// class and sub-devices the test gives; fails for the keys in `failing`.
class MemoryPack : public FixturePack
{
public:
    MemoryPack(FixturePack::Id const& packId, QString const& packName, std::set<FixTemplateKey> const& keys)
    {
        id = packId;
        name = packName;
        type = FixturePack::Golden;
        for (FixTemplateKey const& key : keys) {
            FixtureEntry entry;
            entry.key = key;
            entry.name = packName + QLatin1Char(' ') + key.toHexString();
            fixtures[key] = entry;
        }
    }

    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType) const override
    {
        ++loads;
        out.setKey(key);
        out.setName(name + QStringLiteral(" template ") + key.toHexString());
        auto const found = classes.find(key);
        out.setFixtureClass(found == classes.end() ? FixtureClass::Fixture : found->second);
        auto const subs = subDevices.find(key);
        if (subs != subDevices.end()) {
            for (FixTemplateKey const& sub : subs->second)
                out.addSupportedSubDevice(sub, 0);
        }
        return failing.count(key) == 0;
    }

    std::map<FixTemplateKey, FixtureClass> classes;
    std::map<FixTemplateKey, std::set<FixTemplateKey>> subDevices;
    std::set<FixTemplateKey> failing;
    mutable int loads = 0;
};
