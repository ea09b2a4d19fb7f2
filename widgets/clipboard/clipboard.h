#pragma once

#include <gorvik_core/bitvector.h>

#include <QByteArray>
#include <QPointF>

class AbstractPropertyModel;
class ClipboardHelper;

// The process's side of the system clipboard: copying the selected fixtures,
// or the selected groups with their fixtures, under this program's formats
// and pasting them back as one undoable command, in this process or another
// running instance of the same version; and carrying on-screen colour
// adjustment data as opaque bytes. Process-wide state behind static
// functions; the ClipboardHelper made by initialise owns the Copy and Paste
// actions. Parsed clipboard content is cached until the clipboard changes.
// GUI thread only.
class Clipboard
{
public:
    Clipboard() = delete;

    static void initialise();
    static void cleanup();
    // Null before initialise and after cleanup.
    static ClipboardHelper* helper();
    static void retranslate();

    // Paste follows whether the clipboard holds fixtures or groups.
    static void onProjectOpened();
    // Forgets the copied layers and disables Paste; the cached content, the
    // offset and its tracking survive, so a copy pastes into the next project.
    static void onProjectClosed();
    static void handleSelectionChange();
    // Forgets the given layers (removed from the project) of the last copy.
    static void cleanLayerIds(bitvector const& layerIds);

    // Added to every pasted position.
    static QPointF pasteOffset();
    static void setPasteOffset(QPointF const& offset);
    // Adds delta once a paste has been made in this process: the canvas
    // calls it as the user drags pasted items.
    static void translatePasteOffset(QPointF const& delta);

    static bool hasFixtureData();
    static bool hasGroupsData();
    static bool hasIvraData();
    // Puts the bytes on the clipboard under the colour adjustment format alone.
    static void setIvraData(QByteArray const& data);
    // Empty when the clipboard holds no such data.
    static QByteArray getIvraData();

    // The layers panel's model, whose property 0 is the current layer that
    // pastes go to; without one (null, or gone) every paste is refused.
    static void setLayerPropertyModel(AbstractPropertyModel* model);

    // The layers of the fixtures of the last copy made in this process.
    static bitvector const& copiedLayerIds();
    // Whether the next paste will reuse parsed content.
    static bool hasCachedContent();
};
