/*
 * Paints load bars from the values of a property model, in rows laid out by a platform definition.
 * Changes of the counts and the loop mask pass through updatePropertyValue to
 * refreshLoadBarMetrics, which works out the number of rows for the size hint; loads and in-use
 * values are not stored but read from the model while painting. Painting also records where the
 * bars are, and helpEvent looks up the cursor in those rectangles, so tool tips depend on an
 * earlier paint. minimumSizeHint and paintEvent build on the same measures and must be changed
 * together.
 */
#include "network_load_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_gui/dpi.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace NetworkLoadWidgetMeasures {

constexpr int outputCountId = 5;
constexpr int trunkCountId = 6;
constexpr int redundantLoopsId = 47;
constexpr int enabledLoopsId = 48;
constexpr int processorLoadId = 51;
// A family is or-ed with an output or trunk index to give a property id: output 5 is in use by
// 0x1005 and has its load at 0x2005. The index must therefore stay below the family's own bit.
constexpr int outputInUseFamily = 0x1000;
constexpr int outputLoadFamily = 0x2000;
constexpr int trunkInUseFamily = 0x10000;
constexpr int trunkDirectFamily = 0x40000;
// These two are tested against a property's flags, not against ids, so overloadedFlag having the
// same value as outputLoadFamily does no harm.
constexpr unsigned int visibleFlag = 0x2;
constexpr unsigned int overloadedFlag = 0x2000;

double margin()
{
    return Gorvik::dpiScaled(7);
}
double gap()
{
    return Gorvik::dpiScaled(4);
}
double radius()
{
    return Gorvik::dpiScaled(4);
}
double barHeight()
{
    return Gorvik::dpiScaled(20);
}
double singleRowHeight()
{
    return Gorvik::dpiScaled(34);
}
double verticalBarWidth()
{
    return Gorvik::dpiScaled(16);
}
double verticalBarHeight()
{
    return Gorvik::dpiScaled(42);
}
double processorRowExtra()
{
    return Gorvik::dpiScaled(38);
}
// Holds, at nominal scale, a margin of 7, a bar of 42, 3 pixels of space and the line with the
// bar's number, which leaves 4 at the bottom.
double trunkRowHeight(double lineHeight)
{
    return Gorvik::dpiScaled(56) + lineHeight;
}

QString systemLoadText()
{
    return QCoreApplication::translate("NetworkLoadWidget", "System Load");
}

// The widest of the characters, a later one winning only when strictly wider.
QChar widest(QFontMetricsF const& metrics, QString const& characters)
{
    // The string must not be empty, since its first character is the starting candidate.
    QChar best = characters.at(0);
    for (QChar const c : characters) {
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(best))
            best = c;
    }
    return best;
}

// Rows below zero are no rows.
unsigned int lessOrZero(unsigned int a, unsigned int b)
{
    // A plain unsigned subtraction would wrap round to a huge number: 0 less 1 has to give 0 here,
    // both for rows and for the gaps between them.
    return a > b ? a - b : 0u;
}

} // namespace NetworkLoadWidgetMeasures

NetworkLoadWidget::NetworkLoadWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    using namespace NetworkLoadWidgetMeasures;
    // The height is fixed at the size hint, so a change in the number of rows takes effect only
    // through updateGeometry.
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_bigFont = font();
    m_bigFont.setPointSizeF(font().pointSizeF() * 2.0);
    m_mediumFont = font();
    m_mediumFont.setPointSizeF(font().pointSizeF() * 1.5);
    QFontMetricsF const metrics(font());
    m_lineHeight = metrics.height();

    // The label cell must hold the widest single word of the system load text, because drawText
    // wraps at words, and also the widest pair of names in the big font.
    double width = 0.0;
    for (QString const& word : systemLoadText().split(QRegularExpression(QStringLiteral("\\s+")))) {
        width = std::max(width, metrics.horizontalAdvance(word));
    }
    QFontMetricsF const big(m_bigFont);
    // Both places take the same character, giving a text such as "D&D" or "4&4". The ampersand is
    // measured in the big font though it is drawn in the smaller one, so the width errs on the
    // wide side.
    QString const pattern = QStringLiteral("%1&%1");
    width = std::max(width, big.horizontalAdvance(pattern.arg(widest(big, QStringLiteral("ABCD")))));
    width = std::max(width, big.horizontalAdvance(pattern.arg(widest(big, QStringLiteral("1234")))));
    m_labelWidth = width;
}

NetworkLoadWidget::~NetworkLoadWidget() = default;

void NetworkLoadWidget::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> definition)
{
    m_definition = std::move(definition);
    if (m_definition) {
        m_trunkCount = m_definition->getTrunkCount();
        m_outputCount = m_definition->getOutputCount();
        // Read afresh from the model, because a mask that came in while there was no definition
        // was put back to zero by refreshLoadBarMetrics.
        m_redundantLoopMask = readModelValue<unsigned int>(NetworkLoadWidgetMeasures::redundantLoopsId, 0u);
    }
    refreshLoadBarMetrics();
}

void NetworkLoadWidget::refreshLoadBarMetrics()
{
    using namespace NetworkLoadWidgetMeasures;
    if (m_definition) {
        m_outputsPerTrunk = m_definition->getOutputsPerTrunk();
    } else {
        // Without a definition there is nothing to lay out; dropping the rectangles as well keeps
        // tool tips from appearing over bars that are no longer painted.
        m_trunkCount = 0;
        m_outputCount = 0;
        m_groupCount = 0;
        m_outputsPerTrunk = 0;
        m_redundantLoopMask = 0;
        m_barRects.clear();
    }
    unsigned int const rows = m_trunkCount < 2 ? m_outputCount : m_trunkCount;
    // A loop joins two outputs or trunks in one row, so each enabled loop takes one row away: 8
    // outputs with 2 enabled loops give 6 groups.
    unsigned int const groups = m_definition ? lessOrZero(rows, readModelValue<unsigned int>(enabledLoopsId, 0u)) : 0u;
    if (groups != m_groupCount) {
        m_groupCount = groups;
        updateGeometry();
    }
    update();
}

void NetworkLoadWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace NetworkLoadWidgetMeasures;
    // The properties that shape the layout share the code after the switch, which stores the value
    // and refreshes only on a real change. The others are not kept here and return from the
    // switch.
    unsigned int* target = nullptr;
    switch (property) {
    case outputCountId:
        target = &m_outputCount;
        break;
    case trunkCountId:
        target = &m_trunkCount;
        break;
    case redundantLoopsId:
        target = &m_redundantLoopMask;
        break;
    case processorLoadId:
        update();
        return;
    default:
        if (property & (outputInUseFamily | trunkInUseFamily))
            update();
        return;
    }
    unsigned int const next = value.toUInt();
    if (next == *target)
        return;
    *target = next;
    refreshLoadBarMetrics();
}

void NetworkLoadWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags)
{
    // The processor row comes and goes.
    if (property == NetworkLoadWidgetMeasures::processorLoadId) {
        updateGeometry();
        update();
    }
}

void NetworkLoadWidget::onPropertyModelChange()
{
    // The refresh asks for a new layout only when the number of groups changes. The size also
    // depends on whether there is a model and on its processor row, hence the unconditional call
    // after it.
    refreshLoadBarMetrics();
    updateGeometry();
}

QSize NetworkLoadWidget::minimumSizeHint() const
{
    using namespace NetworkLoadWidgetMeasures;
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return QSize(0, 0);
    bool const processorShown = (unsigned(model->flags(processorLoadId)) & visibleFlag) != 0;
    double width = 0.0;
    double rowHeight = 0.0;
    if (m_trunkCount >= 2) {
        // One margin lies left of the label, one between label and bars and one at the right. At
        // nominal scale 4 outputs per trunk need 4 * 16 + 3 * 4 + 3 * 7 = 97 beside the label.
        width = m_labelWidth + m_outputsPerTrunk * verticalBarWidth() + lessOrZero(m_outputsPerTrunk, 1) * gap()
                + 3 * margin();
        rowHeight = trunkRowHeight(m_lineHeight);
    } else {
        width = m_labelWidth + 200 + 3 * margin();
        rowHeight = singleRowHeight();
    }
    // The processor row's 38 already contains its gap, being 34 + 4, so only the gaps between
    // groups are added. Three single rows with the processor row need 3 * 34 + 38 + 2 * 4 = 148 at
    // nominal scale.
    double const height = m_groupCount * rowHeight + (processorShown ? processorRowExtra() : 0.0)
                          + lessOrZero(m_groupCount, 1) * gap();
    return QSize(int(width), int(height));
}

QSize NetworkLoadWidget::sizeHint() const
{
    return minimumSizeHint();
}

QColor NetworkLoadWidget::usedColour() const
{
    return palette().color(QPalette::WindowText);
}

double NetworkLoadWidget::getOutputLoad(unsigned int output) const
{
    return readModelValue<double>(NetworkLoadWidgetMeasures::outputLoadFamily | int(output), 0.0);
}

bool NetworkLoadWidget::isOutputOverloaded(unsigned int output) const
{
    // Overload is a flag the model sets on the load property; it is not worked out from the load
    // value.
    AbstractPropertyModel* const model = propertyModel();
    return model
           && (unsigned(model->flags(NetworkLoadWidgetMeasures::outputLoadFamily | int(output)))
               & NetworkLoadWidgetMeasures::overloadedFlag);
}

bool NetworkLoadWidget::isOutputUsed(unsigned int output) const
{
    return readModelValue<bool>(NetworkLoadWidgetMeasures::outputInUseFamily | int(output), false);
}

bool NetworkLoadWidget::isDirectConnectTrunk(unsigned int trunk) const
{
    return readModelValue<bool>(NetworkLoadWidgetMeasures::trunkDirectFamily | int(trunk), false);
}

void NetworkLoadWidget::paintEvent(QPaintEvent*)
{
    using namespace NetworkLoadWidgetMeasures;
    QPainter painter(this);
    double const barAreaWidth = width() - m_labelWidth - 3 * margin();
    double y = 0.0;
    AbstractPropertyModel* const model = propertyModel();
    if (model && (unsigned(model->flags(processorLoadId)) & visibleFlag)) {
        drawProcessorBar(painter, y, singleRowHeight(), barAreaWidth);
        y = singleRowHeight() + gap();
    } else {
        // An empty rectangle tells helpEvent that there is no processor bar to point at.
        m_processorBarRect = QRectF();
    }
    if (!m_definition)
        return;
    if (m_trunkCount == 1) {
        auto const outputs = m_definition->getInterfaceIndices(PlatformDefinition::InterfaceType::VideoOutput, 0);
        if (!outputs)
            return;
        for (unsigned int output : *outputs) {
            // The other half of an enabled loop gets no row of its own; drawGroupName puts its
            // name beside that of the primary one.
            if (!m_definition->isPrimaryOutput(output, m_redundantLoopMask))
                continue;
            drawSingleGroup(painter, y, 0, output, singleRowHeight(), barAreaWidth);
            y += singleRowHeight() + gap();
        }
    } else if (m_trunkCount >= 2) {
        double const rowHeight = trunkRowHeight(m_lineHeight);
        for (unsigned int trunk = 0; trunk < m_trunkCount; ++trunk) {
            if (!m_definition->isPrimaryTrunk(trunk, m_redundantLoopMask))
                continue;
            // A direct-connect trunk has a single bar, that of its first VQInterface index,
            // instead of one small bar per output.
            if (isDirectConnectTrunk(trunk)) {
                auto const vq = m_definition->getInterfaceIndices(PlatformDefinition::InterfaceType::VQInterface, trunk);
                if (vq && !vq->empty())
                    drawSingleGroup(painter, y, trunk, vq->front(), rowHeight, barAreaWidth);
            } else {
                drawMultiGroup(painter, y, trunk, rowHeight);
            }
            // The row's space is used up even when no interface was found and nothing was drawn in
            // it.
            y += rowHeight + gap();
        }
    }
}

void NetworkLoadWidget::drawProcessorBar(QPainter& painter, double y, double rowHeight, double barAreaWidth)
{
    using namespace NetworkLoadWidgetMeasures;
    // With a margin of 7 above a bar of 20, the bar sits in the middle of the row of 34.
    m_processorBarRect = QRectF(m_labelWidth + 2 * margin(), y + margin(), barAreaWidth, barHeight());
    drawBorder(painter, QRectF(0, y, width(), rowHeight), radius());
    drawText(painter, QRectF(margin(), y, m_labelWidth, rowHeight), font(), systemLoadText(), true);
    AbstractPropertyModel* const model = propertyModel();
    bool const overloaded = model && (unsigned(model->flags(processorLoadId)) & overloadedFlag);
    drawLoadBar(painter, m_processorBarRect, 2, Qt::Horizontal, true, readModelValue<double>(processorLoadId, 0.0),
                overloaded);
}

void NetworkLoadWidget::drawSingleGroup(QPainter& painter, double y, unsigned int trunk, unsigned int output,
                                        double rowHeight, double barAreaWidth)
{
    using namespace NetworkLoadWidgetMeasures;
    double top = y + margin();
    // Trunk rows are taller than single rows, so the margin would leave the bar too high; it is
    // centred instead. A row of 71 puts a bar of 20 at 25.5.
    if (m_trunkCount >= 2 && isDirectConnectTrunk(trunk))
        top = y + (rowHeight - barHeight()) * 0.5;
    QRectF const bar(m_labelWidth + 2 * margin(), top, barAreaWidth, barHeight());
    m_barRects[output] = bar;
    drawBorder(painter, QRectF(0, y, width(), rowHeight), radius());
    drawGroupName(painter, y, trunk, output, rowHeight, margin());
    drawLoadBar(painter, bar, 2, Qt::Horizontal, isOutputUsed(output), getOutputLoad(output),
                isOutputOverloaded(output));
}

void NetworkLoadWidget::drawMultiGroup(QPainter& painter, double y, unsigned int trunk, double rowHeight)
{
    using namespace NetworkLoadWidgetMeasures;
    drawBorder(painter, QRectF(0, y, width(), rowHeight), radius());
    // The output argument is ignored here, since this is reached with two or more trunks and
    // drawGroupName then goes by the trunk.
    drawGroupName(painter, y, trunk, 0, rowHeight, margin());
    auto const ports = m_definition->getInterfaceIndices(PlatformDefinition::InterfaceType::TrunkOutput, trunk);
    if (!ports)
        return;
    double const n = m_outputsPerTrunk;
    // The bars are spread over the free width, the last one ending two margins before the right
    // edge. At nominal scale, with a width of 300, a label of 60 and 4 bars, 148 is spare and the
    // step is 148 / 3 + 16, about 65.3; the bars then run from 74 to 286. A single bar has no
    // neighbour, and the test avoids dividing by zero.
    double const spare = width() - (n * verticalBarWidth() + 3 * margin() + m_labelWidth + margin());
    double const step = (n > 1 ? spare / (n - 1) : 0.0) + verticalBarWidth();
    double x = m_labelWidth + 2 * margin();
    // The number below a bar counts from 1 within the trunk and is not the port's index, which is
    // the key for the load and the rectangle.
    int position = 1;
    for (unsigned int port : *ports) {
        QRectF const bar(x, y + margin(), verticalBarWidth(), verticalBarHeight());
        m_barRects[port] = bar;
        bool const used = isOutputUsed(port);
        drawLoadBar(painter, bar, 1, Qt::Vertical, used, getOutputLoad(port), isOutputOverloaded(port));
        drawText(painter, QRectF(bar.x(), bar.bottom() + 3, verticalBarWidth(), m_lineHeight), font(),
                 QString::number(position), used);
        ++position;
        x += step;
    }
}

void NetworkLoadWidget::drawGroupName(QPainter& painter, double y, unsigned int trunk, unsigned int output,
                                      double rowHeight, double x)
{
    using namespace NetworkLoadWidgetMeasures;
    if (!m_definition)
        return;
    bool const trunks = m_trunkCount >= 2;
    unsigned int const subject = trunks ? trunk : output;
    auto const name = [&](unsigned int index) {
        return trunks ? m_definition->getTrunkName(index) : m_definition->getOutputName(index);
    };
    auto const used = [&](unsigned int index) {
        return trunks ? readModelValue<bool>(trunkInUseFamily | int(index), false) : isOutputUsed(index);
    };
    auto const primary = [&](unsigned int index) {
        return trunks ? m_definition->getPrimaryTrunkIndex(index, m_redundantLoopMask)
                      : m_definition->getPrimaryOutputIndex(index, m_redundantLoopMask);
    };
    QRectF const cell(x, y, m_labelWidth, rowHeight);
    // Two neighbours with the same primary form an enabled loop, so the row carries both names,
    // each coloured by its own use.
    if (primary(subject) == primary(subject + 1)) {
        unsigned int const first = primary(subject);
        drawLoopText(painter, cell, m_bigFont, name(first), name(subject + 1), used(first), used(subject + 1));
        return;
    }
    drawText(painter, cell, m_bigFont, name(subject), used(subject));
}

void NetworkLoadWidget::drawBorder(QPainter& painter, QRectF const& rect, double radius) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(HalcyteColours::midLightGrey);
    painter.setBrush(QBrush(HalcyteColours::midGrey, Qt::SolidPattern));
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing and inside the rectangle.
    painter.drawRoundedRect(QRectF(rect.x() + 0.5, rect.y() + 0.5, rect.width() - 1, rect.height() - 1), radius,
                            radius);
    painter.restore();
}

void NetworkLoadWidget::drawText(QPainter& painter, QRectF const& rect, QFont const& font, QString const& text,
                                 bool used) const
{
    QFont const oldFont = painter.font();
    QPen const oldPen = painter.pen();
    painter.setFont(font);
    painter.setPen(used ? usedColour() : HalcyteColours::midLightGrey);
    painter.drawText(rect, int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap), text);
    painter.setFont(oldFont);
    painter.setPen(oldPen);
}

void NetworkLoadWidget::drawLoopText(QPainter& painter, QRectF const& rect, QFont const& font, QString const& first,
                                     QString const& second, bool firstUsed, bool secondUsed) const
{
    QString const text = first + QLatin1Char('&') + second;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout.setTextOption(option);
    // The ampersand is smaller; exactly one used name is drawn in the used colour.
    QVector<QTextLayout::FormatRange> formats;
    QTextLayout::FormatRange ampersand;
    // For "A" and "B" the text is "A&B": the ampersand is at 1, right after the first name, and
    // the second name starts at 2.
    ampersand.start = first.size();
    ampersand.length = 1;
    ampersand.format.setFont(m_mediumFont);
    formats << ampersand;
    if (firstUsed != secondUsed) {
        QTextLayout::FormatRange highlighted;
        highlighted.start = firstUsed ? 0 : first.size() + 1;
        highlighted.length = 1;
        highlighted.format.setForeground(usedColour());
        formats << highlighted;
    }
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(rect.width());
    layout.endLayout();
    QPen const oldPen = painter.pen();
    // This pen is the base colour: used when both names are, grey otherwise. With just one in use,
    // the format range above overrides the grey for that name.
    painter.setPen(firstUsed && secondUsed ? usedColour() : HalcyteColours::midLightGrey);
    // The layout aligns the line horizontally within its width but not vertically, so the offset
    // that centres it in the cell is worked out here.
    if (line.isValid())
        layout.draw(&painter, QPointF(rect.x(), rect.y() + (rect.height() - line.height()) * 0.5));
    painter.setPen(oldPen);
}

void NetworkLoadWidget::drawLoadBar(QPainter& painter, QRectF const& rect, double inset, Qt::Orientation orientation,
                                    bool used, double load, bool overloaded) const
{
    painter.fillRect(rect, HalcyteColours::nearBlack);
    // Written as a negation so that a load that is not a number also leaves the bar empty.
    if (!used || !(load > 0.0))
        return;
    QColor const fill = overloaded ? HalcyteColours::red : HalcyteColours::dullGreen;
    if (orientation == Qt::Horizontal) {
        // Any load above zero shows at least one pixel. A bar 104 wide with an inset of 2 has 100
        // to fill, so a load of 0.25 gives 25.
        double const length = std::max(1.0, load * (rect.width() - 2 * inset));
        painter.fillRect(QRectF(rect.x() + inset, rect.y() + inset, length, rect.height() - 2 * inset), fill);
    } else {
        double const length = std::max(1.0, load * (rect.height() - 2 * inset));
        // A vertical bar grows from the bottom, so its top moves down by the unfilled part: with a
        // height of 42, an inset of 1 and a load of 0.5, the fill is 20 long and starts 21 below
        // the top.
        painter.fillRect(QRectF(rect.x() + inset, rect.y() + inset + (rect.height() - 2 * inset - length),
                                rect.width() - 2 * inset, length),
                         fill);
    }
}

bool NetworkLoadWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        helpEvent(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void NetworkLoadWidget::helpEvent(QHelpEvent* event)
{
    using namespace NetworkLoadWidgetMeasures;
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    auto const tip = [&](double load, bool overloaded) {
        // The percentage is cut off, not rounded: 0.456 reads 45%.
        return overloaded ? QCoreApplication::translate("NetworkLoadWidget", "Overloaded")
                          : QString::number(int(load * 100.0)) + QLatin1Char('%');
    };
    auto const area = [](QRectF const& rect) {
        // A QRect made from two corners includes both, hence the 1 taken off: edges at 10 and 30
        // give the pixels 10 to 29. The tip goes away when the cursor leaves this area.
        return QRect(QPoint(qRound(rect.left()), qRound(rect.top())),
                     QPoint(qRound(rect.right()) - 1, qRound(rect.bottom()) - 1));
    };
    QPointF const position = event->pos();
    if (!m_processorBarRect.isEmpty() && m_processorBarRect.contains(position)) {
        bool const overloaded = unsigned(model->flags(processorLoadId)) & overloadedFlag;
        QToolTip::showText(event->globalPos(), tip(readModelValue<double>(processorLoadId, 0.0), overloaded), this,
                           area(m_processorBarRect));
    }
    for (auto const& [output, rect] : m_barRects) {
        if (rect.isEmpty() || !rect.contains(position))
            continue;
        QToolTip::showText(event->globalPos(), tip(getOutputLoad(output), isOutputOverloaded(output)), this,
                           area(rect));
    }
}
