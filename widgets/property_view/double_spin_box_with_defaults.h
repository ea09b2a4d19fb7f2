#pragma once

#include <QWidget>

#include <vector>

class DoubleSpinBoxWithFineControl;
class DropDownToolButton;
class QMenu;

// A decimal spin box with a drop-down button beside it, without spacing,
// whose menu offers preset values; choosing one sets the spin box's value,
// so the spin box reports it as any other change (and a value equal to the
// current one not at all). The owner reaches the spin box and the button to
// name them, set ranges and suffixes and connect to the spin box's signals.
// GUI thread only.
class DoubleSpinBoxWithDefaults : public QWidget
{
    Q_OBJECT

public:
    explicit DoubleSpinBoxWithDefaults(QWidget* parent = nullptr);
    ~DoubleSpinBoxWithDefaults() override;

    DoubleSpinBoxWithFineControl* spinBox() const { return m_spinBox; }
    DropDownToolButton* dropDownButton() const { return m_button; }
    QMenu* defaultsMenu() const { return m_menu; }

    // Replaces the offered values, in the given order; each shows with six
    // significant digits (23.976, 60).
    void setDefaultValues(std::vector<double> const& values);
    void setStripTrailingZeroes(bool strip);

    // Opens the menu below the button, right edges aligned, and waits for the
    // choice.
    void showDefaults();

private:
    DoubleSpinBoxWithFineControl* m_spinBox;
    DropDownToolButton* m_button;
    QMenu* m_menu;
};
