#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QFont>
#include <QStaticText>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The "Security" settings page: sets, changes and clears the connected
// processor's password in small steps (current password, new password,
// confirmation). Only MD5 digests of the typed passwords are sent, through
// the processor properties; no password or digest is kept or logged beyond
// the step that needs it. Built by the settings page stack; GUI thread only.
class PasswordEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum State {
        Overview = 0,
        EnterCurrentPassword = 1,
        EnterNewPassword = 2,
        ConfirmNewPassword = 3,
        NewPasswordSet = 4,
        PasswordCleared = 5,
    };

    explicit PasswordEditWidget(QWidget* parent = nullptr);
    ~PasswordEditWidget() override;

    void setState(State state);
    State state() const { return m_state; }
    void next();
    void back();

    QLineEdit* lineEdit() const { return m_lineEdit; }
    QPushButton* backButton() const { return m_backButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    bool isClearing() const { return m_clearing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    void onTextChanged(QString const& text);
    void onProcessorPropertiesChanged();
    // Both answer whether the processor was told; on failure an error box
    // says so and nothing changes.
    bool clearPassword();
    bool savePassword();
    bool sendDigest(QByteArray const& digest);
    void setNextEnabled(bool enabled);

    State m_state = Overview;
    QStaticText m_noPassword;
    QStaticText m_hasPassword;
    QStaticText m_enterCurrent;
    QStaticText m_enterNew;
    QStaticText m_confirmNew;
    QStaticText m_newSet;
    QStaticText m_cleared;
    QFont m_promptFont;
    int m_promptHeight = 0;
    bool m_hasPasswordSet = false;
    bool m_clearing = false;
    bool m_nextEnabled = false;
    QString m_newPassword;
    QLineEdit* m_lineEdit;
    QPushButton* m_backButton;
    QPushButton* m_nextButton;
};
