/*
 * Settles once, when the item is made, whether a panel counts as supported: the first constructor
 * looks the template up and delegates to the second, which stores the result.
 */
#include "panel_string_item.h"

// The lookup is skipped when an unsupported bit is set: flags 0x41 & 0xC4 gives 0x40, which rules
// the panel out whatever its template.
PanelStringItem::PanelStringItem(unsigned int panelId, NodeAddress const& address, FixTemplateKey key,
                                 FixtureClass fixtureClass, unsigned int flags, unsigned int fixtureId,
                                 FixtureLibrary const* library)
    : PanelStringItem(panelId, address, key, fixtureClass, flags, fixtureId,
                      (flags & unsupportedFlags) == 0 ? lookUpFixtureTemplate(key, library)
                                                      : std::optional<FixtureTemplateFacts>())
{
}

PanelStringItem::PanelStringItem(unsigned int panelId, NodeAddress const& address, FixTemplateKey key,
                                 FixtureClass fixtureClass, unsigned int flags, unsigned int fixtureId,
                                 std::optional<FixtureTemplateFacts> const& facts)
    : m_panelId(panelId)
    , m_address(address)
    , m_key(key)
    , m_fixtureClass(fixtureClass)
    , m_flags(flags)
    , m_fixtureId(fixtureId)
    , m_supported((flags & unsupportedFlags) == 0 && facts.has_value())
{
}
