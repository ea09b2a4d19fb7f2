#include "accelerated_association_tool.h"

#include "panel_topology.h"

#include <QMetaType>

#include <cmath>

namespace {

constexpr unsigned int noString = 0xFFFFFFFF;
// Codes are 16-bit; a longer one names no string.
constexpr quint32 largestCode = 0xFFFF;

AcceleratedAssociationTool::WidgetMaker widgetMakerSet = nullptr;

// 10^exponent in unsigned 32-bit arithmetic (wrapping as the code's own does).
quint32 powerOfTen(unsigned int exponent)
{
    quint32 result = 1;
    for (unsigned int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

AcceleratedAssociationTool::AcceleratedAssociationTool(PanelTopology& topology, QObject* parent)
    : QWidgetAction(parent)
    , m_topology(topology)
    , m_codeText(QString(int(initialCodeLength), QLatin1Char('0')))
{
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
    connect(&m_topology, &PanelTopology::stringCodeLengthChanged, this, &AcceleratedAssociationTool::setCodeLength);
}

void AcceleratedAssociationTool::appendDigit(unsigned int digit)
{
    if (digit > 9)
        return;
    if (m_digitCount == m_codeLength && m_state == State::Unknown)
        resetInternal();
    if (m_digitCount >= m_codeLength)
        return;
    m_codeText[int(m_digitCount)] = QLatin1Char(char('0' + digit));
    double const place = std::pow(10.0, double(m_codeLength - m_digitCount - 1));
    m_value = quint32(double(m_value) + place * double(digit));
    ++m_digitCount;
    emit codeChanged();
    if (m_digitCount == m_codeLength)
        lookUpCode();
    else
        setState(State::Incomplete);
}

void AcceleratedAssociationTool::lookUpCode()
{
    // A value beyond 16 bits would select whatever string its low bits name.
    unsigned int const stringId =
        m_value <= largestCode ? m_topology.getStringForCode(quint16(m_value)) : noString;
    if (stringId == noString) {
        setState(State::Unknown);
        return;
    }
    emit stringSelected(stringId);
    setState(State::Selected);
}

void AcceleratedAssociationTool::backspace()
{
    if (m_digitCount == 0)
        return;
    --m_digitCount;
    m_codeText[int(m_digitCount)] = QLatin1Char('0');
    m_value -= m_value % powerOfTen(m_codeLength - m_digitCount);
    emit codeChanged();
    setState(m_digitCount > 0 ? State::Incomplete : State::Empty);
}

bool AcceleratedAssociationTool::reset()
{
    if (m_digitCount == 0)
        return false;
    resetInternal();
    emit codeChanged();
    return true;
}

void AcceleratedAssociationTool::resetInternal()
{
    m_value = 0;
    m_digitCount = 0;
    m_codeText = QString(int(m_codeLength), QLatin1Char('0'));
    setState(State::Empty);
}

void AcceleratedAssociationTool::setCodeLength(unsigned int length)
{
    if (length == m_codeLength)
        return;
    if (length > m_codeLength) {
        // The new places are leading zeros that count as typed, so the value
        // keeps its meaning.
        m_codeText = m_codeText.rightJustified(int(length), QLatin1Char('0'));
        // With nothing typed there is no value to keep: counting the new
        // places as typed would make the operator's first digit land in the
        // second place.
        if (m_digitCount > 0)
            m_digitCount += length - m_codeLength;
        m_codeLength = length;
        emit codeLengthChanged();
        return;
    }
    bool const typed = m_digitCount > 0;
    m_codeLength = length;
    resetInternal();
    emit codeLengthChanged();
    if (typed)
        emit codeChanged();
}

void AcceleratedAssociationTool::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void AcceleratedAssociationTool::setWidgetMaker(WidgetMaker maker)
{
    widgetMakerSet = maker;
}

AcceleratedAssociationTool::WidgetMaker AcceleratedAssociationTool::widgetMaker()
{
    return widgetMakerSet;
}

QWidget* AcceleratedAssociationTool::createWidget(QWidget* parent)
{
    return widgetMakerSet ? widgetMakerSet(*this, parent) : nullptr;
}
