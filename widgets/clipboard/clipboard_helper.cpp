/*
 * Connects the Copy and Paste actions to the selection, the system clipboard and the undoable
 * paste commands. Copy serialises the selection and sets the first paste offset. Paste parses the
 * payload once, keeps the records in the shared state, and builds a command from them, the current
 * layer and the offset. A change of the clipboard, including one made by Copy here, drops those
 * records, so the next paste parses the bytes again. Parsing has to precede the centring, which
 * needs the bounding rectangle it stores.
 */
#include "clipboard_helper.h"

#include "clipboard_copy.h"
#include "clipboard_payload.h"
#include "clipboard_state_p.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/groups/fixture_bounds_source.h>
#include <commands/fixtures/paste_fixture_command.h>
#include <commands/groups/paste_group_command.h>

#include <halcyte_objects/clipboard/clipboard_mime_types.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMimeData>

#include <memory>

namespace {

constexpr unsigned int helperNoLayer = 0xFFFFFFFF;

QRectF boundsOf(bitvector const& fixtureIds, bool withGroups)
{
    // Without the canvas there is no geometry: the copy covers nothing.
    FixtureBoundsSource const* const source = FixtureBoundsSource::installed();
    return source ? source->fixturesBoundingRect(fixtureIds, withGroups) : QRectF();
}

void putOnClipboard(char const* mimeType, QByteArray const& payload)
{
    auto* const mime = new QMimeData;
    mime->setData(QLatin1String(mimeType), payload);
    // Ownership of the mime object passes to the clipboard, so it is not deleted here. The former
    // content is replaced as a whole, which leaves one format on the clipboard at a time after a
    // copy.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

// Property 0 of the layers panel's model.
unsigned int currentLayerId()
{
    AbstractPropertyModel const* const model = clipboardState().layerPropertyModel;
    if (!model)
        return helperNoLayer;
    // A value that does not convert to a number counts as no layer, the same as a missing model.
    // The paste functions hand this id on to the command without testing it.
    bool ok = false;
    unsigned int const id = model->value(0).toUInt(&ok);
    return ok ? id : helperNoLayer;
}

// Applies what a payload's origin means for this process: another process's
// coordinates and layers mean nothing here.
template <typename Content>
bool acceptPayload(ClipboardPayload::Result<Content> const& result)
{
    // Nothing is changed for a payload that was not read, so the offset, the remembered layers and
    // the rectangle stay as they were.
    if (result.status != ClipboardPayload::Status::Read)
        return false;
    ClipboardState& state = clipboardState();
    if (result.otherProcess) {
        // Content from another process is thus pasted where it was copied from, unless a context
        // menu position moves it.
        state.pasteOffset = QPointF();
        state.copiedLayerIds.reset();
    }
    // Kept beside the cached records, because later pastes skip the parsing but still need the
    // centre of the content.
    state.boundingRect = result.bounds;
    return true;
}

} // namespace

// Both actions are children of the helper and are deleted with it. They start disabled: Paste is
// switched by clipboard changes and by the project handlers, while Copy is enabled from outside
// this class.
ClipboardHelper::ClipboardHelper()
    : m_copy(new QAction(this))
    , m_paste(new QAction(this))
{
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/copy_16x16.png")}));
    m_copy->setEnabled(false);
    connect(m_copy, &QAction::triggered, this, &ClipboardHelper::copyToClipboard);
    m_paste->setShortcut(QKeySequence::Paste);
    m_paste->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/paste_16x16.png")}));
    m_paste->setEnabled(false);
    connect(m_paste, &QAction::triggered, this, &ClipboardHelper::pasteFromClipboard);
    HalcyteActions::copy = m_copy;
    HalcyteActions::paste = m_paste;

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardHelper::handleClipboardChange);
    retranslate();
}

ClipboardHelper::~ClipboardHelper()
{
    // Clears the published pointer just when it still names this helper's action, so one published
    // later by another owner survives.
    if (HalcyteActions::copy == m_copy)
        HalcyteActions::copy = nullptr;
    if (HalcyteActions::paste == m_paste)
        HalcyteActions::paste = nullptr;
}

void ClipboardHelper::retranslate()
{
    m_copy->setText(tr("Copy"));
    m_copy->setToolTip(tr("Copy"));
    m_paste->setText(tr("Paste"));
    m_paste->setToolTip(tr("Paste"));
}

bool ClipboardHelper::hasData(char const* mimeType)
{
    QMimeData const* const mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return mime && mime->hasFormat(QLatin1String(mimeType));
}

// Looks at the formats on offer without parsing, so a payload of another version or a damaged one
// still enables Paste; pasteFromClipboard then turns it down.
bool ClipboardHelper::pasteAvailable()
{
    QMimeData const* const mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return mime
        && (mime->hasFormat(QLatin1String(ClipboardMimeTypes::fixtures))
            || mime->hasFormat(QLatin1String(ClipboardMimeTypes::groups)));
}

void ClipboardHelper::copyToClipboard()
{
    ClipboardState& state = clipboardState();
    // The set must start empty, since the copy functions add to it: what remains afterwards is the
    // layers of this copy alone.
    state.copiedLayerIds.reset();
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    ClipboardPayload::Writer const writer = ClipboardPayload::thisProcess();
    switch (selection->selectedArrayId()) {
    case Halcyte::FIXTURE_ARRAY_ID:
    case Halcyte::PANEL_ARRAY_ID: {
        // A panel's fixture is selected with it.
        bitvector const& selected = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        if (selected.none())
            return;
        // Outside group mode, members of a group are stored at their place on the canvas, so they
        // can be pasted without the group.
        ClipboardFixtures const copy = ClipboardCopy::fixtures(selected, false, state.copiedLayerIds);
        putOnClipboard(ClipboardMimeTypes::fixtures,
                       ClipboardPayload::writeFixtures(writer, copy, boundsOf(selected, false)));
        break;
    }
    case Halcyte::GROUP_ARRAY_ID: {
        bitvector const& selected = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        ClipboardGroups const copy = ClipboardCopy::groups(selected, state.copiedLayerIds);
        // The rectangle is that of the groups' members, as the groups themselves are passed by
        // their own ids.
        putOnClipboard(ClipboardMimeTypes::groups, ClipboardPayload::writeGroups(
                                                       writer, copy, boundsOf(ClipboardCopy::groupMembers(selected), true)));
        break;
    }
    default:
        return;
    }
    double const step = ClipboardCopy::pasteStep();
    // The first paste lands beside the original. With a step of 10, a fixture at (50, 40) is
    // pasted at (60, 50) and the next time at (70, 60).
    state.pasteOffset = QPointF(step, step);
}

void ClipboardHelper::pasteFromClipboard()
{
    ClipboardState& state = clipboardState();
    unsigned int const layerId = currentLayerId();
    QMimeData const* const mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mime)
        return;
    ClipboardPayload::Writer const reader = ClipboardPayload::thisProcess();

    // Pasting from a context menu centres the content where it was opened.
    auto const recentre = [&state] {
        ActionManager const* const actions = ActionManager::get();
        // With the menu opened at (300, 200) and the content centred on (120, 80), the offset
        // becomes (180, 120).
        if (actions && actions->currentContext.scenePosition)
            state.pasteOffset = *actions->currentContext.scenePosition - state.boundingRect.center();
        // From now on drags on the canvas add to the offset through
        // Clipboard::translatePasteOffset.
        state.offsetTracking = true;
    };

    std::unique_ptr<ArchiveCommand> command;
    // Fixtures are looked for first, so a clipboard offering both formats pastes as fixtures.
    if (mime->hasFormat(QLatin1String(ClipboardMimeTypes::fixtures))) {
        if (!state.cachedFixtures) {
            auto result = ClipboardPayload::readFixtures(mime->data(QLatin1String(ClipboardMimeTypes::fixtures)),
                                                         reader, state.copiedLayerIds);
            if (!acceptPayload(result))
                return;
            // Stored after the payload is accepted, so a refused one is never cached and the next
            // attempt reads it again.
            state.cachedFixtures = std::make_unique<ClipboardFixtures>(std::move(result.content));
        }
        recentre();
        command = std::make_unique<PasteFixtureCommand>(*state.cachedFixtures, layerId, state.pasteOffset);
    } else if (mime->hasFormat(QLatin1String(ClipboardMimeTypes::groups))) {
        if (!state.cachedGroups) {
            auto result = ClipboardPayload::readGroups(mime->data(QLatin1String(ClipboardMimeTypes::groups)), reader,
                                                       state.copiedLayerIds);
            if (!acceptPayload(result))
                return;
            state.cachedGroups = std::make_unique<ClipboardGroups>(std::move(result.content));
        }
        recentre();
        command = std::make_unique<PasteGroupCommand>(*state.cachedGroups, layerId, state.pasteOffset);
    }
    if (!command)
        return;
    // A command that fails leaves the offset unstepped.
    if (!ArchiveCommand::execute(std::move(command)))
        return;
    if (state.offsetTracking) {
        // Asked for anew, as the open project may differ from the one the copy was made in and
        // have another pixel pitch.
        double const step = ClipboardCopy::pasteStep();
        state.pasteOffset += QPointF(step, step);
    }
}

void ClipboardHelper::handleClipboardChange()
{
    ClipboardState& state = clipboardState();
    state.cachedFixtures.reset();
    state.cachedGroups.reset();
    m_paste->setEnabled(pasteAvailable());
}
