#pragma once

#include <appengine/parts/ivra_mode_tool.h>

#include <halcyte_objects/ivra/ivra_ids.h>

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QVariant>

#include <map>
#include <vector>

class CanvasScenePrivate;
class QTimerEvent;

// Fixture id to the ids of its adjustment items.
using FixtureToIvraMap = std::map<unsigned int, std::vector<int>>;
Q_DECLARE_METATYPE(FixtureToIvraMap)

// The canvas tool of on-screen colour adjustment: the selection mode and
// test colour, the global actions of the mode, and the items' selection,
// highlight, visibility and enabled flags, which it writes straight into the
// project's live item objects (never as undoable edits). Owned by the
// canvas scene's controller, which initialises it when the adjustment task
// starts and cleans it up when it ends. GUI thread only.
class HalcyteIvraModeTool : public QObject, public IvraModeTool
{
    Q_OBJECT

public:
    enum IvraPatternSelectColour : int { White = 0, Red, Green, Blue, Cyan, Magenta, Yellow };

    explicit HalcyteIvraModeTool(CanvasScenePrivate* scene);
    ~HalcyteIvraModeTool() override;

    void initialise();
    void cleanup();
    // The mode's pause was lifted: the next cleanup keeps the items' flags.
    void softReset();
    void retranslate();
    // Writes the mode into the project's mode data when it differs.
    void setMode(Halcyte::IvraModeFlags mode);
    void setCurrentColour(IvraPatternSelectColour colour);

    void handleIvraModeDataChange(IvraModeData const* before, IvraModeData const* after) override;
    bool exitIvraMode(QString const& reason) override;
    QObject* applicationEventFilter() override { return this; }

    // Marks the seams of edges shared with two or more panels not adjustable.
    void detectSaturatedSeams();
    // Configured fixtures joined (added) or left (removed) the wall.
    void onConfiguredFixturesChange(std::vector<unsigned int> const& added, std::vector<unsigned int> const& removed);
    void cleanUpIvraItems(bool keepItems);
    // Appends to out the items of source that the removed mode bits no longer cover.
    void configureItemsOnModeChange(FixtureToIvraMap const& source, FixtureToIvraMap& out,
                                    Halcyte::IvraModeFlags removed) const;
    // Empties the set of active adjustments.
    void clearAdjustmentMask();
    // Makes one adjustment kind (0 to 14) active or not.
    void setAdjustmentMaskBit(int type, bool active);

    bool isInitialised() const { return m_initialised; }
    Halcyte::IvraModeFlags mode() const { return m_mode; }
    int currentColour() const { return m_currentColour; }
    QColor patternColour(int colour) const { return m_patternColours.at(std::size_t(colour)); }
    std::vector<bool> const& adjustmentMask() const { return m_adjustmentMask; }
    FixtureToIvraMap const& selectedSeams() const { return m_selectedSeams; }
    FixtureToIvraMap const& selectedModules() const { return m_selectedModules; }
    FixtureToIvraMap const& selectedPanels() const { return m_selectedPanels; }
    int selectionMode() const { return m_selectionMode; }
    // Whether a seam is selectable in a mode.
    static bool seamBelongsToMode(bool vertical, bool onPanelEdge, Halcyte::IvraModeFlags mode);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void currentColourChanged(int colour);
    void adjustmentMaskChanged();
    void emitIvraModeChange(int mode);
    void onSeamSelectionStateChanged(bool verticalSelected, bool horizontalSelected);

public slots:
    void onApplicationStateChanged(Qt::ApplicationState state);
    void handlePreferenceValueChange(uint id, QVariant value);
    void enableSeamCorrection(bool on);
    void enableModuleCMS(bool on);
    void enableHideAdjustments(bool on);
    void toggleIvraFineControls(bool on);
    void resetModules();
    void resetSeams();
    void selectHorizontalSeams();
    void selectVerticalSeams();
    void selectAllSeams();
    void selectAllEdgeSeams();
    void selectHorizontalEdgeSeams();
    void selectVerticalEdgeSeams();
    void selectModules();
    void selectPanels();
    void selectLDMMode();
    void setWhite();
    void setRed();
    void setGreen();
    void setBlue();
    void setCyan();
    void setMagenta();
    void setYellow();
    void onIvraModeChange(int mode);
    void setItemsSelected(FixtureToIvraMap itemIds, bool state);
    void setCopyActionsState(size_t modules);
    void setItemsHighlighted(FixtureToIvraMap itemIds, bool state);
    void setSeamsVisible(FixtureToIvraMap seamIds, bool visible);
    void setSeamsEnabled(FixtureToIvraMap seamIds, bool enabled);

private:
    void createActions();
    void sendRedraw(int colour, bool pointerLeft);
    // Posts a flag write to run after the current change handler.
    void postItems(char const* slot, FixtureToIvraMap const& items, bool state);
    // Fixture items that exist and are neither root nodes nor sub-devices.
    bool isConsideredFixture(unsigned int fixtureId) const;

    bool m_initialised = false;
    bool m_keepItemsOnCleanup = false;
    CanvasScenePrivate* m_scene;
    Halcyte::IvraModeFlags m_mode;
    FixtureToIvraMap m_highlightedSeams;
    FixtureToIvraMap m_selectedSeams;
    FixtureToIvraMap m_highlightedModules;
    FixtureToIvraMap m_selectedModules;
    FixtureToIvraMap m_selectedPanels;
    FixtureToIvraMap m_highlightedPanels;
    bool m_leftButtonDown = false;
    std::vector<bool> m_adjustmentMask;
    int m_selectionMode = 0;
    std::vector<QColor> m_patternColours;
    int m_currentColour = -1;
    bool m_commandKeyHeld = false;
    bool m_fineControlsToggledByKey = false;
};
