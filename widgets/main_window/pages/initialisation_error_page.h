#pragma once

#include <QWidget>

#include <memory>

class PlatformConfiguration;

// The page that reports the processor's hardware-initialisation failures;
// the remote client implements it. GUI thread only.
class InitialisationErrorPage : public QWidget
{
public:
    using QWidget::QWidget;
    ~InitialisationErrorPage() override = default;

    // Runs a nested event loop until the page is hidden or Escape is pressed.
    virtual void exec() = 0;
    virtual void setPlatformConfiguration(unsigned int failures,
                                          std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
};
