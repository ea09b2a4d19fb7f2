#pragma once

#include <widgets/main_window/pages/settings_page.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>

class DeviceRenderLabel;
class FixturePacksWidget;
class HalcyteAppEngine;
class KeyboardModifierMonitor;
class MenuWidget;
class NotificationToolBar;
class QEventLoop;
class SettingsWidgetStack;

// The settings dialog as a page of the main window: a notification bar, the
// processor model's picture and a menu whose root is the page stack. exec()
// runs a nested event loop until the operator leaves with Back or Escape
// (once the current page lets go), or until the processor's configuration is
// dropped. Made once by the main window; GUI thread only.
class SettingsWidget : public TranslatableWidget<SettingsPage, Ui::NoForm>
{
public:
    SettingsWidget(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, QWidget* parent = nullptr);
    ~SettingsWidget() override;

    // A request while the dialog is open only changes the page.
    void exec(int page, bool exact) override;
    void exit();
    bool isRunning() const { return m_loop != nullptr; }

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;
    void setSolvenorModels(Solvenor::Models::AvailableProfiles* profiles,
                           Solvenor::Models::ProfiledTypes* types) override;
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onProjectOpened() override;
    void onProjectClosed() override;

    SettingsWidgetStack* stack() const { return m_stack; }
    MenuWidget* menu() const { return m_menu; }
    DeviceRenderLabel* deviceLabel() const { return m_deviceLabel; }
    // Null when the engine has no fixture library.
    FixturePacksWidget* packsPage() const { return m_packsPage; }

protected:
    bool event(QEvent* event) override;
    void retranslate() override;

private:
    NotificationToolBar* m_toolBar;
    DeviceRenderLabel* m_deviceLabel;
    MenuWidget* m_menu;
    SettingsWidgetStack* m_stack;
    FixturePacksWidget* m_packsPage = nullptr;
    QPointer<QEventLoop> m_loop;
};
