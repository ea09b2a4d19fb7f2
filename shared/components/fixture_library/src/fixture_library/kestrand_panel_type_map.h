#pragma once

#include <halcyte_objects/fixture_template/platform_key.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QString>

#include <map>
#include <optional>

// The maker's own receiver-card panel types: for each of their fixture keys
// a display name and the platform it runs on. For these keys the family id
// is the card type and the product id the FPGA type.
class KestrandPanelTypeMap
{
public:
    struct Row {
        FixTemplateKey key;
        QString name;
        PlatformKey platform;
    };

    // Empties the table and fills it with the fixed rows.
    void initialise();

    std::optional<PlatformKey> fixtureKeyToPlatformKey(FixTemplateKey const& key) const;
    std::optional<QString> fixtureKeyToName(FixTemplateKey const& key) const;

private:
    std::map<FixTemplateKey, Row> m_rows;
};
