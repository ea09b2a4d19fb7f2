/*
 * Forwards the static clipboard functions to one process-wide state object and to the helper it
 * points to. Opening and closing a project switch the Paste action, while layer removal and drags
 * adjust what later pastes use. Colour adjustment bytes go straight to and from the system
 * clipboard. The copy and paste slots live in the helper and work on the same state, so initialise
 * has to run before either action exists.
 */
#include "clipboard.h"

#include "clipboard_helper.h"
#include "clipboard_payload.h"
#include "clipboard_state_p.h"

#include <halcyte_objects/clipboard/clipboard_mime_types.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

ClipboardState& clipboardState()
{
    // Lives until the process ends, with the cached content.
    static ClipboardState state = [] {
        ClipboardState initial;
        // Fixes the width once; ids from layerIdCount upwards have no bit here and are not
        // remembered.
        initial.copiedLayerIds.resize(ClipboardPayload::layerIdCount);
        return initial;
    }();
    return state;
}

void Clipboard::initialise()
{
    ClipboardState& state = clipboardState();
    if (!state.helper)
        state.helper = new ClipboardHelper;
}

void Clipboard::cleanup()
{
    ClipboardState& state = clipboardState();
    delete state.helper;
    // Cleared so that the null tests elsewhere hold and initialise can make a new helper.
    state.helper = nullptr;
}

ClipboardHelper* Clipboard::helper()
{
    return clipboardState().helper;
}

void Clipboard::retranslate()
{
    if (ClipboardHelper* const helper = clipboardState().helper)
        helper->retranslate();
}

void Clipboard::onProjectOpened()
{
    if (ClipboardHelper* const helper = clipboardState().helper)
        helper->pasteAction()->setEnabled(ClipboardHelper::pasteAvailable());
}

void Clipboard::onProjectClosed()
{
    ClipboardState& state = clipboardState();
    state.copiedLayerIds.reset();
    if (state.helper)
        state.helper->pasteAction()->setEnabled(false);
}

void Clipboard::handleSelectionChange()
{
    // The application object enables Copy itself.
}

void Clipboard::cleanLayerIds(bitvector const& layerIds)
{
    bitvector& copied = clipboardState().copiedLayerIds;
    bitvector removed = layerIds;
    // Both sides of the and need the same width: with layers 2 and 5 copied and 5 and 7 removed, 2
    // remains.
    removed.resize(copied.size());
    copied &= ~removed;
}

QPointF Clipboard::pasteOffset()
{
    return clipboardState().pasteOffset;
}

void Clipboard::setPasteOffset(QPointF const& offset)
{
    clipboardState().pasteOffset = offset;
}

void Clipboard::translatePasteOffset(QPointF const& delta)
{
    ClipboardState& state = clipboardState();
    // After a paste at (10, 10) the offset has stepped to (20, 20); dragging the pasted items by
    // (5, 0) makes it (25, 20), so the next paste still lands one step on from them.
    if (state.offsetTracking)
        state.pasteOffset += delta;
}

bool Clipboard::hasFixtureData()
{
    return ClipboardHelper::hasData(ClipboardMimeTypes::fixtures);
}

bool Clipboard::hasGroupsData()
{
    return ClipboardHelper::hasData(ClipboardMimeTypes::groups);
}

bool Clipboard::hasIvraData()
{
    return ClipboardHelper::hasData(ClipboardMimeTypes::ivra);
}

void Clipboard::setIvraData(QByteArray const& data)
{
    auto* const mime = new QMimeData;
    mime->setData(QLatin1String(ClipboardMimeTypes::ivra), data);
    // The clipboard takes ownership of the mime object and drops its former content, copied
    // fixtures or groups included.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

QByteArray Clipboard::getIvraData()
{
    QMimeData const* const mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mime)
        return QByteArray();
    return mime->data(QLatin1String(ClipboardMimeTypes::ivra));
}

void Clipboard::setLayerPropertyModel(AbstractPropertyModel* model)
{
    clipboardState().layerPropertyModel = model;
}

bitvector const& Clipboard::copiedLayerIds()
{
    return clipboardState().copiedLayerIds;
}

bool Clipboard::hasCachedContent()
{
    ClipboardState const& state = clipboardState();
    return state.cachedFixtures || state.cachedGroups;
}
