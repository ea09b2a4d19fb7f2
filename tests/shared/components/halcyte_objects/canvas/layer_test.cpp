#include <halcyte_objects/canvas/layer.h>

#include <gorvik_core/io/tag_registry.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace LayerTestCases {

namespace {

Layer fullLayer()
{
    Layer layer;
    layer.setName(QStringLiteral("Top"));
    layer.setVisible(false);
    layer.setZValue(-300);
    layer.addFixture(9);
    layer.addFixture(2);
    return layer;
}

char const* const kName = "00000006 0054 006f 0070";
char const* const kVisibleAndZ = "00 fffffed4";
char const* const kFixtures = "0009 00000002 00000002 00000009";
char const* const kObjectBase = "0034";

QByteArray savedBytes(Layer const& layer)
{
    return bytesWritten(502, [&](OutStream& out) { layer.save(out); });
}

TEST(Layer, DefaultsAndCopies)
{
    Layer const layer;
    EXPECT_TRUE(layer.name().isEmpty());
    EXPECT_FALSE(layer.name().isNull());
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(layer.zValue(), 0);
    EXPECT_TRUE(layer.fixtures().empty());
    EXPECT_EQ(layer.getInstanceTag(), 135u);

    std::unique_ptr<Archive::ObjectBase> const made(
        static_cast<Archive::ObjectBase*>(TagRegistry::makeObjectAs(135, typeid(Archive::ObjectBase))));
    ASSERT_NE(dynamic_cast<Layer*>(made.get()), nullptr);

    Layer original = fullLayer();
    original.setObjectId(3);
    std::unique_ptr<Archive::ObjectBase> const clone(original.clone());
    ASSERT_NE(dynamic_cast<Layer*>(clone.get()), nullptr);
    EXPECT_EQ(clone->getObjectId(), Archive::NoId);
    EXPECT_EQ(savedBytes(*static_cast<Layer*>(clone.get())), savedBytes(original));

    original.addFixture(2);
    original.removeFixture(5);
    EXPECT_EQ(original.fixtures(), (std::set<quint32>{2, 9}));
    original.removeFixture(2);
    EXPECT_EQ(original.fixtures(), (std::set<quint32>{9}));
}

TEST(Layer, CurrentFormByteForByteAndBack)
{
    QByteArray const bytes = hexBytes(kName) + hexBytes(kVisibleAndZ) + hexBytes(kFixtures);
    EXPECT_EQ(savedBytes(fullLayer()), bytes);
    Layer read;
    read.addFixture(40);
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(savedBytes(read), bytes);

    // An empty name comes back empty, not null.
    Layer unnamed;
    Layer back;
    back.setName(QStringLiteral("old"));
    readFrom(savedBytes(unnamed), 502, [&](InStream& in) { back.load(in); });
    EXPECT_TRUE(back.name().isEmpty());
    EXPECT_FALSE(back.name().isNull());
}

TEST(Layer, EveryVersionOfTheLadder)
{
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        QString layerName;
        bool visible;
        qint32 z;
        std::set<quint32> fixtures;
    };
    QByteArray const fields = hexBytes(kName) + hexBytes(kVisibleAndZ);
    QByteArray const base = hexBytes(kObjectBase);
    Case const cases[] = {
        {"current", 502, fields + hexBytes(kFixtures), "Top", false, -300, {2, 9}},
        {"404 without base header", 404, fields + hexBytes(kFixtures), "Top", false, -300, {2, 9}},
        {"403 with base header", 403, base + fields + hexBytes(kFixtures), "Top", false, -300, {2, 9}},
        {"122 has fixtures", 122, base + fields + hexBytes(kFixtures), "Top", false, -300, {2, 9}},
        {"121 has none", 121, base + fields, "Top", false, -300, {}},
        {"100 has fields", 100, base + fields, "Top", false, -300, {}},
        {"99 has only the header", 99, base, "Layer One", true, 0, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Layer read = fullLayer();
        read.setVisible(!c.visible);
        read.setZValue(12345);
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.name(), c.layerName);
        EXPECT_EQ(read.isVisible(), c.visible);
        EXPECT_EQ(read.zValue(), c.z);
        EXPECT_EQ(read.fixtures(), c.fixtures);
        EXPECT_THROW(readFrom(c.bytes.left(c.bytes.size() - 1), c.version, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }
}

TEST(Layer, DamagedStreamsFail)
{
    QByteArray const fields = hexBytes(kName) + hexBytes(kVisibleAndZ);
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"empty", 502, QByteArray()},
        {"old layout without its header", 99, hexBytes("0009")},
        {"set of another tag", 502, fields + hexBytes("0008 00000000")},
        {"count beyond the data", 502, fields + hexBytes("0009 ffffffff 00000001")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Layer layer;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { layer.load(in); }), std::runtime_error);
    }
}

} // namespace

} // namespace LayerTestCases
