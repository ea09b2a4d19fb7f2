#include "hex_spin_box.h"

#include <QRegExp>
#include <QRegExpValidator>

namespace {

QString const hexPrefix = QStringLiteral("0x");

} // namespace

HexSpinBox::HexSpinBox(QWidget* parent) : QDoubleSpinBox(parent), m_validator(new QRegExpValidator(this))
{
    // The signal's argument type, known by that name to queued connections.
    qRegisterMetaType<uint32_t>("uint32_t");
    setDecimals(0);
    setPrefix(hexPrefix);
    setRange(0, 4294967295u);
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { emit valueChanged(uint32_t(value)); });
}

HexSpinBox::~HexSpinBox() = default;

void HexSpinBox::setRange(uint minimum, uint maximum)
{
    int digits = 1;
    for (uint rest = maximum; rest >= 16; rest /= 16)
        ++digits;
    m_digits = digits;
    m_validator->setRegExp(QRegExp(QStringLiteral("0x[0-9A-Fa-f]{1,%1}").arg(digits), Qt::CaseSensitive,
                                   QRegExp::RegExp));
    QDoubleSpinBox::setRange(minimum, maximum);
}

QValidator::State HexSpinBox::validate(QString& text, int& pos) const
{
    return m_validator->validate(text, pos);
}

QString HexSpinBox::textFromValue(double value) const
{
    return QString::number(uint32_t(value), 16).toUpper();
}

double HexSpinBox::valueFromText(QString const& text) const
{
    QString const digits = text.startsWith(hexPrefix) ? text.mid(hexPrefix.size()) : text;
    return double(digits.toULong(nullptr, 16));
}
