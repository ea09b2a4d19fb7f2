#include "management_app.h"

void ManagementApp::onFixtureArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onControlArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onIvraItemsArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onColourLutDataArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onSolvenorProfileArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFallbackFrameChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onBlockProgressChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onLiveControlStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onIvraAdjacentFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onIvraModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onCameraStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onPanelArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onGraviskStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onIpControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onIvraModeDataChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onRemoteAppStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const& signal)
{
    Q_UNUSED(signal);
}

void ManagementApp::onOnlineRootNodesChange(ConfiguredFixtureChanges const&) {}
