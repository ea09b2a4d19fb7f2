#include "processor_message_boxes.h"
#include "app_texts.h"
#include "remote_management_app.h"

#include <os/logging.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/system_packets.h>
#include <widgets/main_window/main_window.h>

#include <QMessageBox>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// The answer of the prompt's Cancel button.
constexpr quint32 processorMessageBoxesCancel = 2;

} // namespace

ProcessorMessageBoxes::ProcessorMessageBoxes(RemoteManagementApp& app)
    : m_app(app)
{
}

void ProcessorMessageBoxes::inform(QString const& title, QString const& text)
{
    enqueue({Kind::Message, true, 0, title, text});
}

void ProcessorMessageBoxes::report(QString const& title, QString const& text)
{
    enqueue({Kind::Message, false, 0, title, text});
}

void ProcessorMessageBoxes::warn(QString const& title, QString const& text)
{
    enqueue({Kind::Warning, false, 0, title, text});
}

void ProcessorMessageBoxes::ask(unsigned int sender, QString const& title, QString const& text)
{
    if (!RemoteManagementApp::fromPeer(sender))
        return;
    enqueue({Kind::Question, true, sender, title, text});
}

void ProcessorMessageBoxes::forgetQuestions()
{
    m_questions.clear();
}

void ProcessorMessageBoxes::enqueue(Entry entry)
{
    bool const question = entry.kind == Kind::Question;
    std::deque<Entry>& waiting = question ? m_questions : m_messages;
    int const bound = question ? maxWaitingQuestions : maxWaitingMessages;
    if (entry.mayDrop && int(waiting.size()) >= bound) {
        if (question) {
            ProcessorComms* const comms = ProcessorComms::instance();
            PromptMessageResponsePacket const response{processorMessageBoxesCancel};
            if (comms)
                comms->sendPacket(entry.sender, &response, ProcessorComms::packetTimeoutMs);
            ++m_cancelledQuestions;
        } else {
            ++m_droppedMessages;
        }
        scheduleNext();
        return;
    }
    entry.order = m_nextOrder++;
    waiting.push_back(std::move(entry));
    scheduleNext();
}

void ProcessorMessageBoxes::scheduleNext()
{
    // Shown after the packet's dispatch has returned, never inside another
    // box of this queue.
    if (m_scheduled || m_showing || (m_messages.empty() && m_questions.empty() && m_droppedMessages == 0
                                     && m_cancelledQuestions == 0))
        return;
    m_scheduled = true;
    // The application object owns this queue: the call goes with it.
    QMetaObject::invokeMethod(&m_app, [this] { showNext(); }, Qt::QueuedConnection);
}

void ProcessorMessageBoxes::showNext()
{
    m_scheduled = false;
    if (m_showing)
        return;
    m_showing = true;
    if (!showOverflowNotice() && (!m_messages.empty() || !m_questions.empty())) {
        // The one that came first, of either bound.
        bool const question
            = m_messages.empty() || (!m_questions.empty() && m_questions.front().order < m_messages.front().order);
        std::deque<Entry>& waiting = question ? m_questions : m_messages;
        Entry const entry = std::move(waiting.front());
        waiting.pop_front();
        show(entry);
    }
    m_showing = false;
    scheduleNext();
}

bool ProcessorMessageBoxes::showOverflowNotice()
{
    unsigned int const dropped = std::exchange(m_droppedMessages, 0u);
    unsigned int const cancelled = std::exchange(m_cancelledQuestions, 0u);
    if (dropped == 0 && cancelled == 0)
        return false;
    QStringList lines;
    if (dropped != 0) {
        Logging::_gLog(Logging::UserError, "%u messages from the processor were not shown: too many came at once",
                       dropped);
        lines << (dropped == 1 ? remoteAppText("A message from the processor was not shown: too many came at once.")
                               : remoteAppText("%1 messages from the processor were not shown: too many came at "
                                               "once.")
                                     .arg(dropped));
    }
    if (cancelled != 0) {
        Logging::_gLog(Logging::UserError,
                       "%u questions from the processor were answered Cancel without being shown: too many came at "
                       "once",
                       cancelled);
        lines << (cancelled == 1 ? remoteAppText("A question from the processor was answered Cancel without being "
                                                 "shown: too many came at once.")
                                 : remoteAppText("%1 questions from the processor were answered Cancel without being "
                                                 "shown: too many came at once.")
                                       .arg(cancelled));
    }
    m_app.handleCaptionedMessage(remoteAppText("Processor Messages"), lines.join(QLatin1Char('\n')));
    return true;
}

void ProcessorMessageBoxes::show(Entry const& entry)
{
    if (entry.kind == Kind::Message) {
        m_app.handleCaptionedMessage(entry.title, entry.text);
        return;
    }
    if (entry.kind == Kind::Warning) {
        QMessageBox::warning(MainWindow::get(), entry.title, entry.text, QMessageBox::Ok);
        return;
    }
    if (!RemoteManagementApp::fromPeer(entry.sender))
        return;
    int const answer = m_app.prompt(entry.title, entry.text, 0);
    ProcessorComms* const comms = ProcessorComms::instance();
    // The box runs its own event loop: the processor may have gone meanwhile.
    if (!comms || !RemoteManagementApp::fromPeer(entry.sender))
        return;
    PromptMessageResponsePacket const response{quint32(answer)};
    comms->sendPacket(entry.sender, &response, ProcessorComms::packetTimeoutMs);
}
