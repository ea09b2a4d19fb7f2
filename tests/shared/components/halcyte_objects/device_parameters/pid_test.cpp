#include <halcyte_objects/device_parameters/pid.h>

#include <gorvik_core/io/tag_registry.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

TEST(Pid, DefaultsAndProtocolIdsStandForInstanceZero)
{
    EXPECT_EQ(PID().id, 0xFFFF);
    EXPECT_EQ(PID().instance, 0);
    EXPECT_FALSE(PID().isValid());
    EXPECT_EQ(PID(401), PID(401, 0));
    PID const fromProtocol = ToskelProtocol::PID_TEMPERATURE;
    EXPECT_EQ(fromProtocol, PID(401, 0));

    std::unique_ptr<PID> const made(static_cast<PID*>(TagRegistry::makeObjectAs(132, typeid(PID))));
    EXPECT_EQ(*made, PID());
}

TEST(Pid, OrdersByIdThenInstanceUnsigned)
{
    std::set<PID> const ordered{{0xFFFF, 0}, {401, 3}, {401, 0}, {2, 0x8000}, {2, 1}, {0x8000, 0}};
    std::vector<PID> const expected{{2, 1}, {2, 0x8000}, {401, 0}, {401, 3}, {0x8000, 0}, {0xFFFF, 0}};
    EXPECT_TRUE(std::equal(ordered.begin(), ordered.end(), expected.begin(), expected.end()));
    EXPECT_NE(PID(401, 1), PID(401, 2));
}

TEST(Pid, StreamsIdThenInstanceUntagged)
{
    PID const pid(0xA405, 0x0102);
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { pid.save(out); });
    EXPECT_EQ(bytes, QByteArray::fromHex("a405 0102"));
    PID read;
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, pid);
    EXPECT_ANY_THROW(readFrom(QByteArray::fromHex("a405 01"), 502, [&](InStream& in) { read.load(in); }));
}

TEST(Pid, TravelsInVariantsAloneAndWithItsValue)
{
    EXPECT_EQ(QMetaType::type("PID"), qMetaTypeId<PID>());
    EXPECT_EQ(QMetaType::type("PIDValue"), qMetaTypeId<PIDValue>());
    EXPECT_EQ(QMetaType::type("std::pair<PID,QByteArray>"), qMetaTypeId<PIDValue>());
    QVariant const variant = QVariant::fromValue(PIDValue(PID(200, 1), QByteArray("\x01", 1)));
    EXPECT_EQ(variant.value<PIDValue>().first, PID(200, 1));
    EXPECT_EQ(variant.value<PIDValue>().second, QByteArray("\x01", 1));
}

} // namespace
