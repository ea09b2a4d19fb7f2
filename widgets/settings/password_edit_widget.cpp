#include "password_edit_widget.h"

#include <processor_comms/processor_properties.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QCryptographicHash>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int passwordPromptWidth = 120;
constexpr int passwordPromptTop = 10;

QByteArray passwordDigest(QString const& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
}

} // namespace

PasswordEditWidget::PasswordEditWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_lineEdit(new QLineEdit(this))
    , m_backButton(new QPushButton(this))
    , m_nextButton(new QPushButton(this))
{
    m_promptFont = font();
    m_promptFont.setPixelSize(14);
    m_promptFont.setBold(true);
    m_lineEdit->setEchoMode(QLineEdit::Password);
    retranslate();
    connect(m_lineEdit, &QLineEdit::textChanged, this, &PasswordEditWidget::onTextChanged);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &PasswordEditWidget::next);
    m_lineEdit->installEventFilter(this);
    connect(m_backButton, &QPushButton::clicked, this, &PasswordEditWidget::back);
    connect(m_nextButton, &QPushButton::clicked, this, &PasswordEditWidget::next);
    auto* const layout = new QGridLayout(this);
    layout->setContentsMargins(0, m_promptHeight + 20, 0, 0);
    layout->addWidget(m_lineEdit, 0, 1, 1, 2);
    layout->addWidget(m_backButton, 1, 1);
    layout->addWidget(m_nextButton, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(4, 1);
    connect(ProcessorProperties::get(), &ProcessorProperties::changed, this,
            &PasswordEditWidget::onProcessorPropertiesChanged);
    setState(Overview);
}

PasswordEditWidget::~PasswordEditWidget() = default;

void PasswordEditWidget::setState(State state)
{
    m_state = state;
    switch (state) {
    case Overview:
    case NewPasswordSet:
    case PasswordCleared:
        m_hasPasswordSet = ProcessorProperties::get()->data().hasPassword;
        m_clearing = false;
        m_newPassword.clear();
        m_lineEdit->hide();
        m_backButton->setText(tr("Clear"));
        m_backButton->setVisible(m_hasPasswordSet);
        m_backButton->setEnabled(m_hasPasswordSet);
        m_nextButton->setText(m_hasPasswordSet ? tr("Change") : tr("Set"));
        setNextEnabled(true);
        break;
    case EnterCurrentPassword:
    case EnterNewPassword:
    case ConfirmNewPassword: {
        {
            QSignalBlocker const blocker(m_lineEdit);
            m_lineEdit->clear();
        }
        m_lineEdit->show();
        m_lineEdit->setFocus();
        m_backButton->setText(state == ConfirmNewPassword ? tr("Back") : tr("Cancel"));
        m_backButton->show();
        m_backButton->setEnabled(true);
        if (state == EnterCurrentPassword)
            m_nextButton->setText(m_clearing ? tr("Clear") : tr("Next"));
        else
            m_nextButton->setText(state == ConfirmNewPassword ? tr("Save") : tr("Next"));
        setNextEnabled(false);
        break;
    }
    }
    update();
}

void PasswordEditWidget::setNextEnabled(bool enabled)
{
    m_nextEnabled = enabled;
    m_nextButton->setEnabled(enabled);
}

void PasswordEditWidget::onTextChanged(QString const& text)
{
    switch (m_state) {
    case EnterCurrentPassword:
        setNextEnabled(true);
        break;
    case EnterNewPassword:
        m_newPassword = text;
        setNextEnabled(!text.isEmpty());
        break;
    case ConfirmNewPassword:
        setNextEnabled(text == m_newPassword);
        break;
    default:
        break;
    }
}

void PasswordEditWidget::next()
{
    switch (m_state) {
    case Overview:
    case NewPasswordSet:
    case PasswordCleared:
        setState(m_hasPasswordSet ? EnterCurrentPassword : EnterNewPassword);
        break;
    case EnterCurrentPassword:
        if (!m_nextEnabled)
            return;
        // A refusal (or no answer) leaves the typed text for another try.
        if (!ProcessorProperties::get()->checkAuthentication(passwordDigest(m_lineEdit->text())))
            return;
        if (!m_clearing)
            setState(EnterNewPassword);
        else if (clearPassword())
            setState(PasswordCleared);
        break;
    case EnterNewPassword:
        if (m_nextEnabled)
            setState(ConfirmNewPassword);
        break;
    case ConfirmNewPassword:
        if (m_nextEnabled && savePassword())
            setState(NewPasswordSet);
        break;
    }
}

void PasswordEditWidget::back()
{
    switch (m_state) {
    case EnterCurrentPassword:
    case EnterNewPassword:
    case PasswordCleared:
        setState(Overview);
        break;
    case Overview:
    case NewPasswordSet: {
        m_clearing = true;
        setState(EnterCurrentPassword);
        break;
    }
    case ConfirmNewPassword:
        m_newPassword.clear();
        setState(EnterNewPassword);
        break;
    }
}

void PasswordEditWidget::onProcessorPropertiesChanged()
{
    switch (m_state) {
    case EnterCurrentPassword:
    case EnterNewPassword:
    case ConfirmNewPassword:
        // The user is typing: keep the text, only follow the flag.
        m_hasPasswordSet = ProcessorProperties::get()->data().hasPassword;
        update();
        break;
    case Overview:
    case NewPasswordSet:
    case PasswordCleared:
        setState(Overview);
        break;
    }
}

bool PasswordEditWidget::clearPassword()
{
    return sendDigest(QByteArray());
}

bool PasswordEditWidget::savePassword()
{
    return sendDigest(passwordDigest(m_newPassword));
}

bool PasswordEditWidget::sendDigest(QByteArray const& digest)
{
    if (ProcessorProperties::get()->setAuthDigest(digest))
        return true;
    QMessageBox::critical(this, tr("Security"), tr("The password could not be sent to the processor."));
    return false;
}

bool PasswordEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lineEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        next();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void PasswordEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        setState(Overview);
        return;
    }
    TranslatableWidget<QWidget, Ui::NoForm>::keyPressEvent(event);
}

void PasswordEditWidget::paintEvent(QPaintEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::paintEvent(event);
    QPainter painter(this);
    painter.setFont(m_promptFont);
    if (m_state == Overview || m_state == NewPasswordSet || m_state == PasswordCleared) {
        QStaticText const& text = m_state == PasswordCleared  ? m_cleared
                                  : m_state == NewPasswordSet ? m_newSet
                                  : m_hasPasswordSet          ? m_hasPassword
                                                              : m_noPassword;
        QSizeF const size = text.size();
        painter.setPen(HalcyteColours::white);
        painter.drawStaticText(QPointF((width() - size.width()) / 2, (m_promptHeight - size.height()) / 2), text);
        return;
    }
    std::vector<std::pair<State, QStaticText const*>> steps;
    if (m_clearing) {
        steps = {{EnterCurrentPassword, &m_enterCurrent}};
    } else {
        if (m_hasPasswordSet)
            steps.push_back({EnterCurrentPassword, &m_enterCurrent});
        steps.push_back({EnterNewPassword, &m_enterNew});
        steps.push_back({ConfirmNewPassword, &m_confirmNew});
    }
    qreal x = (width() - qreal(steps.size()) * passwordPromptWidth) / 2;
    for (auto const& [step, text] : steps) {
        painter.setPen(step == m_state ? HalcyteColours::white : HalcyteColours::blue);
        painter.drawStaticText(QPointF(x, passwordPromptTop), *text);
        x += passwordPromptWidth;
    }
}

void PasswordEditWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::showEvent(event);
    setState(Overview);
}

void PasswordEditWidget::retranslate()
{
    m_noPassword.setText(tr("There is no password set"));
    m_hasPassword.setText(tr("There is already a password set"));
    m_enterCurrent.setText(tr("Enter the current password"));
    m_enterNew.setText(tr("Enter a new password"));
    m_confirmNew.setText(tr("Confirm the new password"));
    m_newSet.setText(tr("New password set"));
    m_cleared.setText(tr("Password cleared"));
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    for (QStaticText* text : {&m_noPassword, &m_hasPassword, &m_newSet, &m_cleared})
        text->prepare(QTransform(), m_promptFont);
    m_promptHeight = 0;
    for (QStaticText* text : {&m_enterCurrent, &m_enterNew, &m_confirmNew}) {
        text->setTextWidth(passwordPromptWidth);
        text->setTextOption(centred);
        text->prepare(QTransform(), m_promptFont);
        m_promptHeight = std::max(m_promptHeight, int(std::ceil(text->size().height())));
    }
    if (auto* const grid = qobject_cast<QGridLayout*>(layout()))
        grid->setContentsMargins(0, m_promptHeight + 20, 0, 0);
    update();
}
