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
    // When the kinds a recorded preset takes change.
    void kindMaskChanged();
    // When the active area's aspect ratio lock changes.
    void aspectRatioLockChanged();
};
