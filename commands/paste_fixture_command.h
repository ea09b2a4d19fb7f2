#pragma once

#include <commands/archive_command.h>
#include <commands/canvas_properties_undo_data.h>
#include <commands/delete_fixture_undo_data.h>

#include <halcyte_objects/clipboard/clipboard_fixtures.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

// Creates the fixtures held on the clipboard on a layer, moved by the paste
// offset, with the links among them; the canvas pitch follows new types. The
// first run selects the pasted fixtures; undo deselects them before they go,
// and later runs bring back the same objects under the same ids.
class PasteFixtureCommand : public ArchiveCommand
{
public:
    // A layer id of 0xFFFFFFFF means no layer: the paste is refused.
    PasteFixtureCommand(ClipboardFixtures clipboard, unsigned int layerId, QPointF const& offset,
                        QUndoCommand* parent = nullptr);
    ~PasteFixtureCommand() override;

    // Refuses silently without a layer or without the project's platform
    // definition; with the shared paste check's message when the clipboard
    // holds unknown types, rotations or sub-fixtures the platform refuses, or
    // more fixtures than the project has room for.
    bool prepare() override;

    // The ids the first run gave the pasted fixtures.
    bitvector const& pastedIds() const { return m_pastedIds; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;
    void contextCommitted() override;
    void contextDestroyed() override;

private:
    ClipboardFixtures m_clipboard;
    unsigned int m_layerId;
    QPointF m_offset;
    bitvector m_pastedIds;
    DeleteFixtureUndoData m_undoData;
    CanvasPropertiesUndoData m_canvasUndoData;
    bool m_committed = false;
};
