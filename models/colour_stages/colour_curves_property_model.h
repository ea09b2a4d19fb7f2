#pragma once

#include <models/stages/stacking_property_model.h>

class ColourCurves;
class QAction;
class ToggleControlAction;

// The colour-curves stage: the curves' switch (action 0), the reset of all
// four curves (action 1) and of the curve being edited (action 2), and which
// curve that is (property 4, 0 master to 3 blue; view state, not stored).
// The points themselves are edited through the colour curve model. Shared by
// a stack as group "Curves". GUI thread only.
class ColourCurvesPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        CurrentCurveProperty = 4,
    };
    enum Action {
        EnableAction = 0,
        ResetAction = 1,
        ResetCurrentAction = 2,
    };

    explicit ColourCurvesPropertyModel(QObject* parent);
    ~ColourCurvesPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    QAction* action(int actionId) const override;
    void retranslate() override;
    void onProjectOpened() override;
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    // Shows the curves' switch as the given curves have it.
    void refreshCurves(ColourCurves const& curves);

public slots:
    void setEnabled(bool enabled);
    void resetToDefaults();
    void resetCurrentToDefault();

private:
    unsigned int m_currentCurve = 0;
    ToggleControlAction* m_enable;
    QAction* m_reset;
    QAction* m_resetCurrent;
};
