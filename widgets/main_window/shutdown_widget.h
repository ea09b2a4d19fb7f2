#pragma once

#include <QWidget>

class QLabel;

// The screen that tells the operator that the processor may be switched off,
// with the processor's picture and a Reboot button. GUI thread only.
class ShutdownWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShutdownWidget(QWidget* parent = nullptr);
    ~ShutdownWidget() override;

    // Chooses the picture by model number (not a platform code); a number
    // without a picture leaves the label empty.
    void setPlatform(unsigned int model);

    QLabel* renderLabel() const { return m_renderLabel; }

private:
    QLabel* m_renderLabel;
};
