/*
 * Pastes clipboard groups in two phases: prepare() checks the layer, the platform and the room,
 * and the first run creates fixtures, then groups, and records their new ids. Undo removes the
 * pasted fixtures into m_removal, which later runs restore, so ids stay the same. The context
 * hooks announce the changes and use m_committed to tell a failed first run from a finished one.
 */
#include <commands/groups/paste_group_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/operations/fixture_removal_operations.h>
#include <commands/groups/group_command_events_p.h>
#include <commands/groups/group_command_support_p.h>
#include <commands/object_created_event.h>
#include <commands/object_removed_event.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QObject>

#include <map>
#include <memory>

namespace {

constexpr unsigned int pasteGroupNoLayer = 0xFFFFFFFF;

} // namespace

PasteGroupCommand::PasteGroupCommand(ClipboardGroups const& groups, unsigned int layerId, QPointF position,
                                     QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Paste Groups"); }, parent)
    , m_clipboard(groups)
    , m_layerId(layerId)
    , m_position(position)
    , m_pastedFixtures(Halcyte::FIXTURE_CAPACITY)
    , m_pastedGroups(GroupCommandSupport::groupCapacity)
{
}

PasteGroupCommand::~PasteGroupCommand() = default;

bool PasteGroupCommand::prepare()
{
    if (m_layerId == pasteGroupNoLayer
        || !HalcyteOperations::detail::read<Layer>(Halcyte::LAYER_ARRAY_ID, m_layerId))
        return false;
    std::shared_ptr<PlatformDefinition const> const platform = HalcyteOperations::platformDefinition();
    if (!platform)
        return false;
    // Counts every clipboard group, also those the paste later skips for having no fixtures, so
    // the room asked for is never too small.
    HalcyteOperations::Result result = HalcyteOperations::hasCapacityForGroups(m_clipboard.groups.size());
    // The fixture check runs only when the groups fit, so a lack of group room is the message
    // shown first.
    if (result)
        result = HalcyteOperations::canPasteFixtures(m_clipboard.fixtures, m_canvasRecord, *platform);
    if (!result) {
        setErrorMessage(result.assume_error());
        return false;
    }
    return true;
}

void PasteGroupCommand::doArchiveEdit()
{
    // Only the first run creates objects. Pasting again on redo would hand out new ids, which
    // later commands on the undo stack could not rely on.
    if (state() == 0)
        pasteFirstTime();
    else
        HalcyteOperations::restoreFixtures(m_removal);
    HalcyteOperations::updateCanvasProperties(m_canvasRecord);
}

void PasteGroupCommand::pasteFirstTime()
{
    PositionPreset& placements = GroupCommandSupport::modEditPositionPart();
    // Maps clipboard ids to project ids: if clipboard fixture 4 is pasted as 12, a group listing 4
    // receives 12.
    std::map<unsigned, unsigned> fixtureIdMap;
    // Clipboard positions are relative to the groups: no offset.
    HalcyteOperations::pasteFixtures(m_clipboard, QPointF(), m_layerId, m_pastedFixtures, fixtureIdMap);
    // Project ids that already have a group. If two clipboard groups both list fixture 4, the
    // earlier one gets it, and the later one is skipped when it has no other fixture.
    bitvector grouped(Halcyte::FIXTURE_CAPACITY);
    for (ClipboardGroup const& copied : m_clipboard.groups) {
        Archive::ObjectPtr<Group> const group(new Group);
        group->setName(copied.name);
        group->setColour(copied.colour);
        HalcyteOperations::detail::forEachId(copied.fixtureIds, [&](unsigned clipboardId) {
            auto const pasted = fixtureIdMap.find(clipboardId);
            // A fixture the clipboard lacks is left out, and a fixture joins
            // one group only.
            if (pasted != fixtureIdMap.end() && !grouped.test(pasted->second)) {
                group->addFixture(pasted->second);
                grouped.set(pasted->second);
            }
        });
        // A group without fixtures would outlive the undo, which removes
        // groups only as their last fixture goes.
        if (group->fixtures().empty())
            continue;
        unsigned int groupId = GroupCommandSupport::noGroup;
        Archive::addObject(Halcyte::GROUP_ARRAY_ID, groupId, Archive::ObjectPtr<Archive::ObjectBase>(group),
                           Archive::CurrentDatabase);
        PositionPreset::Transformation const& t = copied.transformation;
        // Pasting at (100, 50) puts a group whose clipboard offset is (20, 0) at (120, 50); anchor
        // and rotation are taken unchanged.
        placements.addGroup(groupId, m_position + t.offset, t.anchor, t.rotation);
        m_pastedGroups.set(groupId);
        // Membership is stored on both sides, in the group's fixture list and in each fixture's
        // group id. This half must wait until addObject has given the group its id.
        for (quint32 fixtureId : group->fixtures())
            HalcyteOperations::detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId)->setGroupId(groupId);
    }
}

void PasteGroupCommand::undoArchiveEdit()
{
    // Removing the last fixture of a group takes the group too, so m_pastedGroups is not needed
    // here.
    HalcyteOperations::removeFixtures(m_pastedFixtures, m_removal);
    HalcyteOperations::updateCanvasProperties(m_canvasRecord);
}

void PasteGroupCommand::aboutToCreateContext()
{
    // Sent ahead of an undo only, before the edit context opens, while the groups and fixtures can
    // still be looked up.
    if (state() == 1)
        GroupCommandEvents::sendIds<ObjectRemovedEvent>(Halcyte::GROUP_ARRAY_ID, m_pastedGroups,
                                                        {{Halcyte::FIXTURE_ARRAY_ID, m_pastedFixtures}});
}

void PasteGroupCommand::contextCommitted()
{
    m_committed = true;
    // The state is still 0 while the first run commits, so a redo sends no creation event from
    // here.
    if (state() == 0)
        GroupCommandEvents::sendIds<ObjectCreatedEvent>(Halcyte::GROUP_ARRAY_ID, m_pastedGroups);
}

void PasteGroupCommand::contextDestroyed()
{
    // A first run that failed pasted nothing: ids it handed out may go to
    // other objects later, which an undo must not remove.
    if (state() == 0 && !m_committed) {
        m_pastedFixtures.reset();
        m_pastedGroups.reset();
    }
    // Cleared after each run, so that a commit counts only for the context it belongs to.
    m_committed = false;
}
