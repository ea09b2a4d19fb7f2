#pragma once

#include "common_value.h"

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QString>

class IdChangeSet;
class PlatformDefinition;

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The name (0), fade time in milliseconds (1) and fade transition (2) of
// the presets selected in the preset grid, for the preset panel; edits
// become undoable preset commands over the selection. A single unnamed
// preset shows its generated name as a placeholder (flag 0x100). Made and
// driven by the platform configuration (registered as PropertyId 6); GUI
// thread only.
class PresetPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        NameProperty = 0,
        FadeTimeProperty = 1,
        TransitionProperty = 2,
    };
    // Bit of the name's flags: the value is a generated default name.
    static constexpr unsigned int defaultNameFlag = 0x100;
    static constexpr unsigned int maximumFadeTime = 300000;

    explicit PresetPropertyModel(QObject* parent);
    ~PresetPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onPresetArrayChange(Archive::ArrayChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void refresh();

    bool setName(QString const& name);
    bool setFadeTime(unsigned int milliseconds);
    bool setFadeTransition(unsigned int transition);

private:
    bool m_fadeSupported = false;
    bool m_transitionSupported = false;
    CommonValue<QString> m_name;
    bool m_nameIsDefault = false;
    CommonValue<unsigned int> m_fadeTime;
    CommonValue<unsigned int> m_transition;
};
