#pragma once

#include "processor_status_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class HalcyteAppEngine;
class PelgraveStatusWidget;
class PlatformConfiguration;
class W6StatusWidget;
class WelkStatusWidget;

// The "Processor Status" settings page: shows the connected processor's
// status on the form of its model, asks the processor for fresh status when
// shown and on "Refresh" (at most once in 30 s), and exports the status on
// "Export": as XML written here, or, for the processors that build their
// own export, as the zip they send, saved where the user says. The values
// come from the platform configuration's status model; the page never waits
// for an answer. GUI thread only.
class ProcessorStatusWidget : public TranslatableWidget<QWidget, Ui::ProcessorStatusWidget>
{
    Q_OBJECT

public:
    // The milliseconds clock the throttle reads; the boot clock unless a
    // test injects another.
    using Clock = std::function<qint64()>;
    // Requests closer together than this are dropped.
    static constexpr qint64 requestIntervalMs = 30001;

    explicit ProcessorStatusWidget(HalcyteAppEngine& engine, QWidget* parent = nullptr);
    ~ProcessorStatusWidget() override;

    void setClock(Clock clock);

    // Chooses, makes when needed, and shows the platform's form; no
    // configuration keeps the form but stops requests on showing.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);

    // The throttled status request.
    void requestStatus();
    // The "Export" button.
    void exportProcessorStatus();
    // A status archive of the engine's record in the temporary folder (the
    // caller removes it); a null string when none could be made.
    QString createProcessorStatusFile();

public slots:
    // Offers to save a status file that the processor sent; the received file
    // is removed in every case.
    void saveProcessorStatusFile(QString const& filename, QString const& suggestedFilename);

public:
    // The form on screen, or null.
    QWidget* currentForm() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Sends the status request to the connected processor; false when none
    // is connected or the send failed.
    virtual bool sendStatusRequest();

private:
    HalcyteAppEngine& m_engine;
    Clock m_clock;
    QPointer<W6StatusWidget> m_w6Form;
    QPointer<WelkStatusWidget> m_welkForm;
    QPointer<PelgraveStatusWidget> m_pelgraveForm;
    bool m_noConfiguration = true;
    qint64 m_lastRequestTime = 0;
    bool m_exportsFromProcessor = false;
};
