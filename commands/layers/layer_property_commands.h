#pragma once

#include <memory>

class ArchiveCommand;
class QString;

// The layer list's name and visibility edits, each one undo step; a layer
// that is missing or already has the value gives a command that prepare
// refuses. The caller executes the command. GUI thread.
namespace Layers::Commands {

std::unique_ptr<ArchiveCommand> setName(unsigned int layerId, QString const& name);
std::unique_ptr<ArchiveCommand> setVisible(unsigned int layerId, bool visible);

} // namespace Layers::Commands
