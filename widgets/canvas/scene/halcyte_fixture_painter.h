#pragma once

#include "added_fixture_records.h"

#include <appengine/parts/association_tool.h>
#include <appengine/parts/fixture_painter.h>

#include <gorvik_core/smart_ptr.h>
#include <halcyte_objects/data_model/array_topology.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <models/platform/property_id.h>

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ArrayTool;
class ArrayToolPropertyModel;
class FixtureTemplate;
class QGraphicsSceneMouseEvent;
class CanvasFixture;
class CanvasLayer;
class CanvasProperties;
class FixtureTopology;
class HalcyteArrayToolPropertyModel;
class PropertyWidgetList;
class QAction;
class QState;
class CanvasToolTip;
class StateMachine;

// The tool with which the user adds single fixtures to the canvas: a ghost
// of the chosen fixture type follows the mouse in the add-fixture state,
// turns with Alt and the wheel, and a click creates the fixture through an
// undoable command, linked from the fixture added before it when "Join
// Fixtures" is on. It records the fixtures added since the add-fixture state
// began, so that each new one can be chained to the last. One instance per
// process, made by the engine and owned by its user-interface core; the
// canvas scene shows its ghost and passes it input. GUI thread only.
class HalcyteFixturePainter : public QObject, public FixturePainter, public AssociationToolListener
{
    Q_OBJECT

public:
    static constexpr unsigned int noId = AddedFixtureRecords::noId;
    static constexpr quint8 noPort = AddedFixtureRecords::noPort;
    // The property panels whose opening ends the adding of fixtures.
    static constexpr quint32 endingPanelMask = 0xC0BBFF80u;

    // One fixture recorded since the add-fixture state began.
    using AddedFixture = AddedFixtureRecords::Record;

    // Every collaborator may be absent; the painter then skips what it would
    // ask of it.
    HalcyteFixturePainter(ArrayToolPropertyModel* arrayModel, FixtureTopology* topology,
                          AssociationTool* association, StateMachine* stateMachine,
                          PropertyWidgetList* propertyWidgets);
    ~HalcyteFixturePainter() override;

    // FixturePainter.
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void retranslate() override;
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void setFixtureTemplateKey(FixTemplateKey const& key) override;

    // For the canvas scene.
    void setGhostFixtureVisible(bool visible);
    void offsetGhostFixturePos(QPointF const& delta);
    void setGhostFixturePos(QPointF const& point);
    QPointF ghostPosition() const { return m_ghostPos; }
    void setVisible(bool visible);
    void setRearView(bool rearView);
    void setCurrentLayer(CanvasLayer* layer) { m_currentLayer = layer; }
    CanvasLayer* currentLayer() const { return m_currentLayer; }
    void createFixture();
    bool handleWheelEvent(int delta, Qt::KeyboardModifiers modifiers);
    void refreshCanvasProperties(CanvasProperties const& properties);
    CanvasFixture* ghostFixture() const { return m_ghost; }
    CanvasToolTip* ghostToolTip() const { return m_toolTip; }
    bool ghostLinkVisible() const { return m_ghostLinkVisible; }
    QPointF ghostLinkStart() const { return m_ghostLinkStart; }
    QPointF ghostLinkEnd() const { return m_ghostLinkEnd; }
    double newFixtureRotation() const { return m_newFixtureRotation; }
    bool hasArrayTool() const { return bool(m_arrayTool); }
    ArrayTool* arrayTool() const { return m_arrayTool.get(); }
    bool allPortsFull() const { return m_allPortsFull; }
    int state() const { return m_state; }
    int panelRotationMode() const { return m_panelRotationMode; }
    // 0 no rotation, 1 quarter turns, 2 free; the platform definition's.
    void setPanelRotationMode(int mode) { m_panelRotationMode = mode; }
    FixTemplateKey const& activeFixtureTemplateKey() const { return m_activeKey; }
    std::vector<AddedFixture> const& addedFixtures() const { return m_added.all(); }

    // Arrays: the scene's add-fixture move starts one, the press gives its
    // centre, the tool the scene controller made is installed here.
    bool startDrawingArray();
    bool handleMouseEvent(QGraphicsSceneMouseEvent* event);
    void handleMousePress(QPointF const& point);
    void setArrayTool(smart_ptr<ArrayTool>& tool);
    void closeArrayTool();
    bool createFixtureArray(ArrayTopology topology);
    void setMaximumArraySize();
    void initialiseArrayToolGhostLink();
    bool commitOnlineGridArrayTool();
    bool commitOnlineCircleArrayTool();
    bool commitOnlineRadialArrayTool();
    bool associateFixture(CanvasFixture* fixture, bool accept);
    // Associates a new fixture of the next panel's type at the ghost's place
    // and turn; the item is deleted again when the association refuses it.
    bool associateNewFixture(bool accept);
    QPointF arrayLinkPoint() const { return m_arrayLinkPoint; }

    // Root nodes, their ports and the sub-fixtures on them.
    void setCurrentRootNodeIdOffline(unsigned int id);
    void setCurrentRootNodeIdOnline(unsigned int id);
    void setCurrentRootNodeId(unsigned int id);
    void cacheSupportedSubDevices(unsigned int rootNodeId);
    void updateSubDeviceFilter();
    bool filterAcceptsKey(FixTemplateKey const& key) const override;
    bool validSubdeviceAvailable(std::map<FixTemplateKey, quint32> const& subDevices) const;
    void setSubDeviceTemplate(FixtureTemplate const& fixtureTemplate);
    bool isPortFull(unsigned int rootNodeId, quint8 port) const;
    void findAvailablePort(quint8& port, quint8 portCount, bool previous, bool stopAtEnd) const;
    unsigned int maxArraySize() const;
    bool selectNeighbouringPort(bool previous);
    bool selectPortOffline(bool previous);
    void addSubFixturesToRootNode(unsigned int rootNodeId);
    unsigned int currentRootNode() const { return m_currentRootNode; }
    quint8 currentPort() const { return m_currentPort; }
    FixTemplateKey const& subDeviceTemplateKey() const { return m_subDeviceKey; }
    std::set<FixTemplateKey> const& subDeviceFilter() const { return m_subDeviceFilter; }
    bool addingSubFixtures() const { return m_addingSubFixtures; }
    // Whether the fixture library holds a type; the library's model by
    // default.
    using LibraryCheck = std::function<bool(FixTemplateKey const&)>;
    void setLibraryCheck(LibraryCheck check) { m_libraryCheck = std::move(check); }

    // AssociationToolListener.
    void associationTemplateChanged(FixTemplateKey const& key) override;
    void associationProgress(unsigned long current, unsigned long blockSize, unsigned long blockIndex,
                             unsigned long blockCount) override;

    // The fixture and port a new fixture is linked from; (noId, 255) for none.
    std::pair<unsigned int, quint8> getPreviousFixture(quint8 port) const;
    static bool isValidKey(FixTemplateKey const& key);

signals:
    void fixtureTemplateChanged(FixTemplateKey fixtureTemplateKey);
    void rootNodePortChanged(quint8 portIndex);
    void fixtureTemplateFilterChanged();
    void newFixtureRotationChanged(double rotation);
    void positionChanged(QPointF position);
    void ghostLinkChanged();

public slots:
    void setNewFixtureRotation(double rotation);
    void offsetNewFixtureRotation(int degrees);
    void updateRotationValue(int id, QVariant const& value);
    bool selectNextPort();
    bool selectPreviousPort();
    void commitArrayTool();
    void discardArrayTool();
    void onArrayCountChanged(uint count);
    void onArrayToolTopologyChanged();
    void onAssociationProgress(size_t index);
    void setActiveFixtureTemplateKey(FixTemplateKey const& key);
    void enteredAddOfflineFixtureState();
    void exitedAddOfflineFixtureState();
    void exitedAddOnlineFixtureState();
    void enteredAssociateFixtureState();
    void exitedAssociateFixtureState();
    void endAddOfflineFixtures();
    void filterPropertyWidgetSignals(std::list<PropertyId> const& oldIds, std::list<PropertyId> const& newIds);
    void filterPropertyWidgetSignal(PropertyId id);
    void joinFixtures();
    void refreshGhostLinkVisible();

private:
    void createActions();
    void createStates(StateMachine* stateMachine);
    void setGhostFixtureTemplate(FixTemplateKey const& key);
    void keepGhostCentre(QPointF const& centre);
    QPointF ghostCentre() const;
    void setGhostLinkStartPos(QPointF const& point);
    void setGhostLinkStartPos(unsigned int fixtureId, quint8 port);
    void setGhostLinkStartPos(FixtureTemplate const& fixtureTemplate, unsigned int fixtureId, quint8 port);
    void dropArrayTool();
    void dropCurrentRootNode();
    bool libraryHas(FixTemplateKey const& key) const;
    bool commitOnlineArray(unsigned long count, std::function<void(std::list<CanvasFixture*>&, QSizeF const&)> const& make);
    CanvasFixture* makeOnlineFixture(QPointF const& position, double rotation) const;
    void setGhostLinkEndPos(QPointF const& point);
    void linkFromPreviousFixture(quint8 port);
    void refreshGhostLink();
    bool shouldShowGhostLink() const;
    void refreshGhostFixtureVisibility();
    void refreshGhostFixtureToolTipCorner();
    void addFixture(Fixture const& fixture);
    void cleanup();
    bool joinChecked() const;
    HalcyteArrayToolPropertyModel* arrayModel() const;

    ArrayToolPropertyModel* m_arrayModel;
    FixtureTopology* m_topology;
    AssociationTool* m_association;
    StateMachine* m_stateMachine;
    PropertyWidgetList* m_propertyWidgets;

    FixTemplateKey m_chosenKey;
    quint32 m_chosenClass = 0;
    FixTemplateKey m_activeKey;
    quint32 m_activeClass = 0;
    quint8 m_currentPort = noPort;
    double m_pixelPitch = 1.0;
    QPointF m_halfPixelOffset;
    CanvasLayer* m_currentLayer = nullptr;
    bool m_rearView = false;
    bool m_painterVisible = false;
    CanvasFixture* m_ghost;
    CanvasToolTip* m_toolTip;
    bool m_ghostWanted = false;
    bool m_mouseInView = false;
    QPointF m_ghostPos;
    bool m_ghostLinkVisible = false;
    QPointF m_ghostLinkStart;
    QPointF m_ghostLinkEnd;
    bool m_allPortsFull = false;
    int m_state = 0;
    // In recording order; ids are unique.
    AddedFixtureRecords m_added;
    int m_panelRotationMode = 2;
    double m_newFixtureRotation = 0;
    std::vector<QPointer<QState>> m_stateChildren;

    smart_ptr<ArrayTool> m_arrayTool;
    QPointF m_arrayLinkPoint;
    bool m_creatingArray = false;
    bool m_addingSubFixtures = false;
    unsigned int m_currentRootNode = noId;
    unsigned int m_currentRootNodeTemplate = noId;
    std::map<FixTemplateKey, quint32> m_supportedSubDevices;
    FixTemplateKey m_subDeviceKey;
    quint32 m_subDevicePixelCount = 0;
    quint32 m_maxDevicesPerPort = 0;
    quint32 m_maxPixelsPerPort = 0;
    std::set<FixTemplateKey> m_subDeviceFilter;
    LibraryCheck m_libraryCheck;
};
