#include "processor_message_boxes.h"
#include "remote_management_app.h"

#include <os/logging.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/system_packets.h>

#include <QMetaObject>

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
    enqueue({false, 0, title, text});
}

void ProcessorMessageBoxes::ask(unsigned int sender, QString const& title, QString const& text)
{
    if (!RemoteManagementApp::fromPeer(sender))
        return;
    enqueue({true, sender, title, text});
}

void ProcessorMessageBoxes::forgetQuestions()
{
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(), [](Entry const& entry) { return entry.question; }),
                    m_waiting.end());
}

void ProcessorMessageBoxes::enqueue(Entry entry)
{
    if (int(m_waiting.size()) >= maxWaiting) {
        if (entry.question) {
            ProcessorComms* const comms = ProcessorComms::instance();
            PromptMessageResponsePacket const response{processorMessageBoxesCancel};
            if (comms)
                comms->sendPacket(entry.sender, &response, ProcessorComms::packetTimeoutMs);
        } else {
            ++m_droppedMessages;
        }
        return;
    }
    m_waiting.push_back(std::move(entry));
    scheduleNext();
}

void ProcessorMessageBoxes::scheduleNext()
{
    // Shown after the packet's dispatch has returned, never inside another
    // box of this queue.
    if (m_scheduled || m_showing || m_waiting.empty())
        return;
    m_scheduled = true;
    // The application object owns this queue: the call goes with it.
    QMetaObject::invokeMethod(&m_app, [this] { showNext(); }, Qt::QueuedConnection);
}

void ProcessorMessageBoxes::showNext()
{
    m_scheduled = false;
    if (m_showing || m_waiting.empty())
        return;
    Entry const entry = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_showing = true;
    show(entry);
    m_showing = false;
    if (m_waiting.empty() && m_droppedMessages != 0) {
        Logging::_gLog(Logging::UserError, "%u messages from the processor were not shown: too many came at once",
                       std::exchange(m_droppedMessages, 0u));
    }
    scheduleNext();
}

void ProcessorMessageBoxes::show(Entry const& entry)
{
    if (!entry.question) {
        m_app.handleCaptionedMessage(entry.title, entry.text);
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
