#pragma once

#include "stacking_property_model.h"

#include <memory>

class PlatformDefinition;
class ProjectProperties;
class LiveVideoModeSwitch;
class ToggleControlAction;
class VideoModeState;

// The blackout stage: a switch (action 0) that blanks the processor's
// output at once, written straight into the live video mode state, and the
// fade time of a blackout (property 4, seconds as a float), a project
// setting changed by an undoable command and shown only where the platform
// can fade. Shared by a stack as group "Blackout". GUI thread only.
class BlackoutPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        FadeTimeProperty = 4,
    };

    BlackoutPropertyModel(PlatformDefinition const& definition, QObject* parent);
    ~BlackoutPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int propertyId) const override;
    void retranslate() override;
    void onProjectOpened() override;

    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void refreshCurrentVideoMode(VideoModeState const& state);
    void refreshProjectProperties(ProjectProperties const& properties);

    // Writes the live blackout switch unless it already has the value;
    // whether the live state now has it.
    static bool commitBlackedOut(bool on);

public slots:
    void setBlackoutEnabled(bool on);

private:

    float m_fadeTime = 0.0f;
    bool m_fadeSupported = false;
    ToggleControlAction* m_switch;
    std::unique_ptr<LiveVideoModeSwitch> m_live;
};
