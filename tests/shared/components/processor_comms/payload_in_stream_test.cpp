#include <processor_comms/payload_in_stream.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/stream_containers.h>

#include <exception_text.h>
#include <stream_test_helpers.h>

#include <QDateTime>
#include <QUuid>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PayloadInStream, ValuesPastTheEndReadAsZeroOrEmpty)
{
    PayloadInStream in(QByteArray::fromHex("07" "0001"));
    quint8 byte = 0;
    quint32 word = 99;
    QString text = QStringLiteral("x");
    QByteArray array("x");
    QUuid id = QUuid::createUuid();
    double real = 1;
    float single = 1;
    bool flag = true;
    QDateTime when = QDateTime::currentDateTimeUtc();
    in >> byte >> word >> text >> array >> id >> real >> single >> flag >> when;
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(word, 0u);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(array.isEmpty());
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(real, 0.0);
    EXPECT_EQ(single, 0.0f);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(when.isValid());
    EXPECT_TRUE(in.ranPastEnd());
    EXPECT_EQ(in.bytesLeft(), 0);
}

TEST(PayloadInStream, LengthRunningPastTheEndGivesAnEmptyValueAndUsesUpThePayload)
{
    PayloadInStream in(QByteArray::fromHex("00000010" "0041" "0042"));
    QString text = QStringLiteral("x");
    quint16 after = 5;
    in >> text >> after;
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(after, 0);

    PayloadInStream raw(QByteArray::fromHex("0102"));
    unsigned char bytes[4] = {9, 9, 9, 9};
    raw.readRawData(bytes, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(bytes), 4), QByteArray::fromHex("01020000"));
}

TEST(PayloadInStream, StartTagPastTheEndOrWrongStillThrows)
{
    PayloadInStream empty{QByteArray()};
    EXPECT_THROW(empty.readStartTag(_TAG_list), std::runtime_error);

    PayloadInStream wrong(QByteArray::fromHex("0006" "00000000"));
    EXPECT_EQ(errorOf([&] { wrong.readStartTag(_TAG_list); }),
              "Tag mismatch when trying to read opening tag list");

    PayloadInStream shortTag(QByteArray::fromHex("00"));
    std::vector<quint32> items;
    EXPECT_THROW(shortTag >> items, std::runtime_error);
}

TEST(PayloadInStream, DamagedValuesInsideThePayloadStillThrow)
{
    // A string of an odd byte count cannot be UTF-16.
    PayloadInStream in(QByteArray::fromHex("00000003" "414243" "00"));
    QString text;
    EXPECT_THROW(in >> text, std::runtime_error);
}

TEST(PayloadInStream, AReaderLoopingFarPastTheEndGivesUp)
{
    // A count of four thousand million elements that are not there.
    PayloadInStream in(QByteArray::fromHex("0007" "ffffffff"));
    std::list<quint32> items;
    EXPECT_THROW(in >> items, std::runtime_error);
}

TEST(PayloadInStream, HoldsChecksTheBytesLeftOnPayloadStreamsOnly)
{
    PayloadInStream in(QByteArray::fromHex("0102030405"));
    EXPECT_TRUE(PayloadInStream::holds(in, 5));
    EXPECT_FALSE(PayloadInStream::holds(in, 6));
    quint32 word = 0;
    in >> word;
    EXPECT_TRUE(PayloadInStream::holds(in, 1));
    EXPECT_FALSE(PayloadInStream::holds(in, 2));

    readBytes(QByteArray(), [](BinaryInStream& strict) { EXPECT_TRUE(PayloadInStream::holds(strict, 1000)); });
}

TEST(PayloadInStream, OtherStreamsKeepThrowingOnShortData)
{
    readBytes(QByteArray::fromHex("07"), [](BinaryInStream& strict) {
        quint8 byte = 0;
        quint32 word = 0;
        strict >> byte;
        EXPECT_THROW(strict >> word, std::runtime_error);
    });
}

TEST(PayloadInStream, ValueEncodingsOfPayloads)
{
    struct Case
    {
        char const* name;
        std::function<void(BinaryOutStream&)> write;
        char const* hex;
    } const cases[] = {
        {"float widened to a double", [](BinaryOutStream& o) { o << 0.5f; }, "3fe0000000000000"},
        {"bitvector of ten bits, 0 and 9 set",
         [](BinaryOutStream& o) {
             bitvector bits(10);
             bits.set(0);
             bits.set(9);
             o << bits;
         },
         "0018" "0000000a" "0102"},
        {"empty vector", [](BinaryOutStream& o) { o << std::vector<quint32>(); }, "0006" "00000000"},
        {"empty list", [](BinaryOutStream& o) { o << std::list<QString>(); }, "0007" "00000000"},
        {"empty map", [](BinaryOutStream& o) { o << std::map<quint32, QVariant>(); }, "0008" "00000000"},
        {"empty raw-count list", [](BinaryOutStream& o) { o << quint32(0); }, "00000000"},
        {"null string", [](BinaryOutStream& o) { o << QString(); }, "ffffffff"},
        {"empty string", [](BinaryOutStream& o) { o << QString(QLatin1String("")); }, "00000000"},
        {"text", [](BinaryOutStream& o) { o << QStringLiteral("Hi"); }, "00000004" "00480069"},
        {"null byte array", [](BinaryOutStream& o) { o << QByteArray(); }, "ffffffff"},
        {"uuid", [](BinaryOutStream& o) { o << QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")); },
         "00112233445566778899aabbccddeeff"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(streamBytes(c.write).toHex(), QByteArray(c.hex));
    }
}

TEST(PayloadInStream, BitvectorReadsBackAndACountBeyondTheBytesDropsIt)
{
    PayloadInStream in(QByteArray::fromHex("0018" "0000000a" "0102"));
    bitvector bits;
    in >> bits;
    ASSERT_EQ(bits.size(), 10u);
    EXPECT_EQ(bits.count(), 2u);
    EXPECT_TRUE(bits.test(0));
    EXPECT_TRUE(bits.test(9));

    PayloadInStream huge(QByteArray::fromHex("0018" "ffffffff" "01"));
    EXPECT_THROW(huge >> bits, std::runtime_error);
}

} // namespace
