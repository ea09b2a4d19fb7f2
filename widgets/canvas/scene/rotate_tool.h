#pragma once

#include <QFlags>
#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>

class CanvasScenePrivate;
class PlatformDefinition;
class QPainter;
class QRectF;
class QString;

// The on-canvas handle with which the selection is turned: an anchor ring
// about which the fixtures turn and a handle 40 screen pixels from it whose
// direction is the angle. It only reports what the user does (the anchor
// moved, the angle changed, the turn finished); the scene controller, which
// owns it, turns the fixtures. GUI thread only.
class RotateTool : public QObject
{
    Q_OBJECT

public:
    enum State : int {
        Idle = 0,
        AnchorHovered = 1,
        HandleHovered = 2,
        MovingAnchor = 3,
        Rotating = 4,
    };
    Q_ENUM(State)

    // Snaps a point (scene units) dragged at a view scale; the scene gives
    // the tool its snapping. Without one the point stays where it is.
    using AnchorSnapper = std::function<QPointF(QPointF const& point, double viewScale)>;

    explicit RotateTool(CanvasScenePrivate* scene);
    ~RotateTool() override;

    void setAnchorSnapper(AnchorSnapper snapper) { m_snapper = std::move(snapper); }
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition);
    // The processor's panel rotation mode: 0 none, 1 quarter turns, 2 free.
    void setRotationMode(int mode);
    int rotationMode() const { return m_rotationMode; }

    void setAngle(double angle);
    double angle() const { return m_angle; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setAnchorPos(QPointF const& point);
    QPointF const& anchorPos() const { return m_anchorPos; }
    State state() const { return m_state; }

    // The handle's centre at a view scale (screen pixels per scene unit).
    QPointF handleScenePos(double viewScale) const;
    // What the idle tool covers at a view scale: the anchor ring and the
    // handle at any angle, with their pens.
    QRectF handlesRect(double viewScale) const;
    void hitTest(QPointF const& scenePos, double viewScale);
    // True when the press was the tool's.
    bool mousePressEvent(QPointF const& scenePos, double viewScale, Qt::MouseButton button,
                         QFlags<Qt::KeyboardModifier> modifiers);
    // True when the tool needs repainting.
    bool mouseMoveEvent(QPointF const& scenePos, double viewScale, QFlags<Qt::KeyboardModifier> modifiers);
    void mouseReleaseEvent(QPointF const& scenePos, double viewScale, Qt::MouseButton button,
                           QFlags<Qt::KeyboardModifier> modifiers);
    void cancel();
    void render(QPainter& painter);
    static void drawLabel(QPainter& painter, QRectF const& rect, QString const& text, bool mirrored);

    // The angle in (-180, 180], in quarter turns when the mode asks for them.
    static double normalisedAngle(double angle, int rotationMode);

signals:
    void stateChanged(RotateTool::State oldState, RotateTool::State newState);
    void anchorPosChanged(QPointF point);
    void angleChanged(double angle);
    void editingAngleFinished();

private:
    void setState(State state);
    void stateChangedCallback(State oldState, State newState);
    void storeAngle(double angle);

    CanvasScenePrivate* m_scene;
    State m_state = Idle;
    std::function<void(State, State)> m_stateCallback;
    AnchorSnapper m_snapper;
    int m_rotationMode = 2;
    bool m_visible = false;
    QPointF m_anchorPos;
    double m_angle = 0;
    double m_angleRadians = 0;
    double m_pressAngle = 0;
    QPointF m_pressOffset;
    QPointF m_handlePos;
};
