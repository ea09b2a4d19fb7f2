#include "fixture_template_cache.h"

#include "fix_and_pack_key.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/hardware/fpga_type.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <os/debug.h>

#include <QByteArray>

namespace {

// The maker's own device types carry this manufacturer id; of them only the
// data-distribution unit (family 255) has a template.
constexpr quint16 makerManufacturerId = 812;

} // namespace

FixtureTemplateCache::FixtureTemplateCache(ScopeType scope)
    : m_scope(scope)
{
}

void FixtureTemplateCache::clear()
{
    m_entries.clear();
}

std::pair<FixtureTemplateCache::Entries::iterator, bool> FixtureTemplateCache::addEntry(
    FixTemplateKey const& key, FixTemplateCacheEntry const& entry)
{
    auto const found = m_entries.find(key);
    if (found != m_entries.end())
        return {found, false};
    return m_entries.emplace(key, entry);
}

std::optional<QString> FixtureTemplateCache::syncFixFromPack(
    FixAndPackKey const& fixAndPack, FixturePack const& pack, bool isWinning)
{
    FixTemplateKey const key = fixAndPack.key();
    auto found = m_entries.find(key);
    if (found == m_entries.end())
        found = m_entries.emplace(key, FixTemplateCacheEntry(FixturePack::Id(), FixtureTemplate())).first;
    if (!isWinning)
        return std::nullopt;

    FixTemplateCacheEntry& entry = found->second;
    if (entry.winningPackId == fixAndPack.packId)
        return std::nullopt;

    entry.winningPackId = fixAndPack.packId;
    // A template released earlier is replaced by a fresh one; otherwise the
    // entry keeps its template object and it starts again from the defaults.
    if (entry.fixtureTemplate)
        *entry.fixtureTemplate = FixtureTemplate();
    else
        entry.fixtureTemplate = std::make_unique<FixtureTemplate>();
    if (!pack.getFixtureTemplate(key, *entry.fixtureTemplate, m_scope)) {
        // Whatever the pack filled in before it failed is not kept.
        *entry.fixtureTemplate = FixtureTemplate();
        return pack.getFixtureName(key);
    }
    return std::nullopt;
}

void FixtureTemplateCache::removeFixFromPack(FixAndPackKey const& fixAndPack)
{
    auto const found = m_entries.find(fixAndPack.key());
    if (found == m_entries.end() || found->second.winningPackId != fixAndPack.packId)
        return;
    found->second.fixtureTemplate.reset();
    found->second.winningPackId = FixturePack::Id();
}

void FixtureTemplateCache::removeFixturesThatMatch(std::function<bool(FixTemplateKey)> const& predicate)
{
    if (!predicate)
        throw std::bad_function_call();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (predicate(it->first))
            it = m_entries.erase(it);
        else
            ++it;
    }
}

void FixtureTemplateCache::checkAddQuibTemplate()
{
    if (m_entries.count(FixTemplateKey::quibKey) != 0)
        return;
    m_entries.emplace(FixTemplateKey::quibKey, FixTemplateCacheEntry(FixturePack::Id(), makeQuibTemplate()));
}

FixtureTemplate FixtureTemplateCache::makeQuibTemplate()
{
    FixtureTemplate quib;
    quib.setKey(FixTemplateKey::quibKey);
    quib.setName(QStringLiteral("YX"));
    quib.setShortName(QStringLiteral("YX"));
    quib.setFixtureClass(FixtureClass::DistributionUnit);
    for (Parameter const& parameter : FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit))
        quib.addParameter(parameter, false);
    return quib;
}

FixtureTemplate const* FixtureTemplateCache::getFixtureTemplate(FixTemplateKey const& key) const
{
    if (key.manufacturerId == makerManufacturerId && key.familyId != 0xFF)
        return nullptr;
    return entryTemplate(key);
}

bool FixtureTemplateCache::isWinningPackId(FixAndPackKey const& fixAndPack) const
{
    auto const found = m_entries.find(fixAndPack.key());
    return found != m_entries.end() && found->second.winningPackId == fixAndPack.packId;
}

std::optional<PlatformKey> FixtureTemplateCache::fixtureKeyToPlatformKey(FixTemplateKey const& key) const
{
    if (FixtureTemplate const* fixtureTemplate = entryTemplate(key))
        return fixtureTemplate->platformKey();
    return std::nullopt;
}

std::optional<QString> FixtureTemplateCache::fixtureKeyToName(FixTemplateKey const& key) const
{
    if (FixtureTemplate const* fixtureTemplate = entryTemplate(key))
        return fixtureTemplate->name();
    return std::nullopt;
}

bool FixtureTemplateCache::fixtureKeySupportsPlatform(
    FixTemplateKey const& key, PlatformKey const& platform, CardType cardType) const
{
    FixtureTemplate const* fixtureTemplate = entryTemplate(key);
    if (!fixtureTemplate)
        return false;
    PlatformKey const& own = fixtureTemplate->platformKey();
    if (platform.fpgaType == FpgaType::Factory) {
        return own.cardType == platform.cardType
            || (cardType == CardType::Z7Plus && own.cardType == CardType::Z7);
    }
    return cardType == CardType::Z7Plus || own == platform;
}

std::set<FixTemplateKey> FixtureTemplateCache::getRootNodesForSubDevice(FixTemplateKey const& key) const
{
    std::set<FixTemplateKey> roots;
    for (auto const& entry : m_entries) {
        FixtureTemplate const* fixtureTemplate = entry.second.fixtureTemplate.get();
        if (fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode
            && fixtureTemplate->isSupportedSubDevice(key)) {
            roots.insert(roots.end(), entry.first);
        }
    }
    return roots;
}

void FixtureTemplateCache::printContents() const
{
    _gDebugPrint("Fixture Cache contents:\n");
    for (auto const& entry : m_entries) {
        _gDebugPrint("   FixtureEntry: fixtureKey = %s\n", entry.first.toHexString().toLocal8Bit().constData());
        _gDebugPrint("   FixtureEntry: winningPackId = %s\n",
            entry.second.winningPackId.toMachineString().toLocal8Bit().constData());
    }
}

FixtureTemplate const* FixtureTemplateCache::entryTemplate(FixTemplateKey const& key) const
{
    auto const found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second.fixtureTemplate.get();
}
