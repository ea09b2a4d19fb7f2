/*
 * Unpacks bundles whose archives come from the external 7z program, to check FixturePack::unzip
 * against archives it did not write itself. Each case has the tool compress a small template, puts
 * a pack header in front and unpacks the bundle into a folder of its own. The returned id, the
 * recorded messages and the folder's contents then tell whether the archive was read or refused.
 */
#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <gorvik_core/io/archive_read_limits.h>

#include <os/message_handler.h>

#include <qt_printers.h>
#include <seven_zip_tool.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace FixturePackSevenZipToolTestCases {

// Keeps the messages of one unzip call so that a test can require silence or look for a given
// text.
class RecordingMessageHandler : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { messages << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        // Caption and text form a single entry. A search for a whole entry therefore finds a
        // captioned message only if the caption is part of the search.
        messages << caption + QLatin1Char(':') + text;
    }

    QStringList messages;
};

FixturePack::Id const packId(QUuid(QStringLiteral("{0a500101-0000-4000-8000-0000000007a9}")), 0x03050100, 2);
QString const templateName = QStringLiteral("0a500101.qfd");

// A fixture template's worth of text, a few kilobytes: what decides the
// memory a read takes is the dictionary or model the archive declares.
QByteArray templateText()
{
    QByteArray text("<FixtureTemplate>\n");
    // The text is the same on each call, so a test can compare an unpacked file with a fresh copy.
    // The defaults wrap at 256: index 7 gives 259 % 256 = 3.
    for (int i = 0; i < 200; ++i)
        text += "  <Parameter index=\"" + QByteArray::number(i) + "\" default=\"" + QByteArray::number(i * 37 % 256)
            + "\"/>\n";
    return text + "</FixtureTemplate>\n";
}

class FixturePackSevenZipToolTest : public ::testing::Test
{
protected:
    // A failed assertion or a skip in SetUp keeps the body of the test from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (SevenZipTool::program().isEmpty())
            GTEST_SKIP() << "The 7-Zip tool (7z) is not installed; install p7zip-full to run these tests.";
    }

    // A bundle whose archive the tool made with the options: the header of
    // the format version that holds a 7-Zip archive, then the tool's bytes.
    QString toolBundle(QString const& name, QStringList const& options)
    {
        QString const archive = m_dir.filePath(name + QStringLiteral(".7z"));
        QString const failure = SevenZipTool::make(archive, templateName, templateText(),
                                                   SevenZipTool::sevenZipOptions(options));
        // The checks here are of the EXPECT kind because a fatal assertion can only be used in a
        // function that returns void.
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        QFile made(archive);
        EXPECT_TRUE(made.open(QIODevice::ReadOnly));
        QString const bundle = m_dir.filePath(name + QStringLiteral(".qfpz"));
        QFile file(bundle);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FixturePack::Header(packId, 2).toBytes());
        file.write(made.readAll());
        // Both files close as the function returns, which flushes the bundle before the caller
        // opens it by its path.
        return bundle;
    }

    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(FixturePackSevenZipToolTest, EveryPresetOfEveryMethodReads)
{
    struct Method {
        char const* name;
        int fewest;
    };
    // Store has no presets but the one that stores.
    Method const methods[]
        = {{"LZMA2", 1}, {"LZMA", 1}, {"PPMd", 1}, {"BZip2", 1}, {"Deflate", 1}, {"Copy", 0}};
    for (Method const& method : methods) {
        // Copy runs once, with preset 0; the other five methods run with presets 1 to 9, which
        // makes 46 bundles in all.
        int const most = method.fewest == 0 ? 0 : 9;
        for (int preset = method.fewest; preset <= most; ++preset) {
            // The name holds method and preset, so no two rounds share an archive, a bundle or a
            // folder.
            QString const name = QStringLiteral("%1-mx%2").arg(QString::fromLatin1(method.name)).arg(preset);
            SCOPED_TRACE(name.toStdString());
            QString const bundle = toolBundle(name, {QStringLiteral("-m0=") + QString::fromLatin1(method.name),
                                                     QStringLiteral("-mx=%1").arg(preset)});
            QString const folder = m_dir.filePath(name);
            RecordingMessageHandler messages;
            EXPECT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), packId);
            EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('\n')).toStdString();
            QFile unpacked(folder + QLatin1Char('/') + templateName);
            // A failure here ends the whole test, including the presets still to come.
            ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
            EXPECT_EQ(unpacked.readAll(), templateText());
        }
    }
}

TEST_F(FixturePackSevenZipToolTest, ADictionaryOrModelPastTheMemoryIsRefusedInTheProgramsWords)
{
    // The expected text is built from the limit in force, so it follows a change of that limit.
    // The shift by 20 turns bytes into MB: 268435456 would read as 256.
    QString const refusal = QStringLiteral("The archive could not be read: it needs more memory to unpack than this "
                                           "program allows (%1 MB); it may be damaged.")
                                .arg(FixturePack::readLimits().maxMemory >> 20);
    struct Case {
        char const* name;
        QStringList options;
    };
    // The template is the same few kilobytes as in the other test, so only the declared dictionary
    // or model size can lead to the refusal.
    Case const cases[] = {
        {"LZMA2-512m", {QStringLiteral("-m0=LZMA2"), QStringLiteral("-md=512m")}},
        {"LZMA-1g", {QStringLiteral("-m0=LZMA"), QStringLiteral("-md=1g")}},
        {"PPMd-512m", {QStringLiteral("-m0=PPMd"), QStringLiteral("-mmem=512m")}},
    };
    for (Case const& refused : cases) {
        QString const name = QString::fromLatin1(refused.name);
        SCOPED_TRACE(name.toStdString());
        QString const bundle = toolBundle(name, refused.options);
        QString const folder = m_dir.filePath(name);
        RecordingMessageHandler messages;
        EXPECT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), FixturePack::Id());
        // Other messages may come along, but one entry has to equal the refusal exactly.
        EXPECT_TRUE(messages.messages.contains(refusal)) << messages.messages.join(QLatin1Char('\n')).toStdString();
        // Hidden files count too, so a partly written file under a hidden name would fail this. A
        // folder that was never created also lists as empty and passes.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

} // namespace FixturePackSevenZipToolTestCases
