#include <halcyte_objects/colour/clarivane_simulation.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

LedEmitterArray levels(double r, double g, double b, double f)
{
    LedEmitterArray a;
    a[LedEmitterColour::Red] = r;
    a[LedEmitterColour::Green] = g;
    a[LedEmitterColour::Blue] = b;
    a[LedEmitterColour::F] = f;
    return a;
}

// "array" tag, a count of four and the doubles.
QByteArray levelBytes(char const* doublesHex)
{
    return QByteArray::fromHex("0022 00000004") + QByteArray::fromHex(doublesHex);
}

constexpr char const* quarterHalfOneTwo = "3fd0000000000000 3fe0000000000000 3ff0000000000000 4000000000000000";
constexpr char const* zeros = "0000000000000000 0000000000000000 0000000000000000 0000000000000000";

TEST(SpectralPreviewOutput, StreamsTheGlobalLevelsThenEachGroupInOrder)
{
    SpectralPreviewOutput output;
    output.output = levels(0.25, 0.5, 1, 2);
    output.groupOutputs[9] = levels(0, 0, 0, 0);
    output.groupOutputs[3] = levels(0.25, 0.5, 1, 2);
    QByteArray const expected = levelBytes(quarterHalfOneTwo) + QByteArray::fromHex("0008 00000002 00000003")
        + levelBytes(quarterHalfOneTwo) + QByteArray::fromHex("00000009") + levelBytes(zeros);
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { output.save(out); }), expected);

    SpectralPreviewOutput read;
    read.groupOutputs[5] = levels(1, 1, 1, 1);
    EXPECT_EQ(readFrom(expected, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.output, output.output);
    EXPECT_EQ(read.groupOutputs, output.groupOutputs);
    std::unique_ptr<SpectralPreviewOutput> const copy(read.clone());
    EXPECT_EQ(copy->groupOutputs, output.groupOutputs);
    EXPECT_EQ(copy->getInstanceTag(), 343u);
}

TEST(SpectralPreviewOutput, AGroupWithoutOutputsFallsBackToTheGlobalOnes)
{
    SpectralPreviewOutput output;
    EXPECT_EQ(output.outputOf(4), levels(0, 0, 0, 0));
    output.output = levels(1, 2, 3, 4);
    output.groupOutputs[4] = levels(5, 6, 7, 8);
    EXPECT_EQ(output.outputOf(4), levels(5, 6, 7, 8));
    EXPECT_EQ(output.outputOf(5), levels(1, 2, 3, 4));
    EXPECT_EQ(output.outputOf(Archive::NoId), levels(1, 2, 3, 4));
}

TEST(SpectralPreviewOutput, ARepeatedGroupKeepsTheLaterLevelsAndBadStreamsFail)
{
    QByteArray const repeated = levelBytes(zeros) + QByteArray::fromHex("0008 00000002 00000003") + levelBytes(zeros)
        + QByteArray::fromHex("00000003") + levelBytes(quarterHalfOneTwo);
    SpectralPreviewOutput read;
    EXPECT_EQ(readFrom(repeated, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    ASSERT_EQ(read.groupOutputs.size(), 1u);
    EXPECT_EQ(read.outputOf(3), levels(0.25, 0.5, 1, 2));

    struct Case {
        char const* name;
        QByteArray stream;
    };
    Case const cases[] = {
        {"empty", QByteArray()},
        {"no map", levelBytes(zeros)},
        {"wrong map tag", levelBytes(zeros) + QByteArray::fromHex("0009 00000000")},
        {"huge count", levelBytes(zeros) + QByteArray::fromHex("0008 ffffffff 00000003")},
        {"cut in a group", repeated.left(repeated.size() - 3)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SpectralPreviewOutput o;
        EXPECT_NE(errorOf([&] { readFrom(c.stream, Halcyte::archiveVersion, [&](InStream& in) { o.load(in); }); }),
                  "(no exception)");
    }
}

TEST(SpectralPreviewUiParams, StreamsTheTemperatureThenThePanel)
{
    SpectralPreviewUiParams params;
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { params.save(out); }),
              QByteArray::fromHex("00001964 00000000"));
    SpectralPreviewUiParams read;
    EXPECT_EQ(readFrom(QByteArray::fromHex("ffffffff 00000007"), Halcyte::archiveVersion,
                       [&](InStream& in) { read.load(in); }),
              0);
    EXPECT_EQ(read.previewTemperature, -1);
    EXPECT_EQ(read.previewPanelId, 7u);
    EXPECT_NE(errorOf([&] {
                  readFrom(QByteArray::fromHex("00001964 0000"), Halcyte::archiveVersion,
                           [&](InStream& in) { read.load(in); });
              }),
              "(no exception)");
    EXPECT_EQ(std::unique_ptr<SpectralPreviewUiParams>(read.clone())->previewPanelId, 7u);
}

TEST(SpectralPreviewPanelInfo, StreamsTheNameIdAndParameters)
{
    SpectralPreviewPanelInfo const simulated = SpectralPreviewPanelInfo::simulated();
    EXPECT_EQ(simulated.name, QStringLiteral("Simulated"));
    EXPECT_EQ(simulated.panelId, 0u);

    SpectralPreviewPanelInfo info = simulated;
    info.name = QStringLiteral("P");
    info.panelId = 0x01020304;
    info.params.groupA = {1.0, 2.0, 3.0};
    QByteArray const paramBytes
        = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << info.params; });
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { info.save(out); });
    EXPECT_EQ(bytes, QByteArray::fromHex("00000002 0050 01020304") + paramBytes);

    SpectralPreviewPanelInfo read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.panelId, info.panelId);
    EXPECT_EQ(read.params.groupA, info.params.groupA);
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << read.params; }), paramBytes);
    EXPECT_NE(errorOf([&] {
                  readFrom(bytes.left(bytes.size() - 4), Halcyte::archiveVersion,
                           [&](InStream& in) { read.load(in); });
              }),
              "(no exception)");

    SpectralPreviewPanelInfoDirectory const directory;
    EXPECT_EQ(directory.getInstanceTag(), 345u);
}

} // namespace
