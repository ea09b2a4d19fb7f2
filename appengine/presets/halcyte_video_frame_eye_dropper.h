#pragma once

#include <appengine/parts/video_frame_eye_dropper.h>

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRectF>

class CanvasActiveArea;
class QAction;
class PresetEditor;
class QState;
class StateMachine;

// Picks the colour-replace source or target colour from the live video:
// checking one of its two actions asks the processor for a snapshot of the
// active area, which the canvas shows, and a click inside the active area
// hands the pixel under the pointer to the preset editor. Any other click,
// and any key but Shift and Control, ends the pick without a colour. Made by
// the engine's user-interface core; GUI thread only.
class HalcyteVideoFrameEyeDropper : public QObject, public VideoFrameEyeDropper
{
    Q_OBJECT

public:
    // What a pick is for.
    enum PickTarget { NotPicking = 0, SourceColour = 1, TargetColour = 2 };

    HalcyteVideoFrameEyeDropper(StateMachine& machine, PresetEditor& editor, CanvasActiveArea& activeArea,
                                QObject* parent = nullptr);
    ~HalcyteVideoFrameEyeDropper() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) override;
    void retranslate() override;
    void onProjectOpened() override;
    bool tryCancel(QObject* receiver, QEvent* event) override;
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal) override;
    void handleMouse(QPointF const& scenePos) override;
    QPixmap framePixmap() const override { return m_framePixmap; }

    PickTarget pickTarget() const { return m_pickTarget; }
    QRectF pickingRect() const { return m_pickingRect; }
    QImage const& frame() const { return m_frame; }

private:
    void createActions();
    void createStates();
    void retranslateActions();
    void applyEnabledRule();
    void pickColour(PickTarget target, bool checked);
    void enteredColourPickerState();
    void exitedColourPickerState();
    void refreshFrontEndBypassEnabled(bool on);
    void currentInputLockChange(bool locked);
    void refreshBypassFromProject();
    void postMachineEvent(int type);

    StateMachine& m_machine;
    PresetEditor& m_editor;
    CanvasActiveArea& m_activeArea;
    PickTarget m_pickTarget = NotPicking;
    bool m_bypassPickAllowed = true;
    bool m_bypassOn = false;
    bool m_inputLocked = false;
    bool m_overrideCursor = false;
    QRectF m_pickingRect;
    QImage m_frame;
    QPixmap m_framePixmap;
    QState* m_pickerState = nullptr;
    QAction* m_sourceAction = nullptr;
    QAction* m_targetAction = nullptr;
};
