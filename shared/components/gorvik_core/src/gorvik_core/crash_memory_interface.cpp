#include "crash_memory_interface.h"

#include <QSharedMemory>
#include <QString>
#include <QtDebug>

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<QSharedMemory>& sharedMemory()
{
    static std::unique_ptr<QSharedMemory> memory;
    return memory;
}

} // namespace

void* CrashMemoryInterface::get(int size, char const* key)
{
    std::unique_ptr<QSharedMemory>& memory = sharedMemory();
    if (!memory)
        memory = std::make_unique<QSharedMemory>(QString::fromLatin1(key));
    if (memory->isAttached())
        return memory->data();

    if (memory->create(size, QSharedMemory::ReadWrite)) {
        std::memset(memory->data(), 0, static_cast<std::size_t>(memory->size()));
        return memory->data();
    }
    if (memory->error() == QSharedMemory::AlreadyExists) {
        if (!memory->attach(QSharedMemory::ReadWrite)) {
            qDebug("Failed to attach SharedClientInfo shared memory: %d", int(memory->error()));
            return nullptr;
        }
        // A smaller block under the key would be overrun by the writers.
        if (memory->size() < size) {
            memory->detach();
            qDebug("Failed to attach SharedClientInfo shared memory: %d", int(QSharedMemory::InvalidSize));
            return nullptr;
        }
        return memory->data();
    }
    qDebug("Failed to create SharedClientInfo shared memory: %d", int(memory->error()));
    return nullptr;
}
