// A picture program: draws the preset grid in its normal and record layouts in
// the application style and saves them as PNG files in QV_SCREENSHOT_DIR
// (the temporary folder without it) for a person to look at.
#include "preset_grid_database.h"

#include <fixture_program.h>

#include <widgets/style/halcyte_style.h>

#include <QDir>
#include <QPixmap>
#include <QScrollArea>

#include <cstdlib>

namespace PresetGridScreenshotsTestCases {

class PresetGridScreenshotsTest : public PresetGridTest
{
protected:
    void SetUp() override
    {
        QApplication::setStyle(HalcyteStyle::get());
        QApplication::setPalette(HalcyteStyle::makePalette());
        ASSERT_NO_FATAL_FAILURE(PresetGridTest::SetUp());
        char const* const folder = std::getenv("QV_SCREENSHOT_DIR");
        m_folder = folder ? QString::fromLocal8Bit(folder) : QDir::tempPath();
        QDir().mkpath(m_folder);
    }

    void save(QWidget& widget, char const* name)
    {
        settle();
        QString const path = m_folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

FIXTURE_STEP(PresetGridScreenshotsTest, DrawsBothLayouts)
{
    storePreset(1, Preset::ColourKind | Preset::PositionKind, true, QStringLiteral("Opening"));
    storePreset(2, Preset::ColourKind);
    storePreset(3, Preset::PositionKind, true, QStringLiteral("Wide stage with a long name"));
    storePreset(5, Preset::ColourKind, false, QStringLiteral("Disabled"));
    storePreset(12, Preset::ColourKind | Preset::PositionKind, true, QStringLiteral("Finale"));
    click(2);
    click(12, Qt::ControlModifier);

    // As the main widget holds it: a frameless scroll area without a
    // horizontal bar.
    grid->hide();
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HalcytePresetDirectoryWidget* const shown = grid.release();
    area.setWidget(shown);
    grid.reset(shown);
    area.resize(520, 260);
    area.show();
    save(area, "preset_grid_normal");

    hotKeys->setEnabled(true);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_F13, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    monitor.cacheModifiers(&held);
    save(area, "preset_grid_hot_keys");
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_F13, Qt::NoModifier);
    monitor.cacheModifiers(&released);

    editor.setMask(Preset::ColourKind | Preset::PositionKind);
    post(EnterRecordPresetEventType);
    hover(centreOf(7));
    save(area, "preset_grid_record");
    area.takeWidget();
}

} // namespace PresetGridScreenshotsTestCases
