/*
 * Collects the panels found on one output and port, and tells whether the project has a matching
 * fixture for each. addPanel() keeps a running summary of the supported panels, and isAssociated()
 * compares their count with the matches it finds in the current database.
 */
#include "panel_string.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

PanelString::PanelString(unsigned int id)
    : m_id(id)
{
}

void PanelString::setInterface(unsigned int output, quint8 port, bool viaBackup)
{
    m_output = output;
    m_port = port;
    m_viaBackup = viaBackup;
}

void PanelString::addPanel(PanelStringItem const& item)
{
    m_panels.append(item);
    if (!item.supported())
        return;
    // The count, not an empty key, marks the first supported panel, because an empty key also
    // means mixed types. Keys A, B, A give A, then empty, and the third panel leaves it empty.
    if (m_supportedCount == 0)
        m_key = item.key();
    else if (item.key() != m_key)
        m_key = FixTemplateKey();
    ++m_supportedCount;
    if (item.fixtureClass() == FixtureClass::RootNode)
        m_rootNodes.append(item.panelId());
}

bool PanelString::isAssociated() const
{
    // With no supported panel there is nothing to match, so the answer is true even without a
    // database.
    if (m_supportedCount == 0)
        return true;
    if (Archive::getCurrentDatabase() == Archive::NoId)
        return false;
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker = Archive::get(Halcyte::fixtureUsageTag);
    if (!tracker)
        return false;
    unsigned int associated = 0;
    for (PanelStringItem const& item : m_panels) {
        if (!item.supported())
            continue;
        quint32 const fixtureId = tracker->fixtureIdForNodeAddress(item.address());
        if (fixtureId == 0xFFFFFFFF)
            continue;
        Archive::ConstObjectPtr<Fixture> const fixture =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
        if (!fixture)
            continue;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase);
        // Having a fixture at the address is not enough; its template must have the panel's key.
        if (fixtureTemplate && fixtureTemplate->key() == item.key())
            ++associated;
    }
    // With 3 supported panels and one of another type, 2 is not 3 and the string is not
    // associated.
    return associated == m_supportedCount;
}
