#include "recording_management_app.h"

#include "engine_project_database.h"
#include "library_test_packs.h"
#include "test_fixture_library.h"

#include <appengine/action_manager.h>
#include <commands/operations/fixture_template_operations.h>
#include <gorvik_core/progress_handler.h>

#include <modal_answer.h>

#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ManagementAppFirmwareTestCases {

// The test library with the cache entry a processor's library receives.
class FirmwareTestLibrary : public TestFixtureLibrary
{
public:
    using FixtureLibrary::internalAddTemplateEntryToCache;
};

// The ids as a set of the fixture array's width.
inline bitvector idSet(std::vector<unsigned int> const& list)
{
    bitvector set(2200);
    for (unsigned int id : list)
        set.set(id);
    return set;
}

FixTemplateKey const withFirmware(0x0101, 1, 1);
FixTemplateKey const withoutFirmware(0x0101, 1, 2);
FixTemplateKey const unknownType(0x0303, 3, 3);
FixTemplateKey const makerFamily255(FixtureLibrary::kestrandManufacturerId, 255, 1);
FixTemplateKey const makerOtherFamily(FixtureLibrary::kestrandManufacturerId, 5, 1);

class ManagementAppFirmwareTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<RecordingManagementApp>();
        ManagementApp::setInstance(m_app.get());
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        library = new FirmwareTestLibrary;
        FixtureLibrary::initialise(library);
    }

    void TearDown() override
    {
        FixtureLibrary::shutdown();
        ActionManager::cleanup();
        EngineProjectDatabaseTest::TearDown();
        ManagementApp::setInstance(nullptr);
        m_app.reset();
    }

    // Pack A holds firmware for its type; the other known types are in the
    // library's template cache without any pack, as a processor's library
    // mirrors them.
    void loadPacks()
    {
        auto packA = std::make_shared<MemoryPack>(LibraryTestPacks::packId(0xA, 0x01000000), QStringLiteral("A"),
                                                  std::set<FixTemplateKey>{withFirmware});
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(packA, handler);
        library->syncFromKeptPacks(handler, nullptr);
        for (FixTemplateKey const& key : {withoutFirmware, makerFamily255}) {
            FixtureTemplate known = makeTemplate(key);
            known.setName(QStringLiteral("Type ") + key.toHexString());
            library->internalAddTemplateEntryToCache(
                key, FixtureTemplateCache::FixTemplateCacheEntry(FixtureLibrary::nullPackId(), known));
        }
        ASSERT_FALSE(library->allPackIds().empty());
        for (FixTemplateKey const& key : {withFirmware, withoutFirmware, makerFamily255})
            ASSERT_NE(library->getFixtureTemplate(key), nullptr) << key.toHexString().toStdString();
        ASSERT_TRUE(library->availablePacks(withoutFirmware).empty());
        ASSERT_TRUE(library->availablePacks(makerFamily255).empty());
        // The library never knows the maker's other families.
        ASSERT_EQ(library->getFixtureTemplate(makerOtherFamily), nullptr);
        ASSERT_FALSE(library->availablePacks(withFirmware).empty());
    }

    static QString nameOf(FixTemplateKey const& key)
    {
        return FixtureLibrary::pInstance->getFixtureTemplate(key)->name();
    }

    // Runs the reload answering the confirmation with `answer` and records
    // the failure box's text (empty when none shows).
    bool reload(bitvector const& panels, QMessageBox::StandardButton answer, QString* title = nullptr,
                QString* failure = nullptr)
    {
        ModalAnswer::next<QMessageBox>([=](QMessageBox* box) {
            if (title)
                *title = box->windowTitle();
            EXPECT_EQ(box->text(),
                      QStringLiteral("This will cause the affected devices to stop displaying video. Are you sure?"));
            if (answer == QMessageBox::Cancel)
                return ModalAnswer::click(box, box->button(QMessageBox::Cancel));
            if (failure) {
                ModalAnswer::next<QMessageBox>([failure](QMessageBox* second) {
                    EXPECT_EQ(second->windowTitle(), QStringLiteral("Firmware Reload Failed"));
                    *failure = second->text();
                    ModalAnswer::click(second, second->button(QMessageBox::Ok));
                });
            }
            ModalAnswer::click(box, box->button(QMessageBox::Yes));
        });
        return m_app->reloadPanelFirmware(panels);
    }

    TemporaryHome m_home;
    std::unique_ptr<RecordingManagementApp> m_app;
    FirmwareTestLibrary* library = nullptr;
    ProgressHandler handler;
};

// The title names the kind the panels share; Cancel sends nothing.
TEST_F(ManagementAppFirmwareTest, TheConfirmationIsTitledByTheSharedClassAndCancelSendsNothing)
{
    FixTemplateKey const root(0x0101, 2, 1), sub(0x0101, 2, 2), unit(0x0101, 2, 3);
    addTemplate(makeTemplate(withFirmware, FixtureClass::Fixture));
    addTemplate(makeTemplate(root, FixtureClass::RootNode));
    addTemplate(makeTemplate(sub, FixtureClass::Subdevice));
    addTemplate(makeTemplate(unit, FixtureClass::DistributionUnit));
    unsigned int const p = addPanel(NodeAddress(1) << 16, withFirmware);
    unsigned int const r = addPanel(NodeAddress(2) << 16, root);
    unsigned int const s = addPanel(NodeAddress(3) << 16, sub);
    unsigned int const u = addPanel(NodeAddress(4) << 16, unit);
    struct Case {
        std::vector<unsigned int> panels;
        char const* title;
    };
    Case const cases[] = {
        {{p}, "Reload Panel Firmware"},
        {{r}, "Reload Root Node Firmware"},
        {{s}, "Reload Sub-Fixture Firmware"},
        {{u}, "Reload YX Firmware"},
        {{p, r}, "Reload Firmware"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        QString title;
        EXPECT_FALSE(reload(idSet(c.panels), QMessageBox::Cancel, &title));
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
    EXPECT_TRUE(m_app->reloads.empty());
}

// An empty library sends nothing and names the kind of the whole request.
TEST_F(ManagementAppFirmwareTest, AnEmptyLibrarySendsNothing)
{
    unsigned int const a = addPanel(NodeAddress(1) << 16, withFirmware);
    unsigned int const b = addPanel(NodeAddress(2) << 16, unknownType);
    QString failure;
    EXPECT_FALSE(reload(ids({a, b}), QMessageBox::Yes, nullptr, &failure));
    EXPECT_TRUE(m_app->reloads.empty());
    EXPECT_EQ(failure, QStringLiteral("There is no firmware available for the selected %1 because the fixture library "
                                      "is empty.\n\nPlease import the appropriate fixture pack(s) before attempting "
                                      "to reload firmware.")
                           .arg(HalcyteOperations::getFixtureClassString(FixtureClass(-1), 2)));
}

// Panels whose type has no firmware are left out and listed once each after
// the request for the others; unknown types and the maker's family 255 go;
// a panel that no longer exists is dropped silently; an empty request is
// still sent.
TEST_F(ManagementAppFirmwareTest, PanelsWithoutFirmwareAreListedAndTheRestSent)
{
    ASSERT_NO_FATAL_FAILURE(loadPacks());
    unsigned int const noneA = addPanel(NodeAddress(1) << 16, withoutFirmware);
    unsigned int const noneB = addPanel(NodeAddress(2) << 16, withoutFirmware);
    unsigned int const fw = addPanel(NodeAddress(3) << 16, withFirmware);
    unsigned int const unknown = addPanel(NodeAddress(4) << 16, unknownType);
    unsigned int const maker255 = addPanel(NodeAddress(5) << 16, makerFamily255);
    unsigned int const makerOther = addPanel(NodeAddress(6) << 16, makerOtherFamily);
    unsigned int const gone = addPanel(NodeAddress(7) << 16, withoutFirmware);
    removePanels({gone});
    QString const listed = QStringLiteral("There is no firmware available for the following %1:\n%2\nPlease import "
                                          "the appropriate fixture pack(s) before attempting to reload firmware.");
    struct Case {
        char const* name;
        std::vector<unsigned int> panels;
        std::vector<unsigned int> sent;
        QStringList missing;
        bool result;
    };
    std::vector<Case> const cases = {
        {"two without, one with", {noneA, noneB, fw}, {fw}, {nameOf(withoutFirmware), nameOf(withoutFirmware)}, true},
        {"unknown types go unreported", {unknown, gone}, {unknown}, {}, true},
        {"the maker's family 255 always goes", {maker255, makerOther}, {maker255, makerOther}, {}, true},
        {"none left: an empty request", {noneA, noneB}, {}, {nameOf(withoutFirmware), nameOf(withoutFirmware)},
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->reloads.clear();
        QString failure;
        EXPECT_EQ(reload(idSet(c.panels), QMessageBox::Yes, nullptr, c.missing.isEmpty() ? nullptr : &failure),
                  c.result);
        ASSERT_EQ(m_app->reloads.size(), 1u);
        EXPECT_EQ(bits(m_app->reloads[0]), c.sent);
        if (!c.missing.isEmpty()) {
            int const kind = HalcyteOperations::getCommonFixtureClassForPanels(idSet(c.panels));
            EXPECT_EQ(failure, listed.arg(HalcyteOperations::getFixtureClassString(FixtureClass(kind),
                                                                                   unsigned(c.missing.size())),
                                          c.missing.join(QLatin1Char('\n'))));
        }
    }
}

} // namespace ManagementAppFirmwareTestCases
