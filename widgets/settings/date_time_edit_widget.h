#pragma once

#include <widgets/controls/halcyte_tool_page_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;
class QPushButton;

// The "Date and Time" settings page: shows the connected processor's clock,
// ticking once a second, and sends an edited date and time on Commit. An
// edit stays pending (and the clock stops ticking) until it is committed or
// cancelled. Built by the settings page stack; GUI thread only.
class DateTimeEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public HalcyteToolPageWidget
{
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 1000;

    explicit DateTimeEditWidget(QWidget* parent = nullptr);
    ~DateTimeEditWidget() override;

    void setEdited(bool edited);
    void stopRefreshing();
    void refresh();
    bool isRefreshing() const { return m_refreshTimer != -1; }

    bool hasUncommittedChanges() override;
    // A send that does not reach the processor keeps the edit pending and
    // says so.
    void commit() override;
    void cancel() override;

    QDateTimeEdit* editor() const { return m_editor; }
    QPushButton* commitButton() const { return m_commitButton; }
    // For tests: the ticking interval.
    void setRefreshInterval(int milliseconds) { m_interval = milliseconds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void retranslate() override;

private:
    void startRefreshing();

    QDateTimeEdit* m_editor;
    QPushButton* m_commitButton;
    QDateTime m_shown;
    bool m_edited = false;
    int m_refreshTimer = -1;
    int m_interval = RefreshIntervalMs;
};
