/*
 * Feeds small XML templates held in memory to the profile template streamer and checks the name,
 * channels, footprint and error text that come back. A reading test builds its text with control()
 * and document(), or by hand, and passes the bytes through read(), which returns the streamer's
 * verdict together with the template it filled. controls() then turns that template into a vector
 * that can be compared with channels made by def(). The limit of 512 channels is tried exactly at
 * its edge and beyond it, by instance count and by sheer number of blocks. The last test turns to
 * the writing side, which must put out no bytes.
 */
#include "template_documents.h"

#include <appengine/live_controls/live_control_profile_template_streamer.h>

#include <halcyte_objects/live_control/controllable.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamWriter>

#include <tuple>
#include <vector>

namespace LiveControlProfileTemplateStreamerTestCases {

using TemplateDocuments::control;
using TemplateDocuments::document;

namespace {

// The template is kept beside the verdict even when loading fails, so that a test can check how
// much had been read by then.
struct Read {
    bool ok = false;
    QString error;
    LiveControlProfileTemplate profileTemplate;
};

// The bytes are taken by value because QBuffer works on a non-const array that has to live as long
// as the buffer does.
Read read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    Read result;
    // The number is the one document() writes into its StreamVersion instruction.
    LiveControlProfileTemplateStreamer streamer(60);
    std::tie(result.ok, result.error) = streamer.load(&buffer, result.profileTemplate);
    return result;
}

// property, size, byte order, min, max, subset, target
LiveControlDef def(Controllable::Property property, Controllable::Target target, quint8 subset = 255,
                   quint8 size = 8)
{
    // Byte order and limits keep the defaults of LiveControlDef; a test that expects others sets
    // them on the result.
    LiveControlDef d;
    d.property = property;
    d.target = target;
    // The subset is stored as the instance. The default of 255 is what the expected global
    // channels carry, while channels in a block carry the block's running number.
    d.instance = subset;
    d.size = size;
    return d;
}

std::vector<LiveControlDef> controls(LiveControlProfileTemplate const& t)
{
    std::vector<LiveControlDef> out;
    for (unsigned int i = 0; i < t.count(); ++i)
        out.push_back(t.controlDef(i));
    return out;
}

QString repeated(QString const& text, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(LiveControlProfileTemplateStreamer, ReadsChannelsWithTheirTargetsAndSubsets)
{
    using namespace Controllable;
    // Beside the canvas's Group class when a batch brings its header in.
    using Controllable::Group;
    LiveControlDef wide = def(ActiveAreaTop, Global, 255, 16);
    LiveControlDef little = def(Gamma, Global);
    little.byteOrder = LiveControlDef::LittleEndian;
    // These limits are expected exactly as written in the text, although the channel keeps the
    // 8-bit size given by def().
    little.minimum = -32768;
    little.maximum = 32767;
    LiveControlDef ranged = def(Brightness, Global);
    ranged.minimum = -5;
    ranged.maximum = 300;

    struct Case {
        char const* name;
        QString body;
        std::vector<LiveControlDef> expected;
        // Counted in units of 8 bits, so a 16-bit channel takes two: the 16-bit and the 8-bit
        // channel of the first case make 3.
        unsigned int footprint;
    };
    // Subset numbers run on through the blocks, whatever their kind: a group of three takes 0, 1
    // and 2, and the video input after it gets 3. A count of 0 is read as one instance. Blocks
    // without channels use up numbers too: 4294967295 and 2 add up to 4294967297, of which the
    // quint8 keeps 1.
    Case const cases[] = {
        {"two global channels", control("Active Area Top", "<Size>16</Size>") + control("Freeze"),
         {wide, def(Freeze, Global)}, 3},
        {"group of three, then a video input",
         "<Group instances=\"3\">" + control("Red Gain") + "</Group><VideoInput>" + control("Hue") + "</VideoInput>",
         {def(RedGain, Group, 0), def(RedGain, Group, 1), def(RedGain, Group, 2), def(Hue, VideoInput, 3)}, 4},
        {"instances 0 reads once", "<Group instances=\"0\">" + control("Red Gain") + "</Group>",
         {def(RedGain, Group, 0)}, 1},
        {"hexadecimal instances", "<VideoInput instances=\"0x2\">" + control("Hue") + "</VideoInput>",
         {def(Hue, VideoInput, 0), def(Hue, VideoInput, 1)}, 2},
        {"octal instances", "<Group INSTANCES=\"03\">" + control("Gamma") + "</Group>",
         {def(Gamma, Group, 0), def(Gamma, Group, 1), def(Gamma, Group, 2)}, 3},
        {"one property in two groups and at global level",
         "<Group>" + control("Red Gain") + "</Group><Group>" + control("Red Gain") + "</Group>" + control("Red Gain"),
         {def(RedGain, Group, 0), def(RedGain, Group, 1), def(RedGain, Global)}, 3},
        {"element names in any case; unknown elements skipped with their content",
         "<livecontrol><TYPE>Freeze</TYPE><Colour><Type>Nonsense</Type></Colour></livecontrol>"
         "<Macro><LiveControl><Type>Hue</Type></LiveControl></Macro>",
         {def(Freeze, Global)}, 1},
        {"byte order and limits", control("Gamma", "<ByteOrder>Little-endian</ByteOrder><Min>-32768</Min><Max>32767</Max>")
             + control("Brightness", "<Min>-5</Min><Max>300</Max><ByteOrder>Big-endian</ByteOrder>"),
         {little, ranged}, 2},
        {"empty blocks still take their subset numbers",
         "<Group instances=\"4294967295\"></Group><Group instances=\"2\"></Group><VideoInput>" + control("Hue")
             + "</VideoInput>",
         {def(Hue, VideoInput, quint8(4294967297ull))}, 1},
        {"256 instances of 16 bits fill 512 channels", "<Group instances=\"256\">" + control("Red Gain", "<Size>16</Size>")
             + "</Group>",
         {}, 512},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Read const r = read(document(c.body));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.profileTemplate.name(), QStringLiteral("Profile"));
        // The case with 256 instances lists no channels, so only its footprint is compared: 256
        // times 2 is 512, the largest that still loads.
        if (!c.expected.empty()) {
            EXPECT_EQ(controls(r.profileTemplate), c.expected);
        }
        EXPECT_EQ(r.profileTemplate.footprint(), c.footprint);
    }
}

TEST(LiveControlProfileTemplateStreamer, TheLastNameAndEveryControlsContainerCount)
{
    // Written by hand because document() gives just one name and one container. The root element
    // has another name here and there is no XML declaration, and the text must load all the same.
    QByteArray const bytes = "<Root><Name>First</Name><LiveControls>" + control("Freeze").toUtf8()
        + "</LiveControls><Name>Second</Name><LiveControls>" + control("Blackout").toUtf8()
        + "</LiveControls></Root>";
    Read const r = read(bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.profileTemplate.name(), QStringLiteral("Second"));
    EXPECT_EQ(r.profileTemplate.count(), 2u);
}

TEST(LiveControlProfileTemplateStreamer, HugeInstanceCountsStopAtTheChannelLimit)
{
    struct Case {
        char const* instances;
        char const* size;
    };
    // The first two are the smallest counts that pass the limit: 257 times 2 is 514, and 513 times
    // 1 is 513. The other two would mean billions of copies if the count were expanded before it
    // was checked.
    Case const cases[] = {{"257", "16"}, {"513", "8"}, {"4294967295", "16"}, {"0xFFFFFFFF", "8"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.instances);
        QString const body = QStringLiteral("<Group instances=\"%1\">").arg(QLatin1String(c.instances))
            + control("Red Gain", QStringLiteral("<Size>%1</Size>").arg(QLatin1String(c.size))) + "</Group>";
        Read const r = read(document(body));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QStringLiteral("The channel count is greater than 512"));
        // Nothing beyond the limit was ever copied.
        EXPECT_LE(r.profileTemplate.footprint(), 512u);
    }
}

TEST(LiveControlProfileTemplateStreamer, ManyBlocksPassTheLimitToo)
{
    // 129 blocks of two 16-bit channels, without any instance count.
    QString const block = "<Group>" + control("Red Gain", "<Size>16</Size>") + control("Green Gain", "<Size>16</Size>")
        + "</Group>";
    // Each block takes 4 units, so 128 blocks would fill the 512 exactly and the 129th brings the
    // sum to 516.
    Read const r = read(document(repeated(block, 129)));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("The channel count is greater than 512"));
}

TEST(LiveControlProfileTemplateStreamer, TheFirstFailureEndsTheReading)
{
    // The text has a wrong type followed by a wrong size, and only the first of them may be
    // reported. The name element is empty as well, and although it stands before both, it is not
    // what the error names.
    Read const r = read(document(control("Nonsense") + control("Freeze", "<Size>12</Size>"), QString()));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Bad type: Nonsense"));
    EXPECT_EQ(r.profileTemplate.count(), 0u);
}

TEST(LiveControlProfileTemplateStreamer, WritesNothing)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    LiveControlProfileTemplate t;
    // With a name set, the template is not blank, so the empty output has to come from write()
    // itself.
    t.setName(QStringLiteral("x"));
    LiveControlProfileTemplateStreamer(60).write(writer, t);
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace
} // namespace LiveControlProfileTemplateStreamerTestCases
