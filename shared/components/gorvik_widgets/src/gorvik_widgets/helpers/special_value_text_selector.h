#pragma once

#include <QObject>
#include <QPointer>

class QAbstractSpinBox;
class QLineEdit;

// Selects the whole special-value text of a spin box when the user clicks
// into it, so that typing replaces the text instead of editing it. A child of
// the spin box, living as long as it. GUI thread only.
class SpecialValueTextSelector : public QObject
{
    Q_OBJECT
public:
    explicit SpecialValueTextSelector(QAbstractSpinBox* spinBox);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractSpinBox* m_spinBox;
    QPointer<QLineEdit> m_lineEdit;
};
