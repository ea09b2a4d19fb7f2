#pragma once

#include <widgets/style/halcyte_style.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

// A screenshot program's fixture over a test database fixture: the
// application's look, and each picture saved in QV_SCREENSHOT_DIR (the
// working folder without it) once the panel is shown and laid out.
template <typename Database>
class PanelScreenshot : public Database
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Database::SetUp());
        QApplication::setStyle(HalcyteStyle::get());
        QApplication::setPalette(HalcyteStyle::makePalette());
        m_folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", QStringLiteral("."));
    }

    // `scale` enlarges small widgets pixel for pixel, for looking at them.
    void save(QWidget& panel, char const* name, int scale = 1)
    {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // Layout requests of changed texts, and the layouts they cause,
        // wait for the event loop.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        QPixmap shot = panel.grab();
        if (scale > 1)
            shot = shot.scaled(shot.size() * scale, Qt::KeepAspectRatio, Qt::FastTransformation);
        EXPECT_TRUE(shot.save(m_folder + QLatin1Char('/') + QLatin1String(name)));
    }

    QString m_folder;
};
