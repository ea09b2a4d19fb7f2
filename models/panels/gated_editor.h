#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// Turns a burst of values for one field (a slider being dragged) into at
// most one commit per gate interval: the first value starts the gate, later
// values only replace the pending one, and when the gate runs out the latest
// value is committed through the owner's callback. A value for another field
// commits the pending one at once. The sequence number, handed to every
// commit, grows when the field changes and one sequence interval after the
// latest commit, so that commits of one drag can be told from the next.
// A gate still running when the editor goes is committed then; owners whose
// callback reads their own members commit before those go. The timers are
// the editor's children, named "gateTimer" and "sequenceTimer". GUI thread
// only.
template <typename Field, typename Value>
class GatedEditor : public QObject
{
public:
    using CommitCallback = std::function<void(Field const&, Value const&, unsigned int)>;

    static constexpr unsigned int defaultGateInterval = 250;
    static constexpr unsigned int defaultSequenceInterval = 5000;

    explicit GatedEditor(QObject* parent = nullptr)
        : QObject(parent)
        , m_gateTimer(new QTimer(this))
        , m_sequenceTimer(new QTimer(this))
    {
        m_gateTimer->setObjectName(QStringLiteral("gateTimer"));
        m_gateTimer->setSingleShot(true);
        m_sequenceTimer->setObjectName(QStringLiteral("sequenceTimer"));
        m_sequenceTimer->setSingleShot(true);
        m_sequenceTimer->setInterval(int(m_sequenceInterval));
        QObject::connect(m_gateTimer, &QTimer::timeout, this, [this] { commit(); });
        QObject::connect(m_sequenceTimer, &QTimer::timeout, this, [this] { incrementSequenceNumber(); });
    }

    ~GatedEditor() override
    {
        if (m_gateTimer->isActive()) {
            m_gateTimer->stop();
            callBack();
            m_sequenceTimer->start();
        }
    }

    GatedEditor(GatedEditor const&) = delete;
    GatedEditor& operator=(GatedEditor const&) = delete;

    void setCommitCallback(CommitCallback callback) { m_callback = std::move(callback); }

    void setValue(Field const& field, Value const& value)
    {
        if (m_pending && m_pendingField != field) {
            if (m_gateTimer->isActive()) {
                m_gateTimer->stop();
                callBack();
                m_sequenceTimer->start();
            }
            ++m_sequenceNumber;
        }
        m_pendingField = field;
        m_pending = true;
        m_pendingValue = value;
        if (!m_gateTimer->isActive())
            m_gateTimer->start(int(m_gateInterval));
    }

    // The gate's end: commits the pending value; it stays pending.
    void commit()
    {
        if (m_gateTimer->isActive())
            m_gateTimer->stop();
        if (m_pending)
            callBack();
        m_sequenceTimer->start();
    }

    // Drops the pending value uncommitted, as when what it was meant for is gone.
    void cancel()
    {
        m_gateTimer->stop();
        m_pending = false;
    }

    void incrementSequenceNumber() { ++m_sequenceNumber; }

    // Whether a value waits for its gate to run out.
    bool isGateRunning() const { return m_gateTimer->isActive(); }
    bool isPending() const { return m_pending; }
    Field const& pendingField() const { return m_pendingField; }
    Value const& pendingValue() const { return m_pendingValue; }
    unsigned int sequenceNumber() const { return m_sequenceNumber; }
    unsigned int gateInterval() const { return m_gateInterval; }
    unsigned int sequenceInterval() const { return m_sequenceInterval; }

private:
    void callBack()
    {
        if (m_callback && m_pending)
            m_callback(m_pendingField, m_pendingValue, m_sequenceNumber);
    }

    unsigned int m_gateInterval = defaultGateInterval;
    unsigned int m_sequenceInterval = defaultSequenceInterval;
    CommitCallback m_callback;
    Value m_pendingValue{};
    bool m_pending = false;
    Field m_pendingField{};
    unsigned int m_sequenceNumber = 0;
    QTimer* m_gateTimer;
    QTimer* m_sequenceTimer;
};
