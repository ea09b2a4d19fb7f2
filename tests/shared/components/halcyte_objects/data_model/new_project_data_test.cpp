/*
 * Checks the stream form of the new-project record byte by byte, for a default object and for one
 * with changed fields. The canvas capacity sits in the middle as a nested object behind its own
 * tag, so a cut or altered tag must make the whole load throw. The record is written with version
 * 502 and its bytes read the same under 300.
 */
#include <halcyte_objects/data_model/new_project_data.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Platform, name, the capacity framed by its tag (size, custom flag, rate as
// a double and its fractional flag, ultra-low latency), four option flags,
// the 32-bit loop mask and the failover default state.
QByteArray defaultBytes()
{
    // 00cd is 205, the tag of the capacity; 00000780 by 00000438 is 1920 by 1080 and
    // 404e000000000000 is 60.0.
    return hexBytes("00"
                    "ffffffff"
                    "00cd" "00000780" "00000438" "00" "404e000000000000" "00" "00"
                    "00" "00" "00" "00"
                    "00000000"
                    "00");
}

TEST(NewProjectData, DefaultRecordIsByteExactAndReadsBackUnchanged)
{
    std::unique_ptr<NewProjectData> const made(static_cast<NewProjectData*>(createNewProjectData()));
    EXPECT_EQ(made->getInstanceTag(), 172u);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { made->save(out); }), defaultBytes());

    NewProjectData loaded;
    // Non-default values that the load has to replace, the name with a null string.
    loaded.name = QStringLiteral("before");
    loaded.enabledLoops = 9;
    EXPECT_EQ(readFrom(defaultBytes(), 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_TRUE(loaded == NewProjectData());
}

TEST(NewProjectData, EveryFieldKeepsItsPlace)
{
    NewProjectData data;
    data.platform = 6;
    data.name = QStringLiteral("AB");
    // Setting the size this way also sets the custom flag, the 01 after the height in the expected
    // bytes.
    data.capacity.setCustomSize(QSize(3840, 2160));
    data.capacity.frameRate = FrameRate{30.0, true};
    data.capacity.ultraLowLatency = true;
    data.lowLatency = true;
    data.moduleCorrectionEnabled = true;
    data.enabledLoops = 0x80000001;
    data.failoverDefaultState = 2;
    QByteArray const bytes = hexBytes("06"
                                      "00000004" "00410042"
                                      "00cd" "00000f00" "00000870" "01" "403e000000000000" "01" "01"
                                      "01" "00" "01" "00"
                                      "80000001"
                                      "02");
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { data.save(out); }), bytes);
    // The record has no format-version branch.
    for (quint16 version : {quint16(300), quint16(502)}) {
        SCOPED_TRACE(version);
        NewProjectData loaded;
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_TRUE(loaded == data);
    }
}

TEST(NewProjectData, DamagedRecordsThrow)
{
    QByteArray const whole = defaultBytes();
    QByteArray wrongTag = whole;
    wrongTag[6] = char(0xce);
    // Nothing at all, a cut just before the capacity tag (1 platform byte + 4 name bytes = 5), one
    // just after it, the last byte missing, and tag 00ce in place of 00cd.
    for (QByteArray const& bytes : {QByteArray(), whole.left(5), whole.left(7), whole.left(whole.size() - 1), wrongTag}) {
        SCOPED_TRACE(bytes.toHex().constData());
        NewProjectData loaded;
        EXPECT_THROW(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), std::runtime_error);
    }
}

} // namespace
