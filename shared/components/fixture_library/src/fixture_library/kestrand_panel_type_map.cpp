/*
 * Fills a fixed table of panel types by fixture key and answers name and platform lookups from it.
 * The table is empty until initialise() has run, and until then both lookups find nothing.
 */
#include "kestrand_panel_type_map.h"

namespace {

constexpr quint16 ownManufacturerId = 812;

} // namespace

void KestrandPanelTypeMap::initialise()
{
    struct Entry {
        quint8 family;
        quint8 product;
        char const* name;
        FpgaType fpga;
        CardType card;
    };
    // The platform is spelt out in each row and not worked out from the ids, so a new row has to
    // keep them in step: product 1 goes with Factory, 3 with Pwm, 4 with Kryne.
    static Entry const entries[] = {
        {3, 1, "Quorvel Z7", FpgaType::Factory, CardType::Z7},
        {3, 3, "Quorvel Z7 PWM", FpgaType::Pwm, CardType::Z7},
        {4, 1, "Quorvel Z7+", FpgaType::Factory, CardType::Z7Plus},
        {4, 3, "Quorvel Z7+ PWM", FpgaType::Pwm, CardType::Z7Plus},
        {3, 4, "Quorvel Z7 Kryne", FpgaType::Kryne, CardType::Z7},
        {5, 1, "Quorvel VQ", FpgaType::Factory, CardType::VQ},
        {5, 3, "Quorvel VQ PWM", FpgaType::Pwm, CardType::VQ},
    };
    m_rows.clear();
    for (Entry const& entry : entries) {
        FixTemplateKey const key(ownManufacturerId, entry.family, entry.product);
        PlatformKey const platform{entry.fpga, entry.card, PhysicalLayerType::Lvcmos};
        // Family 4 and product 3, for example, are stored under key (812, 4, 3) as "Quorvel Z7+
        // PWM".
        m_rows[key] = Row{key, QString::fromLatin1(entry.name), platform};
    }
}

std::optional<PlatformKey> KestrandPanelTypeMap::fixtureKeyToPlatformKey(FixTemplateKey const& key) const
{
    auto const found = m_rows.find(key);
    if (found == m_rows.end())
        return std::nullopt;
    return found->second.platform;
}

std::optional<QString> KestrandPanelTypeMap::fixtureKeyToName(FixTemplateKey const& key) const
{
    auto const found = m_rows.find(key);
    if (found == m_rows.end())
        return std::nullopt;
    return found->second.name;
}
