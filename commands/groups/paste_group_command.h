#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>
#include <commands/fixtures/delete_fixture_undo_data.h>

#include <halcyte_objects/clipboard/clipboard_groups.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

// Creates the groups held on the clipboard, with new fixtures, on a layer:
// each group is placed at the paste position plus its clipboard offset, with
// its clipboard anchor and rotation, and its fixtures keep their clipboard
// positions as group-relative ones. The canvas pitch follows new fixture
// types. The first run selects the new groups; undo deselects them before
// they go, and later runs bring back the same objects under the same ids.
// GUI thread.
class PasteGroupCommand : public ArchiveCommand
{
public:
    // A layer id of 0xFFFFFFFF means no layer: the paste is refused.
    PasteGroupCommand(ClipboardGroups const& groups, unsigned int layerId, QPointF position,
                      QUndoCommand* parent = nullptr);
    ~PasteGroupCommand() override;

    // Refuses silently without a layer (or when it is gone) or without the
    // project's platform definition; with a message when the groups or the
    // fixtures do not fit, or the clipboard holds types, rotations or
    // sub-fixtures the platform refuses.
    bool prepare() override;

    // The ids the first run gave the pasted fixtures and groups.
    bitvector const& pastedFixtureIds() const { return m_pastedFixtures; }
    bitvector const& pastedGroupIds() const { return m_pastedGroups; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;
    void contextCommitted() override;
    void contextDestroyed() override;

private:
    void pasteFirstTime();

    ClipboardGroups m_clipboard;
    unsigned int m_layerId;
    QPointF m_position;
    bitvector m_pastedFixtures;
    bitvector m_pastedGroups;
    DeleteFixtureUndoData m_removal;
    CanvasPropertiesUndoData m_canvasRecord;
    bool m_committed = false;
};
