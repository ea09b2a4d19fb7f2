#pragma once

#include <QObject>

// The change notices of the preset editor, for listeners that connect to
// signals (the property models of groups and of the canvas). The preset
// editor owns it and emits through it; GUI thread only.
class PresetEditorNotifier : public QObject
{
    Q_OBJECT

public:
    // The parts of the edit preset a change touched; every change of the
    // edit preset is reported with all of them (0x7F).
    enum ChangeFlag : unsigned int {
        PositionChange = 0x4,
        AllChanges = 0x7F,
    };

    using QObject::QObject;

signals:
    // After every change of the edit preset.
    void changed(unsigned int flags);
    // When the lock that PresetEditor::isCurrentInputLocked reports changes.
    void currentInputLockChanged(bool locked);
    // When PresetEditor::kindMask changes; the new mask as Preset::Kinds bits.
    void kindMaskChanged(unsigned int kinds);
    // When the edit preset stops or starts being a stored preset applied unchanged.
    void activePresetChanged();
    // When PresetEditor::activeAreaAspectRatioLock changes, or is set again.
    void aspectRatioLockChanged();
};
