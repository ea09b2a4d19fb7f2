#pragma once

#include <gorvik_widgets/settings/preferences.h>

class QAction;

// The application's user preferences under fixed ids and keys, with the
// three checkable canvas actions that mirror preferences 2, 3 and 4 both
// ways. A process-wide singleton made on first use and kept until the
// process ends; the settings pages, the canvas and the shell read and write
// it. GUI thread only.
class HalcytePreferences : public Preferences
{
    Q_OBJECT

public:
    enum Id : unsigned int {
        NetworkMacAddress = 0,
        ShowStatusBar = 1,
        CanvasSnapToFixture = 2,
        CanvasShowGrid = 3,
        CanvasSnapToGrid = 4,
        CanvasSelectionMode = 5,
        CanvasExportSettings = 6,
        CrashRestartTimeout = 7,
        ShowCrashDialog = 8,
        UseDefaultCrashSettings = 9,
        Language = 10,
    };

    // The singleton, made on the first call.
    static HalcytePreferences* get();
    // The singleton lives until the process ends: nothing to do.
    static void cleanup();

    // Declares every preference with its stored value or default, then makes
    // the canvas actions (HalcyteActions::canvas...).
    HalcytePreferences();
    ~HalcytePreferences() override;

    void retranslate();
    // Writes the reset values, in id order; each change is announced.
    void resetToDefaults();

private:
    void createActions();
    void handleValueChange(uint id, QVariant const& value);

    // The same actions as the process-wide pointers, kept here so that this
    // object's mirroring never reaches another object's actions.
    QAction* m_showGrid = nullptr;
    QAction* m_snapToGrid = nullptr;
    QAction* m_snapToFixtures = nullptr;
};
