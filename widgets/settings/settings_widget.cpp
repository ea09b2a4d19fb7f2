/*
 * Runs the settings dialog inside the main window by means of a nested event loop. exec() selects
 * a page and blocks until the loop is told to quit, which happens through exit(), through the loss
 * of the platform configuration or through destruction. m_loop points to the loop on exec()'s
 * stack and doubles as the "is running" flag. Project, network and configuration events are passed
 * on to the page stack and to those of its pages that exist.
 */
#include "settings_widget.h"

#include "developer_widget.h"
#include "settings_widget_stack.h"

#include <widgets/controls/beta_warning_label.h>
#include <widgets/controls/device_render_label.h>
#include <widgets/controls/menu_widget.h>
#include <widgets/fixture_library/fixture_packs_widget.h>
#include <widgets/notifications/notification_tool_bar.h>
#include <widgets/solvenor/available_profiles_model.h>
#include <widgets/solvenor/profiled_types_model.h>
#include <widgets/solvenor/profiles_management_widget.h>
#include <widgets/style/styled_frame.h>

#include <appengine/halcyte_app_engine.h>
#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <QAction>
#include <QLayout>

#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

StyledFrame* settingsSeparator(QWidget* parent, QFrame::Shape shape)
{
    auto* const line = new StyledFrame(parent);
    line->setFrameShape(shape);
    return line;
}

} // namespace

// m_stack is built in the initializer list, so the static manageFixturePacksAction it creates is
// already there when the body connects to it.
SettingsWidget::SettingsWidget(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, QWidget* parent)
    : TranslatableWidget<SettingsPage, Ui::NoForm>(parent)
    , m_toolBar(new NotificationToolBar(this))
    , m_deviceLabel(new DeviceRenderLabel(this))
    , m_menu(new MenuWidget(this))
    , m_stack(new SettingsWidgetStack(engine, this))
{
    // The shortcut reads the modifiers from its own key event.
    Q_UNUSED(monitor);
    m_toolBar->setEnabled(false);
    // Back has to be offered on the root level too, because backPressed is what leads to exit().
    m_menu->setBackVisibleAtRoot(true);
    m_menu->addWidget(m_stack);
    // The fixture library is optional; without one m_packsPage stays null and no connection is
    // made.
    if (engine.fixtureLibrary) {
        m_packsPage = new FixturePacksWidget(*engine.fixtureLibrary);
        if (m_packsPage->layout())
            m_packsPage->layout()->setContentsMargins(0, 0, 0, 0);
        m_menu->addWidget(m_packsPage);
        if (QAction* const manage = SettingsWidgetStack::manageFixturePacksAction)
            connect(manage, &QAction::triggered, this, [this] { m_menu->pushWidget(m_packsPage); });
    }
    m_menu->pushWidget(m_stack);
    connect(m_menu, &MenuWidget::backPressed, this, [this] { exit(); });

    auto* const top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_toolBar);
    // The label may be null, in which case its separator is left out as well.
    if (QLabel* const beta = makeBetaWarningLabel()) {
        beta->setParent(this);
        beta->setContentsMargins(m_toolBar->getTickerMargins());
        top->addWidget(settingsSeparator(this, QFrame::VLine));
        top->addWidget(beta);
    }
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(settingsSeparator(this, QFrame::HLine));
    layout->addWidget(m_deviceLabel, 0, Qt::AlignHCenter);
    layout->addWidget(settingsSeparator(this, QFrame::HLine));
    // The menu is the one item with a stretch factor, so it gets the height that the bar and the
    // picture leave over.
    layout->addWidget(m_menu, 1);
    retranslate();
}

SettingsWidget::~SettingsWidget()
{
    // A running exec() returns and finds this gone.
    if (m_loop)
        m_loop->exit(0);
}

// Blocks the caller until the dialog is left. The page is set before the running check, so a
// nested call switches the page of the open dialog and returns at once instead of starting a
// second loop.
void SettingsWidget::exec(int page, bool exact)
{
    m_stack->setPage(page, exact);
    if (m_loop)
        return;
    QEventLoop loop;
    m_loop = &loop;
    // The widget can be deleted while the loop runs. The guard then reads null, and the function
    // returns without touching members that no longer exist.
    QPointer<SettingsWidget> const self(this);
    loop.exec();
    if (!self)
        return;
    // Cleared before the menu is reset, so isRunning() already reports false during that call.
    m_loop = nullptr;
    // Puts the menu back on the page stack, for instance when the dialog was closed while the
    // fixture packs page was in front.
    m_menu->setWidget(m_stack);
}

void SettingsWidget::exit()
{
    // checkCommit() is asked only while a loop runs; if it returns false the dialog stays open.
    if (m_loop && m_stack->checkCommit())
        m_loop->exit(0);
}

// The stack goes first so that it can drop pending edits before the loop ends. Only a null
// configuration closes the dialog: an offline one hides the processor's pages but leaves it
// running.
void SettingsWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_deviceLabel->setPlatformConfiguration(configuration);
    m_stack->setPlatformConfiguration(configuration);
    // Losing the processor ends the dialog without asking about its edits.
    if (!configuration && m_loop)
        m_loop->exit(0);
}

void SettingsWidget::setSolvenorModels(Solvenor::Models::AvailableProfiles* profiles,
                                       Solvenor::Models::ProfiledTypes* types)
{
    // The profiles page may not have been built. A types object of another class, or a null one,
    // reaches the page as a null model.
    if (Solvenor::Widgets::ProfilesManagementWidget* const page = m_stack->profilesPage())
        page->setModels(Solvenor::Models::AvailableProfilesModel::of(profiles),
                        dynamic_cast<Solvenor::Models::ProfiledTypesModel*>(types));
}

void SettingsWidget::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (DeveloperWidget* const page = m_stack->developerPage())
        page->onPanelNetworkStateChange(signal);
}

void SettingsWidget::onProjectOpened()
{
    m_stack->setProjectOpen(true);
    if (DeveloperWidget* const page = m_stack->developerPage())
        page->onProjectOpened();
}

void SettingsWidget::onProjectClosed()
{
    m_stack->setProjectOpen(false);
    if (DeveloperWidget* const page = m_stack->developerPage())
        page->onProjectClosed();
}

bool SettingsWidget::event(QEvent* event)
{
    QEvent::Type const type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto* const key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared for equality, so Ctrl+Shift+Alt+D does not match. While the
        // keys are held, the first press opens the developer page and the repeats are swallowed.
        if (key->key() == Qt::Key_D && key->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
            // The override only claims the key; the press itself acts, once.
            if (type == QEvent::KeyPress && !key->isAutoRepeat())
                m_stack->showDeveloper();
            event->accept();
            return true;
        }
    }
    return TranslatableWidget<SettingsPage, Ui::NoForm>::event(event);
}

void SettingsWidget::retranslate()
{
    m_stack->retranslatePages();
}
