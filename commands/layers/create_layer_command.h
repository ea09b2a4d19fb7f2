#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/canvas/layer.h>

#include <archive/object_ptr.h>

// Adds one layer named "Layer <id + 1>" on top of the others (it takes
// nextLayerZValue, which moves on by 100). The first commit announces the
// layer, so that it becomes the current layer; undo removes it and
// announces the removal; redo restores the very object under its id, with
// its name and z value. The layer property model builds it. GUI thread.
class CreateLayerCommand : public ArchiveCommand
{
public:
    CreateLayerCommand();
    ~CreateLayerCommand() override;

    // Refuses with the capacity message when the layer array is full.
    bool prepare() override;

    // 0xFFFFFFFF until the first run.
    unsigned int layerId() const { return m_layerId; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void contextCommitted() override;
    void contextDestroyed() override;

    // Whether a run has committed the new layer; until then a redo creates it.
    bool layerCreated() const { return m_created; }

private:
    unsigned int m_layerId = 0xFFFFFFFF;
    Archive::ConstObjectPtr<Layer> m_removedLayer;
    qint32 m_zValue = 0;
    bool m_created = false;
    bool m_undoing = false;
};
