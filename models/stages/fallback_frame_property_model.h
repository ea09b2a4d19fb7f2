#pragma once

#include "stacking_property_model.h"

#include <QtGlobal>

class FallbackFrame;
class ToggleControlAction;
class VideoModeState;

// The fallback frame: whether the project's fallback frame is enabled
// (property 4, also the switch of action 0), which stored frame it is
// (property 5; setting one enables the fallback frame) and whether the live
// output shows it now (property 6, read only). Edits are undoable commands.
// Shares the stacking properties of group "Test Pattern". GUI thread only.
class FallbackFramePropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        EnabledProperty = 4,
        FrameProperty = 5,
        ActiveProperty = 6,
    };

    explicit FallbackFramePropertyModel(QObject* parent);
    ~FallbackFramePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    QAction* action(int propertyId) const override;
    void retranslate() override;
    void onProjectOpened() override;

    void onFallbackFrameChange(Archive::ObjectChangeSignal const& signal);
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);
    void refreshFallbackFrame(FallbackFrame const& frame);
    void refreshVideoModeState(VideoModeState const& state);

public slots:
    // Runs the undoable switch; whether it ran. A refused switch shows the
    // stored state again.
    bool setFallbackFrameEnabled(bool on);

private:
    void createActions();
    void showSwitch(bool on);

    bool m_enabled = false;
    quint32 m_frame = 0xFFFFFFFF;
    bool m_active = false;
    ToggleControlAction* m_switch = nullptr;
};
