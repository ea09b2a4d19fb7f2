#pragma once

#include <QString>
#include <QUuid>

#include <set>

class IvraModeTool;
class ManagementApp;
class QByteArray;

// The on-screen colour adjustment mode as the application drives it: going
// in and out (committing or discarding the adjustments), the overrides the
// mode puts on the live-control profile and the video mode, the pixel-limit
// warning, and the copy, paste, export and import of the modules' settings
// through the mode's hooks on the application object. Owned by the
// application object; GUI thread.
class IvraModeOperations
{
public:
    explicit IvraModeOperations(ManagementApp& app);
    IvraModeOperations(IvraModeOperations const&) = delete;
    IvraModeOperations& operator=(IvraModeOperations const&) = delete;

    void enterIvraMode();
    // With a reason, the tool asks the user first and may decline.
    void exitIvraMode(bool commit, QString const& reason);
    void commitIvraMode();
    void discardIvraMode();
    // Applies (on) or lifts the mode's overrides.
    void setIvraMode(bool on);
    void copyIvra();
    void pasteIvra();
    void exportIvra();
    void importIvra();
    // The mode's tool of the canvas scene; null without a scene or tool.
    IvraModeTool* getIvraModeTool() const;
    // The addresses (ascending) of the fixtures on visible layers that are
    // bound to a discovered panel.
    std::set<quint64> associatedPanelsOnVisibleLayers() const;
    // Raises the pixel-limit warning when the mode is active and the limit
    // is exceeded, else clears it.
    static void refreshIvraStateNotification(bool active);
    static QUuid const patternMapOutOfSpaceId;
    // The processor's answer to an export: asks where to save it and writes
    // it there, reporting a failure; runs on the application instance.
    static void exportIvraData(QByteArray const& data);

private:
    ManagementApp& m_app;
    // The live-control profile's enabled flag when the mode's overrides
    // were applied.
    bool m_savedLiveControlEnabled = false;
    // Whether the overrides are on, so that a repeated switch-on does not
    // save the overridden flag.
    bool m_overridesApplied = false;
};
