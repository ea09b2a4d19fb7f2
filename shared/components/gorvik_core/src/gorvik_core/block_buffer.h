#pragma once

#include <QIODevice>
#include <QList>
#include <QPair>

#include <memory>

class MemoryBuffer;

// A write-only device that appends into a chain of 1014-byte blocks from a
// process-wide pool, so that a message being built never moves the bytes
// already written and can be sent block by block without copying. Not
// locked: one thread uses a buffer at a time.
class BlockBuffer : public QIODevice
{
    Q_OBJECT

public:
    explicit BlockBuffer(QObject* parent = nullptr);
    ~BlockBuffer() override;

    // Only QIODevice::WriteOnly is accepted: it starts a fresh chain, dropping
    // whatever the buffer held. Any other mode returns false and changes nothing.
    bool open(OpenMode mode) override;
    // Closes the device and gives the blocks back to the pool.
    void close() override;
    qint64 size() const override;
    // Only the current end is a valid position.
    bool seek(qint64 position) override;

    // The address and byte count of every block from first to last. The
    // pointers stay valid until the buffer is cleared, closed or destroyed.
    void getDataSegments(QList<QPair<unsigned char const*, unsigned int>>& segments) const;
    // Copies length bytes from the offset on. False for a null destination
    // or when the range runs past the data; the part found is copied all the same.
    bool getData(unsigned int offset, unsigned int length, unsigned char* destination) const;
    // Exchanges the two buffers' data; open modes and positions stay.
    void swap(BlockBuffer& other);

protected:
    // Nothing can be read through the device interface: use getData.
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(char const* data, qint64 size) override;

private:
    std::unique_ptr<MemoryBuffer> m_memory;
};
