#pragma once

#include <QLabel>

class QPaintEvent;

// A centred bold section heading with a rule on either side, in the forms of
// the processor status pages. Owned by its form; GUI thread only.
class SettingsHeaderLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SettingsHeaderLabel(QWidget* parent = nullptr);
    ~SettingsHeaderLabel() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
