#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>
#include <commands/fixtures/delete_fixture_undo_data.h>

#include <halcyte_objects/canvas/layer.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <functional>
#include <list>

// Deletes layers with the fixtures on them; the canvas pitch follows the
// fixture types that remain. Deleting fixtures needs the user's consent,
// asked once by prepare; an empty layer goes without a question. Undo
// restores the same layer objects, the fixtures and the canvas. Before every
// redo the layers and their fixtures are taken out of the selection. The
// layer property model builds it. GUI thread.
class DeleteLayersCommand : public ArchiveCommand
{
public:
    DeleteLayersCommand(unsigned int layerId, std::function<bool()> confirm);
    DeleteLayersCommand(bitvector const& layerIds, std::function<bool()> confirm);
    ~DeleteLayersCommand() override;

    // Refuses silently when no id names a layer, or when the layers hold
    // fixtures and the user declines (an empty confirmation is
    // std::bad_function_call).
    bool prepare() override;

    bitvector const& layerIds() const { return m_layerIds; }
    // The fixtures on the layers when the command was made (2200 bits).
    bitvector const& fixtureIds() const { return m_fixtureIds; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;
    void contextCommitted() override;

private:
    void cacheFixtures();

    bitvector m_layerIds;
    std::list<Archive::ConstObjectPtr<Layer>> m_removedLayers;
    bitvector m_fixtureIds;
    DeleteFixtureUndoData m_fixtureUndo;
    CanvasPropertiesUndoData m_canvasUndo;
    std::function<bool()> m_confirm;
};
