/*
 * Shows the tool's code as one centred line and feeds key presses back to the tool. The widget
 * keeps no copy of the code: shortcuts change the tool, the tool's signals ask for a repaint, and
 * paintEvent reads text, digit count and state afresh. What it does cache is its minimum size,
 * which is dropped when the code length changes.
 */
#include "accelerated_association_widget.h"

#include <appengine/topology/accelerated_association_tool.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QFontMetricsF>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <QVector>

AcceleratedAssociationWidget::AcceleratedAssociationWidget(AcceleratedAssociationTool& tool, QWidget* parent)
    : QWidget(parent)
    , m_tool(tool)
{
    // Qt numbers the digit keys in sequence, so digit 7 gives Qt::Key_7. With the window context
    // the keys work whichever widget of the window has the focus.
    for (unsigned int digit = 0; digit <= 9; ++digit) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_0 + int(digit)), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The digit is captured by value, since the loop variable is gone when the key is pressed.
        connect(shortcut, &QShortcut::activated, &m_tool, [this, digit] { m_tool.appendDigit(digit); });
    }
    auto* backspace = new QShortcut(QKeySequence(Qt::Key_Backspace), this);
    backspace->setContext(Qt::WindowShortcut);
    connect(backspace, &QShortcut::activated, &m_tool, &AcceleratedAssociationTool::backspace);

    QFont doubled = font();
    // A font set in pixels reports a point size of -1, so its pixel size is doubled instead: 9
    // points become 18, 12 pixels become 24.
    if (doubled.pointSizeF() > 0)
        doubled.setPointSizeF(doubled.pointSizeF() * 2);
    else
        doubled.setPixelSize(doubled.pixelSize() * 2);
    setFont(doubled);

    connect(&m_tool, &AcceleratedAssociationTool::codeLengthChanged, this, [this] {
        // An invalid size marks the cache as empty. It has to be cleared before updateGeometry, or
        // the layout would be given the old width again.
        m_minimumSize = QSize();
        updateGeometry();
    });
    connect(&m_tool, &AcceleratedAssociationTool::codeChanged, this, qOverload<>(&QWidget::update));
    connect(&m_tool, &AcceleratedAssociationTool::stateChanged, this, qOverload<>(&QWidget::update));
}

QSize AcceleratedAssociationWidget::minimumSizeHint() const
{
    if (!m_minimumSize.isValid()) {
        QFontMetricsF const metrics(font());
        m_minimumSize = QSize(int(metrics.horizontalAdvance(m_tool.codeText()) + Gorvik::dpiScaled(8)),
                              int(metrics.height()));
    }
    return m_minimumSize;
}

QSize AcceleratedAssociationWidget::sizeHint() const
{
    return minimumSizeHint();
}

void AcceleratedAssociationWidget::paintEvent(QPaintEvent*)
{
    QString const& text = m_tool.codeText();
    int const typed = int(m_tool.digitCount());

    QTextCharFormat typedFormat;
    typedFormat.setForeground(m_tool.state() == AcceleratedAssociationTool::State::Unknown
                                  ? HalcyteColours::red
                                  : palette().color(QPalette::WindowText));
    QTextCharFormat untypedFormat;
    untypedFormat.setForeground(HalcyteColours::midLightGrey);
    QVector<QTextLayout::FormatRange> formats;
    // The two ranges cover the text without overlap: with 3 of 5 places typed they are 3 places
    // from 0 and 2 from 3. With nothing typed the first is empty.
    formats.append(QTextLayout::FormatRange{0, typed, typedFormat});
    formats.append(QTextLayout::FormatRange{typed, text.size() - typed, untypedFormat});

    QTextLayout layout(text, font());
    layout.setTextOption(QTextOption(Qt::AlignCenter));
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, (height() - line.height()) / 2));
    }
    layout.endLayout();

    QPainter painter(this);
    layout.draw(&painter, QPointF(0, 0));
}
