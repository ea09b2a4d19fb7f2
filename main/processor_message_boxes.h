#pragma once

#include <QString>

#include <deque>

class RemoteManagementApp;

// The processor's messages and questions, shown one box at a time. Each box
// runs an event loop of its own, in which the next one would open: a
// processor sending many would pile boxes inside one another until the stack
// ran out. So each waits its turn in a bounded queue, and the next is shown
// from the event loop once the box before it has closed. A question beyond
// the bound is answered Cancel at once, so that the processor is not left
// waiting for it; a message beyond it is dropped, and how many were is
// logged. A question is answered to its sender, and only while that is still
// the connected processor: one that waits when the connection ends gets no
// box and no answer. Owned by the application object; GUI thread only.
class ProcessorMessageBoxes
{
public:
    // How many wait behind the box shown.
    static constexpr int maxWaiting = 16;

    explicit ProcessorMessageBoxes(RemoteManagementApp& app);
    ProcessorMessageBoxes(ProcessorMessageBoxes const&) = delete;
    ProcessorMessageBoxes& operator=(ProcessorMessageBoxes const&) = delete;

    // A captioned message, shown as the application shows its own.
    void inform(QString const& title, QString const& text);
    // A question of the connected processor, asked through the application's
    // prompt(); its answer goes back to the sender.
    void ask(unsigned int sender, QString const& title, QString const& text);

    // The connection has ended: the questions waiting go unasked. A new
    // connection may get the same socket id, and must not be answered
    // what its predecessor asked.
    void forgetQuestions();

    int waiting() const { return int(m_waiting.size()); }

private:
    struct Entry {
        bool question = false;
        unsigned int sender = 0;
        QString title;
        QString text;
    };

    void enqueue(Entry entry);
    void scheduleNext();
    void showNext();
    void show(Entry const& entry);

    RemoteManagementApp& m_app;
    std::deque<Entry> m_waiting;
    // A box of this queue is open (its event loop runs).
    bool m_showing = false;
    // A call of showNext() is posted.
    bool m_scheduled = false;
    unsigned int m_droppedMessages = 0;
};
