#pragma once

#include <QString>

#include <deque>

class RemoteManagementApp;

// The processor's messages and questions, and every box a processor's
// packets can open, shown one box at a time. Each box runs an event loop of
// its own, in which the next one would open: a processor sending many would
// pile boxes inside one another until the stack ran out. So each waits its
// turn, and the next is shown from the event loop once the box before it
// has closed, in the order they came.
//
// Messages and questions wait in bounds of their own, so that a burst of
// messages (one per fault at connection) never takes a question's place. A
// message beyond its bound is dropped; a question beyond its bound is
// answered Cancel at once, so that the processor is not left waiting for
// it. Either way the user is told, in one box that counts what was dropped
// and answered since the last such box, shown before what waits. A question
// is answered to its sender, and only while that is still the connected
// processor: one that waits when the connection ends gets no box and no
// answer. Owned by the application object; GUI thread only.
class ProcessorMessageBoxes
{
public:
    // How many messages, and how many questions, may wait behind the box shown.
    static constexpr int maxWaitingMessages = 16;
    static constexpr int maxWaitingQuestions = 16;

    explicit ProcessorMessageBoxes(RemoteManagementApp& app);
    ProcessorMessageBoxes(ProcessorMessageBoxes const&) = delete;
    ProcessorMessageBoxes& operator=(ProcessorMessageBoxes const&) = delete;

    // A captioned message the processor sent or caused, shown as the
    // application shows its own; dropped beyond the bound.
    void inform(QString const& title, QString const& text);
    // The outcome of an operation this client asked of the processor (its
    // answer, its time limit, the connection closed under it), shown in
    // turn as inform() is but never dropped: there is one per request, so
    // these cannot come in a flood.
    void report(QString const& title, QString const& text);
    // A report shown with the warning icon.
    void warn(QString const& title, QString const& text);
    // A question of the connected processor, asked through the application's
    // prompt(); its answer goes back to the sender.
    void ask(unsigned int sender, QString const& title, QString const& text);

    // The connection has ended: the questions waiting go unasked. A new
    // connection may get the same socket id, and must not be answered
    // what its predecessor asked.
    void forgetQuestions();

    int waiting() const { return int(m_messages.size() + m_questions.size()); }
    int waitingQuestions() const { return int(m_questions.size()); }

private:
    enum class Kind { Message, Warning, Question };
    struct Entry {
        Kind kind = Kind::Message;
        // Dropped (a question answered Cancel) when its bound is full.
        bool mayDrop = true;
        unsigned int sender = 0;
        QString title;
        QString text;
        // Arrival order across both bounds.
        unsigned long long order = 0;
    };

    void enqueue(Entry entry);
    void scheduleNext();
    void showNext();
    void show(Entry const& entry);
    // The box that says what was dropped or answered unseen, when anything was.
    bool showOverflowNotice();

    RemoteManagementApp& m_app;
    std::deque<Entry> m_messages;
    std::deque<Entry> m_questions;
    unsigned long long m_nextOrder = 0;
    // A box of this queue is open (its event loop runs).
    bool m_showing = false;
    // A call of showNext() is posted.
    bool m_scheduled = false;
    // Since the last notice: messages dropped, questions answered Cancel unseen.
    unsigned int m_droppedMessages = 0;
    unsigned int m_cancelledQuestions = 0;
};
