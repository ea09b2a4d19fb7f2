#pragma once

#include <QDoubleSpinBox>

#include <cstdint>

class QRegExpValidator;

// A spin box that shows and accepts unsigned 32-bit values in hexadecimal
// with the prefix "0x", upper-case digits and no leading zeros; it accepts
// no more digits than the maximum has. GUI thread only.
class HexSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit HexSpinBox(QWidget* parent = nullptr);
    ~HexSpinBox() override;

    void setRange(uint minimum, uint maximum);
    // The number of hexadecimal digits the validator accepts.
    int digits() const { return m_digits; }

    QValidator::State validate(QString& text, int& pos) const override;
    QString textFromValue(double value) const override;
    double valueFromText(QString const& text) const override;

signals:
    void valueChanged(uint32_t value);

private:
    QRegExpValidator* m_validator;
    int m_digits = 8;
};
