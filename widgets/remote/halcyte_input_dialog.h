#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>

class QEventLoop;
class QLabel;
class QShowEvent;

// A modal one-line text prompt (a project's name): label, field, OK and
// Cancel. exec() runs its own loop and returns 1 when accepted, 0 otherwise.
// GUI thread only.
class HalcyteInputDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HalcyteInputDialog(QWidget* parent = nullptr);
    ~HalcyteInputDialog() override;

    int exec() override;
    void accept() override;
    void reject() override;

    void setLabelText(QString const& text);
    void setTextValue(QString const& text);
    void setTextEchoMode(QLineEdit::EchoMode mode);
    QString textValue() const;
    void setMaxLenth(int length);

    QLineEdit* lineEdit() const { return m_lineEdit; }
    QLabel* label() const { return m_label; }

    // The text entered, or a null text when the dialog was cancelled (ok,
    // when given, tells which).
    static QString getText(QWidget* parent, QString const& title, QString const& label, int maxLength,
                           QLineEdit::EchoMode echoMode, QString const& text, bool* ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QEventLoop* m_loop = nullptr;
};
