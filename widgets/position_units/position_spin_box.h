#pragma once

#include <QDoubleSpinBox>

class PositionUnitMapper;

// The numeric field of a canvas position or length. Its value, range and
// step are millimetres; its text is in the unit of its unit mapper, whose
// changes it follows. It never steps its own value: arrow keys, Page Up and
// Down, the wheel and the arrow buttons only emit valueStepped(), which the
// owner turns into a relative change of its model. Keyboard tracking is off,
// so valueChanged() comes when the user presses Return or leaves the field.
// Owned by its parent widget; GUI thread only.
class PositionSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    enum EditMode {
        SingleValue = 0,
        // A blank field, for a selection whose objects differ.
        MixedValues = 1,
    };

    explicit PositionSpinBox(QWidget* parent = nullptr);
    ~PositionSpinBox() override;

    // Never null; a mapper of its own (millimetres) until one is set. The
    // spin box does not own it.
    PositionUnitMapper* unitMapper() const { return m_mapper; }
    void setUnitMapper(PositionUnitMapper* mapper);

    EditMode editMode() const { return m_editMode; }
    // Emits nothing, whatever the signal blocking state was before.
    void setEditMode(EditMode mode);

    void stepBy(int steps) override;
    QString textFromValue(double value) const override;
    double valueFromText(QString const& text) const override;
    // As wide in both modes: a blank field does not shrink.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Signed: negative steps are downwards.
    void valueStepped(int steps);

public slots:
    void handleUnitChange();

protected:
    StepEnabled stepEnabled() const override;

private:
    QSize singleValueSizeHint(bool withSuffix) const;

    PositionUnitMapper* m_mapper;
    EditMode m_editMode = SingleValue;
};
