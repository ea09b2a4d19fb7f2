/*
 * Saves pictures of the application's shell widgets, from styled controls and notifications to the
 * startup, shutdown and canvas capacity screens, as PNG files in the folder given as first
 * argument. main sets up the settings path, the style and the notification icons, then builds the
 * pictures in separate blocks, so that one block's widgets are gone before the next begins. save
 * sizes, shows, grabs and hides a widget. Notifications take another path: raise hands them to
 * NotificationController, which is shared by the whole run, and the tool bar and feed display them
 * from there.
 */
#include <widgets/controls/canvas_capacity_widget.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/controls/halcyte_prompt_dialog.h>
#include <widgets/controls/language_picker.h>
#include <widgets/controls/menu_widget.h>
#include <widgets/main_window/initialisation_progress_widget.h>
#include <widgets/main_window/shutdown_widget.h>
#include <widgets/notifications/notification_feed.h>
#include <widgets/notifications/notification_ticker_widget.h>
#include <widgets/notifications/notification_tool_bar.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/styled_frame.h>

#include <platform_configurations/create_platform_definition.h>

#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/arrow_drawing.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cstdio>
#include <memory>

namespace {

QString g_folder;

// Sizes the widget before showing it, so that its first layout already has the final size. Hiding
// it afterwards lets the same widget be saved again in another state, as the menu is.
void save(QWidget& widget, QString const& name, QSize size)
{
    widget.resize(size);
    widget.show();
    QApplication::processEvents();
    QApplication::processEvents();
    QString const path = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    widget.hide();
}

// The text is passed as a function, which keeps its own copy of the string and can be called after
// this returns. A new id is created on each call, so two notifications with equal text stay
// separate.
QUuid raise(QString const& text, Notification::Type type, std::uint32_t flags = 0)
{
    Notification n;
    n.text = [text] { return text; };
    n.type = type;
    n.flags = flags;
    return NotificationController::notify(n, NotificationController::createNotificationId());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: widgets_screenshots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    // Has to come before a QSettings object is created, as setPath does not affect existing ones.
    // It keeps the user's own settings out of the pictures.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    // raise sets no icon, so the three types used below get their defaults here, before the first
    // notification.
    NotificationController::setDefaultIcon(Notification::Tip, QIcon(QStringLiteral(":/icons/information_16x16.png")));
    NotificationController::setDefaultIcon(Notification::Warning, QIcon(QStringLiteral(":/icons/warning_16x16.png")));
    NotificationController::setDefaultIcon(Notification::Error, QIcon(QStringLiteral(":/icons/error_16x16.png")));

    {
        QWidget page;
        auto* grid = new QGridLayout(&page);
        char const* styles[] = {"Default", "Bold", "White", "Bold white", "Bold red", "Bold orange"};
        // The loop index is itself the style value, so the order of the names has to follow the
        // style's numbering: 0 is labelled "Default" and 4 "Bold red". A new name also means
        // raising the bound of 6.
        for (int i = 0; i < 6; ++i) {
            auto* label = new QLabel(QString::fromLatin1(styles[i]));
            label->setProperty(HalcyteStyle::LabelStyleProperty, i);
            grid->addWidget(label, i, 0);
        }
        grid->addWidget(new QLineEdit(QStringLiteral("Line edit")), 0, 1);
        auto* spin = new QSpinBox;
        // A spin box shows its special text while at its minimum. A new one has value 0 and
        // minimum 0, so it reads "Auto".
        spin->setSpecialValueText(QStringLiteral("Auto"));
        grid->addWidget(spin, 1, 1);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("First"), QStringLiteral("Second")});
        grid->addWidget(combo, 2, 1);
        grid->addWidget(new QCheckBox(QStringLiteral("Check box")), 3, 1);
        auto* tabs = new QTabBar;
        tabs->addTab(QStringLiteral("Canvas"));
        tabs->addTab(QStringLiteral("Pipeline"));
        grid->addWidget(tabs, 4, 1);
        auto* line = new StyledFrame;
        line->setFrameStyle(QFrame::HLine);
        grid->addWidget(line, 5, 1);
        auto* hatch = new QLabel;
        QPixmap hatched(160, 40);
        // A new pixmap has undefined contents, so it is cleared before the hatching and the arrow
        // are painted.
        hatched.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is given to the label.
            QPainter painter(&hatched);
            painter.fillRect(hatched.rect(), HalcyteStyle::makeHatchingBrush(16, HalcyteColours::midGrey,
                                                                             HalcyteColours::midLightGrey));
            Gorvik::drawArrow(painter, QPen(HalcyteColours::orange, 2), QBrush(HalcyteColours::orange), 10, 8,
                              QLineF(10, 30, 150, 10), true);
        }
        hatch->setPixmap(hatched);
        grid->addWidget(hatch, 6, 1);
        save(page, QStringLiteral("style"), QSize(420, 320));
    }

    QAction fix(QStringLiteral("Fix"));
    // These two are raised before the tool bar and feed exist and two more after, so the picture
    // covers notifications already held as well as ones arriving later.
    raise(QStringLiteral("Video input 2 has no signal"), Notification::Warning);
    raise(QStringLiteral("Processor temperature is high"), Notification::Error, Notification::NotDismissable);
    {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* bar = new NotificationToolBar;
        bar->addNotficationFeed();
        column->addWidget(bar);
        auto* feed = new NotificationFeed;
        column->addWidget(feed);
        raise(QStringLiteral("A newer firmware is available"), Notification::Tip);
        raise(QStringLiteral("Link redundancy lost on port 3"), Notification::Error);
        // The ticker is moved on by hand and the flash animation set to 100 ms, so that the
        // picture does not depend on how long the run has taken.
        bar->tickerWidget()->ticker()->advance(1);
        bar->tickerWidget()->flashAnimation()->setCurrentTime(100);
        save(page, QStringLiteral("notifications"), QSize(520, 200));
    }

    {
        HalcytePromptDialog prompt;
        prompt.setText(QStringLiteral("Reconnecting in %1 seconds"));
        prompt.setPixmap(HalcyteStyle::getDeviceRenderPixmap(Platform::Q7));
        prompt.setButtonText(QStringLiteral("Cancel"));
        save(prompt, QStringLiteral("prompt"), QSize(800, 600));
    }
    {
        // Declared before the widget that points to it, so it is destroyed after it.
        ProgressHandler handler;
        HalcyteProgressWidget progress(&handler);
        progress.showMessage(QStringLiteral("Saving project"));
        progress.setText(QStringLiteral("Writing fixtures"));
        progress.setProgress(37, 100);
        save(progress, QStringLiteral("progress"), QSize(800, 600));
    }
    {
        MenuWidget menu;
        auto* root = new QLabel(QStringLiteral("Root page"));
        // Actions are added to the page they belong to and parented to it, so they go when the
        // page does. Just the first has an icon, which shows both kinds of entry.
        root->addAction(new QAction(QIcon(QStringLiteral(":/icons/layers_22x22.png")), QStringLiteral("General"), root));
        root->addAction(new QAction(QStringLiteral("Network"), root));
        auto* deeper = new QLabel(QStringLiteral("Deeper page"));
        deeper->addAction(new QAction(QStringLiteral("Address"), deeper));
        menu.addWidget(root);
        menu.addWidget(deeper);
        // The menu starts at the root page, and pushWidget then goes one level down, so the root
        // has to be saved before the push.
        menu.setWidget(root);
        save(menu, QStringLiteral("menu_root"), QSize(500, 260));
        menu.pushWidget(deeper);
        save(menu, QStringLiteral("menu_deeper"), QSize(500, 260));
    }
    {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new LanguagePicker);
        // The same picker in its compact form, raised on hover and without text, under the default
        // one for comparison.
        auto* flat = new LanguagePicker;
        flat->setAutoRaise(true);
        flat->setTextVisible(false);
        column->addWidget(flat);
        save(page, QStringLiteral("language_picker"), QSize(200, 90));
    }
    {
        ProgressHandler handler;
        InitialisationProgressWidget screen(&handler);
        // The text is set on the handler once the screen is attached, so it reaches the screen
        // through the handler.
        handler.setText(QStringLiteral("Creating User Interface"));
        save(screen, QStringLiteral("startup"), QSize(800, 500));
    }
    {
        ShutdownWidget screen;
        screen.setPlatform(7);
        save(screen, QStringLiteral("shutdown"), QSize(800, 400));
    }
    // Both passes use a 3840 by 2160 canvas. The first runs at 60 frames per second without ultra
    // low latency; the second asks for 120 with it, which is the case saved under the warnings
    // name.
    for (bool warnings : {false, true}) {
        // Declared before the editor, so the definition outlives the widget that was given it.
        std::shared_ptr<PlatformDefinition> const x9 = createPlatformDefinition(Platform::X9);
        CanvasCapacityWidget editor;
        editor.setPlatformDefinition(*x9);
        CanvasCapacity capacity(QSize(3840, 2160), FrameRate{warnings ? 120.0 : 60.0, false});
        capacity.ultraLowLatency = warnings;
        editor.setCanvasCapacity(capacity);
        save(editor, warnings ? QStringLiteral("canvas_capacity_warnings") : QStringLiteral("canvas_capacity"),
             QSize(400, 150));
    }
    // Runs after the block with the tool bar and feed has ended, so neither widget is left when
    // the controller goes.
    NotificationController::cleanup();
    return 0;
}
