#pragma once

#include <gorvik_widgets/common/edges.h>
#include <gorvik_widgets/models/abstract_property_model.h>

#include <QColor>
#include <QPointF>
#include <QString>

#include <limits>

class CanvasProperties;
class IdChangeSet;
class PlatformDefinition;
class PresetEditor;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The selected groups for the group panel: the name (0) and colour (1) of
// the groups, their offset (2, 3) and rotation (4) in the edit preset, the
// anchor's canvas position (5, 6), a write-only anchor point picked from
// the members' bounding box (7) and the lock (8). Every edit is one undoable
// command over the group selection. Its values follow the selection only
// while groups are the selected kind, and follow the edit preset through
// the preset editor's change signal. Made by the platform configuration and
// reached by the views through GroupProxyPropertyModel; GUI thread only.
class GroupPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        NameProperty = 0,
        ColourProperty = 1,
        OffsetXProperty = 2,
        OffsetYProperty = 3,
        RotationProperty = 4,
        AnchorXProperty = 5,
        AnchorYProperty = 6,
        AnchorPointProperty = 7,
        LockedProperty = 8,
    };
    static constexpr unsigned int defaultNameFlag = 0x100;
    static constexpr unsigned int axisAlignedRotationFlag = 0x1000;

    // The preset editor, when there is one, must outlive the model.
    GroupPropertyModel(PresetEditor* presetEditor, QObject* parent);
    ~GroupPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    bool offsetValue(int propertyId, QVariant const& steps) override;
    Flags flags(int propertyId) const override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onProjectClosed();
    void onGroupArrayChange(Archive::ArrayChangeSignal const& signal);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void refreshCanvasProperties(CanvasProperties const& canvas);

    bool setName(QString const& name);
    bool setColour(QColor const& colour);
    bool setOffsetX(double x);
    bool setOffsetY(double y);
    bool setRotation(double degrees);
    bool setAnchorX(double x);
    bool setAnchorY(double y);
    // Edge bits: 1 top, 2 left, 4 bottom, 8 right; 0 the centre. A value
    // naming no point (top with bottom, say) skips every group.
    bool setAnchorPoint(Gorvik::Edges edges);
    bool setLocked(bool locked);
    bool offsetOffsetX(int steps);
    bool offsetOffsetY(int steps);
    bool offsetRotation(int steps);
    bool offsetAnchorX(int steps);
    bool offsetAnchorY(int steps);

public slots:
    void refresh();

private:
    void onPresetChanged(unsigned int flags);
    bool setOffset(double& (QPointF::*coordinate)(), double value);
    bool setAnchor(bool horizontal, double value);
    Flags geometryFlags() const;

    static constexpr double noValue = std::numeric_limits<double>::infinity();

    int m_panelRotationMode = 2;
    double m_positionStep = 1.0;
    QString m_name;
    bool m_defaultName = false;
    QColor m_colour;
    double m_offsetX = noValue;
    double m_offsetY = noValue;
    double m_rotation = noValue;
    double m_anchorX = noValue;
    double m_anchorY = noValue;
    bool m_locked = false;
    bool m_canvasEditsEnabled = true;
    PresetEditor* m_presetEditor;
};
