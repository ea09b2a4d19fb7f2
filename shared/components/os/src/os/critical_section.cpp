/*
 * Wraps a default pthread mutex, leaving re-entry to the owner and count kept by lock() and
 * unlock().
 */
#include "critical_section.h"

CriticalSection::CriticalSection()
{
    pthread_mutex_init(&m_mutex, nullptr);
}

CriticalSection::~CriticalSection()
{
    pthread_mutex_destroy(&m_mutex);
}

void CriticalSection::platformLock() const
{
    pthread_mutex_lock(&m_mutex);
}

void CriticalSection::platformUnlock() const
{
    pthread_mutex_unlock(&m_mutex);
}
