#pragma once

#include <QPointer>
#include <QValidator>

class QAbstractSpinBox;

// Lets a spin box keep a typed number that lies outside its range, so that
// the entry reads as typed and is refused as a whole when editing ends: the
// spin box (correction to the previous value) then shows its old value again
// and reports no change. Qt's own validator drops such a keystroke instead,
// which turns "9.99" typed into a box of 0.2 to 4 into 0.99, another valid
// value. Text that is no number at all is refused as before.
//
// It takes the place of the validator of the spin box's line edit and
// passes everything else on to it; it belongs to the spin box. GUI thread only.
class SpinBoxEntryValidator : public QValidator
{
    Q_OBJECT

public:
    // Does nothing for a null spin box or one that has it already.
    static void install(QAbstractSpinBox* spinBox);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    SpinBoxEntryValidator(QAbstractSpinBox* spinBox, QValidator const* original);

    // The number without the spin box's prefix, suffix and blanks.
    QString numberText(QString const& input) const;

    QPointer<QAbstractSpinBox> m_spinBox;
    QPointer<QValidator const> m_original;
};
