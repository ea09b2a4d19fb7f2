/*
 * Sets up the online panels page over three stored devices, one of them used by a fixture, and
 * reads its table and export back. The devices, fixtures and names are in place before the page is
 * created, and the page is destroyed before the configuration it shows. Tests may replace the page
 * to imitate a restart, since the column layout lives in the settings store and not in the page.
 */
#pragma once

#include "panels/device_models_database.h"

#include <widgets/discovery/online_panels_widget.h>

#include <appengine/halcyte_actions.h>
#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_model.h>

#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/settings/versioned_settings.h>

#include <modal_answer.h>
#include <rfc4180_reader.h>
#include <settings_sandbox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace OnlinePanelsTests {

class OnlinePanelsTest : public DeviceModelsTest
{
protected:
    // The static sandbox is made once and lasts until the process ends, so all tests of the suite
    // share one settings store.
    static void SetUpTestSuite()
    {
        // Before the process's settings store is first made.
        static SettingsSandbox sandbox;
        Q_UNUSED(sandbox)
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceModelsTest::SetUp());
        ASSERT_TRUE(m_home.isValid());
        // Because the store is shared, a layout saved by an earlier test would still be there; an
        // empty value makes the page start from its default columns.
        VersionedSettings::get()->setValue(QString::fromLatin1(OnlinePanelsWidget::geometryKey), QVariant());
        // Two panels, one used by fixture 70, and a distribution unit whose
        // name holds a comma.
        addDevices({{1, Device{0x10000ull}}, {2, Device{0x20000ull}},
                    {3, Device{0x30000ull, FixTemplateKey::quibKey, {0, 1}}}});
        openWith({});
        addFixtures({{70, 0x10000ull}});
        auto const configured = storeConfigured({{70, 1}});
        configuration().panelModel()->onConfiguredFixturesChange(configured.first, configured.second);
        configuration().panelModel()->onQuibConfigurationChange(
            setQuibName({0, 1}, QStringLiteral("Rack, \"left\"")));
        page = std::make_unique<OnlinePanelsWidget>();
        page->setPlatformConfiguration(shared());
        page->onProjectOpened();
        page->resize(1200, 400);
    }

    void TearDown() override
    {
        // The page goes first, while the configuration and models it uses still exist.
        page.reset();
        DeviceModelsTest::TearDown();
    }

    PlatformConfiguration& configuration() { return *m_family; }
    std::shared_ptr<PlatformConfiguration> shared()
    {
        // The deleter does nothing because m_family remains the owner. The returned pointer does
        // not keep the configuration alive and must not be used after TearDown.
        return std::shared_ptr<PlatformConfiguration>(m_family.get(), [](PlatformConfiguration*) {});
    }

    // The column titles form the first record, so three listed devices give four records. A failed
    // write marks the test as failed but still returns whatever was parsed.
    std::vector<QStringList> exported()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly | QIODevice::Text);
        EXPECT_TRUE(page->writeExport(buffer));
        return QvTest::readRfc4180(QString::fromUtf8(buffer.data()));
    }

    // Fetched from the current page on each call, so it stays correct after a test replaces the
    // page.
    QHeaderView* header() const { return page->view()->horizontalHeader(); }

    QTemporaryDir m_home;
    std::unique_ptr<OnlinePanelsWidget> page;
};

} // namespace OnlinePanelsTests
