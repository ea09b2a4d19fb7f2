/*
 * Pastes clipboard fixtures as one undoable edit. After the check in prepare, the first run
 * creates the fixtures and records their ids; undo removes them by those ids and fills the undo
 * data, from which later runs restore them. state() picks the path: 0 is the first run, 1 an undo.
 * Each edit ends by updating the canvas properties through the same canvas undo data.
 */
#include "paste_fixture_command.h"

#include "canvas_geometry_operations.h"
#include "fixture_copy_operations.h"
#include "fixture_removal_operations.h"
#include "object_created_event.h"
#include "object_removed_event.h"
#include "platform_definition_access.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QCoreApplication>
#include <QObject>

#include <map>
#include <memory>
#include <utility>

namespace {

constexpr unsigned int pasteNoLayer = 0xFFFFFFFF;
constexpr unsigned int pasteNoObject = 0xFFFFFFFF;
// The fixture array's capacity.
constexpr std::size_t pasteFixtureBits = 2200;

// sendEvent returns only after the receivers have run, so the event can live on the stack. Without
// an application object nothing is sent.
template <typename Event>
void sendPasteEvent(bitvector const& ids)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application)
        return;
    Event event(Halcyte::FIXTURE_ARRAY_ID, pasteNoObject);
    event.modObjectIds() = ids;
    QCoreApplication::sendEvent(application, &event);
}

} // namespace

PasteFixtureCommand::PasteFixtureCommand(ClipboardFixtures clipboard, unsigned int layerId, QPointF const& offset,
                                         QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Paste Fixtures"); }, parent)
    , m_clipboard(std::move(clipboard))
    , m_layerId(layerId)
    , m_offset(offset)
    , m_pastedIds(pasteFixtureBits)
{
}

PasteFixtureCommand::~PasteFixtureCommand() = default;

bool PasteFixtureCommand::prepare()
{
    if (m_layerId == pasteNoLayer)
        return false;
    std::shared_ptr<PlatformDefinition const> const platform = HalcyteOperations::platformDefinition();
    if (!platform)
        return false;
    HalcyteOperations::Result const result =
        HalcyteOperations::canPasteFixtures(m_clipboard.fixtures, m_canvasUndoData, *platform);
    // assume_error() does not check that an error is there, so it may be called only inside this
    // branch.
    if (!result) {
        setErrorMessage(result.assume_error());
        return false;
    }
    return true;
}

void PasteFixtureCommand::doArchiveEdit()
{
    // Pasting again on a redo could hand out different ids, and later commands on the undo stack
    // would then refer to the wrong fixtures.
    if (state() == 0) {
        std::map<unsigned, unsigned> idMap;
        HalcyteOperations::pasteFixtures(m_clipboard, m_offset, m_layerId, m_pastedIds, idMap);
    } else {
        HalcyteOperations::restoreFixtures(m_undoData);
    }
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void PasteFixtureCommand::undoArchiveEdit()
{
    HalcyteOperations::removeFixtures(m_pastedIds, m_undoData);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void PasteFixtureCommand::aboutToCreateContext()
{
    // Sent before the undo's context opens, while the fixtures still exist for the receivers.
    if (state() == 1)
        sendPasteEvent<ObjectRemovedEvent>(m_pastedIds);
}

void PasteFixtureCommand::contextCommitted()
{
    m_committed = true;
    if (state() == 0)
        sendPasteEvent<ObjectCreatedEvent>(m_pastedIds);
}

void PasteFixtureCommand::contextDestroyed()
{
    // A first run that failed pasted nothing: ids it handed out may go to
    // other fixtures later, which an undo must not remove.
    if (state() == 0 && !m_committed)
        m_pastedIds.reset();
    // Cleared for the next run, so that the flag speaks only of the run that has just ended.
    m_committed = false;
}
