#include "z7_mac_remapper.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>
#include <archive/object_ptr.h>

#include <os/debug.h>

#include <exception>

namespace {

constexpr unsigned int kNoRemappedFixture = 0xFFFFFFFF;

// Byte n of the device address, counted from the most significant; the
// device address fills the top 48 bits, the sub-address the low 16.
unsigned int deviceByte(NodeAddress address, unsigned int n)
{
    return unsigned((address >> (56 - 8 * n)) & 0xFF);
}

// The old block lies three below the new one in the fourth byte.
constexpr unsigned int blockDistance = 3;

} // namespace

Z7MacRemapper::Z7MacRemapper(QObject* parent)
    : QObject(parent)
{
}

bool Z7MacRemapper::isInNewBlock(NodeAddress address)
{
    if ((address >> 40) != vendorPrefix)
        return false;
    unsigned int const fourth = deviceByte(address, 3);
    return fourth == 0x17 || fourth == 0x18;
}

NodeAddress Z7MacRemapper::oldBlockAddress(NodeAddress address)
{
    return address - (NodeAddress(blockDistance) << 32);
}

void Z7MacRemapper::start()
{
    Archive::TypedObjectIterator<Fixture> it = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next())
        addFixture(*it);
}

void Z7MacRemapper::stop()
{
    m_index.clear();
}

void Z7MacRemapper::addFixture(Fixture const& fixture)
{
    if (fixture.address() != 0)
        m_index[fixture.address()] = fixture.getObjectId();
}

void Z7MacRemapper::removeFixture(Fixture const& fixture)
{
    if (fixture.address() != 0)
        m_index.erase(fixture.address());
}

void Z7MacRemapper::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    for (Archive::ConstObjectPtr<Fixture> const& added : change.added)
        addFixture(*added);
    for (Archive::ConstObjectPtr<Fixture> const& removed : change.removed)
        removeFixture(*removed);
    for (auto const& changed : change.changed) {
        if (changed.first->address() == changed.second->address())
            continue;
        removeFixture(*changed.first);
        addFixture(*changed.second);
    }
}

unsigned int Z7MacRemapper::fixtureAt(NodeAddress address) const
{
    auto const found = m_index.find(address);
    return found == m_index.end() ? kNoRemappedFixture : found->second;
}

void Z7MacRemapper::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    QMetaObject::invokeMethod(
        this, [this, change] { onPanelArrayChangeInternal(change); }, Qt::QueuedConnection);
}

void Z7MacRemapper::onPanelArrayChangeInternal(Archive::ArrayChange<Panel> const& change) const
{
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        processPanelArrayChanges(change);
        context.commit();
    } catch (std::exception const& error) {
        _gDebugPrint("Failed to process panel changes with %s\n", error.what());
    }
}

void Z7MacRemapper::processPanelArrayChanges(Archive::ArrayChange<Panel> const& change) const
{
    for (Archive::ConstObjectPtr<Panel> const& panel : change.added) {
        NodeAddress const address = panel->address();
        if (!isInNewBlock(address))
            continue;
        unsigned int const fixtureId = fixtureAt(oldBlockAddress(address));
        if (fixtureId == kNoRemappedFixture)
            continue;
        Archive::ConstObjectPtr<Fixture> const fixture =
            Archive::getFromContext(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
        if (!fixture)
            continue;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = Archive::getFromContext(
            Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase);
        if (!fixtureTemplate || !(fixtureTemplate->key() == panel->templateKey()))
            continue;
        Archive::ObjectPtr<Fixture> const modified =
            Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
        modified->setAddress(address);
    }
}
