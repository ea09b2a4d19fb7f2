#pragma once

#include <QAbstractButton>
#include <QSet>

// A checkable button drawn as a disclosure arrow and a text; checking it
// shows the attached widgets and unchecking hides them, for optional
// sections of forms. The widgets are not owned. GUI thread only.
class ProgressiveDisclosureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ProgressiveDisclosureButton(QWidget* parent = nullptr);
    ~ProgressiveDisclosureButton() override;

    // An attached widget is shown exactly while the button is checked.
    void addWidget(QWidget* widget);
    // Detaches the widget and leaves it shown.
    void removeWidget(QWidget* widget);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onWidgetDestroyed(QObject* object);
    void showWidgets(bool visible);

    QSet<QWidget*> m_widgets;
};
