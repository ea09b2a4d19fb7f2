#pragma once

#include "array_topology_meta_type.h"

#include <appengine/parts/array_tool_property_model.h>
#include <commands/creation/fixture_array_properties.h>

#include <gorvik_widgets/models/abstract_property_model.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <map>
#include <memory>

class ArrayTopologyWalkSource;
class CanvasProperties;
class FixtureGridRelayout;
class QActionGroup;
class StateMachine;

namespace Archive {
class ObjectChangeSignal;
}

// Every parameter of the fixture array being drawn: counts, spacings,
// rotations, centre, position, radius, the fixtures' template, the canvas
// size and pitch, grouping and whether the project has room. The array forms
// bind to it by property id and the array tools read and write the same
// properties. It also owns the array actions and one checkable action per
// topology. While it exists it gives the fixture commands the array walks and
// the grid re-layout. GUI thread only.
class HalcyteArrayToolPropertyModel : public AbstractPropertyModel, public ArrayToolPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        CanvasSizeProperty = 0,
        PixelPitchProperty = 1,
        ColumnsProperty = 2,
        RowsProperty = 3,
        HorizontalSpacingProperty = 4,
        VerticalSpacingProperty = 5,
        FixtureRotationProperty = 6,
        GridRotationProperty = 7,
        CentreXProperty = 8,
        CentreYProperty = 9,
        PositionXProperty = 10,
        PositionYProperty = 11,
        RadiusProperty = 12,
        FixtureTemplateKeyProperty = 13,
        TemplateSizeProperty = 14,
        TemplateOriginProperty = 15,
        GroupFixturesProperty = 16,
        ValidProperty = 17,
        PendingFixturesProperty = 18,
    };
    // 0 grid, 1 circle, 2 radial, 3 none; -1 before any tool.
    using ArrayType = int;

    // The grid, circle and radial actions enter the machine's array states.
    explicit HalcyteArrayToolPropertyModel(StateMachine& stateMachine, QObject* parent = nullptr);
    ~HalcyteArrayToolPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    bool offsetValue(int propertyId, QVariant const& steps) override;
    Flags flags(int propertyId) const override;
    // By the low byte: 0 commit, 1 discard, 2 grid, 3 circle, 4 radial, 5 the
    // topology action of the value id >> 8.
    QAction* action(int id) const override;
    void retranslate() override;
    void setPlatformDefinition(PlatformDefinition const& definition) override;

    QAction* getTopologyAction(ArrayTopology topology) const;
    void setFixtureTemplateKey(FixTemplateKey const& key);
    void setArrayType(ArrayType type);
    ArrayType arrayType() const { return m_arrayType; }
    void refreshCanvasProperties(CanvasProperties const& canvas);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& change);
    void onProjectOpened();
    void reset();
    // Emits the array's properties 2-7, 10-12, 16, 17, 13, 18 in this order.
    void emitAll();
    void testValid();

    FixtureArrayProperties const& arrayProperties() const { return m_properties; }
    double minimumRadius() const { return m_minimumRadius; }
    // The largest radius the ring tools may draw.
    double canvasWidthInCanvasUnits() const { return m_canvasWidth; }

signals:
    void gridTopologyChanged(ArrayTopology topology);
    void circleTopologyChanged(ArrayTopology topology);
    void radialTopologyChanged(ArrayTopology topology);

private:
    void createActions(StateMachine& stateMachine);
    void recomputeMinimumRadius();
    bool storeDouble(int propertyId, double& field, double value);
    void resetArray();

    unsigned int m_panelRotationMode = 2;
    QSize m_canvasSize{-1, -1};
    double m_pixelPitch = 0;
    QPointF m_templateOrigin;
    // Open until the first template or count change and the first canvas
    // properties; 0 serves meanwhile.
    double m_minimumRadius = 0;
    double m_canvasWidth = 0;
    QSizeF m_templateSize{-1, -1};
    FixTemplateKey m_templateKey;
    FixtureArrayProperties m_properties;
    ArrayType m_arrayType = -1;

    QAction* m_commit = nullptr;
    QAction* m_discard = nullptr;
    QAction* m_grid = nullptr;
    QAction* m_circle = nullptr;
    QAction* m_radial = nullptr;
    std::map<ArrayTopology, QAction*> m_topologyActions;
    QActionGroup* m_gridGroup = nullptr;
    QActionGroup* m_circleGroup = nullptr;
    QActionGroup* m_radialGroup = nullptr;

    std::unique_ptr<ArrayTopologyWalkSource> m_walks;
    std::unique_ptr<FixtureGridRelayout> m_relayout;
};
