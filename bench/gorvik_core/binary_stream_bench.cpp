// Writing and reading a realistic mix of stored-object values through the
// binary object stream, against QDataStream writing the same values directly
// (the baseline). The throughput ratio of the two is printed after the runs.

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/stream_containers.h>

#include <QBuffer>
#include <QDataStream>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <string>
#include <vector>

namespace {

// One fixed set of records goes through two codecs with the same fields in the same order: write
// and read use the object stream's operators and tags, writeQt and readQt handle tags and counts
// by hand. The write benchmarks encode the whole set into a new array on each pass. Both read
// benchmarks decode bytes made by encoded(), so readQt depends on the layout BinaryOutStream
// writes. A field added or moved has to change in all four functions together.
constexpr int kRecords = 1000;
constexpr unsigned int kRecordTag = 150;

// One stored object as a project typically holds it.
struct Record {
    QString name;
    QUuid uuid;
    quint32 id = 0;
    quint16 type = 0;
    double brightness = 0;
    QPointF position;
    QRectF bounds;
    bool enabled = false;
    std::vector<qint32> links;
    bitvector outputs;
};

std::vector<Record> makeRecords()
{
    std::vector<Record> records(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        Record& r = records[std::size_t(i)];
        r.name = QStringLiteral("Fixture %1").arg(i);
        r.uuid = QUuid::createUuid();
        r.id = quint32(i);
        r.type = quint16(i % 7);
        r.brightness = 0.5 + i * 0.001;
        r.position = QPointF(i * 2.5, i * 1.25);
        r.bounds = QRectF(i, i, 500, 500);
        r.enabled = i % 2 == 0;
        // Record 0 gets -1, 1, 2, 3, so the links have to stay signed.
        r.links = {i - 1, i + 1, i + 2, i + 3};
        r.outputs.resize(64);
        // One bit of the 64 is set, wrapping round: record 70 sets bit 6.
        r.outputs.set(std::size_t(i % 64));
    }
    return records;
}

// Built on the first call and kept for the process. The UUIDs are random, so separate sets would
// differ between benchmarks.
std::vector<Record> const& records()
{
    static std::vector<Record> const r = makeRecords();
    return r;
}

void write(OutStream& out, Record const& r)
{
    out.writeStartTag(kRecordTag, true);
    out << r.name << r.uuid << r.id << r.type << r.brightness << r.position << r.bounds << r.enabled << r.links
        << r.outputs;
    out.writeEndTag(kRecordTag);
}

void read(InStream& in, Record& r)
{
    in.readStartTag(kRecordTag);
    in >> r.name >> r.uuid >> r.id >> r.type >> r.brightness >> r.position >> r.bounds >> r.enabled >> r.links >>
        r.outputs;
    in.readEndTag(kRecordTag);
}

void writeQt(QDataStream& out, Record const& r)
{
    out << quint16(kRecordTag) << r.name << r.uuid << r.id << r.type << r.brightness << r.position << r.bounds
        << r.enabled;
    // A 16-bit tag and a 32-bit count precede the elements, so four links take 2 + 4 + 16 = 22
    // bytes.
    out << quint16(6) << quint32(r.links.size());
    for (qint32 link : r.links)
        out << link;
    std::vector<unsigned char> bytes((r.outputs.size() + 7) / 8);
    bitvectorToBytes(r.outputs, bytes.data());
    // The count is in bits, and writeRawData adds no length of its own, so the reader needs this
    // number to work out how many bytes follow.
    out << quint16(24) << quint32(r.outputs.size());
    out.writeRawData(reinterpret_cast<char const*>(bytes.data()), int(bytes.size()));
}

// Tags are read only to move past their two bytes; the counts decide how much is read. Nothing is
// read for an end tag, so the next record's tag has to follow the bits directly.
void readQt(QDataStream& in, Record& r)
{
    quint16 tag = 0;
    quint32 count = 0;
    in >> tag >> r.name >> r.uuid >> r.id >> r.type >> r.brightness >> r.position >> r.bounds >> r.enabled;
    in >> tag >> count;
    r.links.resize(count);
    for (qint32& link : r.links)
        in >> link;
    in >> tag >> count;
    // Rounded up to whole bytes: 64 bits take 8, 65 would take 9.
    std::vector<unsigned char> bytes((count + 7) / 8);
    in.readRawData(reinterpret_cast<char*>(bytes.data()), int(bytes.size()));
    r.outputs.resize(count);
    bytesToBitvector(r.outputs, bytes.data());
}

QByteArray encoded()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(0xFFFF);
    out.setBuffer(buffer);
    for (Record const& r : records())
        write(out, r);
    return bytes;
}

void BM_BinaryStreamWrite(benchmark::State& state)
{
    for (auto _ : state) {
        // Starts empty on each pass, so growing the array is part of the time, as in the baseline.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(0xFFFF);
        out.setBuffer(buffer);
        for (Record const& r : records())
            write(out, r);
        benchmark::DoNotOptimize(bytes.data());
        // SetBytesProcessed replaces the total, so each pass adds its size to what is already
        // there.
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_BinaryStreamWrite);

void BM_QDataStreamWrite(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        for (Record const& r : records())
            writeQt(out, r);
        benchmark::DoNotOptimize(bytes.data());
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_QDataStreamWrite);

void BM_BinaryStreamRead(benchmark::State& state)
{
    // Encoded before the loop, so only decoding is timed.
    QByteArray bytes = encoded();
    std::vector<Record> back(kRecords);
    for (auto _ : state) {
        // A new buffer starts at position 0, so each pass reads the same bytes from the beginning.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream in(0xFFFF);
        in.setBuffer(buffer);
        for (Record& r : back)
            read(in, r);
        benchmark::DoNotOptimize(back.data());
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_BinaryStreamRead);

void BM_QDataStreamRead(benchmark::State& state)
{
    QByteArray bytes = encoded();
    std::vector<Record> back(kRecords);
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        for (Record& r : back)
            readQt(in, r);
        benchmark::DoNotOptimize(back.data());
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_QDataStreamRead);

} // namespace

int main(int argc, char** argv)
{
    // The strings repeat the benchmark functions' names, so renaming a function means changing
    // them here too.
    return runRatioBenchmarks(argc, argv,
                              {{"binary stream / QDataStream write throughput", "BM_BinaryStreamWrite",
                                "BM_QDataStreamWrite"},
                               {"binary stream / QDataStream read throughput", "BM_BinaryStreamRead",
                                "BM_QDataStreamRead"}});
}
