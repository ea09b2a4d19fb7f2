#include "busy_page_cancel.h"
#include "offline_app.h"
#include "test_management_app.h"

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <stand_in_reader.h>

#include <main/remote_management_app.h>

#include <appengine/halcyte_progress_handler.h>
#include <appengine/halcyte_selection_manager.h>
#include <fixture_library/disk_fixture_library.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/fixture_library/fixture_packs_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/settings/settings_widget.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>

namespace FixturePackAddEndToEndTestCases {

// Records, from its start, where each press of a mouse button lands first:
// on the display given (or a widget of it), or elsewhere, by class.
class PressRecorder : public QObject
{
public:
    explicit PressRecorder(QWidget const* display) : m_display(display) {}
    ~PressRecorder() override
    {
        if (m_started)
            qApp->removeEventFilter(this);
    }
    PressRecorder(PressRecorder const&) = delete;
    PressRecorder& operator=(PressRecorder const&) = delete;

    void start()
    {
        m_started = true;
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* const widget = static_cast<QWidget*>(watched);
        // A press the widget left goes on to its parents: counted once.
        if (m_last && widget->isAncestorOf(m_last))
            return false;
        m_last = widget;
        bool const onDisplay = widget == m_display || m_display->isAncestorOf(widget);
        (onDisplay ? onTheDisplay : elsewhere) << QString::fromLatin1(widget->metaObject()->className());
        return false;
    }

    QStringList onTheDisplay;
    QStringList elsewhere;

private:
    QWidget const* m_display;
    QPointer<QWidget> m_last;
    bool m_started = false;
};

// The offline program at its start page, with a pack to add through the
// fixture packs page of its settings.
class FixturePackAddEndToEndTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        ASSERT_NE(offline.window, nullptr);
        library = dynamic_cast<DiskFixtureLibrary*>(offline.app->engine().fixtureLibrary);
        ASSERT_NE(library, nullptr);
        auto* const settings = dynamic_cast<SettingsWidget*>(offline.window->settingsPage());
        ASSERT_NE(settings, nullptr);
        page = settings->packsPage();
        ASSERT_NE(page, nullptr);
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        ManagementApp::destroy();
        HalcyteSelectionManager::cleanup();
    }

    // A pack bundle of no fixture types under the id.
    QString bundle(FixturePack::Id const& id)
    {
        FixturePack pack;
        pack.id = id;
        pack.formatVersion = 3;
        pack.name = QStringLiteral("Added");
        pack.type = FixturePack::Golden;
        QString const source = files.filePath(QStringLiteral("source"));
        EXPECT_TRUE(QDir().mkpath(source));
        pack.folder = QDir(source);
        EXPECT_TRUE(pack.save(nullptr));
        QString const path = files.filePath(QStringLiteral("added.qfpz"));
        EXPECT_TRUE(FixturePack::zip(pack, path, nullptr, nullptr));
        return path;
    }

    // The page's Add with the bundle chosen in its file chooser.
    void add(QString const& path)
    {
        ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        page->addAction()->trigger();
        QCoreApplication::processEvents();
    }

    TemporaryHome home;
    QTemporaryDir files;
    OfflineApp offline{QSize(1366, 768)};
    DiskFixtureLibrary* library = nullptr;
    FixturePacksWidget* page = nullptr;
};

// A pack is unpacked while the window's busy display shows with its
// Cancel, over the whole window: a click made meanwhile reaches only the
// display, and nothing after the import. Cancel ends the import without a
// word and leaves the library as it was; added again, the pack is there.
TEST_F(FixturePackAddEndToEndTest, AnAddedPackIsUnpackedUnderTheBusyDisplayAndCancelLeavesTheLibraryAsItWas)
{
    FixturePack::Id const id(QUuid::createUuid(), 0x01020000, 0);
    QString const path = bundle(id);
    std::set<FixturePack::Id> const before = library->allPackIds();
    HalcyteProgressWidget* const busy = offline.window->progressPage();
    ASSERT_NE(busy, nullptr);
    QWindow* const window = offline.window->windowHandle();
    ASSERT_NE(window, nullptr);

    MessageBoxRecorder boxes;
    boxes.start();
    PressRecorder presses(busy);
    {
        // The reader answers nothing: only the Cancel ends the import soon
        // (the bound ends it, should no Cancel be offered).
        StandInReader const standIn("silent", 5000);
        BusyPageCancel cancel(offline.app->progressHandler(), offline.window, busy, QString(), 300);
        cancel.meanwhile = [&] {
            presses.start();
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 3));
        };
        add(path);
        EXPECT_TRUE(cancel.pressed);
        EXPECT_TRUE(cancel.drawn);
        EXPECT_TRUE(cancel.cancelShown);
    }
    // The click, and Cancel's own press.
    EXPECT_EQ(presses.onTheDisplay.size(), 2) << presses.onTheDisplay.join(' ').toStdString();
    EXPECT_EQ(presses.elsewhere, QStringList());
    EXPECT_FALSE(busy->isVisible());
    EXPECT_FALSE(busy->cancelButton()->isVisibleTo(busy));
    EXPECT_FALSE(library->isPackPresent(id));
    EXPECT_EQ(library->allPackIds(), before);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();

    add(path);
    EXPECT_TRUE(library->isPackPresent(id));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().join('\n').toStdString();
}

} // namespace FixturePackAddEndToEndTestCases
