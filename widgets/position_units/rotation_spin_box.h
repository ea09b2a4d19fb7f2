#pragma once

#include <QDoubleSpinBox>

// The numeric field of a rotation in degrees, positive clockwise, from −360
// to 360 with two decimals. Typed values are wrapped into −180..180 (270
// reads −90). Like the position field it never steps its own value: arrow
// keys, the wheel and the spin buttons only emit valueStepped(), which the
// owner turns into a relative change of its model. In right-angle mode typed
// values are rounded to multiples of 90 and a step stands for 90 degrees.
// Keyboard tracking is off, so valueChanged() comes when the user presses
// Return or leaves the field. Owned by its parent widget; GUI thread only.
class RotationSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    enum EditMode {
        SingleValue = 0,
        // A blank field without suffix, for a selection whose objects differ.
        MixedValues = 1,
    };
    Q_ENUM(EditMode)

    explicit RotationSpinBox(QWidget* parent = nullptr);
    ~RotationSpinBox() override;

    EditMode editMode() const { return m_editMode; }
    // Emits nothing; the signal blocking state is restored afterwards.
    void setEditMode(EditMode mode);

    bool isAxisAligned() const { return m_axisAligned; }
    // Turning it on rounds a value that is not a multiple of 90 with
    // roundValueToAxes, which emits valueChanged() unless the caller blocked
    // the signals.
    void setAxisAligned(bool on);

    // The nearest multiple of 90, halves upwards: 45 gives 90, −45 gives 0.
    static double roundValueToAxes(double degrees);
    // Above 180 loses 360, below −180 gains 360; ±180 stay.
    static double wrapRotation(double degrees);

    void stepBy(int steps) override;
    double valueFromText(QString const& text) const override;
    QString textFromValue(double value) const override;

signals:
    // Signed: negative steps are anticlockwise; 90 per step in right-angle mode.
    void valueStepped(int steps);

protected:
    StepEnabled stepEnabled() const override;

private:
    EditMode m_editMode = SingleValue;
    bool m_axisAligned = false;
};
