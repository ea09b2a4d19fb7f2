/*
 * Runs the processor status exporter against real files and a loopback connection: building a zip
 * archive of a status record, saving or discarding a received archive, writing the XML alone and
 * asking a connected processor for its status. The file tests share a private root folder, with
 * TMPDIR pointed at a folder inside it, so that stray files can be found by listing the root.
 * Archives are read back and their XML compared with a direct export of the same record. Failures
 * are provoked with missing folders, folders in place of files and a file size limit, and the
 * older files must survive them.
 */
#include <appengine/processor_status_exporter.h>

#include "loopback.h"
#include "file_size_limit.h"
#include "qt_printers.h"

#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_status.h>

#include <gorvik_core/io/file_archive.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace ProcessorStatusExporterTestCases {

// The process's communications, installed as the instance for one test.
class InstalledComms : public ProcessorComms
{
public:
    explicit InstalledComms(ProcessorCommsDelegate* delegate)
        : ProcessorComms(delegate)
    {
        // Set far out because the remote export test compares the whole list of packets received,
        // and a heartbeat among them would break it.
        setHeartbeatInterval(600000);
        setInstance(this);
    }
    // Runs before the base class is torn down, so the instance pointer never refers to a destroyed
    // object and the next test starts without communications.
    ~InstalledComms() override { setInstance(nullptr); }
};

QByteArray readFile(QString const& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker and not an empty array, so it cannot pass for an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file is closed, and so flushed, when this returns; the exporter then finds all the bytes. A
// failed assertion leaves only this helper, not the test that called it.
void writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The system temporary folder points into a folder of the test's own, whose
// parent holds nothing else, so that an escape from it would show.
class ProcessorStatusExporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_temp = m_root.path() + QStringLiteral("/tmp");
        ASSERT_TRUE(QDir().mkpath(m_temp));
        // Kept before it is overwritten. qgetenv() gives a null array for an unset variable and an
        // empty one for an empty value, and TearDown() relies on the difference to restore either.
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.toLocal8Bit());
        // Stops the test if the redirection did not take, since the exporter would otherwise write
        // to the system's own temporary folder.
        ASSERT_EQ(QDir::tempPath(), m_temp);
        m_status.initialiseAsWelk();
    }
    void TearDown() override
    {
        if (m_savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
    }

    // The uptime is read from the clock at each export, and a second may
    // pass between two of them.
    static QByteArray withoutUptime(QByteArray text)
    {
        // Cuts the opening tag and the value but leaves the closing tag, so "<Uptime>12</Uptime>"
        // becomes "</Uptime>". Text without the pair comes back unchanged, so both sides of a
        // comparison must go through here.
        int const from = text.indexOf("<Uptime>");
        int const to = text.indexOf("</Uptime>");
        if (from >= 0 && to > from)
            text.remove(from, to - from);
        return text;
    }

    QByteArray statusXml() const
    {
        QByteArray xml;
        QBuffer buffer(&xml);
        buffer.open(QIODevice::WriteOnly);
        m_status.exportAsXML(&buffer);
        return xml;
    }

    // The archive's entry names in order, and its entries' bytes by name.
    static QStringList entries(QString const& archivePath)
    {
        QFile file(archivePath);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<unreadable>")};
        // Failures give a one-entry list naming the cause, so a comparison fails with a readable
        // reason. The contents are listed only if the archive opened.
        FileArchive archive;
        QStringList names;
        if (!archive.open(FileArchive::Read, file, FileArchive::Zip, FileArchive::DefaultCompression)
            || !archive.listContents(names))
            return {QStringLiteral("<not a zip archive>")};
        return names;
    }
    QByteArray entry(QString const& archivePath, QString const& name)
    {
        // The whole archive is unpacked into a folder that is emptied first, so an entry left by
        // an earlier archive cannot be read in place of a missing one. That folder lies in the
        // root, beside the temporary folder, which matters to tests that list the root.
        QString const out = m_root.path() + QStringLiteral("/out");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        EXPECT_TRUE(FileArchive::readContents(out, archivePath, FileArchive::Zip));
        return readFile(out + QLatin1Char('/') + name);
    }

    QTemporaryDir m_root;
    QString m_temp;
    QByteArray m_savedTmp;
    ProcessorStatus m_status;
};

TEST_F(ProcessorStatusExporterTest, ArchiveIsNamedBySerialAndTimeAndHoldsTextThenXml)
{
    m_status.serialNumber.set(QByteArrayLiteral("QV7-00042"));
    // Single-digit parts show the zero padding: 9 March at 14:05:07 is written as
    // 2026-03-09_14-05-07.
    QDateTime const fivePastTwo(QDate(2026, 3, 9), QTime(14, 5, 7));
    QString const path = ProcessorStatusExporter::createProcessorStatusFile(&m_status, fivePastTwo);

    EXPECT_EQ(path, m_temp + QStringLiteral("/QV7-00042_processor_status_2026-03-09_14-05-07.zip"));
    EXPECT_EQ(entries(path), (QStringList{QStringLiteral("QV7-00042_debugfs.txt"), QStringLiteral("QV7-00042_state.xml")}));
    EXPECT_EQ(entry(path, QStringLiteral("QV7-00042_debugfs.txt")), QByteArrayLiteral("Debugfs not supported"));
    QByteArray const xml = entry(path, QStringLiteral("QV7-00042_state.xml"));
    EXPECT_EQ(withoutUptime(xml), withoutUptime(statusXml()));
    // Checked separately because the comparison above would also pass if neither text had an
    // uptime.
    EXPECT_TRUE(xml.contains("<Uptime>"));
    EXPECT_TRUE(xml.contains("QV7-00042"));
    EXPECT_EQ(QDir(m_temp).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()})
        << "nothing else is left in the temporary folder";

    // The time is not known here, so only the length of the name is compared; with the same serial
    // and a padded stamp it must be equal.
    QString const now = ProcessorStatusExporter::createProcessorStatusFile(&m_status);
    EXPECT_TRUE(QFileInfo::exists(now));
    EXPECT_EQ(QFileInfo(now).fileName().size(), QFileInfo(path).fileName().size()) << "stamped with the clock";
}

TEST_F(ProcessorStatusExporterTest, HostileSerialNumbersStayInsideTheTemporaryFolder)
{
    struct Case
    {
        char const* name;
        QByteArray serial;
        char const* prefix;
    };
    // In the expected prefixes each separator or reserved character is an underscore and one
    // leading dot is gone: "../../escaped" turns into ".._.._escaped" and then "._.._escaped". An
    // unknown serial leaves the prefix empty, so the name begins with the underscore.
    Case const cases[] = {
        {"no serial known", QByteArray(), ""},
        {"climbing out", QByteArrayLiteral("../../escaped"), "._.._escaped"},
        {"just dot dot", QByteArrayLiteral(".."), "."},
        {"a folder inside", QByteArrayLiteral("sub/dir"), "sub_dir"},
        {"absolute", QByteArrayLiteral("/etc/passwd"), "_etc_passwd"},
        {"reserved characters", QByteArrayLiteral("a\\b:c*d?e\"f<g>h|i^j"), "a_b_c_d_e_f_g_h_i_j"},
    };
    QDateTime const when(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_status.serialNumber.set(c.serial);
        QString const path = ProcessorStatusExporter::createProcessorStatusFile(&m_status, when);
        QString const prefix = QString::fromLatin1(c.prefix);
        ASSERT_FALSE(path.isNull());
        // Canonical paths resolve links and dot-dot parts, so the folder compared is the one the
        // file really lies in.
        EXPECT_EQ(QFileInfo(path).canonicalPath(), QFileInfo(m_temp).canonicalFilePath());
        EXPECT_EQ(QFileInfo(path).fileName(), prefix + QStringLiteral("_processor_status_2026-01-02_03-04-05.zip"));
        EXPECT_EQ(entries(path), (QStringList{prefix + QStringLiteral("_debugfs.txt"), prefix + QStringLiteral("_state.xml")}));
        // Removed so that the listings at the end show only what the exports left behind.
        QFile::remove(path);
    }
    // The root may hold nothing but the temporary folder, so entry(), which unpacks into the root,
    // cannot be used in this test.
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("tmp")});
    EXPECT_TRUE(QDir(m_temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ProcessorStatusExporterTest, NoRecordOrNoWritableFolderGivesNoArchive)
{
    EXPECT_TRUE(ProcessorStatusExporter::createProcessorStatusFile(nullptr).isNull());
    // The missing folder must be neither created nor replaced by another place, which the next
    // checks confirm.
    qputenv("TMPDIR", (m_root.path() + QStringLiteral("/missing")).toLocal8Bit());
    EXPECT_TRUE(ProcessorStatusExporter::createProcessorStatusFile(&m_status).isNull());
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + QStringLiteral("/missing")));
    EXPECT_TRUE(QDir().entryList({QStringLiteral("*_processor_status_*")}).isEmpty()) << "nor in the working folder";
}

TEST_F(ProcessorStatusExporterTest, TheReceivedFileGoesOnceSavedOrDeclinedAndNothingIsLostOnFailure)
{
    QString const target = m_root.path() + QStringLiteral("/chosen.zip");
    struct Case
    {
        char const* name;
        QString destination;
        bool existingTarget;
        bool receivedReadable;
        bool result;
        bool copied;
    };
    // An empty destination stands for a cancelled dialog: the result is true, the received file
    // goes and the target stays as it was.
    Case const cases[] = {
        {"cancelled", QString(), true, true, true, false},
        {"saved over an older file", target, true, true, true, true},
        {"saved to a new file", target, false, true, true, true},
        {"folder missing", m_root.path() + QStringLiteral("/missing/chosen.zip"), false, true, false, false},
        {"received file unreadable", target, true, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const received = m_temp + QStringLiteral("/received.zip");
        // The case before may have left a file or a folder under this name, so both kinds are
        // cleared.
        QFile::remove(received);
        QDir(received).removeRecursively();
        if (c.receivedReadable)
            writeFile(received, QByteArrayLiteral("received bytes"));
        else
            ASSERT_TRUE(QDir().mkpath(received)) << "a folder where the file should be";
        QFile::remove(target);
        // The older content is 24 bytes and the received one 14, so a copy that did not truncate
        // the target would leave a visible tail.
        if (c.existingTarget)
            writeFile(target, QByteArrayLiteral("an older and longer file"));

        EXPECT_EQ(ProcessorStatusExporter::saveProcessorStatusFile(received, c.destination), c.result);
        EXPECT_EQ(QFileInfo::exists(received), !c.result) << "kept only when it could not be saved";
        if (c.copied) {
            EXPECT_EQ(readFile(c.destination), QByteArrayLiteral("received bytes"));
        } else if (c.existingTarget) {
            EXPECT_EQ(readFile(target), QByteArrayLiteral("an older and longer file"));
        }
    }
    QDir(m_temp + QStringLiteral("/received.zip")).removeRecursively();

    QString const kept = m_temp + QStringLiteral("/kept.zip");
    writeFile(kept, QByteArrayLiteral("only copy"));
    // Source and destination are the same file here, so the usual removal after a save would
    // destroy the only copy.
    EXPECT_TRUE(ProcessorStatusExporter::saveProcessorStatusFile(kept, kept));
    EXPECT_EQ(readFile(kept), QByteArrayLiteral("only copy")) << "saving the file onto itself keeps it";
}

TEST_F(ProcessorStatusExporterTest, XmlExportReplacesTheChosenFile)
{
    m_status.serialNumber.set(QByteArrayLiteral("XML-1"));
    QString const path = m_root.path() + QStringLiteral("/XML-1_state.xml");
    // Long old content, so that a tail left behind by the new XML would show in the comparison.
    writeFile(path, QByteArray(100000, 'x'));
    ASSERT_TRUE(ProcessorStatusExporter::exportProcessorStatus(&m_status, path));
    EXPECT_EQ(withoutUptime(readFile(path)), withoutUptime(statusXml()));

    EXPECT_FALSE(ProcessorStatusExporter::exportProcessorStatus(&m_status, QString())) << "a cancelled dialog";
    EXPECT_FALSE(ProcessorStatusExporter::exportProcessorStatus(&m_status, m_root.path())) << "a folder";
    EXPECT_FALSE(ProcessorStatusExporter::exportProcessorStatus(nullptr, path));
    // Still the first export: the call without a record must fail before it touches the file.
    EXPECT_EQ(withoutUptime(readFile(path)), withoutUptime(statusXml()));
}

TEST_F(ProcessorStatusExporterTest, AFullDiskIsAFailureAndLeavesTheOlderFiles)
{
    QString const xmlPath = m_root.path() + QStringLiteral("/full_state.xml");
    QString const zipPath = m_root.path() + QStringLiteral("/full.zip");
    QString const received = m_temp + QStringLiteral("/received-full.zip");
    writeFile(xmlPath, QByteArrayLiteral("older xml"));
    writeFile(zipPath, QByteArrayLiteral("older zip"));
    writeFile(received, QByteArray(4000, 'r'));
    {
        // The writes stop after 16 bytes, inside the files' write buffers.
        FileSizeLimit const limit(16);
        // Without an active limit both exports would succeed and the checks below would mean
        // nothing. The limit ends with this block, before the files are read back.
        ASSERT_TRUE(limit.isActive());
        EXPECT_FALSE(ProcessorStatusExporter::exportProcessorStatus(&m_status, xmlPath));
        EXPECT_FALSE(ProcessorStatusExporter::saveProcessorStatusFile(received, zipPath));
    }
    // The older bytes can survive only if the new ones do not go straight into the target.
    EXPECT_EQ(readFile(xmlPath), QByteArrayLiteral("older xml"));
    EXPECT_EQ(readFile(zipPath), QByteArrayLiteral("older zip"));
    EXPECT_TRUE(QFileInfo::exists(received));
}

TEST_F(ProcessorStatusExporterTest, RemoteExportAsksTheConnectedProcessor)
{
    EXPECT_FALSE(ProcessorStatusExporter::exportProcessorStatusFromRemote()) << "no communications yet";

    LoopbackListener listener;
    RecordingDelegate delegate;
    // Declared after the delegate it points to, so it is destroyed first.
    InstalledComms comms(&delegate);
    auto peer = std::make_unique<RawPeer>(connectTo(listener.port()));
    Socket accepted = listener.accept();
    // The connection has to be known to the communications before it is named as the connected
    // peer.
    comms.addConnection(accepted);
    comms.setConnectedPeer(unsigned(accepted.getSocketId()), false);

    EXPECT_TRUE(ProcessorStatusExporter::exportProcessorStatusFromRemote());
    std::vector<ProcessorCommsPacket::Type> received;
    // Stops at the first poll that brings a packet; the list must then hold just the one request.
    pumpUntil([&] {
        for (auto type : peer->poll())
            received.push_back(type);
        return !received.empty();
    });
    EXPECT_EQ(received, (std::vector<ProcessorCommsPacket::Type>{209}));
}

} // namespace ProcessorStatusExporterTestCases
