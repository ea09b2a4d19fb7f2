#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/failover/failover_role.h>

#include <gorvik_core/io/tagged_value_stream.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::array<bool, 4> modesOf(FailoverProperties const& p)
{
    return p.modes;
}

TEST(FailoverProperties, DefaultsStreamInTheCountedForm)
{
    FailoverProperties const defaults;
    EXPECT_FALSE(defaults.enabled);
    EXPECT_EQ(defaults.role, FailoverRole::Primary);
    EXPECT_TRUE(defaults.mode(FailoverMode::PartnerFail));
    EXPECT_FALSE(defaults.mode(FailoverMode::PartnerVideoFail));
    EXPECT_TRUE(defaults.mode(FailoverMode::ButtonPress));
    EXPECT_FALSE(defaults.mode(FailoverMode::PreferPrimary));
    // Even an old stream version gets the form of today.
    for (quint16 version : {quint16(300), Halcyte::archiveVersion}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(bytesWritten(version, [&](OutStream& out) { defaults.save(out); }),
                  QByteArray::fromHex("00 00 0022 00000004 01 00 01 00 0001 0001"));
    }
}

TEST(FailoverProperties, ReadsEachArrayForm)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        std::array<bool, 4> modes;
    };
    Case const cases[] = {
        {"counted", 404, "01 01 0022 00000004 00 01 00 01 0005 0007", {false, true, false, true}},
        {"uncounted before 404", 403, "01 01 0021 00 01 00 01 0005 0007", {false, true, false, true}},
        // A short array leaves the later switches as they were (all on here).
        {"short count", Halcyte::archiveVersion, "01 01 0022 00000002 00 00 0005 0007", {false, false, true, true}},
        // Switches past the fourth are read and dropped, never stored.
        {"long count", Halcyte::archiveVersion, "01 01 0022 00000006 00 00 00 00 01 01 0005 0007",
         {false, false, false, false}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FailoverProperties p;
        p.modes = {true, true, true, true};
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { p.load(in); }), 0);
        EXPECT_TRUE(p.enabled);
        EXPECT_EQ(p.role, FailoverRole::Backup);
        EXPECT_EQ(modesOf(p), c.modes);
        EXPECT_EQ(p.partnerFailTimeout, 5);
        EXPECT_EQ(p.partnerVideoFailTimeout, 7);
    }
}

TEST(FailoverProperties, MalformedStreamsFailWithTheStreamsError)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
    };
    Case const cases[] = {
        {"empty", Halcyte::archiveVersion, ""},
        {"truncated in the modes", Halcyte::archiveVersion, "01 01 0022 00000004 00 01"},
        {"huge count", Halcyte::archiveVersion, "01 01 0022 ffffffff 00 01"},
        {"old form in a new stream", Halcyte::archiveVersion, "01 01 0021 00 01 00 01 0005 0007"},
        {"truncated timeout", 403, "01 01 0021 00 01 00 01 0005 00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FailoverProperties p;
        EXPECT_NE(errorOf([&] { readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { p.load(in); }); }),
                  "(no exception)");
    }
}

TEST(FailoverProperties, RoundTripsThroughTheTextStreamAndClones)
{
    FailoverProperties p;
    p.enabled = true;
    p.role = FailoverRole::Backup;
    p.setMode(FailoverMode::PreferPrimary, true);
    p.setMode(FailoverMode::PartnerFail, false);
    p.partnerFailTimeout = 30;
    p.partnerVideoFailTimeout = 65535;
    p.setObjectId(4);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("failover.hft"));
    {
        TextOutStream out(Halcyte::archiveVersion);
        out.open(path, nullptr);
        writeTaggedValue(out, p);
        out.close();
    }
    FailoverProperties read;
    TextInStream in(0);
    in.open(path, Halcyte::archiveVersion, nullptr);
    readTaggedValue(in, read);

    std::unique_ptr<FailoverProperties> const copy(p.clone());
    for (FailoverProperties const* q : {&read, copy.get()}) {
        EXPECT_TRUE(q->enabled);
        EXPECT_EQ(q->role, FailoverRole::Backup);
        EXPECT_EQ(modesOf(*q), (std::array<bool, 4>{false, false, true, true}));
        EXPECT_EQ(q->partnerFailTimeout, 30);
        EXPECT_EQ(q->partnerVideoFailTimeout, 65535);
    }
    EXPECT_EQ(copy->getObjectId(), Archive::NoId);
    EXPECT_EQ(copy->getInstanceTag(), 183u);
}

TEST(FailoverRole, StreamsAsOneByteAndNamesItsValues)
{
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [](OutStream& out) { out << FailoverRole::Backup; }),
              QByteArray::fromHex("01"));
    FailoverRole role = FailoverRole::Primary;
    readFrom(QByteArray::fromHex("01"), Halcyte::archiveVersion, [&](InStream& in) { in >> role; });
    EXPECT_EQ(role, FailoverRole::Backup);
    EXPECT_EQ(failoverRoleUiStr(FailoverRole::Primary), QStringLiteral("Primary"));
    EXPECT_EQ(failoverRoleUiStr(FailoverRole::Backup), QStringLiteral("Backup"));
    EXPECT_EQ(failoverRoleUiStr(FailoverRole(9)), QStringLiteral("???"));
    EXPECT_EQ(QVariant::fromValue(FailoverRole::Backup).value<FailoverRole>(), FailoverRole::Backup);
}

} // namespace
