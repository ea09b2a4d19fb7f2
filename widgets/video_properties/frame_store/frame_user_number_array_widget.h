#pragma once

#include "user_number_button.h"

#include <gorvik_widgets/layout/flowing_grid_layout.h>
#include <gorvik_widgets/layout/item_model_widget_array.h>

#include <QWidget>

// The grid of the frame user numbers, one checkable button per row of a
// frame user-number model, ten to a row: the current frame's number is
// checked (and always selectable), numbers that other frames use are
// disabled with a tool tip naming the frame. Pressing a button reports its
// number at once, also for the checked one. The current number survives
// model resets. Shown by the frame store widget in a popover; the model is
// not owned. GUI thread only.
class FrameUserNumberArrayWidget : public ItemModelWidgetArray<UserNumberButton, FlowingGridLayout, QWidget>
{
    Q_OBJECT

public:
    explicit FrameUserNumberArrayWidget(QWidget* parent);
    ~FrameUserNumberArrayWidget() override;

    // A number without a button (0, beyond the model) checks none.
    void setCurrentUserNumber(unsigned int number);
    unsigned int currentUserNumber() const { return m_currentUserNumber; }
    // The first button showing the number, or null.
    UserNumberButton* findButton(unsigned int number) const;
    UserNumberButton* currentButton() const { return m_currentButton; }

signals:
    void userNumberSelected(uint userNumber);

protected:
    void updateButton(QModelIndex const& index) override;
    void initialiseWidget(UserNumberButton* button) override;
    void cleanupWidget(UserNumberButton* button) override;

private:
    void updateButtonQuietly(UserNumberButton* button);

    UserNumberButton* m_currentButton = nullptr;
    unsigned int m_currentUserNumber = UserNumberButton::noUserNumber;
};
