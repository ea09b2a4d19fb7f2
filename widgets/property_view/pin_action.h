#pragma once

#include <QWidgetAction>

// The checkable pin button of a panel header; each of its widgets is a
// PinWidget. Owned by its panel; GUI thread only.
class PinAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit PinAction(QObject* parent);
    ~PinAction() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
};
