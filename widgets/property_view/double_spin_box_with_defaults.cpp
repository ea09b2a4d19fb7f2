/*
 * Joins a spin box to a menu of presets. Each preset is a menu action that carries its number as
 * data; choosing it writes that number into the spin box, and a click on the button opens the
 * menu.
 */
#include "double_spin_box_with_defaults.h"

#include "double_spin_box_with_fine_control.h"
#include "drop_down_tool_button.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

DoubleSpinBoxWithDefaults::DoubleSpinBoxWithDefaults(QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new DoubleSpinBoxWithFineControl)
    , m_button(new DropDownToolButton)
    , m_menu(new QMenu(this))
{
    m_menu->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_spinBox, 1);
    layout->addWidget(m_button, 0);
    connect(m_button, &QToolButton::clicked, this, &DoubleSpinBoxWithDefaults::showDefaults);
    // Connected to the menu and not to single actions, so presets added later by
    // setDefaultValues() work without connections of their own.
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* action) { m_spinBox->setValue(action->data().toDouble()); });
}

DoubleSpinBoxWithDefaults::~DoubleSpinBoxWithDefaults() = default;

void DoubleSpinBoxWithDefaults::setDefaultValues(std::vector<double> const& values)
{
    m_menu->clear();
    for (double const value : values) {
        QAction* const action = m_menu->addAction(QString::number(value, 'g', 6));
        // The data keeps the full number while the text is rounded: 23.976023976 shows as 23.976
        // but sets 23.976023976.
        action->setData(value);
    }
}

void DoubleSpinBoxWithDefaults::setStripTrailingZeroes(bool strip)
{
    if (m_spinBox)
        m_spinBox->setStripTrailingZeroes(strip);
}

void DoubleSpinBoxWithDefaults::showDefaults()
{
    // The width is used just below, before exec() shows the menu, so the menu must already have
    // the size its present entries need.
    m_menu->adjustSize();
    QRect const button = m_button->geometry();
    QPoint const corner(button.right() - m_menu->width(), button.bottom());
    m_menu->exec(mapToGlobal(corner));
}
