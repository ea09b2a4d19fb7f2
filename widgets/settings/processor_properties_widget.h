#pragma once

#include "processor_properties_widget_form.h"

#include <widgets/controls/halcyte_tool_page_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>
#include <processor_comms/processor_props.h>

#include <QHostAddress>
#include <QWidget>

template <class T>
class EnumCombo;

// The "Processor" settings page: edits a copy of the connected processor's
// own settings (name, network, logging, general) and sends it on Commit;
// Discard drops the edits, Reset To Defaults asks the processor for its
// defaults. A red warning tells when committing or resetting would
// disconnect the client. Built by the settings page stack, in the remote
// client only; GUI thread only.
class ProcessorPropertiesWidget : public TranslatableWidget<QWidget, Ui::ProcessorPropertiesWidget>,
                                  public HalcyteToolPageWidget
{
    Q_OBJECT

public:
    explicit ProcessorPropertiesWidget(QWidget* parent = nullptr);
    ~ProcessorPropertiesWidget() override;

    bool hasUncommittedChanges() override;

    ProcessorProps::DataV2 const& editedData() const { return m_data; }
    bool isValid() const { return m_valid; }
    bool isRefreshPending() const { return m_pendingRefresh; }
    Ui::ProcessorPropertiesWidget const& form() const { return *this; }

public slots:
    // Sends the edits; when no processor is connected or the send fails the
    // edits stay pending, the cache keeps what it held and a warning says so.
    void commit() override;
    void cancel() override;
    void refresh();
    void refreshIpConfiguration();
    void refreshCachedData();
    void setUserName(QString const& name);
    void setDhcpEnabled(bool enabled);
    void setIpAddress(QHostAddress const& address);
    void setSubnetMask(QHostAddress const& address);
    void setDefaultGateway(QHostAddress const& address);
    void setPort();
    void setLogLevel(int index);
    void setSyslogEnabled(bool enabled);
    void setSyslogAddress();
    void setAutoLoad(bool enabled);
    void setAutoLoadTimeout(int seconds);
    void setKeyboardLayout(int index);
    void setResolution(int index);
    void setWatchdogEnabled(bool enabled);
    void resetToDefaults();

public:
    void validateIpSettings();
    void setDirty();
    void checkDisconnect();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void alignLabelColumn();
    void setClean();
    void onPropertiesChanged();

    ProcessorProps::DataV2 m_data;
    bool m_pendingRefresh = true;
    bool m_valid = false;
    bool m_dirty = false;
    EnumCombo<int>* m_logLevelCombo = nullptr;
    EnumCombo<int>* m_keyboardCombo = nullptr;
    EnumCombo<int>* m_resolutionCombo = nullptr;
};
