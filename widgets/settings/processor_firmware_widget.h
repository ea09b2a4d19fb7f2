#pragma once

#include "processor_firmware_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class ProcessorFirmwareDelegate;

// The "Reload Firmware" page: this program's version, a button that sends a
// firmware file from disk to the connected processor, and the firmware
// files the processor holds, each to reload or delete. Every operation is
// the application's firmware delegate's (null in the offline editor, when
// the page only shows); the page forwards the user's choice. GUI thread
// only.
class ProcessorFirmwareWidget : public TranslatableWidget<QWidget, Ui::ProcessorFirmwareWidget>
{
public:
    // Over the application object's firmware delegate, when it has one.
    explicit ProcessorFirmwareWidget(QWidget* parent = nullptr);
    ProcessorFirmwareWidget(ProcessorFirmwareDelegate* delegate, QWidget* parent);

    void refreshWidgets();
    void browseForFirmware();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProcessorFirmwareDelegate* m_delegate;
};
