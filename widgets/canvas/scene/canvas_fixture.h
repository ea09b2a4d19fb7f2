#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <archive/object_ptr.h>

#include <QBrush>
#include <QFlags>
#include <QGraphicsItem>
#include <QPainterPath>

#include <functional>

struct CanvasFixtureLookups;
class Fixture;
class Group;

// The canvas item of one fixture (a panel, a sub-device or a root node). It
// takes its outline from the fixture's template, its place from the
// geometry cache and paints itself according to its display flags. Not a
// QObject; GUI thread only.
class CanvasFixture : public QGraphicsItem
{
public:
    enum CanvasFixtureFlag : quint32 {
        GroupSelected = 0x1,
        Addressed = 0x2,
        Configured = 0x4,
        Raised = 0x8,
        AssociationTarget = 0x10,
        AssociationProposed = 0x20,
        AssociationQueued = 0x40,
        Associated = 0x80,
        AssociationCandidate = 0x100,
        Ghost = 0x200,
        Beacon = 0x400,
        Hatched = 0x10000,
        TemperatureFill = 0x20000,
        OnlineStateVisible = 0x100000,
        Warning = 0x200000,
        Error = 0x400000,
        GroupMask = 0x1000000,
        GroupMasked = 0x2000000,
        IvraSeams = 0x10000000,
        IvraModules = 0x20000000,
        IvraPanel = 0x40000000,
    };
    Q_DECLARE_FLAGS(CanvasFixtureFlags, CanvasFixtureFlag)

    static constexpr int itemType = QGraphicsItem::UserType + 1;
    static constexpr double raisedZ = 1e9;
    static constexpr double ghostZ = 1000000006.0;

    // A panel's temperature as the panel model reports it, with the model's
    // range; valid false when the panel is not known.
    struct Temperature {
        bool valid = false;
        double value = 0;
        double minimum = 0;
        double maximum = 0;
    };
    using TemperatureLookup = std::function<Temperature(NodeAddress)>;
    // The panel model's temperatures for the heat-map fill; without one every
    // panel counts as not found.
    static void setTemperatureLookup(TemperatureLookup lookup);
    // The looked-up temperature of a panel; invalid without a lookup.
    static Temperature temperatureAt(NodeAddress address);

    // The heat-map colour table, entry 0 black to entry 255 white.
    static QRgb heatMapColour(int index);
    // The table entry of a temperature in the model's range widened to
    // [0, 70] at least.
    static int heatMapIndex(double temperature, double minimum, double maximum);
    // The fill of a selected group's fixtures from the group's colour.
    static QColor groupFillColour(QColor const& groupColour);

    explicit CanvasFixture(QGraphicsItem* parent = nullptr);
    ~CanvasFixture() override;

    // With `lookups`, the fixture's template and group come from those that
    // the walk adding it has looked up already.
    void initialise(Fixture const& fixture, CanvasFixtureLookups* lookups = nullptr);
    void sync(Fixture const& oldFixture, Fixture const& newFixture);
    void setFixtureTemplateKey(FixTemplateKey const& key, CanvasFixtureLookups* lookups = nullptr);
    void recacheGeometry();
    void updateGeometry();
    void setGroupId(unsigned int groupId, CanvasFixtureLookups* lookups = nullptr);
    void syncGroupColour(Archive::ConstObjectPtr<Group> const& group);

    // Adds the flags; nothing (no repaint) when none is new.
    void set(CanvasFixtureFlags flags);
    // Removes the flags; nothing when none is set.
    void clear(CanvasFixtureFlags flags);
    void change(CanvasFixtureFlags flags, bool on) { on ? set(flags) : clear(flags); }
    bool has(CanvasFixtureFlag flag) const { return m_flags.testFlag(flag); }
    CanvasFixtureFlags flags() const { return m_flags; }

    void updateZValue();
    void setPreferredZValue(int z);
    void updateGhost(bool ghost);
    void setCanvasDisplayMode(int mode);

    QPointF getLinkPoint(LinkPoint point) const;
    QPointF getLinkInPoint() const;
    QPointF getLinkOutPoint(unsigned char port) const;
    QBrush const& statusIndicatorBrush() const;

    unsigned int fixtureId() const { return m_fixtureId; }
    unsigned int groupId() const { return m_groupId; }
    unsigned int layerId() const { return m_layerId; }
    void setLayerId(unsigned int layerId) { m_layerId = layerId; }
    FixTemplateKey const& templateKey() const { return m_templateKey; }
    FixtureClass templateClass() const { return m_templateClass; }
    bool isRootNode() const { return m_templateClass == FixtureClass::RootNode; }
    NodeAddress address() const { return m_address; }
    int preferredZValue() const { return m_preferredZ; }
    QBrush const& groupBrush() const { return m_groupBrush; }
    QRectF const& templateRect() const { return m_templateRect; }
    QPainterPath const& outline() const { return m_outline; }
    quint32 portCount() const { return m_portCount; }
    // The module grid of the fixture's type (0 when it has none).
    quint32 moduleColumns() const { return m_moduleColumns; }
    quint32 moduleRows() const { return m_moduleRows; }
    bool mirroredLabels() const { return m_mirroredLabels; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;
    int type() const override { return itemType; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void readTemplate(bool allFields, CanvasFixtureLookups* lookups = nullptr);
    void setAddress(NodeAddress address);
    void drawRootNode(QPainter* painter, bool selected, double lod);
    // On screen the corner marks come from stamps drawn once per scale.
    void drawPanel(QPainter* painter, bool selected, double lod, bool onScreen);
    void drawStatusLight(QPainter* painter, double lod);
    // 0 error, 1 warning, 2 configured, 3 unknown: the status light's brush.
    int statusLightIndex() const;
    // Where a stamp's marks are copied from and to.
    struct StampCopy;
    // The status light (when shown) and the corner mark copied from a stamp,
    // or only where from and to when given a copy to fill; false when the
    // painter's transform or state needs them drawn.
    bool drawStampedMarks(QPainter* painter, bool status, bool selected, double lod, StampCopy* copy = nullptr);
    // A plain panel (solid fill, stamped marks, 1-pixel outline) copied as
    // one opaque image made once per layout; false when it needs drawing in
    // parts.
    bool drawPanelSprite(QPainter* painter, bool selected, double lod);
    void drawTarget(QPainter* painter, double lod);
    // The adjustment seams, modules or whole-fixture item from the item cache.
    void drawIvraItems(QPainter* painter, double lod);
    void drawCornerIndicator(QPainter* painter, bool selected, double lod);
    bool hasTargetFlag() const;

    CanvasFixtureFlags m_flags = OnlineStateVisible;
    FixTemplateKey m_templateKey{0xFFFF, 255, 255};
    FixtureClass m_templateClass = FixtureClass::Fixture;
    NodeAddress m_address = 0;
    unsigned int m_fixtureId = 0xFFFFFFFF;
    unsigned int m_groupId = 0xFFFFFFFF;
    unsigned int m_layerId = 0xFFFFFFFF;
    quint32 m_portCount = 0;
    LinkPoint m_linkInPoint = LinkPoint::Centre;
    LinkPoint m_linkOutPoint = LinkPoint::Centre;
    ShapeType m_shapeType = ShapeType::Rectangle;
    OrientationType m_orientation = OrientationType::Symmetric;
    int m_preferredZ = 0;
    QBrush m_groupBrush;
    quint32 m_moduleColumns = 0;
    quint32 m_moduleRows = 0;
    QRectF m_templateRect{0, 0, -1, -1};
    double m_rootNodeUnits = 1.0;
    QPainterPath m_outline;
    // The outline is the template rectangle itself, so solid fills on whole
    // pixels may fill the rectangle.
    bool m_rectangularOutline = true;
    bool m_mirroredLabels = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CanvasFixture::CanvasFixtureFlags)
