#pragma once

#include "live_control_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <memory>

class LiveControlDelegate;
class PlatformConfiguration;
class QTreeView;

// The side panel of outside control of the processor: IP control with the
// addresses and ports it listens on, live control by a lighting protocol
// (universe, profile template, start address and the table of the
// profile's channels, whose group rows choose their group or video input
// from a list), processor stacking (mode, stack id and name, members and
// reported errors) and the front-panel buttons with the frame the freeze
// button shows. Bound to the configuration's live-control model; every
// accepted edit is one undoable command. The channel table's height
// persists between runs. Made and owned by the property editors side
// panel; GUI thread only.
class LiveControlPropertiesWidget : public PropertiesWidgetContainer, public Ui::LiveControlPropertiesWidget
{
    Q_OBJECT

public:
    static constexpr int defaultSplitterExtent = 200;

    LiveControlPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                QWidget* parent = nullptr);
    ~LiveControlPropertiesWidget() override;

    void retranslate() override;
    void refreshView() override;

    void restoreGuiState();
    void refreshProtocols(unsigned int mask);
    void updateStackGroupState(QVariant const& value);

    QTreeView* channelTable() const { return m_channelTable; }
    LiveControlDelegate* channelDelegate() const { return m_delegate; }

public slots:
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void setIpControlEnabled(bool enabled);
    void setLiveControlEnabled(bool enabled);
    void setProtocol(int index);
    void setUniverse();
    void setProfile(int index);
    void setStartAddress();
    void setStackingMode();
    void setStackingId();
    void setStackingName();
    void onEnableButtonsToggle(bool enabled);
    void onFreezeButtonBehaviourChange(int index);
    void selectFrame(unsigned int frame);
    void saveSplitterPosition(QWidget* widget, int size);

private:
    void sendValue(int property, QVariant const& value);

    QTreeView* m_channelTable = nullptr;
    LiveControlDelegate* m_delegate = nullptr;
};
