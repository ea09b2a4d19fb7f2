/*
 * Builds the page from a grid whose outer rows and columns stretch evenly around a fixed gap, with
 * the label and button in a column below it. The picture is no child widget: paintEvent draws it
 * behind them from the stored pixmap.
 */
#include "halcyte_prompt_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

HalcytePromptWidget::HalcytePromptWidget(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel)
    , m_button(new QPushButton)
{
    m_label->setAlignment(Qt::AlignHCenter);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);

    auto* grid = new QGridLayout(this);
    // Rows 0 and 2 share the spare height, so this 200-pixel gap stays near the middle and keeps
    // the text off the picture's centre.
    grid->addItem(new QSpacerItem(0, 200, QSizePolicy::Preferred, QSizePolicy::Fixed), 1, 1);
    auto* container = new QWidget;
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    grid->addWidget(container, 2, 0, 1, 3);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    QFont bold = font();
    bold.setPixelSize(16);
    bold.setWeight(75);
    // The label and button inherit this font from the page.
    setFont(bold);
    setAutoFillBackground(true);
}

HalcytePromptWidget::~HalcytePromptWidget() = default;

void HalcytePromptWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A picture wider than the page gives a negative x and is cut evenly on both sides: 100 in a
    // page of 300 starts at 100, 400 starts at -50.
    int const x = (width() - m_picture.width()) / 2;
    int const y = (height() - m_picture.height()) / 2;
    painter.drawPixmap(QPointF(x, y), m_picture);
}
