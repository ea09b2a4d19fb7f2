#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <archive/object_base.h>

#include <map>

// What the remote client is showing, shared with the processor so that it
// sends only the thumbnails and histograms someone looks at. The live
// singleton at array 9, object 8, edited by the client and never saved; used
// on the thread that owns the project database.
class RemoteAppState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 177; }

    // Streams before format version 404 begin with an empty base-object
    // block, which is skipped.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    RemoteAppState* clone() const override;

    // False for an input without an entry.
    bool isHistogramVisible(VideoInputKey const& input) const;
    // Inserts or overwrites the input's entry; false keeps an entry.
    void setHistogramVisible(VideoInputKey const& input, bool visible);

    // What the processor reads: input thumbnails are wanted while the
    // pipeline page is shown in the active application, and a histogram
    // while it is visible in the active application; neither while the
    // client waits for an export.
    bool wantsThumbnails() const;
    bool wantsHistogram(VideoInputKey const& input) const;

    bool pipelinePageShown = false;
    std::map<VideoInputKey, bool> histogramVisibility;
    bool waitingForExport = false;
    bool applicationActive = false;
};

// The type registry's factory: a default state, as a stored object.
void* createRemoteAppState();
