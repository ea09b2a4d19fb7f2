#pragma once

#include <appengine/parts/canvas_scene.h>

#include <QGraphicsScene>

#include <map>
#include <memory>

class CanvasBackgroundReads;
class CanvasFixture;
class CanvasProperties;
class CanvasScenePrivate;
class Fixture;
class HalcyteAppEngine;
class IdChangeSet;
class Panel;
class QByteArray;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The editor canvas's graphics scene: the one scene in which the project's
// layers, fixtures, groups and links are shown and through which every
// event of the canvas view passes. It holds no state of its own but the
// reads of its background that no worker made before (CanvasBackgroundReads):
// the items, the interaction state and the tools' bookkeeping live in its
// controller.
// The change handlers apply database changes to the items; the event
// handlers route events by the interaction state. GUI thread only.
class HalcyteCanvasScene : public QGraphicsScene, public CanvasScene
{
    Q_OBJECT

public:
    explicit HalcyteCanvasScene(HalcyteAppEngine& engine, bool bspIndex = false, QObject* parent = nullptr);
    ~HalcyteCanvasScene() override;

    // Whether the program was started with the item-index option.
    static bool bspIndexRequested(QStringList const& arguments);

    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void retranslate() override;

    CanvasFixture* fixtureItem(unsigned int fixtureId) const;
    void setCanvasDisplayMode(int mode);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected) override;
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) override;
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) override;
    void onGroupArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal) override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal) override;
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& configured,
                                    ConfiguredFixtureChanges const& onlineRootNodes) override;
    // The colour adjustment tool comes with its own work; until then the
    // scene has none and the mode flags have nobody to go to.
    void onIvraModeChange(Halcyte::IvraModeFlags modes) override;
    IvraModeTool* getIvraModeTool() override;
    // Whether a drag at the view's edge should scroll the view.
    bool shouldAutoScroll(QPointF const& position) const;
    // The canvas view under the mouse, which shows the status tips; null
    // when the mouse left every view.
    void setMouseView(QWidget* view);

    CanvasScenePrivate* controller() const { return m_d.get(); }

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void drawBackground(QPainter* painter, QRectF const& exposed) override;
    void drawForeground(QPainter* painter, QRectF const& exposed) override;

private:
    void handleMousePress(QGraphicsSceneMouseEvent* event);
    void returnToIdle();
    void invalidateRubberBand(QRectF const& rect);
    bool selectAlongPort255(bool next);
    void markConfigured(ConfiguredFixtureChanges const& changes);
    void applyBackgroundImage(CanvasProperties const& properties);
    // Shows the image read of bytes, or asks for it to be read (shown once
    // it is).
    void showBackgroundImage(CanvasProperties const& properties, QByteArray const& bytes);
    void onBackgroundRead(QByteArray const& bytes);

    std::unique_ptr<CanvasScenePrivate> m_d;
    // A child of the scene.
    CanvasBackgroundReads* m_backgroundReads;
};
