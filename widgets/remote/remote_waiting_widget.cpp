/*
 * Combines a picture, chosen by mode, with a progress widget that carries the text, the bar and
 * Cancel. A small subclass of that widget turns its cancel() into the page's cancel(), which runs
 * the handler the application installed.
 */
#include "remote_waiting_widget.h"

#include <widgets/controls/halcyte_progress_widget.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The progress page whose Cancel reaches the waiting page instead of a
// progress handler (there is none: the wait is the processor's).
class RemoteWaitingProgress : public HalcyteProgressWidget
{
public:
    // The page is both parent and target, so m_page stays valid for as long as this child can be
    // clicked.
    RemoteWaitingProgress(RemoteWaitingWidget* page)
        : HalcyteProgressWidget(nullptr, page)
        , m_page(page)
    {
    }
    void cancel() override { m_page->cancel(); }

private:
    RemoteWaitingWidget* m_page;
};

} // namespace

RemoteWaitingWidget::RemoteWaitingWidget(QWidget* parent)
    : RemoteWaitingPage(parent)
    , m_waitingPixmap(QStringLiteral(":/images/waiting_for_processor.png"))
    , m_syncingPixmap(QStringLiteral(":/images/archive_syncing.png"))
{
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture);
    m_progress = new RemoteWaitingProgress(this);
    layout->addWidget(m_progress, 1);
    // A wait has no known length: progress is set to 0 of 0 here, and the page's own methods do
    // not change it afterwards.
    m_progress->setProgress(0, 0);
    m_picture->setPixmap(*pixmap());
}

RemoteWaitingWidget::~RemoteWaitingWidget() = default;

QPixmap const* RemoteWaitingWidget::pixmap() const
{
    return m_mode != 0 ? &m_syncingPixmap : &m_waitingPixmap;
}

void RemoteWaitingWidget::setText(QString const& text)
{
    m_progress->setText(text);
}

void RemoteWaitingWidget::setSyncing(bool syncing)
{
    // The mode must change before the picture is set, since pixmap() chooses by it.
    m_mode = syncing ? 1 : 0;
    m_picture->setPixmap(*pixmap());
}

void RemoteWaitingWidget::setCancelVisible(bool visible)
{
    m_progress->setCancelVisible(visible);
}

void RemoteWaitingWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_progress->setPlatformConfiguration(configuration);
}

void RemoteWaitingWidget::cancel()
{
    // Calling an empty std::function throws, so without a handler Cancel does nothing.
    if (m_cancelHandler)
        m_cancelHandler();
}
