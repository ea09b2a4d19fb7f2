#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <map>

// Moves fixtures to another layer. prepare picks the fixtures that are not
// on the target layer yet and is refused, silently, when there are none;
// every run exchanges the fixtures' layers with the ones kept. GUI thread.
class SendFixturesToLayerCommand : public ArchiveCommand
{
public:
    SendFixturesToLayerCommand(bitvector const& fixtureIds, quint32 layerId, QUndoCommand* parent = nullptr);

    bool prepare() override;

    // Fixture id to the layer id to exchange; filled by prepare.
    std::map<unsigned int, unsigned int> const& fixtureLayers() const { return m_fixtureLayers; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned int, unsigned int> m_fixtureLayers;
    quint32 m_layerId;
    bitvector m_requestedIds;
};
