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
// When editing ends on an entry that the spin box refuses, a note below it
// says so, with the range and the value that stays (EntryRefusalNotice).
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

protected:
    // Watches the spin box for the end of an entry (Return, Enter, focus
    // leaving), before the spin box refuses it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpinBoxEntryValidator(QAbstractSpinBox* spinBox, QValidator const* original);

    // The number without the spin box's prefix, suffix and blanks.
    QString numberText(QString const& input) const;
    // Shows why the entry being ended will be refused, when the user typed
    // it and it will be.
    void noticeRefusal();

    QPointer<QAbstractSpinBox> m_spinBox;
    QPointer<QValidator const> m_original;
    // The user typed since the last entry ended: a box that only shows no
    // value (cleared) has nothing to refuse.
    bool m_typed = false;
};
