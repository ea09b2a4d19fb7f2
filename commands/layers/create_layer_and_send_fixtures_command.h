#pragma once

#include <commands/layers/create_layer_command.h>

#include <gorvik_core/bitvector.h>

#include <map>

// Adds a layer as CreateLayerCommand does and moves fixtures onto it; undo
// moves each fixture back to its former layer and removes the new layer.
// Fixtures that no longer exist are left out. The application object builds
// it when the selected fixtures go to a new layer. GUI thread.
class CreateLayerAndSendFixturesCommand : public CreateLayerCommand
{
public:
    explicit CreateLayerAndSendFixturesCommand(bitvector const& fixtureIds);
    ~CreateLayerAndSendFixturesCommand() override;

    // The layer checks first; then refuses silently without fixtures.
    bool prepare() override;

    // Fixture id to the layer the next run moves it to.
    std::map<unsigned int, unsigned int> const& fixtureLayers() const { return m_fixtureLayers; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    std::map<unsigned int, unsigned int> m_fixtureLayers;
    bitvector m_fixtures;
};
