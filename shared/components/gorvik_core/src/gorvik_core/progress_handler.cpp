#include "progress_handler.h"

#include <os/debug.h>

#include <limits>
#include <utility>

namespace {

std::chrono::steady_clock::time_point progressHandlerNow()
{
    return std::chrono::steady_clock::now();
}

} // namespace

ProgressHandler::ProgressHandler(ProgressCallback progressCallback, InfoCallback infoCallback, void* userData)
    : m_progressCallback(progressCallback)
    , m_infoCallback(infoCallback)
    , m_userData(userData)
    , m_clock(progressHandlerNow)
    , m_cancel(std::make_shared<std::atomic<bool>>(false))
{
}

void ProgressHandler::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(progressHandlerNow);
}

ProgressHandler::~ProgressHandler()
{
    // Whoever shows the progress must not be left waiting on an operation
    // that was abandoned half-way.
    if (m_progressCallback && !m_levels.empty())
        m_progressCallback(1, 1, m_userData);
}

void ProgressHandler::setCallbacks(ProgressCallback progressCallback, InfoCallback infoCallback, void* userData)
{
    m_progressCallback = progressCallback;
    m_infoCallback = infoCallback;
    m_userData = userData;
}

void ProgressHandler::start(unsigned long total, unsigned int graceMs)
{
    Level level;
    level.total = total;
    level.scale = total;
    open(std::move(level), graceMs);
}

void ProgressHandler::start(std::initializer_list<unsigned long> weights, unsigned int graceMs)
{
    Level level;
    level.total = weights.size();
    level.weights.assign(weights);
    level.offsets.reserve(weights.size());
    for (unsigned long weight : weights) {
        level.offsets.push_back(level.scale);
        level.scale += weight;
    }
    open(std::move(level), graceMs);
}

void ProgressHandler::startUnbounded(unsigned int graceMs)
{
    Level level;
    level.unboundedCount = 1;
    open(std::move(level), graceMs);
}

void ProgressHandler::open(Level level, unsigned int graceMs)
{
    if (!m_progressCallback)
        return;
    // Work started inside a level of unknown size cannot say what share of
    // it is done: it only counts as nested until its finish().
    if (!m_levels.empty() && m_levels.back().unboundedCount > 0) {
        ++m_levels.back().unboundedCount;
        return;
    }
    m_levels.push_back(std::move(level));
    if (m_levels.size() == 1) {
        m_graceMs = graceMs;
        m_startTime = m_clock();
        reportProgress();
        sendInfo();
    }
}

void ProgressHandler::progress(unsigned long position)
{
    if (!m_progressCallback || m_levels.empty() || position == 0)
        return;
    Level& level = m_levels.back();
    if (level.unboundedCount == 0 && position >= level.total)
        return;
    level.position = position;
    reportProgress();
}

void ProgressHandler::increment(unsigned long steps)
{
    if (!m_progressCallback || m_levels.empty() || steps == 0)
        return;
    Level& level = m_levels.back();
    unsigned long position = level.position > std::numeric_limits<unsigned long>::max() - steps
        ? std::numeric_limits<unsigned long>::max()
        : level.position + steps;
    // A bounded level reaches its total only through finish().
    if (level.unboundedCount == 0) {
        unsigned long const last = level.total > 0 ? level.total - 1 : 0;
        if (position > last)
            position = last;
    }
    if (position == level.position)
        return;
    level.position = position;
    reportProgress();
}

void ProgressHandler::finish()
{
    if (!m_progressCallback || m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (level.unboundedCount > 0) {
        if (--level.unboundedCount > 0)
            return;
        level.total = level.position;
        level.scale = level.position;
    }
    level.position = level.total;
    reportProgress();
    // A callback that pumps events may have closed levels itself.
    if (!m_levels.empty())
        m_levels.pop_back();
}

void ProgressHandler::execute(std::initializer_list<std::function<void()>> steps)
{
    start(steps.size(), 0);
    try {
        for (std::function<void()> const& step : steps) {
            step();
            increment(1);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void ProgressHandler::setText(QString const& text)
{
    m_text = text;
    sendInfo();
}

void ProgressHandler::setSubtext(QString const& subtext)
{
    m_subtext = subtext;
    sendInfo();
}

void ProgressHandler::setInfoCallbackSuppressed(bool suppressed)
{
    m_infoSuppressed = suppressed;
}

bool ProgressHandler::inGracePeriod() const
{
    return m_graceMs > 0 && m_clock() - m_startTime < std::chrono::milliseconds(m_graceMs);
}

void ProgressHandler::cancel()
{
    m_cancel->store(true);
}

void ProgressHandler::clearCancel()
{
    m_cancel->store(false);
}

bool ProgressHandler::isCancelled() const
{
    return m_cancel->load();
}

void ProgressHandler::setCancel(std::shared_ptr<std::atomic<bool>> flag)
{
    if (!G_LOGIC_ASSERT(flag))
        return;
    m_cancel = std::move(flag);
}

void ProgressHandler::reportProgress()
{
    if (!m_levels.empty() && inGracePeriod())
        return;

    // Once the grace period has held back a text, the texts go out again
    // ahead of every report, so that a display that appears late shows them.
    if (m_infoPending && !m_infoSuppressed && m_infoCallback)
        m_infoCallback(m_text, m_subtext, m_userData);

    // Fold the levels, outermost first, into one fraction done/total. Each
    // level divides the current step of the level above it: total is the
    // product of the scales, and multiplier is the product of the weights of
    // the current steps of the weighted levels above, which is what one step
    // of the next level counts in those units.
    unsigned long done = 0;
    unsigned long total = 1;
    unsigned long multiplier = 1;
    for (Level const& level : m_levels) {
        if (level.unboundedCount > 0) {
            total = 0;
            done = level.position;
            break;
        }
        total *= level.scale;
        if (level.position == level.total) {
            done = (done + multiplier) * level.scale;
            break;
        }
        done *= level.scale;
        bool const weighted = !level.weights.empty();
        if (level.position != 0)
            done += (weighted ? level.offsets[level.position] : level.position) * multiplier;
        if (weighted)
            multiplier *= level.weights[level.position];
    }

    // Nested levels do not report their own start and end.
    if ((done != 0 && done != total) || m_levels.size() <= 1)
        m_progressCallback(done, total, m_userData);
}

void ProgressHandler::sendInfo()
{
    if (!m_infoCallback || m_infoSuppressed)
        return;
    if (inGracePeriod()) {
        m_infoPending = true;
        return;
    }
    m_infoCallback(m_text, m_subtext, m_userData);
}
