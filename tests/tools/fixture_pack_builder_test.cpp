/*
 * Builds fixture packs from folders of source files and checks both outcomes: a bundle that unzips
 * and loads with the expected fixtures, or a refusal with an error text. The free helpers copy,
 * write and read files, so that a test can spoil a private copy of the shipped sources. The
 * fixture gives a test its own temporary folder and a bundle path in it. Reading a bundle back
 * takes a fixed order: unzip it to a folder, load that folder into a FixturePack, then fetch the
 * templates by key.
 */
#include <fixture_pack_builder.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <gorvik_core/progress_handler.h>

#include <test_data.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace FixturePackBuilderTestCases {

// The sources of the pack that ships with the program.
QString shippedSources()
{
    // The path climbs out of the test data folder into the program's resources, so a change to the
    // shipped pack can change what these tests see.
    return testDataPath(QStringLiteral("../../resources/fixture_packs/generic_led_panels"));
}

// Copies the files directly in the folder, not its subfolders, and stops at the first failure.
// QFile::copy does not overwrite, so a file of the same name in the target also gives false.
bool copySources(QString const& from, QString const& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (QString const& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

// Comparing the written count with the size turns a short write into false. An empty array counts
// 0 of 0 bytes and succeeds, which is how the empty manufacturer list is made.
bool writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QTemporaryDir removes its folder when the fixture is destroyed, so bundles and unzipped packs
// need no clean-up of their own.
class FixturePackBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // with a folder that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_bundle = m_dir.filePath(QStringLiteral("pack.qfp"));
    }

    QTemporaryDir m_dir;
    QString m_bundle;
};

TEST_F(FixturePackBuilderTest, TheShippedSourcesMakeABuiltInPackOfPanelsARootNodeAndASubDevice)
{
    QString error;
    ASSERT_TRUE(FixturePackBuilder::build(shippedSources(), m_bundle, error)) << error.toStdString();
    // Nothing may stay behind under the bundle's name plus ".part", after a success here or after
    // a refusal in the broken sources test.
    EXPECT_FALSE(QFileInfo::exists(m_bundle + QStringLiteral(".part")));

    // The id read straight from the archive must be the one unzip returns, so both ways of
    // identifying a bundle agree.
    FixturePack::Id const id = FixturePack::getIdFromArchive(m_bundle);
    ASSERT_TRUE(id.isValid());
    QString const folder = m_dir.filePath(QStringLiteral("read"));
    ASSERT_EQ(FixturePack::unzip(m_bundle, folder, nullptr, nullptr), id);
    FixturePack pack;
    ProgressHandler progress;
    ASSERT_TRUE(pack.load(folder, progress, nullptr));
    EXPECT_EQ(pack.name, QStringLiteral("Generic LED Panels"));
    EXPECT_TRUE(pack.builtIn);
    EXPECT_EQ(pack.type, FixturePack::Golden);
    EXPECT_EQ(pack.getManufacturerName(0x0A50), QStringLiteral("Generic"));

    std::map<FixtureClass, int> classes;
    std::map<FixTemplateKey, FixtureTemplate> types;
    for (auto const& [key, entry] : pack.fixtures) {
        FixtureTemplate type;
        // The pack's entry and the template fetched for its key each carry a name and a class, and
        // the two must agree.
        ASSERT_TRUE(pack.getFixtureTemplate(key, type, ScopeType::Processor)) << entry.name.toStdString();
        EXPECT_EQ(type.name(), entry.name);
        EXPECT_EQ(type.fixtureClass(), entry.fixtureClass);
        ++classes[entry.fixtureClass];
        types.emplace(key, type);
    }
    // operator[] makes a missing class count as 0, so an absent class fails as a wrong number.
    EXPECT_EQ(classes[FixtureClass::Fixture], 4);
    EXPECT_EQ(classes[FixtureClass::RootNode], 1);
    EXPECT_EQ(classes[FixtureClass::Subdevice], 1);

    // Panels of several sizes and pitches, drawn by their pixels.
    struct Panel {
        FixTemplateKey key;
        quint32 columns;
        quint32 rows;
        double pitch;
    };
    Panel const panels[] = {
        {FixTemplateKey(0x0A50, 1, 1), 128, 128, 3.91},
        {FixTemplateKey(0x0A50, 1, 2), 128, 256, 3.91},
        {FixTemplateKey(0x0A50, 1, 3), 192, 192, 2.60},
        {FixTemplateKey(0x0A50, 1, 4), 320, 180, 1.88},
    };
    for (Panel const& panel : panels) {
        SCOPED_TRACE(panel.key.toHexString().toStdString());
        // Asserted first because types.at() throws for a key that is not there.
        ASSERT_EQ(types.count(panel.key), 1u);
        FixtureTemplate const& type = types.at(panel.key);
        EXPECT_EQ(type.horizontalPixels(), panel.columns);
        EXPECT_EQ(type.verticalPixels(), panel.rows);
        // The tolerance is a little over one hundredth, so a pitch rounded either way passes: 3.90
        // and 3.92 both lie within 0.011 of 3.91.
        EXPECT_NEAR(type.horizontalPixelPitchRounded(), panel.pitch, 0.011);
        EXPECT_FALSE(type.operatingModes().empty());
    }
    FixTemplateKey const node(0x0A50, 2, 1);
    FixTemplateKey const strip(0x0A50, 3, 1);
    ASSERT_EQ(types.count(node), 1u);
    ASSERT_EQ(types.count(strip), 1u);
    EXPECT_EQ(types.at(node).portCount(), 4);
    EXPECT_TRUE(types.at(node).isSupportedSubDevice(strip));
    EXPECT_EQ(types.at(strip).topologyLinks().linkIn, LinkPoint::Left);
    EXPECT_EQ(types.at(strip).topologyLinks().linkOut, LinkPoint::Right);
}

TEST_F(FixturePackBuilderTest, TheSameSourcesMakeTheSamePackTwice)
{
    QString error;
    QString const second = m_dir.filePath(QStringLiteral("again.qfp"));
    ASSERT_TRUE(FixturePackBuilder::build(shippedSources(), m_bundle, error)) << error.toStdString();
    ASSERT_TRUE(FixturePackBuilder::build(shippedSources(), second, error)) << error.toStdString();
    FixturePack first;
    FixturePack other;
    ProgressHandler progress;
    // Each bundle gets its own folder, so the second load cannot pick up files of the first.
    ASSERT_TRUE(FixturePack::unzip(m_bundle, m_dir.filePath(QStringLiteral("a")), nullptr, nullptr).isValid());
    ASSERT_TRUE(FixturePack::unzip(second, m_dir.filePath(QStringLiteral("b")), nullptr, nullptr).isValid());
    ASSERT_TRUE(first.load(m_dir.filePath(QStringLiteral("a")), progress, nullptr));
    ASSERT_TRUE(other.load(m_dir.filePath(QStringLiteral("b")), progress, nullptr));
    EXPECT_TRUE(first.hasSameContents(other));
    EXPECT_EQ(first.creationDate, other.creationDate);
}

// Sources that must not make a pack: a clear error naming the cause, and no
// bundle, not even one left from an earlier build.
TEST_F(FixturePackBuilderTest, RefusesBrokenSourcesAndLeavesNoBundle)
{
    QString const panel = QStringLiteral("panel_500x500_p3_9.qfd");
    struct Case {
        char const* name;
        // Damages the copied sources and returns whether that worked. The result is asserted, so a
        // case whose damage failed cannot go on to the build.
        std::function<bool(QDir const&)> spoil;
        char const* error; // a part of the message
    };
    // Each row does one kind of damage and names the text its error must contain: the file's name,
    // or the words for the cause. The oversized template is 5 * 1024 * 1024 = 5242880 spaces, and
    // its error must speak of the size.
    Case const cases[] = {
        {"no manifest", [](QDir const& d) { return QFile::remove(d.filePath(QStringLiteral("manifest.xml"))); },
         "manifest.xml"},
        {"manifest not XML", [](QDir const& d) { return writeFile(d.filePath(QStringLiteral("manifest.xml")), "<Fix"); },
         "manifest.xml"},
        {"manifest without a pack id",
         [](QDir const& d) {
             return writeFile(d.filePath(QStringLiteral("manifest.xml")),
                              "<?xml version=\"1.0\"?><FixturePackage FormatVersion=\"3\"><MetaData><Name>x</Name>"
                              "</MetaData></FixturePackage>");
         },
         "manifest.xml"},
        {"empty manufacturer list",
         [](QDir const& d) { return writeFile(d.filePath(QStringLiteral("manufacturers.xml")), QByteArray()); },
         "manufacturers.xml"},
        {"truncated template",
         [&panel](QDir const& d) {
             // Half the bytes end before the closing tags, so the template is no longer complete
             // XML.
             QByteArray const bytes = readFile(d.filePath(panel));
             return writeFile(d.filePath(panel), bytes.left(bytes.size() / 2));
         },
         "panel_500x500_p3_9.qfd"},
        {"template without a name",
         [&panel](QDir const& d) {
             QByteArray bytes = readFile(d.filePath(panel));
             // replace() changes nothing when the text is not found, so this literal must match
             // the shipped template byte for byte. If it stops matching, the template stays whole
             // and the case no longer tests a missing name.
             bytes.replace("<Name>Generic 500x500 P3.9</Name>", "");
             return writeFile(d.filePath(panel), bytes);
         },
         "panel_500x500_p3_9.qfd"},
        {"template without a key",
         [&panel](QDir const& d) {
             QByteArray bytes = readFile(d.filePath(panel));
             // Must match the shipped file exactly, as for the name above.
             bytes.replace("<Identity ManufacturerId=\"0x0A50\" FamilyId=\"1\" ProductId=\"1\"/>", "");
             return writeFile(d.filePath(panel), bytes);
         },
         "names no fixture key"},
        {"two templates with one key",
         [&panel](QDir const& d) { return QFile::copy(d.filePath(panel), d.filePath(QStringLiteral("copy.qfd"))); },
         "repeats the key"},
        {"oversized template",
         [&panel](QDir const& d) { return writeFile(d.filePath(panel), QByteArray(5 * 1024 * 1024, ' ')); },
         "larger than"},
        {"no templates",
         [](QDir const& d) {
             for (QString const& name : d.entryList({QStringLiteral("*.qfd")}, QDir::Files))
                 if (!QFile::remove(d.filePath(name)))
                     return false;
             return true;
         },
         "no fixture template"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's damage out of the next.
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        QString const sources = work.filePath(QStringLiteral("src"));
        ASSERT_TRUE(copySources(shippedSources(), sources));
        ASSERT_TRUE(c.spoil(QDir(sources)));
        QString const bundle = work.filePath(QStringLiteral("out.qfp"));
        // A file already at the bundle's path shows what a refused build does to it.
        ASSERT_TRUE(writeFile(bundle, "an earlier build"));
        QString error;
        EXPECT_FALSE(FixturePackBuilder::build(sources, bundle, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        // The file must still hold its own bytes: a refused build neither replaces nor removes it.
        EXPECT_EQ(readFile(bundle), QByteArray("an earlier build"));
        EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral(".part")));
    }
}

TEST_F(FixturePackBuilderTest, RefusesAMissingSourceFolder)
{
    QString error;
    EXPECT_FALSE(FixturePackBuilder::build(m_dir.filePath(QStringLiteral("none")), m_bundle, error));
    EXPECT_TRUE(error.contains(QLatin1String("does not exist"))) << error.toStdString();
    // No file was planted at this path, so a refusal must not create one.
    EXPECT_FALSE(QFileInfo::exists(m_bundle));
}

} // namespace FixturePackBuilderTestCases
