#pragma once

#include "active_area_interaction.h"
#include "association_interaction.h"
#include "canvas_fixture_links.h"
#include "canvas_item.h"
#include "canvas_panel_states.h"
#include "canvas_scene_drawing.h"
#include "canvas_snapping.h"
#include "canvas_status_tips.h"
#include "colour_picker_interaction.h"
#include "drag_interaction.h"
#include "edit_topology_interaction.h"
#include "fixture_painter_interaction.h"
#include "ivra_interaction.h"
#include "rotate_interaction.h"
#include "selection_interaction.h"

#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>

#include <gorvik_widgets/common/edges.h>

#include <QColor>
#include <QCursor>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class ArchiveCommand;
class CanvasFixture;
struct CanvasFixtureLookups;
class CanvasGroup;
class CanvasGroupAnchor;
class CanvasLayer;
class CanvasProperties;
class CanvasToolTip;
class Fixture;
class Group;
class HalcyteAppEngine;
class HalcyteIvraModeTool;
class IdChangeSet;
class Layer;
class PlatformContext;
class QByteArray;
class QGraphicsItem;
class QImage;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QState;
class RecordPresetInteraction;
class RotateTool;
class VideoModeState;

// The controller behind the canvas scene: every fixture, group and layer
// item, the interaction state with its change rule, the display mode and the
// bookkeeping of a press. The link lines, the panel states and the status
// tips are objects it owns, and each tool's gesture is an interaction object
// of its own. The scene owns exactly one and forwards its events and the
// database changes to it. GUI thread only.
class CanvasScenePrivate : public QObject
{
    Q_OBJECT

public:
    enum State : quint32 {
        Idle = 0,
        RubberBandSelect = 1,
        RubberBandZoom = 2,
        AddOfflineFixture = 3,
        AddOnlineFixture = 4,
        AssociateFixture = 5,
        DragSelection = 6,
        DragDuplicate = 7,
        DragGroupAnchor = 8,
        BlockedPress = 9,
        EditTopology = 10,
        IvraMode = 11,
        RecordPreset = 12,
        ColourPicker = 13,
        EditActiveArea = 14,
    };

    enum GroupFlag : quint32 {
        UpdateColour = 1,
        UpdateGeometry = 2,
        UpdateLock = 4,
    };
    Q_DECLARE_FLAGS(GroupFlags, GroupFlag)

    // Display modes of the canvas; 0 and 1 are the edit modes.
    enum DisplayMode : int {
        Edit = 0,
        RearEdit = 1,
        WholeVideo = 2,
        WholeVideoWithFixturesOverlaid = 3,
        VideoForFixturesOnly = 4,
        HeatMap = 5,
        IvraDisplay = 6,
        ColourPickerDisplay = 7,
    };

    static constexpr unsigned int noId = 0xFFFFFFFF;
    static constexpr unsigned int fixtureCapacity = 2200;
    static constexpr unsigned int groupCapacity = 200;

    CanvasScenePrivate(QGraphicsScene* scene, HalcyteAppEngine& engine);
    ~CanvasScenePrivate() override;

    // The interaction state and its one change rule.
    State state() const { return m_state; }
    void setState(State state);
    void stateChanged(State oldState, State newState);
    bool isAddState() const;
    // The interaction that the scene hands its mouse to in the current
    // state; null in the states without one.
    CanvasInteraction* activeInteraction();

    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration);
    PlatformContext* platformConfiguration() const { return m_platformConfiguration.get(); }
    void retranslate();
    void createStates();
    void createActions();
    void retranslateActions();

    // Content of the scene.
    // A walk of the whole array passes its lookups of templates and groups.
    CanvasFixture* addFixture(Fixture const& fixture, CanvasFixtureLookups* lookups = nullptr);
    void syncFixture(Fixture const& oldFixture, Fixture const& newFixture);
    void removeFixture(Fixture const& fixture);
    CanvasFixture* fixtureItem(unsigned int fixtureId) const;
    // The configured, error and beacon flags of the fixtures' panels.
    CanvasPanelStates& panelStates() { return m_panelStates; }
    // The links' and groups' visibility after the fixtures' layers or the
    // shown layers changed: every link and group is walked.
    void syncFixtureVisibility();
    // The same after an edit of the fixtures that moved none of them to
    // another layer or group: only their own links and the groups given
    // (the ones that hold them) are looked at.
    void syncFixtureVisibility(std::vector<unsigned int> const& fixtureIds, bitvector const& groupIds);
    void addGroup(Archive::ConstObjectPtr<Group> const& group);
    void syncGroup(Archive::ConstObjectPtr<Group> const& oldGroup, Archive::ConstObjectPtr<Group> const& newGroup);
    void removeGroup(Archive::ConstObjectPtr<Group> const& group);
    void updateGroupedFixtures(Archive::ConstObjectPtr<Group> const& group, GroupFlags flags);
    void updateGroupedFixtureLock(Archive::ConstObjectPtr<Group> const& group, bool locked);
    // Fixtures that left group `groupId` take the lock, selection and colour
    // of the shown group that holds them now, or lose them.
    void releaseGroupMembers(std::set<quint32> const& former, unsigned int groupId);
    // Re-reads the groups' outlines and repaints where each was and is; with
    // `relay` their fixtures and links follow.
    void updateGroupGeometry(bitvector const& groupIds, bool relay);
    // Repaints what the group draws in every view, its pen and name included.
    void invalidateGroup(CanvasGroup const& group);
    // Repaints the rotate tool's anchor ring and handle in every view.
    void invalidateRotateTool();
    void setGroupSelected(Archive::ConstObjectPtr<Group> const& group, bool selected);
    void addLayer(Layer const& layer);
    void removeLayer(Layer const& layer);
    void syncLayer(Layer const& oldLayer, Layer const& newLayer);
    void updateLayerVisibility();
    void updateLayerVisibility(CanvasLayer* item);
    void setCurrentLayerId(unsigned int layerId);
    CanvasLayer* layerItem(unsigned int layerId) const;
    void setAssociationTargetVisible(bool visible);
    void setGroupMaskVisible(bool visible);
    void clear();
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Rebuilds the selected-fixture set from the selection manager, when a
    // selected group could not be read.
    void recacheSelectedFixtures();
    void changeFixtureFlag(bitvector const& fixtureIds, quint32 flags, bool on);
    void setOnlineStateFlags(bool visible);
    // Sets or clears the flags on every fixture item.
    void changeAllFixtureFlags(quint32 flags, bool on);
    bool isSelectionLocked();
    void updateGroupVisibility();
    // Only the groups given.
    void updateGroupVisibility(bitvector const& groupIds);
    // Scene units per screen pixel of the view under the mouse (1 without one).
    double viewScale() const;

    CanvasGroup* groupItem(unsigned int groupId) const;

    CanvasToolTip* topLeftToolTip() const { return m_topLeftToolTip; }

    // The array tool's rectangle, once the fixture painter has one installed.
    using ArrayToolRectSource = std::function<std::optional<QRectF>()>;
    void setArrayToolRectSource(ArrayToolRectSource source) { m_arrayToolRect = std::move(source); }
    // The fixture painter's ghost, which snaps leave out as a target.
    void setGhostFixtureItem(CanvasFixture* ghost) { m_ghostFixture = ghost; }

    // Display mode.
    int setCanvasDisplayMode(int mode);
    void overrideCanvasDisplayMode(int mode);
    void restoreCanvasDisplayMode();
    int displayMode() const { return m_displayMode; }
    bool displayModeOverridden() const { return m_displayModeOverridden; }

    // image as read (null for none, or one refused), drawn at scale canvas
    // units an image pixel.
    void setBackgroundImage(double scale, QPointF const& position, QImage const& image);
    void refreshCanvasProperties(CanvasProperties const& properties);
    void refreshVideoModeState(VideoModeState const& state);
    // The preference ids 2 to 5: snapping to fixtures, grid shown, snapping
    // to the grid and the rubber-band selection mode.
    void handlePreferenceValueChange(unsigned int id, QVariant const& value);
    // The repainted area of the fixture painter's ghost link line.
    void invalidateGhostLink(QLineF const& ghostLink);

    // How a rubber band from start to current selects: by the preference
    // "Preferences/CanvasSelectionMode".
    static Qt::ItemSelectionMode selectionModeToQt(int mode, QPointF const& start, QPointF const& current);
    // Scene units per screen pixel of the mouse's last move; 0 without a move.
    static double zoomFactor(QGraphicsSceneMouseEvent const& event);

    // The status tip and cursor shown in the view under the mouse.
    CanvasStatusTips& statusTips() { return m_statusTips; }

    // The click bookkeeping of presses (milliseconds since boot).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }

    // Read by the scene and the items.
    QGraphicsScene* scene() const { return m_scene; }
    HalcyteAppEngine& engine() const { return m_engine; }
    // The link lines between the fixture items and their bookkeeping.
    CanvasFixtureLinks& links() { return m_links; }
    std::map<unsigned int, CanvasGroup*> const& groupItems() const { return m_groupItems; }
    std::map<unsigned int, CanvasLayer*> const& layerItems() const { return m_layerItems; }
    std::map<unsigned int, std::list<CanvasFixture*>> const& orphanFixtureItems() const { return m_orphanFixtureItems; }
    unsigned int currentLayerId() const { return m_currentLayerId; }
    CanvasLayer* currentLayerItem() const { return m_currentLayerItem; }
    bitvector const& selectedFixtures() const { return m_selectedFixtures; }
    bitvector const& lockedFixtures() const { return m_lockedFixtures; }
    bitvector const& groupLockedFixtures() const { return m_groupLockedFixtures; }
    bool onlineStateVisible() const { return m_onlineStateVisible; }
    bool topologyVisible() const { return m_topologyVisible; }

    // The scene's bookkeeping of the current gesture.
    bool dragCommitRunning = false;
    bool liveControlEnabled = false;
    bool videoBlanked = false;
    bool ghostVisible = false;
    bool suppressContextMenu = false;
    bool groupNamesShown = false;
    Qt::MouseButton pressedButton = Qt::NoButton;
    bool shiftAtPress = false;
    bool pressedOnFixtureInAssociate = false;
    QPointF pressScenePos;
    QRectF rubberBandRect;
    qint64 clickTime = 0;
    int clickCount = 0;
    int dragCommitTimerId = -1;
    unsigned int clickButton = Qt::NoButton;
    QPoint clickScreenPos;
    Archive::ObjectTag pendingClickObject{noId, noId, noId};
    Archive::ObjectTag pendingToggleClickObject{noId, noId, noId};
    CanvasFixture* pressedFixtureItem = nullptr;
    CanvasGroup* pressedGroupItem = nullptr;
    CanvasGroupAnchor* pressedAnchorItem = nullptr;
    QPointF anchorGrabOffset;
    bool dragStarted = false;
    // The scene's item index, set aside while a drag moves the selection:
    // a tree rebuilt on every mouse move costs more than it saves.
    bool dragIndexDropped = false;
    QPointF lastScenePos;
    // How far the mouse ran past what the scene edge let the selection
    // follow; moving back moves the selection at once.
    QPointF dragClampSlack;
    QRectF dragStartRect;
    bitvector draggedFixtures;
    double dragProgress = 0;
    unsigned int dragCommitCount = 0;
    // The forbidden cursor that a locked nudge showed, until the key goes up.
    bool nudgeCursorShown = false;
    int heatMapTimerId = -1;

    // The values the background and overlays are drawn from.
    double pixelPitch = 1.0;
    QPointF gridOrigin{0.5, 0.5};
    QSize canvasSize{-1, -1};
    QRectF canvasRect;
    QPainterPath canvasOutline;
    QRectF sceneRect;
    QRectF activeAreaRect;
    QPainterPath activeAreaPath;
    quint16 gridSpacing = 0;
    QColor gridColour;
    bool showGrid = false;
    bool snapToFixturePreference = true;
    bool snapToGrid = false;
    int selectionMode = 0;
    bool backgroundShown = false;
    QPixmap backgroundPixmap;
    QRect backgroundRect;
    bool canvasEditsEnabled = true;
    QRectF ghostLinkRect;
    bool canvasPropertiesRefreshed = false;

    // The rotate tool and what its turn has folded into the project so far.
    RotateTool* rotateTool() const { return m_rotateTool.get(); }
    RotateInteraction& rotation() { return m_rotation; }
    FixturePainterInteraction& painterInteraction() { return m_painterInteraction; }
    DragInteraction& drag() { return m_drag; }
    SelectionInteraction& selection() { return m_selection; }
    AssociationInteraction& association() { return m_association; }
    CanvasSnapping const& snapping() const { return m_snapping; }
    CanvasSceneDrawing& drawing() { return m_drawing; }
    EditTopologyInteraction& editTopology() { return m_editTopology; }
    // The on-screen colour adjustment tool, made with the scene.
    HalcyteIvraModeTool* ivraModeTool() const { return m_ivraModeTool.get(); }
    double rotationStartAngle = 0;
    double rotationAngle = 0;
    // The platform definition's panel rotation mode: 0 none, 1 quarter
    // turns, 2 free.
    int panelRotationMode = 2;

    void attachFixturePainter();
    void detachFixturePainter();

    // Active-area editing: the hovered edges while idle, then the edges being
    // dragged, and the rectangle being edited in scene units.
    Gorvik::Edges hoveredActiveAreaEdges;
    bool activeAreaCornerDrag = false;
    QRectF activeAreaEditStart;
    double activeAreaAspectRatio = 1.0;
    ActiveAreaInteraction& activeArea() { return m_activeArea; }
    // The record-preset state, which remembers the state it began in.
    RecordPresetInteraction& recordPreset() { return *m_recordPreset; }
    CanvasToolTip* activeAreaSizeToolTip() const { return m_sizeToolTip; }
    bool rearView() const { return m_rearView; }



public slots:

    void updateGroupGeometry(bitvector groupIds);
    void setTopologyVisible(bool visible);
    void setRootNodesVisible(bool visible);
    void setOnlineStateVisible(bool visible);
    void setTopologyErrorsVisible(bool visible);
    // Marks the lines that the topology corrections find unconfirmed.
    void refreshTopologyErrors();
    void setGroupNamesVisible(bool visible);
    void onActiveAreaGeometryChanged(QRectF oldRect, QRectF newRect);

private:
    friend class ActiveAreaInteraction;
    friend class RotateInteraction;
    friend class FixturePainterInteraction;
    friend class DragInteraction;
    friend class SelectionInteraction;
    friend class AssociationInteraction;
    friend class CanvasSnapping;
    friend class CanvasSceneDrawing;
    friend class EditTopologyInteraction;
    friend class IvraInteraction;

    void attach(QState* taskState, std::function<void()> entered, std::function<void()> exited);
    void clearSelection();
    void forceEdit();
    void refreshCurrentLayer();
    void followOnlineStateAction();
    void uncheckRotateSelection();
    void invalidateScene();
    void removeFromOrphans(CanvasFixture* item);

    QGraphicsScene* m_scene;
    HalcyteAppEngine& m_engine;
    std::shared_ptr<PlatformContext> m_platformConfiguration;
    State m_state = Idle;
    std::function<void(State const&, State const&)> m_stateCallback;

    std::vector<CanvasFixture*> m_fixtureItems;
    std::map<unsigned int, CanvasGroup*> m_groupItems;
    std::map<unsigned int, CanvasLayer*> m_layerItems;
    unsigned int m_currentLayerId = noId;
    CanvasLayer* m_currentLayerItem = nullptr;
    std::map<unsigned int, std::list<CanvasFixture*>> m_orphanFixtureItems;
    CanvasFixtureLinks m_links{*this};
    CanvasPanelStates m_panelStates{*this};
    bitvector m_selectedFixtures;
    bitvector m_lockedFixtures;
    bitvector m_groupLockedFixtures;
    bool m_selectionLockDirty = false;
    bool m_selectionLockedCache = false;

    int m_displayMode = Edit;
    bool m_displayModeOverridden = false;
    int m_savedDisplayMode = Edit;
    bool m_rearView = false;
    bool m_rootNodesVisible = true;
    bool m_topologyVisible = true;
    bool m_topologyVisibleBeforeIvra = true;
    bool m_onlineStateVisible = true;
    bool m_topologyErrorsVisible = false;

    CanvasStatusTips m_statusTips;
    std::unique_ptr<QCursor> m_addCursor;
    std::function<qint64()> m_clock;
    QMetaObject::Connection m_panelSeverityConnection;
    std::vector<QPointer<QState>> m_taskChildren;
    std::unique_ptr<RotateTool> m_rotateTool;
    std::unique_ptr<HalcyteIvraModeTool> m_ivraModeTool;
    std::vector<QGraphicsItem*> m_painterItems;
    CanvasToolTip* m_topLeftToolTip = nullptr;
    CanvasToolTip* m_sizeToolTip = nullptr;
    bool m_topologyToolAttached = false;
    CanvasFixture* m_ghostFixture = nullptr;
    ArrayToolRectSource m_arrayToolRect;
    // The snaps and the tools' interactions, made last: they hold this
    // controller.
    CanvasSnapping m_snapping{*this};
    CanvasSceneDrawing m_drawing{*this};
    ActiveAreaInteraction m_activeArea{*this};
    RotateInteraction m_rotation{*this};
    FixturePainterInteraction m_painterInteraction{*this};
    DragInteraction m_drag{*this};
    SelectionInteraction m_selection{*this};
    AssociationInteraction m_association{*this};
    EditTopologyInteraction m_editTopology{*this};
    IvraInteraction m_ivra{*this};
    ColourPickerInteraction m_colourPicker{*this};
    // Made first in the constructor: its header needs this one.
    std::unique_ptr<RecordPresetInteraction> m_recordPreset;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CanvasScenePrivate::GroupFlags)
