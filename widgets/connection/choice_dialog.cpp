#include "choice_dialog.h"

#include <processor_comms/remote_processor_comms.h>

#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPushButton>

ChoiceDialog::ChoiceDialog(Ui::ChoiceDialog::Layout const& layout, QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this, layout);
    int result = 2;
    for (QCommandLinkButton* const button : m_ui.choiceButtons) {
        int const code = result++;
        connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
    }
    connect(m_ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ChoiceDialog::~ChoiceDialog() = default;

void ChoiceDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}

void ChoiceDialog::showEvent(QShowEvent* event)
{
    // The form's size suits its design fonts; others may wrap the message and
    // the descriptions onto more lines, and the dialog then grows to show
    // them whole (a window's layout does not do that for wrapped text).
    if (QLayout* const grid = layout()) {
        grid->activate();
        int const needed = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width())
                                                     : grid->totalMinimumSize().height();
        if (needed > height())
            resize(width(), needed);
    }
    QDialog::showEvent(event);
}

QString choiceDialogConnectedProcessorMessage(char const* context, char const* text)
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    QString const identity = comms ? comms->connectedProcessorIdentity() : QString();
    return QCoreApplication::translate(context, text).arg(identity);
}
