#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Lets a long operation report its progress without knowing who shows it.
// The operation opens a level for its work, advances it and may open nested
// levels for sub-steps; the handler folds the open levels into one pair
// (done, total) for the progress callback and sends a text and subtext to
// the info callback. A grace period set by the outermost level keeps short
// operations silent. The handler belongs to the thread of the operation that
// reports through it; only the cancel flag may be touched from other threads.
class ProgressHandler
{
    Q_DISABLE_COPY(ProgressHandler)

public:
    // total 0 means the amount of work is not known (a busy display).
    using ProgressCallback = void (*)(unsigned long done, unsigned long total, void* userData);
    using InfoCallback = void (*)(QString const& text, QString const& subtext, void* userData);

    // Without a progress callback, levels are neither opened nor advanced;
    // texts still reach the info callback. Either callback may be null.
    explicit ProgressHandler(ProgressCallback progressCallback = nullptr, InfoCallback infoCallback = nullptr,
                             void* userData = nullptr);
    // Reports (1, 1) when levels are still open.
    ~ProgressHandler();

    // For a display that attaches itself to a handler made without callbacks.
    void setCallbacks(ProgressCallback progressCallback, InfoCallback infoCallback, void* userData);

    // Opens a level of `total` equal steps. The outermost level sets the grace
    // period: nothing is reported until graceMs milliseconds have passed.
    void start(unsigned long total, unsigned int graceMs = 0);
    // Opens a level of one step per weight, each step taking its weight's
    // share of the level.
    void start(std::initializer_list<unsigned long> weights, unsigned int graceMs = 0);
    // Opens a level whose total is not known; levels started inside it only
    // count up until their matching finish().
    void startUnbounded(unsigned int graceMs = 0);

    // Sets the innermost level's step; 0 and steps at or beyond a bounded
    // level's total are ignored.
    void progress(unsigned long position);
    // Advances the innermost level; a bounded level stops at its last step.
    void increment(unsigned long steps);
    // Closes the innermost level, reporting it complete.
    void finish();

    // Runs the steps in order as one level, advancing after each; the level
    // is closed also when a step throws.
    void execute(std::initializer_list<std::function<void()>> steps);

    void setText(QString const& text);
    void setSubtext(QString const& subtext);
    void setInfoCallbackSuppressed(bool suppressed);

    bool inGracePeriod() const;
    // The clock that times the grace period; the steady clock by default.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock);

    void cancel();
    void clearCancel();
    bool isCancelled() const;
    // Shares a flag with other handlers, so that one cancel stops them all.
    void setCancel(std::shared_ptr<std::atomic<bool>> flag);
    // The flag, for a handler of another thread to share.
    std::shared_ptr<std::atomic<bool>> cancelFlag() const { return m_cancel; }

private:
    struct Level {
        unsigned long position = 0;
        unsigned long total = 0;
        std::vector<unsigned long> weights;
        std::vector<unsigned long> offsets;
        unsigned long scale = 0;
        // 0 for a bounded level; for an unbounded one 1 plus the starts nested in it.
        int unboundedCount = 0;
    };

    void open(Level level, unsigned int graceMs);
    void reportProgress();
    void sendInfo();

    ProgressCallback m_progressCallback;
    InfoCallback m_infoCallback;
    void* m_userData;
    std::vector<Level> m_levels;
    QString m_text;
    QString m_subtext;
    bool m_infoSuppressed = false;
    std::int64_t m_graceMs = 0;
    std::chrono::steady_clock::time_point m_startTime;
    Clock m_clock;
    bool m_infoPending = false;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};
