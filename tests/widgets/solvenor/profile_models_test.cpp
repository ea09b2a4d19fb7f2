/*
 * Checks the two models that list cached profiles, a tree of fixture types under their
 * manufacturers and a flat table, with the key filter that goes over the table and the firmware
 * version text. Tests store profiles through the database fixture, build the models and compare
 * them as string lists made by tree() and column(). A model reads the stored profiles when it is
 * constructed. Later additions and removals reach it through an ArrayChange that the test passes
 * on, so a model that is not told keeps its old rows.
 */
#include "solvenor_test_library.h"

#include <widgets/solvenor/available_profiles_model.h>
#include <widgets/solvenor/fix_template_key_filter.h>
#include <widgets/solvenor/fix_template_key_number.h>
#include <widgets/solvenor/firmware_version_text.h>
#include <widgets/solvenor/profiled_types_model.h>

#include <archive/array_change.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ProfileModelsTestCases {

using namespace SolvenorTestLibrary;
using Solvenor::CachedProfile;
using Solvenor::Models::AvailableProfilesModel;
using Solvenor::Models::FixTemplateKeyFilter;
using Solvenor::Models::ProfiledTypesModel;
using ProfilePtr = Archive::ConstObjectPtr<CachedProfile>;

Archive::ArrayChange<CachedProfile> added(std::vector<ProfilePtr> const& profiles)
{
    Archive::ArrayChange<CachedProfile> change;
    change.added = profiles;
    return change;
}

Archive::ArrayChange<CachedProfile> removed(std::vector<ProfilePtr> const& profiles)
{
    Archive::ArrayChange<CachedProfile> change;
    change.removed = profiles;
    return change;
}

// One line for a manufacturer, then its types with two spaces in front and their count behind, as
// in "  Tile A x2". Comparing two such lists checks nesting, order and counts together.
QStringList tree(ProfiledTypesModel const& model)
{
    QStringList lines;
    for (int m = 0; m < model.rowCount(); ++m) {
        QModelIndex const maker = model.index(m, 0);
        lines << maker.data().toString();
        for (int t = 0; t < model.rowCount(maker); ++t)
            lines << QStringLiteral("  %1 x%2").arg(model.index(t, 0, maker).data().toString())
                         .arg(model.type(model.index(t, 0, maker))->count);
    }
    return lines;
}

QStringList column(QAbstractItemModel const& model, int column)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, column).data().toString();
    return values;
}

class ProfileModelsTest : public ProfilesDatabaseTest
{
};

TEST_F(ProfileModelsTest, AnEmptyArrayGivesAnEmptyTreeAndTable)
{
    ProfiledTypesModel const types(*m_library);
    AvailableProfilesModel const profiles(*m_library);
    EXPECT_EQ(types.rowCount(), 0);
    EXPECT_EQ(profiles.rowCount(), 0);
    EXPECT_EQ(profiles.columnCount(), 6);
    EXPECT_EQ(column(profiles, 0), QStringList());
}

TEST_F(ProfileModelsTest, CachedProfilesFillBothModelsWithTheirTextsAndCounts)
{
    // The modes decide column 4. The first profile has mode 0 and the template of Tile A also has
    // mode 3, so Mode 3 is missing; the second has both and its cell is empty.
    addProfile(QStringLiteral("first"), tileA, {{0, QStringLiteral("Mode 0")}});
    addProfile(QStringLiteral("second"), tileA, {{0, QStringLiteral("Mode 0")}, {3, QStringLiteral("Mode 3")}});
    addProfile(QStringLiteral("third"), otherMaker);
    ProfiledTypesModel const types(*m_library);
    AvailableProfilesModel const profiles(*m_library);

    // No template is loaded for otherMaker, so its name is a text made from the key. The expected
    // value is asked of the library, and the check below pins down just its start.
    QString const unknownType = m_library->fixtureKeyToName(otherMaker);
    EXPECT_TRUE(unknownType.startsWith(QStringLiteral("Unknown 0x"))) << unknownType.toStdString();
    EXPECT_EQ(tree(types), (QStringList{m_library->getManufacturerName(0x0100), QStringLiteral("  Tile A x2"),
                                        m_library->getManufacturerName(0x0200),
                                        QStringLiteral("  %1 x1").arg(unknownType)}));
    EXPECT_EQ(column(profiles, 0), (QStringList{"first", "second", "third"}));
    EXPECT_EQ(column(profiles, 2), (QStringList{"Tile A", "Tile A", unknownType}));
    EXPECT_EQ(column(profiles, 3), (QStringList{"1.2 3.4 r56", "1.2 3.4 r56", "1.2 3.4 r56"}));
    // A mode the template has and the profile lacks; none lacking; no template.
    EXPECT_EQ(column(profiles, 4), (QStringList{"Mode 3", "", "Unknown"}));
    EXPECT_EQ(column(profiles, 5), (QStringList{"first notes", "second notes", "third notes"}));
    // Compared as a date and time, so that the format of the user's locale plays no part.
    EXPECT_EQ(profiles.index(0, 1).data().toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(profiles.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Missing operating modes"));
    EXPECT_FALSE(profiles.headerData(4, Qt::Vertical).isValid());
}

TEST_F(ProfileModelsTest, RolesAndIndexesOutsideTheModelsGiveNothing)
{
    addProfile(QStringLiteral("only"), tileB);
    ProfiledTypesModel const types(*m_library);
    AvailableProfilesModel const profiles(*m_library);
    EXPECT_FALSE(types.index(0, 1).isValid());
    EXPECT_FALSE(types.index(0, 0).data(Qt::DecorationRole).isValid());
    // A manufacturer row has a key of its own with 0xFF in both lower parts. In the filter test
    // 0x0100FFFF is that same pattern and lets through the manufacturer's profiles.
    EXPECT_EQ(types.index(0, 0).data(ProfiledTypesModel::keyRole).value<FixTemplateKey>(),
              FixTemplateKey(0x0100, 0xFF, 0xFF));
    EXPECT_EQ(types.index(0, 0, types.index(0, 0)).data(ProfiledTypesModel::keyRole).value<FixTemplateKey>(), tileB);
    EXPECT_FALSE(types.index(7, 0).data().isValid());
    EXPECT_EQ(profiles.index(0, 5).data(Qt::ToolTipRole).toString(), QStringLiteral("only notes"));
    EXPECT_FALSE(profiles.index(0, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(profiles.indexToCachedProfile(profiles.index(3, 0)), nullptr);
    EXPECT_EQ(profiles.indexToCachedProfile(QModelIndex()), nullptr);
    EXPECT_FALSE(AvailableProfilesModel::AvailableProfile{}.displayData(0).isValid());
}

TEST_F(ProfileModelsTest, ArrayChangesAddAndRemoveRowsAndCounts)
{
    ProfilePtr const a1 = addProfile(QStringLiteral("a1"), tileA);
    ProfiledTypesModel types(*m_library);
    AvailableProfilesModel profiles(*m_library);
    QSignalSpy newProfiles(&profiles, &AvailableProfilesModel::newProfile);

    ProfilePtr const a2 = addProfile(QStringLiteral("a2"), tileA);
    ProfilePtr const b = addProfile(QStringLiteral("b"), tileB);
    // Storing a profile does not change the models; both have to be given the change, and the type
    // tree must raise Tile A from 1 to 2 rather than add a second row.
    types.onProfileArrayChange(added({a2, b}));
    profiles.onProfileArrayChange(added({a2, b}));
    EXPECT_EQ(tree(types), (QStringList{types.index(0, 0).data().toString(), "  Tile A x2", "  Tile B x1"}));
    EXPECT_EQ(column(profiles, 0), (QStringList{"a1", "a2", "b"}));
    ASSERT_EQ(newProfiles.count(), 2);
    // The signal comes once for a profile, in the order of the added list, and carries the key
    // packed into a number.
    EXPECT_EQ(newProfiles.at(1).at(0).toUInt(), Solvenor::KeyNumbers::fromKey(tileB));

    // One of two profiles of a type leaves the tree as it is.
    types.onProfileArrayChange(removed({a1}));
    profiles.onProfileArrayChange(removed({a1}));
    EXPECT_EQ(tree(types), (QStringList{types.index(0, 0).data().toString(), "  Tile A x1", "  Tile B x1"}));
    EXPECT_EQ(column(profiles, 0), (QStringList{"a2", "b"}));
    // The last of a type takes its row; the last of a manufacturer takes it.
    types.onProfileArrayChange(removed({a2}));
    EXPECT_EQ(tree(types), (QStringList{types.index(0, 0).data().toString(), "  Tile B x1"}));
    types.onProfileArrayChange(removed({b}));
    EXPECT_EQ(types.rowCount(), 0);
    // A profile with no row changes nothing.
    profiles.onProfileArrayChange(removed({a1}));
    // The tree was emptied, but the table was not told that a2 and b went, so it still lists them.
    EXPECT_EQ(column(profiles, 0), (QStringList{"a2", "b"}));
}

TEST_F(ProfileModelsTest, TheFilterKeepsTheProfilesOfATypeOrAManufacturer)
{
    addProfile(QStringLiteral("a"), tileA);
    addProfile(QStringLiteral("b"), tileB);
    addProfile(QStringLiteral("other"), otherMaker);
    AvailableProfilesModel profiles(*m_library);
    FixTemplateKeyFilter filter;
    filter.setSourceModel(&profiles);

    struct Case {
        quint32 key;
        QStringList shown;
    };
    // The upper 16 bits are the manufacturer, followed by two parts of 8 bits, and FF in a lower
    // part matches whatever stands there. So 0x010001FF lets tileA and tileB through. FFFF as
    // manufacturer is no such wildcard: 0xFFFF0101 shows nothing although tileA ends in 0101,
    // while the key of all ones shows everything.
    Case const cases[] = {
        {0xFFFFFFFFu, {"a", "b", "other"}},
        {0x0100FFFFu, {"a", "b"}},
        {0x010001FFu, {"a", "b"}},
        {0xFFFF0101u, {}},
        {0x01000101u, {"a"}},
        {0x02000404u, {"other"}},
        {0x01000103u, {}},
    };
    for (Case const& c : cases) {
        // One filter takes the keys in turn, so a new key has to replace the old result:
        // 0xFFFF0101 empties the list and the next key brings a back.
        filter.setFilter(c.key);
        EXPECT_EQ(column(filter, 0), c.shown) << std::hex << c.key;
    }
}

TEST_F(ProfileModelsTest, FirmwareTextsJoinBothVersionsAndTheRevision)
{
    Solvenor::FirmwareVersionRecord record;
    // Zeros at the end are left out of the text: 1, 2, 0, 0 gives 1.2 and 3, 4, 5, 0 gives 3.4.5.
    record.first = SoftwareVersion(1, 2, 0, 0);
    record.second = SoftwareVersion(3, 4, 5, 0);
    record.revision = 7;
    EXPECT_EQ(Solvenor::formatFirmwareVersionPair(record), "1.2 3.4.5 r7");
    EXPECT_EQ(Solvenor::firmwareVersionPairText(record), QStringLiteral("1.2 3.4.5 r7"));
}

TEST_F(ProfileModelsTest, NamesFollowTheLibraryAfterAChange)
{
    addProfile(QStringLiteral("later known"), otherMaker);
    ProfiledTypesModel types(*m_library);
    AvailableProfilesModel profiles(*m_library);
    QSignalSpy treeChanged(&types, &QAbstractItemModel::dataChanged);
    QSignalSpy tableChanged(&profiles, &QAbstractItemModel::dataChanged);
    {
        ProgressHandler handler;
        // The scope ends the guard before the models are read. The spies are in place earlier, so
        // they see changes signalled during the load as well as those at the end of the guard.
        FixtureLibrary::ChangeGuard guard(*m_library, handler, false);
        m_library->load(std::make_shared<TemplatePack>(
                            std::map<FixTemplateKey, FixtureTemplate>{
                                {otherMaker, tileTemplate(otherMaker, QStringLiteral("Strip"), {0})}},
                            0x62, QStringLiteral("Strips")),
                        handler);
        m_library->syncFromKeptPacks(handler, nullptr);
    }
    EXPECT_EQ(types.index(0, 0, types.index(0, 0)).data().toString(), QStringLiteral("Strip"));
    EXPECT_EQ(profiles.index(0, 2).data().toString(), QStringLiteral("Strip"));
    EXPECT_GE(treeChanged.count(), 1);
    EXPECT_GE(tableChanged.count(), 1);
    // The missing modes were read once, when the row was made.
    EXPECT_EQ(profiles.index(0, 4).data().toString(), QStringLiteral("Unknown"));
}

} // namespace ProfileModelsTestCases
