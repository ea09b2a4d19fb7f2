#include "project_write_gate.h"

void ProjectWriteGate::beginWrite()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::thread::id const self = std::this_thread::get_id();
    // Writes do not nest: one still open on this thread failed half way.
    abandonLocked(self);
    m_changed.wait(lock, [this] { return !m_packing; });
    ++m_writes;
    ++m_openWrites[self];
}

void ProjectWriteGate::endWrite()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto const found = m_openWrites.find(std::this_thread::get_id());
    if (found == m_openWrites.end())
        return;
    --m_writes;
    if (--found->second == 0)
        m_openWrites.erase(found);
    m_changed.notify_all();
}

void ProjectWriteGate::abandonWrites()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    abandonLocked(std::this_thread::get_id());
}

void ProjectWriteGate::abandonLocked(std::thread::id thread)
{
    auto const found = m_openWrites.find(thread);
    if (found == m_openWrites.end())
        return;
    m_writes -= found->second;
    m_openWrites.erase(found);
    m_changed.notify_all();
}

void ProjectWriteGate::beginPack()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_writes == 0 && !m_packing; });
    m_packing = true;
    ++m_packCount;
}

void ProjectWriteGate::endPack()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packing = false;
    m_changed.notify_all();
}

int ProjectWriteGate::writesInProgress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

bool ProjectWriteGate::packing() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packing;
}

int ProjectWriteGate::packCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packCount;
}
