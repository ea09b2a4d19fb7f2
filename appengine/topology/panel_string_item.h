#pragma once

#include "fixture_template_lookup.h"

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <optional>

class FixtureLibrary;

// One discovered panel of a string, as the topology saw it when it built the
// string: a plain value. A panel is supported, and may be associated with a
// canvas fixture, when none of its unsupported state bits is set and its
// type has a template in the project or the fixture library.
class PanelStringItem
{
public:
    // The state bits that keep a panel from being associated.
    static constexpr unsigned int unsupportedFlags = 0x04 | 0x40 | 0x80;

    PanelStringItem() = default;
    // Looks the key's template up (see lookUpFixtureTemplate) to decide
    // whether the panel is supported; `library` may be null.
    PanelStringItem(unsigned int panelId, NodeAddress const& address, FixTemplateKey key, FixtureClass fixtureClass,
                    unsigned int flags, unsigned int fixtureId, FixtureLibrary const* library = nullptr);
    // The same with the key's template looked up already.
    PanelStringItem(unsigned int panelId, NodeAddress const& address, FixTemplateKey key, FixtureClass fixtureClass,
                    unsigned int flags, unsigned int fixtureId, std::optional<FixtureTemplateFacts> const& facts);

    unsigned int panelId() const { return m_panelId; }
    NodeAddress address() const { return m_address; }
    FixTemplateKey const& key() const { return m_key; }
    FixtureClass fixtureClass() const { return m_fixtureClass; }
    unsigned int flags() const { return m_flags; }
    // The canvas fixture at the address when the item was made, 0xFFFFFFFF when none.
    unsigned int fixtureId() const { return m_fixtureId; }
    bool supported() const { return m_supported; }

private:
    unsigned int m_panelId = 0xFFFFFFFF;
    NodeAddress m_address = 0;
    FixTemplateKey m_key;
    FixtureClass m_fixtureClass = FixtureClass::Fixture;
    unsigned int m_flags = 0;
    unsigned int m_fixtureId = 0xFFFFFFFF;
    bool m_supported = false;
};
