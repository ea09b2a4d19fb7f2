#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <QPalette>

class QTimer;

// The base of the processor status forms: the palettes that colour a value
// red (a warning) or white, and the once-a-second refresh of what changes
// with time alone (the uptime) while the form is visible. GUI thread only.
class AbstractProcessorStatusWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    // The refresh period; 1000 ms unless a test scales it (affects forms made
    // afterwards).
    static void setRefreshIntervalMs(int milliseconds);
    static int refreshIntervalMs();

    explicit AbstractProcessorStatusWidget(QWidget* parent = nullptr);
    ~AbstractProcessorStatusWidget() override;

    // Re-reads the value that changes with time alone and shows it.
    virtual void refresh() = 0;

    bool isRefreshing() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QPalette warningPalette;
    QPalette normalPalette;

private:
    QTimer* m_refreshTimer = nullptr;
};
