/*
 * Runs a text prompt on a local event loop instead of QDialog's own exec(). exec() publishes its
 * loop through m_loop, and accept() and reject() end that loop with the result code. getText()
 * wraps the whole sequence: fill in the dialog, run it, read the field.
 */
#include "halcyte_input_dialog.h"

#include <gorvik_gui/dpi.h>

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QVBoxLayout>

HalcyteInputDialog::HalcyteInputDialog(QWidget* parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_lineEdit(new QLineEdit(this))
{
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &HalcyteInputDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HalcyteInputDialog::reject);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_lineEdit);
    layout->addWidget(buttons);
    layout->addStretch(1);
    setMinimumWidth(int(Gorvik::dpiScaled(300)));
    setMinimumHeight(0);
    setWindowModality(Qt::ApplicationModal);
}

HalcyteInputDialog::~HalcyteInputDialog() = default;

// The loop lives on the stack, so m_loop is valid only while it runs and is nulled before
// returning; a later accept() or reject() then does nothing.
int HalcyteInputDialog::exec()
{
    show();
    QEventLoop loop;
    m_loop = &loop;
    int const result = loop.exec();
    m_loop = nullptr;
    hide();
    return result;
}

void HalcyteInputDialog::accept()
{
    if (m_loop)
        m_loop->exit(1);
}

// QDialog also sends Escape and the window's close button here, so both count as Cancel. Neither
// this nor accept() calls done(), so the outcome is exec()'s return value, not QDialog::result().
void HalcyteInputDialog::reject()
{
    if (m_loop)
        m_loop->exit(0);
}

void HalcyteInputDialog::setLabelText(QString const& text)
{
    m_label->setText(text);
}

void HalcyteInputDialog::setTextValue(QString const& text)
{
    m_lineEdit->setText(text);
}

void HalcyteInputDialog::setTextEchoMode(QLineEdit::EchoMode mode)
{
    m_lineEdit->setEchoMode(mode);
}

QString HalcyteInputDialog::textValue() const
{
    return m_lineEdit->text();
}

void HalcyteInputDialog::setMaxLenth(int length)
{
    m_lineEdit->setMaxLength(length);
}

// Selected on each showing, so that typing replaces the preset text.
void HalcyteInputDialog::showEvent(QShowEvent* event)
{
    m_lineEdit->selectAll();
    QDialog::showEvent(event);
}

QString HalcyteInputDialog::getText(QWidget* parent, QString const& title, QString const& label, int maxLength,
                                    QLineEdit::EchoMode echoMode, QString const& text, bool* ok)
{
    HalcyteInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(echoMode);
    dialog.setTextValue(text);
    // An initial text longer than maxLength is cut to it here.
    dialog.setMaxLenth(maxLength);
    int const result = dialog.exec();
    if (ok)
        *ok = result == 1;
    return result == 1 ? dialog.textValue() : QString();
}
