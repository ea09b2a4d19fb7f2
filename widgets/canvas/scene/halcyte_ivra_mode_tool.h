#pragma once

#include <appengine/parts/ivra_mode_tool.h>
#include <appengine/parts/ivra_mode_tool_notifier.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_ids.h>

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariant>

#include <map>
#include <utility>
#include <vector>

class CanvasScenePrivate;
class IvraModule;
class IvraSeam;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QTimerEvent;
class QWheelEvent;

// Fixture id to the ids of its adjustment items.
using FixtureToIvraMap = std::map<unsigned int, std::vector<int>>;
Q_DECLARE_METATYPE(FixtureToIvraMap)
// Fixture id to (item id, on) changes of one flag of its items.
using FixtureToIvraSettingsMap = std::map<unsigned int, std::vector<std::pair<int, bool>>>;
Q_DECLARE_METATYPE(FixtureToIvraSettingsMap)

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
    // Ends every active adjustment: the held keys no longer count.
    void clearAdjustmentMask();
    // Makes one adjustment type (0 to 14) active or not, as its key goes
    // down or up.
    void updateAdjustmentMask(unsigned int type, bool on);
    // Resets, or nudges by steps, every active adjustment in ascending type order.
    void resetAdjustments();
    void nudgeAdjustmentMask(int steps);

    // ---- Keys, wheel, pointer and adjustments --------------------------------
    // Each returns whether the key chose an adjustment.
    bool keyPressEvent(QKeyEvent* event);
    bool keyReleaseEvent(QKeyEvent* event);
    void wheelEvent(QWheelEvent* event);
    // Sends the pointer at most once per redraw interval (at once when forced).
    void updateMousePosition(QPointF scenePosition, bool force);
    void onColourAdjustment(Halcyte::IvraAdjustmentType type, int steps) override;
    void onIvraResetAdjustment(Halcyte::IvraAdjustmentType type) override;
    // The adjustment that a key chooses in the tool's present state.
    Halcyte::IvraAdjustmentType adjustmentForKey(int key) const;
    void selectAll();
    void deselectAll();
    // The pending pointer record and its timer (0 while none runs).
    IvraRedrawData const& pendingRedraw() const { return m_pendingRedraw; }
    int redrawTimerId() const { return m_redrawTimerId; }
    static constexpr int redrawInterval = 20;

    // ---- Hit testing and selection -------------------------------------------
    void mousePressEvent(QGraphicsSceneMouseEvent* event);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    // Appends the items under a point, or the nearest visible seam in a seam mode.
    void hitTest(QPointF const& scenePos, FixtureToIvraMap& hits);
    // Appends the items that a rubber band selects; scenePos is the release position.
    void hitTest(QRectF const& rect, QPointF const& scenePos, FixtureToIvraMap& hits);
    void setItemsHighlighted(FixtureToIvraSettingsMap const& changes);
    void removeSelectionDuplicates(FixtureToIvraMap& toSelect, FixtureToIvraMap& toDeselect);
    void setItemsSelection(FixtureToIvraMap& toSelect, FixtureToIvraMap& toDeselect);
    // The side of a module cell of size (cw, ch) that the offset (fx, fy)
    // inside it picks, with the seams along and across the long axis allowed or not.
    enum class CellSide { NearShort, FarShort, NearLong, FarLong };
    static CellSide seamSideInCell(double cw, double ch, double fx, double fy, bool longAllowed, bool shortAllowed);

    // ---- Navigation, layers, menu and leaving ----------------------------------
    void handleCursorKey(Qt::Key key);
    bool multipleSeamsSelected() const;
    struct ItemsOffset {
        Halcyte::IvraEdgeFlags edges;
        int dx = 0;
        int dy = 0;
    };
    ItemsOffset getItemsOffset(Qt::Key key, HalcyteIvraModeCache::Seam const& seam,
                               HalcyteIvraModeCache::IvraGeometry const& geometry, bool firstPass);
    bool getItemsToSelectAndDeselect(Halcyte::IvraEdgeFlags edges, int dx, int dy, bool switchKey,
                                     FixtureToIvraMap& toSelect, FixtureToIvraMap& toDeselect);
    // The fixture (low 32 bits) and item id (high 32 bits, -1 for none) across the edge.
    qint64 getNewFixtureIdAndItemId(Halcyte::IvraEdgeFlags edges, unsigned int fixtureId, int itemId, int x, int y,
                                    int dx, int dy) const;
    bool validModeAndSeam(HalcyteIvraModeCache::Seam const& seam,
                          HalcyteIvraModeCache::IvraGeometry const& geometry) const;
    std::pair<int, int> getHvOffsetsOfSeamToSwitchTo(HalcyteIvraModeCache::Seam const& seam,
                                                    HalcyteIvraModeCache::IvraGeometry const& geometry,
                                                    bool firstPass) const;
    void layerVisibilityChanged(unsigned int layerId);
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event);
    void leaveEvent();
    std::vector<qint64> const& seamSwitchOffsets() const { return m_seamSwitchOffsets; }

    bool isInitialised() const { return m_initialised; }
    Halcyte::IvraModeFlags mode() const override { return m_mode; }
    int currentColour() const override { return m_currentColour; }
    bool seamCorrectionOn() const override;
    bool moduleCorrectionOn() const override;
    IvraModeToolNotifier* notifier() override { return &m_notifier; }
    QColor patternColour(int colour) const { return m_patternColours.at(std::size_t(colour)); }
    std::vector<bool> const& adjustmentMask() const override { return m_adjustmentMask; }
    FixtureToIvraMap const& highlightedSeams() const { return m_highlightedSeams; }
    FixtureToIvraMap const& highlightedModules() const { return m_highlightedModules; }
    FixtureToIvraMap const& highlightedPanels() const { return m_highlightedPanels; }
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
    void nudgeThumbWheel(Halcyte::IvraAdjustmentType type, int value);

protected:
    void timerEvent(QTimerEvent* event) override;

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
    // The three maps of the mode's kind of item.
    FixtureToIvraMap& highlightMap();
    FixtureToIvraMap& selectionMap();
    FixtureToIvraMap& pressedMap();
    // Triggers the next (or previous) pattern colour's action.
    void cycleColour(bool backwards);
    // The nearest visible seam within reach of the point, appended with its twin.
    void nearestSeam(QPointF const& scenePos, FixtureToIvraMap& hits);
    void appendWithTwin(FixtureToIvraMap& hits, unsigned int fixtureId, int seamId, bool unique);
    void sendClearedRedraw();
    static IvraRedrawData clearedRedraw();
    void sendRedraw(int colour, bool pointerLeft);
    // Selects in one edit what Control+A selects (selectsOnSelectAll) of the
    // listed fixtures' items, without listing them item by item: a full wall
    // has over a million seams.
    void selectAllOf(std::vector<unsigned int> const& fixtureIds);
    // Whether Control+A selects the seam in the present mode; a module or,
    // when `panel`, the whole-fixture item.
    bool selectsOnSelectAll(IvraSeam const& seam) const;
    static bool selectsOnSelectAll(IvraModule const& item, bool panel);
    // Reports the seam selection and the copy actions after the selected
    // flags of the listed fixtures' items were written.
    void selectionWritten(std::vector<unsigned int> const& fixtureIds);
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
    bool m_statusTipPushed = false;
    bool m_pointerOverFixture = false;
    IvraRedrawData m_pendingRedraw = clearedRedraw();
    int m_redrawTimerId = 0;
    FixtureToIvraMap m_pressedSeams;
    FixtureToIvraMap m_pressedModules;
    FixtureToIvraMap m_pressedPanels;
    QPointF m_pressPosition;
    std::vector<qint64> m_seamSwitchOffsets;
    IvraModeToolNotifier m_notifier;
};
