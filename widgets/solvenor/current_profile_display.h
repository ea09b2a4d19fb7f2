#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

class ElidedLabel;
class QPushButton;

namespace Solvenor {

class OperationDelegate;

namespace Widgets {

// The in-cell editor of a profile value: the current profile's name and a
// "Change..." button that opens the upload dialog over its window.
class CurrentProfileDisplay : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    CurrentProfileDisplay(OperationDelegate& delegate, QWidget* parent = nullptr);
    ~CurrentProfileDisplay() override;

    void setProfileName(QString const& name);
    QString profileName() const;
    void spawnUploadDialog();

    QPushButton* changeButton() const { return m_button; }

protected:
    void retranslate() override;

private:
    OperationDelegate& m_delegate;
    ElidedLabel* m_label;
    QPushButton* m_button;
};

} // namespace Widgets
} // namespace Solvenor
