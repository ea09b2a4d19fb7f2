#pragma once

#include <QPushButton>

// A large push button with a bold title and an optional word-wrapped
// description below it, drawn on the style's push-button bevel. GUI thread
// only.
class CommandButton : public QPushButton
{
public:
    explicit CommandButton(QWidget* parent = nullptr);
    ~CommandButton() override;

    QString description() const { return m_description; }
    // An empty description makes a title-only button.
    void setDescription(QString const& description);

    QFont titleFont() const;
    int descriptionOffset() const;
    QRect titleRect() const;
    QRect descriptionRect() const;
    // The height of the description laid out for a button of that width.
    int descriptionHeight(int width) const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_description;
};
