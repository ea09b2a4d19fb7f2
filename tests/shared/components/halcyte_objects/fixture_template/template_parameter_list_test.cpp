/*
 * Checks the ordered parameter list with its lookup by PID, then the default lists that
 * FixtureTemplate hands out per class, for colour correction and for module grids. Those defaults
 * live for the whole process, and some tests add to them with no way to take the additions back.
 * Tests that could see such additions therefore measure the current size first or compare only the
 * start of a list, which keeps them independent of run order. Small helpers turn a list into sizes
 * or PID texts, so order and content can be compared in one step.
 */
#include <halcyte_objects/fixture_template/fixture_template.h>

#include "qt_printers.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace TemplateParameterListTestCases {

namespace {

// Only PID and size vary. The size serves as a tag that tells entries with the same PID apart.
Parameter parameterWith(PID const& pid, unsigned char size)
{
    return Parameter(pid, size, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                     Parameter::Cacheable, ScopeType::All);
}

std::vector<int> sizesOf(TemplateParameterList const& list)
{
    std::vector<int> sizes;
    for (Parameter const& parameter : list.entries())
        sizes.push_back(parameter.size());
    return sizes;
}

// Writes each PID as "id" or "id/instance" and leaves out instance 0, so PID(401) becomes "401"
// and PID(401, 3) becomes "401/3".
std::vector<std::string> pidsOf(std::list<Parameter> const& list)
{
    std::vector<std::string> pids;
    for (Parameter const& parameter : list) {
        std::string text = std::to_string(parameter.pid().id);
        if (parameter.pid().instance != 0)
            text += "/" + std::to_string(parameter.pid().instance);
        pids.push_back(text);
    }
    return pids;
}

class TemplateParameterListTest : public ::testing::Test
{
protected:
    // Two parameters, PID 7 (size 1) then PID 9 (size 2).
    void SetUp() override
    {
        m_list.addParameter(parameterWith(PID(7), 1), false);
        m_list.addParameter(parameterWith(PID(9), 2), false);
    }

    TemplateParameterList m_list;
};

TEST_F(TemplateParameterListTest, AddingInsertsAnEntryAndFindsTheFirstOfEachPid)
{
    struct Case {
        char const* name;
        bool atFront;
        std::vector<int> sizes;
        int found;
    };
    Case const cases[] = {
        {"appended", false, {1, 2, 4}, 1},
        {"put in front", true, {4, 1, 2}, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so the second row again starts from the two entries made in SetUp.
        TemplateParameterList list = m_list;
        list.addParameter(parameterWith(PID(7), 4), c.atFront);
        EXPECT_EQ(sizesOf(list), c.sizes);
        ASSERT_NE(list.find(PID(7)), nullptr);
        // A lookup returns the entry nearest the front, not the newest one. An appended duplicate
        // stays hidden behind size 1, while one put in front takes over with size 4.
        EXPECT_EQ(list.find(PID(7))->size(), c.found);
        EXPECT_EQ(list.find(PID(9))->size(), 2);
        // The instance is part of the key, so PID 7 with instance 1 is not found.
        EXPECT_EQ(list.find(PID(7, 1)), nullptr);
    }
}

TEST_F(TemplateParameterListTest, CopiesIndexTheEarlierOfTwoEntriesOverTheirOwnEntries)
{
    m_list.addParameter(parameterWith(PID(7), 4), false);
    m_list.addParameter(parameterWith(PID(7), 5), true);

    TemplateParameterList const copy(m_list);
    TemplateParameterList assigned;
    // Gives the target an entry of its own first, to show that assignment drops both the old entry
    // and its index record.
    assigned.addParameter(parameterWith(PID(3), 3), false);
    assigned = m_list;
    // The cast gives both pointers the same const type, without which the element type of the
    // braced list can't be deduced.
    for (TemplateParameterList const* list : {&copy, static_cast<TemplateParameterList const*>(&assigned)}) {
        EXPECT_EQ(sizesOf(*list), (std::vector<int>{5, 1, 2, 4}));
        // Compares addresses, not values: the index of a copy must point at nodes of that copy's
        // own list.
        EXPECT_EQ(list->find(PID(7)), &list->entries().front());
        EXPECT_EQ(list->find(PID(3)), nullptr);
    }
    EXPECT_NE(copy.find(PID(9)), m_list.find(PID(9)));
}

TEST_F(TemplateParameterListTest, RebuildingTheIndexKeepsTheFirstEntry)
{
    m_list.addParameter(parameterWith(PID(9), 8), true);
    m_list.buildParameterCache();
    EXPECT_EQ(m_list.find(PID(9))->size(), 8);
    // Clearing has to empty the index as well, or the lookup would return a pointer to a destroyed
    // entry.
    m_list.clear();
    EXPECT_TRUE(m_list.empty());
    EXPECT_EQ(m_list.find(PID(9)), nullptr);
}

TEST(TemplateRequiredDefaults, RequiredParametersByClass)
{
    struct Case {
        FixtureClass fixtureClass;
        std::vector<std::string> pids;
    };
    // The order of the entries counts too. Ids are in decimal here, so 0x7FFF appears as 32767 and
    // 0xA102 as 41218. Class values without a list, such as 4 and -1, give an empty list and not
    // an error.
    Case const cases[] = {
        {FixtureClass::Fixture,
         {"1", "3", "2", "4", "5", "7", "8", "15", "16", "17", "18", "42240", "42241", "43585", "41218", "32767",
          "28"}},
        {FixtureClass::RootNode,
         {"1", "3", "2", "7", "8", "15", "16", "17", "18", "42240", "42241", "43585", "41218"}},
        {FixtureClass::Subdevice, {"1", "3", "4", "5", "7", "8"}},
        {FixtureClass::DistributionUnit,
         {"1",      "3",      "2",      "7",      "42240",  "42241",  "1101",   "1102",   "1103",   "1104",   "401",
          "401/1",  "401/2",  "401/3",  "13",     "13/1",   "1109",   "1109/1", "1109/2", "1109/3", "1109/4", "1109/5",
          "1109/6", "1109/7", "1109/8", "1109/9", "1109/10", "1109/11", "1109/12", "1110", "1110/1"}},
        {FixtureClass(4), {}},
        {FixtureClass(-1), {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.fixtureClass));
        // Lists of classes 0 to 2 may have been extended by another test
        // earlier in the process: extensions only ever follow the start-up table.
        std::vector<std::string> pids = pidsOf(FixtureTemplate::requiredParameters(c.fixtureClass));
        bool const extensible = int(c.fixtureClass) >= 0 && int(c.fixtureClass) <= 2;
        // Cuts off only surplus entries at the end. A list that is too short keeps its length and
        // fails the comparison.
        if (extensible && pids.size() > c.pids.size())
            pids.resize(c.pids.size());
        EXPECT_EQ(pids, c.pids);
    }
}

TEST(TemplateRequiredDefaults, RequiredParametersCarryTheirTableRows)
{
    using P = Parameter;
    struct Case {
        FixtureClass fixtureClass;
        PID pid;
        int size;
        P::Access access;
        P::Type type;
        P::Unit unit;
        P::Properties properties;
    };
    Case const cases[] = {
        {FixtureClass::Fixture, PID(1), 4, P::ReadOnly, P::UnsignedInt, P::BitMask, P::Cacheable | P::Custom},
        {FixtureClass::Fixture, PID(3), 32, P::ReadOnly, P::String, P::Dimensionless, P::Cacheable | P::Custom},
        {FixtureClass::Fixture, PID(7), 1, P::ReadWrite, P::UnsignedInt, P::Dimensionless, P::Cacheable | P::Visible},
        {FixtureClass::Fixture, PID(15), 64, P::ReadOnly, P::String, P::Dimensionless, P::Custom},
        {FixtureClass::Fixture, PID(17), 2, P::ReadOnly, P::UnsignedInt, P::Dimensionless, P::Cacheable | P::Custom},
        {FixtureClass::Fixture, PID(0x7FFF), 1, P::WriteOnly, P::ByteArray, P::Dimensionless,
         P::Cacheable | P::Custom},
        {FixtureClass::RootNode, PID(0xA102), 4, P::ReadOnly, P::ByteArray, P::Dimensionless,
         P::Cacheable | P::Custom},
        {FixtureClass::DistributionUnit, PID(1101), 1, P::ReadWrite, P::UnsignedInt, P::Percent,
         P::Cacheable | P::Custom},
        {FixtureClass::DistributionUnit, PID(1103), 1, P::ReadWrite, P::UnsignedInt, P::Minutes,
         P::Cacheable | P::Custom},
        {FixtureClass::DistributionUnit, PID(401, 3), 1, P::ReadOnly, P::SignedInt, P::Degrees,
         P::Cacheable | P::Visible},
        {FixtureClass::DistributionUnit, PID(13, 1), 2, P::ReadOnly, P::UnsignedInt, P::RevolutionsPerMinute,
         P::Cacheable | P::Visible},
        {FixtureClass::DistributionUnit, PID(1110, 1), 1, P::ReadOnly, P::UnsignedInt, P::Dimensionless,
         P::Cacheable | P::Visible},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.pid.id) + "/" + std::to_string(c.pid.instance));
        auto const& list = FixtureTemplate::requiredParameters(c.fixtureClass);
        auto const found = std::find_if(list.begin(), list.end(), [&](Parameter const& p) { return p.pid() == c.pid; });
        // Stops the test here if the PID is missing, since the lines below dereference the
        // iterator.
        ASSERT_NE(found, list.end());
        EXPECT_EQ(found->size(), c.size);
        EXPECT_EQ(found->access(), c.access);
        EXPECT_EQ(found->type(), c.type);
        EXPECT_EQ(found->unit(), c.unit);
        EXPECT_EQ(found->properties(), c.properties);
        EXPECT_TRUE(found->ownName().isEmpty());
        EXPECT_EQ(found->scope(), ScopeType::All);
        // A signed parameter starts at the bit pattern of the lowest 32-bit signed value, held as
        // unsigned. In this table that applies to PID 401/3 alone; the other rows start at 0.
        EXPECT_EQ(found->minimum(), c.type == P::SignedInt ? 0x80000000u : 0u);
    }
}

TEST(TemplateRequiredDefaults, ColourCorrectionParameters)
{
    auto const& list = FixtureTemplate::requiredColourCorrectionParameters();
    EXPECT_EQ(pidsOf(list),
        (std::vector<std::string>{"100", "101", "102", "201", "202", "203", "200", "500", "501", "590"}));
    // Sizes and accesses are gathered in list order, so position n in each vector belongs to the
    // nth PID above.
    std::vector<int> sizes;
    std::vector<int> accesses;
    for (Parameter const& parameter : list) {
        sizes.push_back(parameter.size());
        accesses.push_back(parameter.access());
    }
    EXPECT_EQ(sizes, (std::vector<int>{1, 12, 4, 12, 4, 8, 1, 2, 2, 2}));
    EXPECT_EQ(accesses, (std::vector<int>{1, 1, 1, 3, 3, 3, 3, 3, 3, 2}));
    // Six steps from the start is the seventh entry, PID 200. It has its own set of properties,
    // which is why the loop below leaves it out of the common check.
    Parameter const& selected = *std::next(list.begin(), 6);
    EXPECT_EQ(selected.properties(), Parameter::Cacheable | Parameter::Visible | Parameter::Persistent);
    for (Parameter const& parameter : list) {
        SCOPED_TRACE(parameter.pid().id);
        if (parameter.pid().id != 200) {
            EXPECT_EQ(parameter.properties(), Parameter::Cacheable | Parameter::Custom);
        }
        EXPECT_EQ(parameter.type(), parameter.pid().id == 100 || parameter.pid().id == 200 ? Parameter::UnsignedInt
                                                                                            : Parameter::ByteArray);
    }
}

TEST(TemplateRequiredDefaults, AddedRequiredParametersExtendOnlyClassesZeroToTwo)
{
    // The sizes are taken before adding, because the lists may already have grown in this process.
    std::size_t const subdevices = FixtureTemplate::requiredParameters(FixtureClass::Subdevice).size();
    std::size_t const units = FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit).size();
    FixtureTemplate::addRequiredParameter(FixtureClass::Subdevice, parameterWith(PID(60000), 1));
    FixtureTemplate::addRequiredParameter(FixtureClass::DistributionUnit, parameterWith(PID(60001), 1));
    // Adding to a class that can't be extended is ignored: the distribution unit list keeps its
    // size, and class 4 still has no entries.
    FixtureTemplate::addRequiredParameter(FixtureClass(4), parameterWith(PID(60002), 1));
    EXPECT_EQ(FixtureTemplate::requiredParameters(FixtureClass::Subdevice).size(), subdevices + 1);
    EXPECT_EQ(FixtureTemplate::requiredParameters(FixtureClass::Subdevice).back().pid(), PID(60000));
    EXPECT_EQ(FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit).size(), units);
    EXPECT_TRUE(FixtureTemplate::requiredParameters(FixtureClass(4)).empty());
}

TEST(TemplateRequiredDefaults, DistributionUnitListIsBuiltOnceAcrossThreads)
{
    // Each thread writes only its own slot, and both are joined before the slots are read, so the
    // test needs no lock. The two calls compete to build the list only if nothing earlier in the
    // process has asked for it.
    std::list<Parameter> const* seen[2] = {nullptr, nullptr};
    std::thread first([&] { seen[0] = &FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit); });
    std::thread second([&] { seen[1] = &FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit); });
    first.join();
    second.join();
    // Equal addresses show that both threads got the same list, and the size of 31 shows that it
    // was filled once and not twice.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->size(), 31u);
}

// Collects the warnings written while it lives.
class WarningCapture
{
public:
    // The old messages are cleared before the handler goes in, so the count covers this capture
    // alone. Captures must not overlap, because they share one message list and a second one would
    // wipe what the first had gathered.
    WarningCapture() { s_messages.clear(); m_previous = qInstallMessageHandler(&WarningCapture::handle); }
    // Puts the previous handler back even when an ASSERT leaves the test early.
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    QStringList const& messages() const { return s_messages; }

private:
    static void handle(QtMsgType type, QMessageLogContext const&, QString const& text)
    {
        // Messages of other types are dropped while the capture lives, not passed on to the
        // previous handler.
        if (type == QtWarningMsg)
            s_messages.append(text);
    }
    // Static because Qt takes a plain function pointer as handler, which has no object to store
    // into.
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

TEST(TemplateRequiredDefaults, AdjustmentParametersCoverEverySeamThenEveryModule)
{
    struct Case {
        quint32 horizontal;
        quint32 vertical;
        std::size_t horizontalEdges;
        std::size_t verticalEdges;
    };
    // A grid of h by v modules has h·(v+1) horizontal and v·(h+1) vertical edges, outer ones
    // included. For 2 by 3 that is 2·4 = 8 and 3·3 = 9; for 0 by 5 it is 0 and 5.
    Case const cases[] = {
        {2, 3, 8, 9},
        {1, 1, 2, 2},
        {0, 0, 0, 0},
        {0, 5, 0, 5},
        // h·(v+1) is exactly the 65536 instances a PID can number.
        {256, 255, 65536, 65535},
    };
    // Adjustment templates added by another test earlier in the process are
    // copied once per module after the seam edges.
    std::size_t const templates = FixtureTemplate::ivraParameters(1, 1).size() - 4;
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.horizontal) + " x " + std::to_string(c.vertical));
        std::list<Parameter> const list = FixtureTemplate::ivraParameters(c.horizontal, c.vertical);
        // The sum is the seam edges plus one copy of each template per module. The cast comes
        // first so that the product is worked out in std::size_t. The ASSERT also guards the loops
        // below, which would otherwise run past the end of a short list.
        ASSERT_EQ(list.size(), c.horizontalEdges + c.verticalEdges + std::size_t(c.horizontal) * c.vertical * templates);
        // One iterator runs through both loops, so the vertical edges must follow straight after
        // the horizontal ones. The highest index is 65535, which still fits the 16-bit instance.
        auto entry = list.begin();
        for (std::size_t i = 0; i < c.horizontalEdges; ++i, ++entry)
            ASSERT_EQ(entry->pid(), PID(510, quint16(i)));
        for (std::size_t i = 0; i < c.verticalEdges; ++i, ++entry)
            ASSERT_EQ(entry->pid(), PID(511, quint16(i)));
    }
    // Held by value, because front() refers into a temporary list that is gone after this
    // statement.
    Parameter const seam = FixtureTemplate::ivraParameters(1, 1).front();
    EXPECT_EQ(seam.size(), 2);
    EXPECT_EQ(seam.access(), Parameter::ReadWrite);
    EXPECT_EQ(seam.type(), Parameter::ByteArray);
    EXPECT_EQ(seam.properties(), Parameter::Properties(Parameter::Custom));
}

// For 65536 by 1, h·(v+1) is 131072; for 256 by 256 it is 65792, although h·v is exactly 65536 and
// would still fit. With 0xFFFFFFFF the +1 would wrap to 0 in 32 bits and make the product look
// small, so the limit has to be checked in a wider type.
TEST(TemplateRequiredDefaults, OversizedModuleGridsGetNoAdjustmentParameters)
{
    struct Case {
        quint32 horizontal;
        quint32 vertical;
    };
    // Each exceeds 65536 in one of h·(v+1), v·(h+1) and h·v.
    Case const cases[] = {{65536, 1}, {1, 65536}, {256, 256}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.horizontal) + " x " + std::to_string(c.vertical));
        // Made anew for each grid, so exactly one warning is expected per call.
        WarningCapture const warnings;
        EXPECT_TRUE(FixtureTemplate::ivraParameters(c.horizontal, c.vertical).empty());
        ASSERT_EQ(warnings.messages().size(), 1);
        EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("too large")));
    }
}

// The templates added stay for the process, so the test counts those that
// were there before it.
TEST(TemplateRequiredDefaults, AdjustmentTemplatesAreCopiedPerModule)
{
    // A 1 by 1 grid has 2 + 2 seam edges. What remains after taking off 4 is the number of
    // templates already present.
    std::size_t const before = FixtureTemplate::ivraParameters(1, 1).size() - 4;
    // The instance 99 is there to be replaced: each copy gets the number of its module instead.
    FixtureTemplate::addIvraParameter(parameterWith(PID(520, 99), 3));
    FixtureTemplate::addIvraParameter(parameterWith(PID(521), 1));
    std::list<Parameter> const list = FixtureTemplate::ivraParameters(2, 3);
    std::size_t const perModule = before + 2;
    ASSERT_EQ(list.size(), 8u + 9u + 6 * perModule);
    std::vector<std::string> const all = pidsOf(list);
    for (std::size_t module = 0; module < 6; ++module) {
        SCOPED_TRACE(module);
        std::string const suffix = module == 0 ? "" : "/" + std::to_string(module);
        // One past the end of this module's block. The 17 seam edges come first, and the new
        // templates are the last two in each block. With no earlier templates, module 1 ends at 17
        // + 2·2 = 21, so its copies sit at 19 and 20.
        std::size_t const last = 17 + (module + 1) * perModule;
        EXPECT_EQ(all[last - 2], "520" + suffix);
        EXPECT_EQ(all[last - 1], "521" + suffix);
    }
    // The copies keep the other fields of the template, shown here by the size of 3 on module 0's
    // PID 520.
    EXPECT_EQ(std::next(list.begin(), 17 + perModule - 2)->size(), 3);
}

} // namespace

namespace {

TEST(TemplateRequiredDefaults, RequiredTestPatternsAreTheSixBasicOnes)
{
    // The whole map is compared, so an extra pattern fails the test just as a missing or renamed
    // one does.
    FixtureTemplate::TestPatternMap const expected = {
        {0, QStringLiteral("None")},  {1, QStringLiteral("Identify")}, {2, QStringLiteral("White")},
        {3, QStringLiteral("Red")},   {4, QStringLiteral("Green")},    {5, QStringLiteral("Blue")},
    };
    EXPECT_EQ(FixtureTemplate::requiredTestPatterns(), expected);
}

} // namespace

} // namespace TemplateParameterListTestCases
