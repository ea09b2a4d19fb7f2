/*
 * Keeps a date and time editor in step with a clock until the operator edits it, then holds the
 * value for commit or cancel. Two members carry the state: m_edited marks a pending edit, and
 * m_refreshTimer is -1 whenever the clock stands still. setEdited ties them together, while the
 * focus, show and hide events pause or resume the ticking without touching a pending edit.
 */
#include "date_time_edit_widget.h"

#include <processor_comms/remote_processor_comms.h>

#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {

// Gives null if there is no comms object or it is of another kind. refresh then falls back on the
// local clock, and commit reports a failure.
RemoteProcessorComms* dateTimeEditComms()
{
    return qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
}

} // namespace

DateTimeEditWidget::DateTimeEditWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_editor(new QDateTimeEdit(this))
    , m_commitButton(new QPushButton(this))
    , m_shown(QDateTime::currentDateTime())
{
    m_editor->setDisplayFormat(QStringLiteral("d MMM yyyy hh:mm:ss"));
    m_editor->setDateTime(m_shown);
    // The style's bold editor font is wider than the size hint allows for.
    QFont bold = m_editor->font();
    bold.setBold(true);
    // Measures a wide sample text in bold and adds two editor heights as room for the frame and
    // the arrow buttons.
    m_editor->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("28 May 8888 88:88:88"))
                              + m_editor->sizeHint().height() * 2);
    m_editor->installEventFilter(this);
    m_commitButton->setEnabled(false);
    auto* const row = new QHBoxLayout;
    row->addWidget(m_editor);
    row->addWidget(m_commitButton);
    row->addStretch();
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addStretch();
    // Connected after the first setDateTime, so the starting value does not count as an edit.
    connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, [this] { setEdited(true); });
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commit(); });
    retranslate();
}

DateTimeEditWidget::~DateTimeEditWidget() = default;

// Marking an edit stops the clock. Clearing it on a visible page shows the current time at once
// and starts the clock; on a hidden page that is left to showEvent.
void DateTimeEditWidget::setEdited(bool edited)
{
    m_edited = edited;
    m_commitButton->setEnabled(edited);
    if (edited) {
        stopRefreshing();
    } else if (isVisible()) {
        refresh();
        startRefreshing();
    }
}

void DateTimeEditWidget::stopRefreshing()
{
    if (m_refreshTimer != -1)
        killTimer(m_refreshTimer);
    // Resetting the id makes a second call harmless and lets startRefreshing start a new timer.
    m_refreshTimer = -1;
}

void DateTimeEditWidget::startRefreshing()
{
    // A second timer would overwrite the id of the first, which could then no longer be stopped.
    // The interval is read here, so a changed one applies from the next start.
    if (m_refreshTimer == -1)
        m_refreshTimer = startTimer(m_interval, Qt::CoarseTimer);
}

void DateTimeEditWidget::refresh()
{
    RemoteProcessorComms* const comms = dateTimeEditComms();
    m_shown = comms ? comms->currentDateTime() : QDateTime::currentDateTime();
    // Without the blocker each tick would emit dateTimeChanged, count as an edit and stop the
    // clock.
    QSignalBlocker const blocker(m_editor);
    m_editor->setDateTime(m_shown);
}

bool DateTimeEditWidget::hasUncommittedChanges()
{
    return m_edited;
}

void DateTimeEditWidget::commit()
{
    RemoteProcessorComms* const comms = dateTimeEditComms();
    if (!comms || !comms->setDateTime(m_editor->dateTime())) {
        // The edit is kept, so that the operator can try again once the
        // processor is back.
        QMessageBox::warning(this, tr("Date and Time"),
                             tr("The date and time could not be sent to the processor. The change is still pending."));
        return;
    }
    setEdited(false);
}

// Drops the edit without sending it; on a visible page the refresh in setEdited replaces the typed
// value with the clock's.
void DateTimeEditWidget::cancel()
{
    setEdited(false);
}

bool DateTimeEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking into the editor holds the value still before anything is
    // typed; leaving it without an edit lets the clock tick again.
    if (watched == m_editor && event->type() == QEvent::FocusIn) {
        stopRefreshing();
    } else if (watched == m_editor && event->type() == QEvent::FocusOut && !m_edited && isVisible()) {
        // A pending edit keeps its value when the focus leaves, and a page that is being hidden
        // must not start the timer again.
        refresh();
        startRefreshing();
    }
    // The events are only observed; the base class decides whether they go on to the editor.
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void DateTimeEditWidget::timerEvent(QTimerEvent* event)
{
    // Timers other than the clock's go to the base class.
    if (event->timerId() != m_refreshTimer) {
        TranslatableWidget<QWidget, Ui::NoForm>::timerEvent(event);
        return;
    }
    refresh();
    update();
}

void DateTimeEditWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::showEvent(event);
    // With an edit pending, the page comes back showing the edited value, and the clock stays
    // stopped.
    if (!m_edited && m_refreshTimer == -1) {
        refresh();
        startRefreshing();
    }
}

void DateTimeEditWidget::hideEvent(QHideEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
    // Only the ticking ends here; m_edited is left alone, so an edit outlives hiding the page.
    stopRefreshing();
}

void DateTimeEditWidget::retranslate()
{
    m_commitButton->setText(tr("Commit"));
}
