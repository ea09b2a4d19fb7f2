#pragma once

#include <archive/array_change_signal.h>
#include <archive/object_change_signal.h>
#include <archive/object_tag.h>

#include <cstddef>
#include <map>
#include <memory>

class ManagementApp;
namespace Archive {
class ArrayTransponder;
class ObjectTransponder;
} // namespace Archive

// The change fan-out of the open project. While a project is active it owns
// one array transponder per followed array and one object transponder per
// well-known object; each report reaches the handler of its table row on
// the application's thread, which forwards it in a fixed order to the
// engine's parts, the canvas, the main window and the platform
// configuration. A report without a current project, or of an array or
// object without a row, is dropped. The few handlers the mode replaces stay
// virtual on the application object; the table calls them there. Owned by
// the application object; GUI thread unless stated.
class ProjectChangeDispatch
{
public:
    explicit ProjectChangeDispatch(ManagementApp& app);
    ~ProjectChangeDispatch();
    ProjectChangeDispatch(ProjectChangeDispatch const&) = delete;
    ProjectChangeDispatch& operator=(ProjectChangeDispatch const&) = delete;

    // Makes (again) one transponder per table row; disconnect() drops them.
    void connect();
    void disconnect();
    std::size_t arrayTransponderCount() const { return m_arrayTransponders.size(); }
    std::size_t objectTransponderCount() const { return m_objectTransponders.size(); }

    // The callbacks installed in every transponder; userData is not read.
    // They reach the application instance's dispatch; off its thread the
    // signal is copied into a call queued on the application object.
    static void arrayCallback(void* userData, Archive::ArrayChangeSignal const& signal);
    static void objectCallback(void* userData, Archive::ObjectChangeSignal const& signal);
    // Runs the handler of the signal's row.
    void dispatch(Archive::ArrayChangeSignal const& signal);
    void dispatch(Archive::ObjectChangeSignal const& signal);

    // Whether a change of the canvas properties changes the pixel pitch the
    // canvas draws with (the stored pitch while interpolation is on, else
    // 1); absent properties count as a change.
    static bool canvasPixelPitchChanges(Archive::ObjectChangeSignal const& signal);

    ManagementApp& app() const { return m_app; }

    // Whether the configured fixtures hold at least one configured fixture
    // and whether the main video input reports a frame rate; kept by the
    // handlers and by the project's activation, cleared at close.
    bool hasConfiguredFixtures() const { return m_hasConfiguredFixtures; }
    void setHasConfiguredFixtures(bool value) { m_hasConfiguredFixtures = value; }
    bool hasInputTiming() const { return m_hasInputTiming; }
    void setHasInputTiming(bool value) { m_hasInputTiming = value; }

    // The handlers of the array table.
    void onFixtureArrayChange(Archive::ArrayChangeSignal const& signal);
    void onGroupArrayChange(Archive::ArrayChangeSignal const& signal);
    void onPresetArrayChange(Archive::ArrayChangeSignal const& signal);
    void onControlArrayChange(Archive::ArrayChangeSignal const& signal);
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);
    void onIvraItemsArrayChange(Archive::ArrayChangeSignal const& signal);
    void onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal);
    void onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal);
    void onColourLutDataArrayChange(Archive::ArrayChangeSignal const& signal);
    void onSolvenorProfileArrayChange(Archive::ArrayChangeSignal const& signal);
    void onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal);
    void onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal);
    void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal);
    void onPanelArrayChange(Archive::ArrayChangeSignal const& signal);
    // The handlers of the object table.
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);
    void onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal);
    void onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal);
    void onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onFallbackFrameChange(Archive::ObjectChangeSignal const& signal);
    void onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal);
    void onBlockProgressChange(Archive::ObjectChangeSignal const& signal);
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal);
    void onLiveControlStateChange(Archive::ObjectChangeSignal const& signal);
    void onIvraAdjacentFixturesChange(Archive::ObjectChangeSignal const& signal);
    void onIvraModeStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal);
    void onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal);
    void onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal);
    void onCameraStateChange(Archive::ObjectChangeSignal const& signal);
    void onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal);
    void onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal);
    void onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal);
    void onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal);
    void onGraviskStateChange(Archive::ObjectChangeSignal const& signal);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    void onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    void onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onIpControlProfileChange(Archive::ObjectChangeSignal const& signal);
    void onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onIvraModeDataChange(Archive::ObjectChangeSignal const& signal);
    void onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);
    void onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const& signal);

private:
    struct ArrayTransponderDeleter {
        void operator()(Archive::ArrayTransponder* transponder) const;
    };
    struct ObjectTransponderDeleter {
        void operator()(Archive::ObjectTransponder* transponder) const;
    };

    ManagementApp& m_app;
    std::map<unsigned int, std::unique_ptr<Archive::ArrayTransponder, ArrayTransponderDeleter>> m_arrayTransponders;
    std::map<Archive::ObjectTag, std::unique_ptr<Archive::ObjectTransponder, ObjectTransponderDeleter>>
        m_objectTransponders;
    bool m_hasConfiguredFixtures = false;
    bool m_hasInputTiming = false;
};
