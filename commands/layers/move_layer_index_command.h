#pragma once

#include <commands/archive_command.h>

#include <QtGlobal>

#include <map>

// Changes the stacking order of the layers when one is dragged in the layer
// list: onto another layer, the two exchange their z values; between rows,
// the moved layer goes just above the target (or just below, past the last
// row) and every layer is renumbered 0, 100, 200, ... in z order. Undo gives
// every changed layer its former z value. Refused silently when either id
// names no layer. GUI thread.
class MoveLayerIndexCommand : public ArchiveCommand
{
public:
    MoveLayerIndexCommand(unsigned int movedLayerId, unsigned int targetLayerId, bool exchange, bool below,
                          QUndoCommand* parent = nullptr);
    ~MoveLayerIndexCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    unsigned int m_movedLayerId;
    unsigned int m_targetLayerId;
    bool m_exchange;
    bool m_below;
    // Layer id to its former z value, one entry per changed layer (layers may
    // share a z value, so the id is the key); empty after an undo.
    std::map<unsigned int, qint32> m_formerZValues;
};
