// A picture program: draws the frame-store array, the test-pattern array and the
// open frame picker in the application style and saves them as PNG files
// in QV_SCREENSHOT_DIR (the temporary folder without it) for a person to
// look at.
#include "frame_store_widgets_database.h"

#include <widgets/frame_store/frame_picker_button.h>
#include <widgets/frame_store/frame_store_array_widget.h>
#include <widgets/frame_store/test_pattern_array_widget.h>
#include <widgets/controls/halcyte_popover_widget_delegate.h>
#include <widgets/style/halcyte_style.h>

#include <models/test_patterns/test_pattern_model.h>

#include <gorvik_widgets/popovers/popover.h>

#include <fixture_program.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace FrameStoreScreenshotsTestCases {

// SetUp prepares the look and the output folder, the step fills one window with the frame-store
// array, the test patterns and the picker, and save grabs that window twice. The first picture is
// taken with the picker closed, the second after a simulated click has opened it. Database, frame
// model and window come from the base class, so its SetUp must succeed before the step can use
// them.
class FrameStoreScreenshotsTest : public FrameStoreWidgetsTest
{
protected:
    void SetUp() override
    {
        // The style and palette come before the base SetUp, so widgets made there already start
        // out with them.
        QApplication::setStyle(HalcyteStyle::get());
        QApplication::setPalette(HalcyteStyle::makePalette());
        ASSERT_NO_FATAL_FAILURE(FrameStoreWidgetsTest::SetUp());
        char const* const folder = std::getenv("QV_SCREENSHOT_DIR");
        m_folder = folder ? QString::fromLocal8Bit(folder) : QDir::tempPath();
        QDir().mkpath(m_folder);
    }

    void save(QWidget& widget, char const* name)
    {
        // Runs pending layout and paint events first, so the grab shows the latest changes. A
        // failed save is recorded with its path, and the step carries on.
        QApplication::processEvents();
        QString const path = m_folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

FIXTURE_STEP(FrameStoreScreenshotsTest, DrawsTheArraysAndThePicker)
{
    std::vector<unsigned int> const frames =
        storeFrames({"Stage left.png", "Stage right.png", "Logo with a rather long name.png"});
    std::vector<unsigned int> const clear = storeFrames({"Transparent.png"}, true);

    auto* layout = new QVBoxLayout(m_window.get());
    layout->addWidget(new QLabel(QStringLiteral("Frame store (corner style 0, black backdrop)")));
    auto* store = new FrameStoreArrayWidget(0, false, m_window.get());
    store->setModel(m_frames.get());
    // The edited frame and the active frame are different ones, so the two marks can be told apart
    // in the picture. The test patterns below do the same with types 2 and 8.
    store->setFrameSelectedForEditing(frames[1]);
    store->setActiveFrame(frames[0]);
    layout->addWidget(store);

    // 1 << 34 is 17,179,869,184, which does not fit in 32 bits, so the 1 is widened to 64 bits
    // before the shift.
    auto platform = std::make_shared<FrameTestPlatform>(12, quint64(1) << 34);
    TestPatternModel patterns(*platform, nullptr);
    patterns.onProjectOpened();
    layout->addWidget(new QLabel(QStringLiteral("Test patterns")));
    auto* patternArray = new TestPatternArrayWidget(m_window.get());
    patternArray->setModel(&patterns);
    patternArray->setTestPatternEnabled(true);
    patternArray->setTestPatternSelectedForEditing(TestPatternType(2));
    patternArray->setActiveTestPattern(TestPatternType(8));
    layout->addWidget(patternArray);

    layout->addWidget(new QLabel(QStringLiteral("Frame picker")));
    auto* picker = new FramePickerButton(m_window.get());
    // The model is set before the frame, because the id passed next refers to a frame in it.
    picker->setFrameStoreModel(m_frames.get());
    picker->setFrame(clear[0]);
    layout->addWidget(picker);
    // Takes the height left over in the 1000-pixel window, so the rows above stay together at the
    // top.
    layout->addStretch(1);
    m_window->resize(900, 1000);
    showWindow();
    save(*m_window, "frame_store_arrays");

    // The look the main window gives every popover.
    HalcytePopoverWidgetDelegate look;
    // The delegate is a local object registered by address, so the registration must be cleared
    // before the step returns.
    Popover::setDefaultDelegate(&look);
    QTest::mousePress(picker, Qt::LeftButton);
    // The release completes the press above, so the button receives a whole click.
    QTest::mouseRelease(picker, Qt::LeftButton);
    save(*m_window, "frame_picker_popover");
    // The popovers are closed while their delegate is still registered and alive; only then is it
    // removed.
    Popover::closeAll();
    Popover::setDefaultDelegate(nullptr);
}

} // namespace FrameStoreScreenshotsTestCases
