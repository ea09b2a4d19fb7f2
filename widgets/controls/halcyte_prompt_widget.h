#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

// The visual part of a full-page prompt: a picture centred in the page, with
// a line of bold text and one button over it. GUI thread only.
class HalcytePromptWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HalcytePromptWidget(QWidget* parent = nullptr);
    ~HalcytePromptWidget() override;

    QLabel* label() const { return m_label; }
    QPushButton* button() const { return m_button; }
    QPixmap const& picture() const { return m_picture; }

protected:
    void setPicture(QPixmap const& picture) { m_picture = picture; }
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QLabel* m_label;
    QPushButton* m_button;
};
