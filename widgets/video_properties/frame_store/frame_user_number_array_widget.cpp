/*
 * Keeps each button's look in step with its model row and with one current number. Row updates and
 * setCurrentUserNumber() both end in updateButton(), which decides whether a button is checked,
 * enabled or raised. m_currentButton is a shortcut to the button showing the current number, null
 * while there is none. A press only emits userNumberSelected(); the current number changes when
 * setCurrentUserNumber() is called.
 */
#include "frame_user_number_array_widget.h"

#include <models/frames/frame_user_number_model.h>

#include <gorvik_gui/dpi.h>

#include <QSignalBlocker>

namespace {

constexpr int userNumberColumns = 10;

} // namespace

FrameUserNumberArrayWidget::FrameUserNumberArrayWidget(QWidget* parent)
    : ItemModelWidgetArray(parent)
{
    int const margin = int(Gorvik::dpiScaled(4));
    setContentsMargins(margin, margin, margin, margin);
    arrayLayout()->setContentsMargins(0, 0, 0, 0);
    arrayLayout()->setMaxColumns(userNumberColumns);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

FrameUserNumberArrayWidget::~FrameUserNumberArrayWidget() = default;

UserNumberButton* FrameUserNumberArrayWidget::findButton(unsigned int number) const
{
    for (UserNumberButton* const button : widgets())
        if (button && button->userNumber() == number)
            return button;
    return nullptr;
}

void FrameUserNumberArrayWidget::setCurrentUserNumber(unsigned int number)
{
    if (number == m_currentUserNumber)
        return;
    // The new number is stored before the old button is updated: going from 3 to 7, updateButton()
    // finds that 3 no longer matches and unchecks it, then button 7 is looked up and checked.
    m_currentUserNumber = number;
    if (UserNumberButton* const previous = m_currentButton) {
        m_currentButton = nullptr;
        updateButtonQuietly(previous);
    }
    m_currentButton = findButton(number);
    if (m_currentButton)
        updateButtonQuietly(m_currentButton);
}

void FrameUserNumberArrayWidget::updateButtonQuietly(UserNumberButton* button)
{
    QAbstractItemModel* const itemModel = model();
    if (!itemModel)
        return;
    // setChecked() would otherwise emit toggled signals for a change no user made.
    QSignalBlocker const blocker(button);
    updateButton(itemModel->index(FrameUserNumberModel::rowFromUserNumber(button->userNumber()), 0));
}

void FrameUserNumberArrayWidget::updateButton(QModelIndex const& index)
{
    UserNumberButton* const button = widgetForRow(index);
    if (!button)
        return;
    unsigned int const number = FrameUserNumberModel::userNumberFromRow(index.row());
    button->setUserNumber(number);
    if (number == m_currentUserNumber) {
        m_currentButton = button;
        button->setChecked(true);
        button->setAutoRaise(false);
        // Decided before UsedRole is read, so the current number stays selectable even if the
        // model reports it as used.
        button->setEnabled(true);
        button->setToolTip(QString());
        return;
    }
    if (m_currentButton == button)
        m_currentButton = nullptr;
    button->setChecked(false);
    button->setAutoRaise(true);
    button->setEnabled(!index.data(FrameUserNumberModel::UsedRole).toBool());
    button->setToolTip(index.data(Qt::ToolTipRole).toString());
}

void FrameUserNumberArrayWidget::initialiseWidget(UserNumberButton* button)
{
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(button, &QAbstractButton::pressed, this, [this, button] { emit userNumberSelected(button->userNumber()); });
}

void FrameUserNumberArrayWidget::cleanupWidget(UserNumberButton* button)
{
    // Drops the shortcut so that a later setCurrentUserNumber() does not touch a button that is
    // gone.
    if (button == m_currentButton)
        m_currentButton = nullptr;
}
