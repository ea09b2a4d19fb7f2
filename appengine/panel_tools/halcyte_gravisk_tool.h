#pragma once

#include <appengine/parts/gravisk_tool.h>

#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/test_pattern_type.h>

#include <archive/object_ptr.h>

#include <QList>
#include <QObject>

#include <functional>

class GraviskState;
class QAction;
class StateMachine;
class VideoModeState;

// The switch and the actions of the dynamic colour-calibration mode: entering
// and leaving it, highlighting out-of-gamut and overbright pixels, what the
// output shows while a target is dragged and the solid output colours. It
// keeps its actions in step with the project's live calibration and video
// mode states and moves the state machine into and out of the calibration
// task state when the mode changes. Its edits are live processor settings,
// made as direct database edits that never reach the undo stack. Made once
// by the engine; GUI thread only.
class HalcyteGraviskTool : public QObject, public GraviskTool
{
public:
    explicit HalcyteGraviskTool(StateMachine& stateMachine);
    ~HalcyteGraviskTool() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void activateGui() override;
    void deactivateGui() override;
    void retranslate() override;
    void onGraviskStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) override;

    void enterGraviskMode();
    void exitGraviskMode();
    void setGraviskModeEnabled(bool enabled);
    // Shows the colour `type` (0 is video) when checked, else switches the
    // test pattern off.
    void setTestPattern(TestPatternType type, bool checked);
    // `old` is null when there is no earlier state to compare with.
    void refreshGraviskState(GraviskState const* old, GraviskState const& now);
    void refreshCurrentTestPattern(VideoModeState const& state);

    bool isSupported() const { return m_supported; }

private:
    void createActions();
    void editGraviskState(std::function<void(GraviskState&)> const& change);
    QList<QAction*> outputActions() const;

    Archive::ConstObjectPtr<VideoInputUsageTracker> m_videoInputTracker;
    bool m_supported = false;
    StateMachine& m_stateMachine;
    QList<QAction*> m_actions;
};
