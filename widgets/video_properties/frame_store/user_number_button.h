#pragma once

#include <QToolButton>

#include <climits>

// One button of the frame user-number grid: it shows its number and is as
// wide as a two-digit number with a small margin on both sides, so that
// every button of the grid has the same width. Made by the user-number
// array, which owns it; GUI thread only.
class UserNumberButton : public QToolButton
{
    Q_OBJECT

public:
    // Every bit set: the button shows no number yet.
    static constexpr unsigned int noUserNumber = UINT_MAX;

    explicit UserNumberButton(QWidget* parent);
    ~UserNumberButton() override;

    unsigned int userNumber() const { return m_userNumber; }
    // Stores the number and shows it in decimal.
    void setUserNumber(unsigned int number);

private:
    unsigned int m_userNumber = noUserNumber;
};
