#pragma once

#include "common_value.h"

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QSize>
#include <QString>

#include <limits>

class CanvasProperties;
class FixtureLibrary;
class IdChangeSet;
class PlatformDefinition;
class Fixture;

namespace Archive {
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The properties of the selected fixtures for the fixture panel: the common
// type's manufacturer and name (0, 1), its resolution (2) and maximum frame
// rate (3), the group (4), the canvas position including the group's offset
// (5, 6), the rotation (7) and the lock (8). Position, rotation and lock
// edits become one undoable command over the whole selection. Owns the
// process-wide "Reorient" and "Change Type..." actions. Made and driven by
// the platform configuration (registered as PropertyId 1); GUI thread only.
class FixturePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        ManufacturerProperty = 0,
        TypeNameProperty = 1,
        ResolutionProperty = 2,
        MaxFrameRateProperty = 3,
        GroupProperty = 4,
        XProperty = 5,
        YProperty = 6,
        RotationProperty = 7,
        LockedProperty = 8,
    };
    // Bit of the rotation's flags: only steps of 90 degrees.
    static constexpr unsigned int axisAlignedRotationFlag = 0x1000;

    // The library, when there is one, names manufacturers and offers the
    // types to change to; it must outlive the model.
    FixturePropertyModel(FixtureLibrary* library, QObject* parent);
    ~FixturePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    bool offsetValue(int propertyId, QVariant const& steps) override;
    Flags flags(int propertyId) const override;
    // 0 "Change Type...", 1 "Reorient".
    QAction* action(int index) const override;
    void retranslate() override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onProjectClosed();
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);

    void refresh();
    void refreshCanvasProperties(CanvasProperties const& canvas);

    bool setXPosition(double x);
    bool setYPosition(double y);
    bool setRotation(double angle);
    bool setLocked(bool locked);
    bool offsetXPosition(double steps);
    bool offsetYPosition(double steps);
    bool offsetRotation(double steps);

public slots:
    bool reorientSelection();
    bool changeFixtureType();

private:
    bool setPosition(bool horizontal, double value);
    Flags geometryFlags() const;

    static constexpr double noValue = std::numeric_limits<double>::infinity();

    int m_templateId = -2;
    QString m_manufacturer;
    QString m_typeName;
    CommonValue<FixtureClass> m_typeClass;
    CommonValue<QSize> m_resolution;
    CommonValue<double> m_maxFrameRate;
    int m_groupId = -2;
    double m_x = noValue;
    double m_y = noValue;
    double m_rotation = noValue;
    bool m_locked = false;
    double m_positionStep = 0;
    bool m_canvasEditsEnabled = true;
    int m_panelRotationMode = 2;
    bool m_frameRateShown = false;
    FixtureLibrary* m_library;
    QAction* m_changeTypeAction = nullptr;
    QAction* m_reorientAction = nullptr;
};
