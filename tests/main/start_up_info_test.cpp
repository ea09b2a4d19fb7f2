#include <main/project/project_database_declaration.h>
#include <main/start_up_info.h>

#include <gorvik_core/crash_info_block.h>
#include <gorvik_core/software_version.h>
#include <os/logging.h>

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace StartUpInfoTestCases {

TEST(ProjectDatabaseDeclaration, DeclaresTheFolderLayoutAndTiming)
{
    Archive::DatabaseInitialiser const d = ProjectDatabaseDeclaration::declaration();
    EXPECT_EQ(d.name, QStringLiteral("Quorvel"));
    EXPECT_FALSE(d.singleFile);
    EXPECT_TRUE(d.binary);
    EXPECT_EQ(d.binarySuffix, QStringLiteral("hfb"));
    EXPECT_EQ(d.textSuffix, QStringLiteral("hft"));
    EXPECT_EQ(d.markerFileName, QStringLiteral(".quorvel_project"));
    EXPECT_EQ(d.version, 502);
    EXPECT_EQ(d.autoSaveDelay, 5000);
    EXPECT_EQ(d.autoSaveLongestDelay, 60000);
    EXPECT_TRUE(d.flush);
}

TEST(ProjectDatabaseDeclaration, ArrayTableHasNineteenArraysOfWhichNineStayInMemory)
{
    std::vector<Archive::ArrayInitialiser> const table = ProjectDatabaseDeclaration::arrays();
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(table.back().id, 0xFFFFFFFFu);
    EXPECT_TRUE(table.back().name.isEmpty());
    EXPECT_EQ(table.back().capacity, 0u);

    std::vector<unsigned int> order;
    std::set<unsigned int> memoryOnly;
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        order.push_back(table[i].id);
        if (table[i].options == ProjectDatabaseDeclaration::memoryOnly)
            memoryOnly.insert(table[i].id);
    }
    EXPECT_EQ(order, (std::vector<unsigned int>{0, 1, 2, 3, 4, 10, 16, 20, 18, 19, 12, 5, 6, 8, 9, 11, 14, 15, 17}));
    EXPECT_EQ(memoryOnly, (std::set<unsigned int>{5, 6, 8, 9, 11, 12, 14, 15, 17}));

    struct Case {
        std::size_t row;
        char const* name;
        quint64 capacity;
        unsigned int options;
    } const cases[] = {
        {0, "misc", 21, 0x80000000u},
        {2, "fixture", 2200, 0x80000000u},
        {9, "frame_store_data", 24, 0x80000001u},
        {14, "misc_state", 22, 0x3FFFFFFFu},
        {18, "solvenor_profiles", 512, 0x3FFFFFFFu},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table[c.row].name, QString::fromLatin1(c.name));
        EXPECT_EQ(table[c.row].capacity, c.capacity);
        EXPECT_EQ(table[c.row].options, c.options);
    }
}

class CrashBlockTest : public ::testing::Test
{
protected:
    CrashBlockTest() { m_block.fill(0xAA); }
    std::array<unsigned char, CrashInfoBlock::Size> m_block;

    std::string textAt(int offset) const { return std::string(reinterpret_cast<char const*>(&m_block[offset])); }
    bool allZero(int from, int to) const
    {
        for (int i = from; i < to; ++i) {
            if (m_block[i] != 0)
                return false;
        }
        return true;
    }
};

TEST_F(CrashBlockTest, StartUpWritesItsFieldsAndLeavesTheRestAlone)
{
    StartUpInfo::fillCrashBlock(m_block.data(), 2, QStringLiteral("Quorvel Remote"), QStringLiteral("/opt/q/bin/quorvel"),
                                QStringLiteral("/var/data/crash_dumps"));
    EXPECT_EQ(m_block[0], 1);
    EXPECT_EQ(m_block[1], 2);
    EXPECT_EQ(textAt(29), "Quorvel Remote");
    EXPECT_EQ(textAt(93), "/opt/q/bin/quorvel");
    EXPECT_EQ(textAt(349), "/var/data/crash_dumps");
    EXPECT_EQ(textAt(6), SoftwareVersion::getBuildRevision().toLocal8Bit().left(22).toStdString());
    EXPECT_TRUE(allZero(605, 1133));
    // The processor status area and the unwritten gaps are not touched here.
    for (int offset : {1133, 1135, 1136, 1907, 1908, 1911, 1912, 1916})
        EXPECT_EQ(m_block[offset], 0xAA) << offset;
}

TEST_F(CrashBlockTest, APathTooLongForItsFieldLeavesItZero)
{
    QString const longPath = QStringLiteral("/") + QString(255, QLatin1Char('p'));
    StartUpInfo::fillCrashBlock(m_block.data(), 1, QStringLiteral("Quorvel Remote"), longPath, longPath);
    EXPECT_TRUE(allZero(93, 349));
    EXPECT_TRUE(allZero(349, 605));
}

TEST_F(CrashBlockTest, OnlyTheCrashPreferencesReachTheBlock)
{
    m_block.fill(0);
    EXPECT_TRUE(StartUpInfo::applyCrashPreference(m_block.data(), 7, QVariant(0x01020304u)));
    EXPECT_TRUE(StartUpInfo::applyCrashPreference(m_block.data(), 8, QVariant(true)));
    quint32 timeout = 0;
    std::memcpy(&timeout, &m_block[1912], 4);
    EXPECT_EQ(timeout, 0x01020304u);
    EXPECT_EQ(m_block[1916], 1);
    std::array<unsigned char, CrashInfoBlock::Size> const before = m_block;
    for (unsigned int id : {0u, 6u, 9u, 10u})
        EXPECT_FALSE(StartUpInfo::applyCrashPreference(m_block.data(), id, QVariant(5)));
    EXPECT_EQ(m_block, before);
    EXPECT_TRUE(StartUpInfo::applyCrashPreference(m_block.data(), 8, QVariant(false)));
    EXPECT_EQ(m_block[1916], 0);
}

std::vector<std::pair<unsigned int, std::string>>& startUpInfoLogged()
{
    static std::vector<std::pair<unsigned int, std::string>> entries;
    return entries;
}

void startUpInfoSink(unsigned int level, long, char const* text, void*)
{
    startUpInfoLogged().emplace_back(level, text);
}

TEST(QtMessageHandler, LogsOnlyCriticalMessagesWithTheirPlace)
{
    startUpInfoLogged().clear();
    Logging::installLogCallback(&startUpInfoSink, nullptr);
    QMessageLogContext const context("view.cpp", 42, "void View::paint()", "default");
    StartUpInfo::qtMessageHandler(QtDebugMsg, context, QStringLiteral("dropped"));
    StartUpInfo::qtMessageHandler(QtWarningMsg, context, QStringLiteral("dropped"));
    StartUpInfo::qtMessageHandler(QtInfoMsg, context, QStringLiteral("dropped"));
    StartUpInfo::qtMessageHandler(QtCriticalMsg, context, QStringLiteral("No pixmap"));
    Logging::removeLogCallback(&startUpInfoSink, nullptr);
    ASSERT_EQ(startUpInfoLogged().size(), 1u);
    EXPECT_EQ(startUpInfoLogged()[0].first, 130u);
    EXPECT_NE(startUpInfoLogged()[0].second.find("QMessage Critical: No pixmap(view.cpp:42,void View::paint())"),
              std::string::npos);
}

TEST(QtMessageHandler, AFatalMessageIsLoggedAndEndsTheProcess)
{
    QMessageLogContext const context("a.cpp", 1, "f", "default");
    EXPECT_DEATH(StartUpInfo::qtMessageHandler(QtFatalMsg, context, QStringLiteral("gone")), "");
}

} // namespace StartUpInfoTestCases
