/*
 * Offers the two modes as large buttons that end the dialog with their own result code. The form
 * supplies the fixed texts, while this class adds the icons, the descriptions and the window
 * title.
 */
#include "mode_select_dialog.h"

#include <appengine/files/application_names.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/buttons/command_button.h>

#include <QEvent>
#include <QPushButton>

ModeSelectDialog::ModeSelectDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ModeSelectDialog>())
{
    m_ui->setupUi(this);
    m_ui->remoteButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/connect_to_processor_32x32.png")}));
    m_ui->offlineButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/offline_mode_32x32.png")}));
    // done() hands the code to exec(); the values start at 2 and so stay apart from QDialog's own
    // 0 and 1.
    connect(m_ui->remoteButton, &QPushButton::clicked, this, [this] { done(Remote); });
    connect(m_ui->offlineButton, &QPushButton::clicked, this, [this] { done(Offline); });
    // reject() gives 0, the same as Closed.
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

ModeSelectDialog::~ModeSelectDialog() = default;

void ModeSelectDialog::retranslate()
{
    setWindowTitle(tr("%1 - Select Mode").arg(halcyteApplicationUserName));
    m_ui->remoteButton->setDescription(
        tr("Quorvel Remote allows remote control of processors discovered on the network"));
    m_ui->offlineButton->setDescription(tr("Quorvel Offline allows editing of project files"));
}

void ModeSelectDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Both calls are needed: the form renews the button texts, retranslate() the title and
        // descriptions.
        m_ui->retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}
