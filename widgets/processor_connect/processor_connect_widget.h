#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QString>
#include <QWidget>

class DiscoveredProcessorsModel;
class ProcessorConnectDelegate;
class ProcessorConnectProxyModel;
class QAction;
class QConcatenateTablesProxyModel;
class QLabel;
class QListView;
class QModelIndex;

namespace DirectConnect {
class Model;
class OfflineProcessorsModel;
} // namespace DirectConnect

// The remote client's start page while no processor is connected: the
// discovered processors (sorted) and then the listed processors that are
// offline, in one list, with the actions to connect, reload a processor's
// firmware, refresh the list and shut down or reboot processors. Beside the
// list: the product logo, this program's version, a notice and the maker's
// logo; below it, why the selected processor cannot be connected. The
// page acts through its delegate (the application object), which outlives
// it. GUI thread only; its questions are modal.
class ProcessorConnectWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
public:
    static constexpr unsigned int NoKey = 0xFFFFFFFFu;

    // Over the remote communications' lists.
    ProcessorConnectWidget(ProcessorConnectDelegate& delegate, QWidget* parent);
    // Over the given lists, which outlive the page.
    ProcessorConnectWidget(ProcessorConnectDelegate& delegate, DiscoveredProcessorsModel* discovered,
                           DirectConnect::Model* directConnect, QWidget* parent);
    ~ProcessorConnectWidget() override;

    unsigned int selectedKey() const { return m_selectedKey; }
    QString const& selectedName() const { return m_selectedName; }

    QListView* listView() const { return m_view; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* versionLabel() const { return m_versionLabel; }
    QAction* connectAction() const { return m_connectAction; }
    QAction* reloadFirmwareAction() const { return m_reloadFirmwareAction; }
    QAction* refreshAction() const { return m_refreshAction; }
    QAction* shutdownAction() const { return m_shutdownAction; }
    QAction* rebootAction() const { return m_rebootAction; }

    void connectToProcessor();
    void reloadProcessorFirmware();
    void refreshList();
    void shutdownProcessor();
    void rebootProcessor();
    void handleDoubleClick(QModelIndex const& index);
    void handleLinkClick(QString const& link);
    // Recomputes the selected processor, the actions and the message.
    void cacheSelectedKey();

protected:
    void hideEvent(QHideEvent* event) override;
    void retranslate() override;

private:
    void createActions();
    void createWidgets(DiscoveredProcessorsModel* discovered, DirectConnect::Model* directConnect);
    // The keys of the selected rows, in the order of the selection.
    QModelIndexList selectedIndexes() const;
    // Asks the question of a shutdown or a reboot; true unless answered No.
    bool confirmForSelection(QString const& title, QString const& icon, QString const& text,
                             QString const& informativeText);

    ProcessorConnectDelegate& m_delegate;
    unsigned int m_selectedKey = NoKey;
    QString m_selectedName;

    QAction* m_connectAction = nullptr;
    QAction* m_reloadFirmwareAction = nullptr;
    QAction* m_refreshAction = nullptr;
    QAction* m_shutdownAction = nullptr;
    QAction* m_rebootAction = nullptr;

    ProcessorConnectProxyModel* m_sortProxy = nullptr;
    DirectConnect::OfflineProcessorsModel* m_offlineModel = nullptr;
    QConcatenateTablesProxyModel* m_allProcessors = nullptr;
    QListView* m_view = nullptr;
    QLabel* m_messageLabel = nullptr;
    QLabel* m_logoLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_noticeLabel = nullptr;
    QLabel* m_makerLogoLabel = nullptr;
};
