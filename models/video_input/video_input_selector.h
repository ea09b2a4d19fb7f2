#pragma once

#include <gorvik_widgets/selection/selection_manager.h>

#include <gorvik_core/bitvector_fwd.h>

// The application selection manager's requests on the selected video inputs
// (array 8), which the video input selection model makes. The manager lives
// above the models, so it installs itself here while it exists. GUI thread
// only.
class VideoInputSelector
{
public:
    // Null while no manager is installed.
    static VideoInputSelector* get();
    // Null uninstalls; the selector must outlive its installation.
    static void install(VideoInputSelector* selector);

    virtual void selectVideoInput(unsigned int id, SelectionManager::Flags flags) = 0;
    virtual void selectVideoInputs(bitvector const& ids, SelectionManager::Flags flags) = 0;
    virtual void clearVideoInputs() = 0;

protected:
    ~VideoInputSelector() = default;
};
