/*
 * Stacks a direction picture over a progress widget and forwards progress and text to the latter.
 * The picture follows the handler's direction, which is looked at on each progress call.
 */
#include "file_transfer_widget.h"

#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/file_transfer_progress_handler.h>

#include <QLabel>
#include <QVBoxLayout>

FileTransferWidget::FileTransferWidget(FileTransferProgressHandler* handler, QWidget* parent)
    : FileTransferPage(parent)
    , m_importingPixmap(QStringLiteral(":/images/file_importing.png"))
    , m_exportingPixmap(QStringLiteral(":/images/file_exporting.png"))
    , m_handler(handler)
{
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture);
    m_progress = new HalcyteProgressWidget(handler, this);
    layout->addWidget(m_progress, 1);
    // m_importing starts false, so the exporting picture stands here until the first progress call
    // says otherwise.
    m_picture->setPixmap(*pixmap());
}

FileTransferWidget::~FileTransferWidget() = default;

void FileTransferWidget::setProgress(unsigned long value, unsigned long maximum)
{
    m_progress->setProgress(value, maximum);
    // Without a handler the transfer counts as importing. The handler is not owned and is read
    // here, so it must outlive the progress calls.
    bool const importing = !m_handler || m_handler->direction == 0;
    if (importing == m_importing)
        return;
    m_importing = importing;
    m_picture->setPixmap(*pixmap());
    update();
}

void FileTransferWidget::setText(QString const& text)
{
    m_progress->setText(text);
}

QPixmap const* FileTransferWidget::pixmap() const
{
    return m_importing ? &m_importingPixmap : &m_exportingPixmap;
}
