#pragma once

#include <memory>

class PlatformConfiguration;
class PlatformDefinition;
class QWidget;

// A widget of another part of the program that the main widget places in its
// layout and keeps informed of the platform and of the project. The main
// widget calls only the operations its layout needs of each panel; a panel
// that does not follow one of them leaves the default, which ignores it. The
// widget is owned through its Qt parent. GUI thread only.
class MainWidgetPanel
{
public:
    virtual ~MainWidgetPanel() = default;

    // The panel itself, never null.
    virtual QWidget* widget() = 0;

    // The configuration of the open project or of the connected processor;
    // null when there is none.
    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    // The configuration's platform definition; null when there is none.
    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition);
    virtual void onProjectOpened();
    virtual void onProjectClosed();
};
