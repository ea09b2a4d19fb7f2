#include <widgets/controls/device_render_label.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/run_mode.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/platform_configuration.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Counts the paint events of the watched widgets.
class PaintCounter : public QObject
{
public:
    std::map<QObject*, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        return false;
    }
};

using StubConfiguration = TestConfiguration;

class HalcyteProgressWidgetTest : public ::testing::Test
{
protected:
    HalcyteProgressWidgetTest()
    {
        m_page.setClock([this] { return m_now; });
        m_page.resize(700, 500);
        m_page.show();
        QCoreApplication::processEvents();
    }

    ProgressHandler m_handler;
    qint64 m_now = 1000;
    HalcyteProgressWidget m_page{&m_handler};
};

TEST_F(HalcyteProgressWidgetTest, PercentagesOfTheBar)
{
    struct Case {
        unsigned long value;
        unsigned long maximum;
        char const* text; // null: hidden
    } const cases[] = {
        {50, 200, "25%"},
        {1, 3, "33%"},
        {4000000000ul, 4000000000ul, "100%"},
        {5, 0, nullptr},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        m_page.setProgress(c.value, c.maximum);
        EXPECT_EQ(m_page.percentageLabel()->isVisible(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(m_page.percentageLabel()->text(), QString::fromLatin1(c.text));
        }
    }
    EXPECT_EQ(m_page.progressBar()->maximum(), 0);
}

TEST_F(HalcyteProgressWidgetTest, UnchangedProgressRepaintsAtMostOncePer31Ms)
{
    m_page.setProgress(1, 10);
    EXPECT_EQ(m_page.progressBar()->value(), 1);

    PaintCounter counter;
    m_page.progressBar()->installEventFilter(&counter);
    m_page.textLabel()->installEventFilter(&counter);
    struct Step {
        qint64 now;
        int paints;
    } const steps[] = {
        {1030, 0}, // 30 ms: too soon
        {1031, 1}, // 31 ms: the bar and the text once
        {1050, 0}, // 19 ms after the repaint
        {1062, 1},
    };
    for (auto const& s : steps) {
        SCOPED_TRACE(s.now);
        counter.counts.clear();
        m_now = s.now;
        m_page.setProgress(1, 10);
        EXPECT_EQ(counter.counts[m_page.progressBar()], s.paints);
        EXPECT_EQ(counter.counts[m_page.textLabel()], s.paints);
    }
}

TEST_F(HalcyteProgressWidgetTest, TextMessageAndCancel)
{
    m_page.setText(QStringLiteral("Saving project"));
    EXPECT_EQ(m_page.textLabel()->text(), QStringLiteral("Saving project"));
    m_page.showMessage(QStringLiteral("Please wait"));
    EXPECT_TRUE(m_page.messageLabel()->isVisible());
    m_page.showMessage(QString());
    EXPECT_FALSE(m_page.messageLabel()->isVisible());

    EXPECT_EQ(m_page.cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(m_page.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(m_handler.isCancelled());

    m_handler.clearCancel();
    m_page.setProgressHandler(nullptr);
    QTest::mouseClick(m_page.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(m_handler.isCancelled());

    m_page.setCancelVisible(false);
    EXPECT_FALSE(m_page.cancelButton()->isVisible());
}

QImage renderOf(Platform platform)
{
    return HalcyteStyle::getDeviceRenderPixmap(platform).toImage();
}

TEST(DeviceRenderLabelTest, RemoteClientShowsTheConnectedModelOrTheOutline)
{
    RunMode::set(RunMode::Remote);
    DeviceRenderLabel label;
    label.updatePixmap();
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).toImage(), renderOf(Platform::None));

    struct Case {
        char const* name;
        std::shared_ptr<PlatformConfiguration> configuration;
        Platform shown;
    } const cases[] = {
        {"connected processor", std::make_shared<StubConfiguration>(Platform::KV70, false), Platform::KV70},
        {"same model made offline", std::make_shared<StubConfiguration>(Platform::KV70, true), Platform::None},
        {"another connected model", std::make_shared<StubConfiguration>(Platform::J4, false), Platform::J4},
        {"no configuration", nullptr, Platform::None},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        label.setPlatformConfiguration(c.configuration);
        EXPECT_EQ(label.pixmap(Qt::ReturnByValue).toImage(), renderOf(c.shown));
    }
    RunMode::set(RunMode::Offline);
}

TEST(DeviceRenderLabelTest, OfflineEditorNeverChangesThePicture)
{
    RunMode::set(RunMode::Offline);
    DeviceRenderLabel label;
    label.updatePixmap();
    label.setPlatformConfiguration(std::make_shared<StubConfiguration>(Platform::Q7, false));
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).toImage(), renderOf(Platform::None));
    EXPECT_EQ(label.platform(), Platform::None);
}

} // namespace
