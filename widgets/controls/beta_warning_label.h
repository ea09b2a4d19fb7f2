#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QLabel>

// The "Beta Build" warning in bold red (label style 4), with a tool tip that
// says why; both follow language changes. Owned by whoever places it; GUI
// thread only.
class BetaWarningLabel : public TranslatableWidget<QLabel, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit BetaWarningLabel(QWidget* parent = nullptr);
    ~BetaWarningLabel() override;

    void retranslate() override;
};

// A new label without parent, its texts already set; the caller places and
// owns it. Callers also accept null, for a build that would not warn.
BetaWarningLabel* makeBetaWarningLabel();
