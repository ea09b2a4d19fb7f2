#pragma once

#include "stacking_property_model.h"

#include <memory>

class LiveVideoModeSwitch;
class ToggleControlAction;
class VideoModeState;

// The freeze stage: a switch (action 0) that holds the processor's output on
// the current frame, written straight into the live video mode state. Its
// properties are only the stacking ones of group "Freeze". GUI thread only.
class FreezePropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    explicit FreezePropertyModel(QObject* parent);
    ~FreezePropertyModel() override;

    QString name() const override;
    QAction* action(int propertyId) const override;
    // The switch has its texts from the first retranslation on.
    void retranslate() override;
    void onProjectOpened() override;

    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);
    void refreshCurrentVideoMode(VideoModeState const& state);

    // Writes the live freeze switch unless it already has the value; whether
    // the live state now has it.
    static bool commitFreeze(bool on);

public slots:
    void setFreezeEnabled(bool on);

private:
    void createActions();

    ToggleControlAction* m_switch = nullptr;
    std::unique_ptr<LiveVideoModeSwitch> m_live;
};
