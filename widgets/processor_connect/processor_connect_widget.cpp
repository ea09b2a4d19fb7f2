/*
 * Builds the connect page and turns its list selection into enabled actions, a message and calls
 * on the delegate. Discovered and offline processors reach the view as one concatenated model, and
 * rows of both kinds are read through the roles of DiscoveredProcessorsModel. Changes of
 * selection, removed rows and resets all end in cacheSelectedKey, which stores the key and name of
 * a lone selected row and sets the actions by firmware version. Connecting and reloading then use
 * that stored key, while shutdown and reboot go over the selected rows after a question.
 */
#include "processor_connect_widget.h"

#include "discovered_processor_delegate.h"
#include "processor_connect_proxy_model.h"

#include <appengine/halcyte_actions.h>
#include <gorvik_core/software_version.h>
#include <gorvik_gui/dpi.h>
#include <processor_comms/direct_connect/offline_processors_model.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/processor_connect_delegate.h>
#include <processor_comms/remote_processor_comms.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/styled_frame.h>

#include <QAction>
#include <QConcatenateTablesProxyModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// The class has no Q_OBJECT of its own, so tr() would look the texts up under a base class's name;
// the context is therefore given here. With n left at -1 no plural form is chosen.
QString processorConnectText(char const* text, char const* disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("ProcessorConnectWidget", text, disambiguation, n);
}

QIcon processorConnectIcon(QString const& path)
{
    return Gorvik::getDpiScaledIcon({path});
}

// The firmware a processor runs, as the list gives it.
SoftwareVersion processorConnectVersion(QModelIndex const& index)
{
    return index.data(DiscoveredProcessorsModel::VersionRole).value<SoftwareVersion>();
}

bool processorConnectAtLeast(SoftwareVersion const& version, SoftwareVersion const& least)
{
    return !(version < least);
}

// W6, Q7 and J4 take the current firmware only from 2.3.2 on.
constexpr SoftwareVersion processorConnectLeastReloadable{2, 3, 2, 0};
// cacheSelectedKey holds a lone selected row to this minimum and each row of a larger selection to
// the lower one below.
constexpr SoftwareVersion processorConnectLeastRebootable{2, 1, 1, SoftwareVersion::Beta | 1};
constexpr SoftwareVersion processorConnectLeastRebootableMany{2, 0, 0, SoftwareVersion::RC | 6};

QPixmap processorConnectBoxIcon(QString const& path)
{
    return Gorvik::getDpiScaledPixmap(path, 32);
}

} // namespace

ProcessorConnectWidget::ProcessorConnectWidget(ProcessorConnectDelegate& delegate, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_delegate(delegate)
{
    // Without remote comms both lists are null, and the page comes up with an empty list.
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    // Actions first, then widgets, then texts: retranslate and cacheSelectedKey dereference both,
    // so neither may run before the two create calls are done.
    createActions();
    createWidgets(comms ? comms->discoveredProcessors() : nullptr, comms ? comms->directConnectModel() : nullptr);
    retranslate();
    cacheSelectedKey();
}

ProcessorConnectWidget::ProcessorConnectWidget(ProcessorConnectDelegate& delegate,
                                               DiscoveredProcessorsModel* discovered,
                                               DirectConnect::Model* directConnect, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_delegate(delegate)
{
    createActions();
    createWidgets(discovered, directConnect);
    retranslate();
    cacheSelectedKey();
}

ProcessorConnectWidget::~ProcessorConnectWidget() = default;

void ProcessorConnectWidget::createActions()
{
    // Each action starts without text, which retranslate supplies, and drops the checked flag of
    // triggered when it calls its slot. The page owns it as its parent.
    auto const make = [this](char const* icon, void (ProcessorConnectWidget::*slot)()) {
        auto* const action = new QAction(processorConnectIcon(QString::fromLatin1(icon)), QString(), this);
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return action;
    };
    m_connectAction = make(":/icons/connect_to_processor_32x32.png", &ProcessorConnectWidget::connectToProcessor);
    m_reloadFirmwareAction =
        make(":/icons/firmware_reload_32x32.png", &ProcessorConnectWidget::reloadProcessorFirmware);
    m_refreshAction = make(":/icons/refresh_processors_32x32.png", &ProcessorConnectWidget::refreshList);
    m_shutdownAction = make(":/icons/processor_shutdown_32x32.png", &ProcessorConnectWidget::shutdownProcessor);
    m_rebootAction = make(":/icons/processor_reboot_32x32.png", &ProcessorConnectWidget::rebootProcessor);
    // The settings and exit actions come from outside the page, hence the test for null; addAction
    // takes no ownership of them.
    for (QAction* const action : {m_connectAction, m_refreshAction, m_reloadFirmwareAction, m_shutdownAction,
                                  m_rebootAction, HalcyteActions::showSettings, HalcyteActions::exit}) {
        if (action)
            addAction(action);
    }
}

void ProcessorConnectWidget::createWidgets(DiscoveredProcessorsModel* discovered,
                                           DirectConnect::Model* directConnect)
{
    // Made even without a source, because the view and the connections below need a model; it is
    // then simply empty. Offline processors are listed only beside discovered ones, as their model
    // is built from both lists.
    m_allProcessors = new QConcatenateTablesProxyModel(this);
    if (discovered) {
        m_sortProxy = new ProcessorConnectProxyModel(discovered, this);
        m_allProcessors->addSourceModel(m_sortProxy);
        if (directConnect) {
            m_offlineModel = new DirectConnect::OfflineProcessorsModel(*directConnect, *discovered, this);
            m_allProcessors->addSourceModel(m_offlineModel);
            // "No processors found" would stand above the listed ones.
            auto const followOffline = [this] { m_sortProxy->setPlaceholderShown(m_offlineModel->rowCount() == 0); };
            connect(m_offlineModel, &QAbstractItemModel::rowsInserted, this, followOffline);
            connect(m_offlineModel, &QAbstractItemModel::rowsRemoved, this, followOffline);
            connect(m_offlineModel, &QAbstractItemModel::modelReset, this, followOffline);
            // The signals tell only of later changes, so rows the offline model already holds are
            // taken into account here. With no rows the placeholder stays; with two, rowCount() ==
            // 0 is false and it is left out unless a search is running.
            followOffline();
        }
    }

    m_view = new QListView(this);
    m_view->setModel(m_allProcessors);
    auto* const rowDelegate = new DiscoveredProcessorDelegate(this);
    rowDelegate->setDirectConnectModel(directConnect);
    m_view->setItemDelegate(rowDelegate);
    m_view->setAttribute(Qt::WA_MouseTracking);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->viewport()->setAttribute(Qt::WA_Hover);
    connect(m_view, &QListView::doubleClicked, this, &ProcessorConnectWidget::handleDoubleClick);
    // A reset empties the selection model without selectionChanged, so without this connection the
    // key of a vanished row would stay cached.
    connect(m_allProcessors, &QAbstractItemModel::modelReset, this, &ProcessorConnectWidget::cacheSelectedKey);
    connect(m_allProcessors, &QAbstractItemModel::rowsRemoved, this, &ProcessorConnectWidget::cacheSelectedKey);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProcessorConnectWidget::cacheSelectedKey);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextFormat(Qt::RichText);
    // Links stay inside the page: QLabel emits linkActivated only while it does not open them
    // itself.
    m_messageLabel->setOpenExternalLinks(false);
    QFont messageFont = m_messageLabel->font();
    messageFont.setPointSizeF(12.0);
    m_messageLabel->setFont(messageFont);
    connect(m_messageLabel, &QLabel::linkActivated, this, &ProcessorConnectWidget::handleLinkClick);

    m_logoLabel = new QLabel(this);
    m_logoLabel->setPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/logos/quorvel_remote_logo.png")));
    m_versionLabel = new QLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("quorvel_version_QLabel"));
    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setWordWrap(true);
    QFont noticeFont = m_noticeLabel->font();
    noticeFont.setPointSizeF(8.0);
    m_noticeLabel->setFont(noticeFont);
    m_makerLogoLabel = new QLabel(this);
    m_makerLogoLabel->setPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/logos/kestrand_logo.png")));

    auto* const listBox = new QVBoxLayout;
    listBox->setContentsMargins(0, 0, 0, 0);
    listBox->setSpacing(0);
    listBox->addWidget(m_view, 1);
    listBox->addWidget(m_messageLabel);

    auto* const aboutBox = new QVBoxLayout;
    aboutBox->setContentsMargins(0, 0, 0, 0);
    aboutBox->addWidget(m_logoLabel);
    aboutBox->addWidget(m_versionLabel);
    aboutBox->addWidget(m_noticeLabel);
    aboutBox->addStretch();
    aboutBox->addWidget(m_makerLogoLabel);

    auto* const divider = new StyledFrame(this);
    divider->setFrameStyle(QFrame::VLine);

    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listBox, 1);
    layout->addWidget(divider);
    layout->addLayout(aboutBox);
}

void ProcessorConnectWidget::hideEvent(QHideEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
    // Emits selectionChanged if anything was selected, so cacheSelectedKey drops the key and the
    // page comes back with nothing chosen.
    m_view->selectionModel()->clear();
}

void ProcessorConnectWidget::retranslate()
{
    // The two-argument arg fills both places in one pass, so a percent sign in the version text is
    // not taken for a marker.
    m_versionLabel->setText(processorConnectText("%1 (Revision %2)")
                                .arg(SoftwareVersion::currentVersion.toString(false),
                                     SoftwareVersion::getBuildRevision()));
    m_noticeLabel->setText(
        processorConnectText("The Blinkward feature is provided under licence. Its use is subject to the terms "
                             "supplied with Quorvel Remote; all rights in it are reserved."));
    m_connectAction->setText(processorConnectText("Connect"));
    m_connectAction->setToolTip(processorConnectText("Connect to processor"));
    m_reloadFirmwareAction->setText(processorConnectText("Reload processor firmware"));
    m_reloadFirmwareAction->setToolTip(processorConnectText("Reload the firmware on the selected processor"));
    m_refreshAction->setText(processorConnectText("Refresh discovered processors"));
    m_refreshAction->setToolTip(processorConnectText("Refresh the list"));
    m_shutdownAction->setText(processorConnectText("Shutdown processors"));
    m_shutdownAction->setToolTip(processorConnectText("Shutdown selected processors"));
    m_rebootAction->setText(processorConnectText("Reboot processors"));
    m_rebootAction->setToolTip(processorConnectText("Reboot selected processors"));
    // The message is put together from translated text, so it has to be built again too.
    cacheSelectedKey();
}

QModelIndexList ProcessorConnectWidget::selectedIndexes() const
{
    QItemSelectionModel const* const selection = m_view->selectionModel();
    return selection ? selection->selectedIndexes() : QModelIndexList();
}

// Works everything out from the present selection. One row fills the key, name and versions; none
// or several leave NoKey, which disables connect and reload and hides the message. Example: a lone
// row of platform 1 on 2.3.1, which is not this program's version, with compatible firmware gets
// available true but reloadable false (1 > 2 and 2.3.1 >= 2.3.2 both fail), so the message ends
// with the 2.3.2 requirement; on platform 3 the same row gets the reload link.
void ProcessorConnectWidget::cacheSelectedKey()
{
    QModelIndexList const selected = selectedIndexes();
    bool connectable = false;
    bool available = false;
    bool reloadable = false;
    // Starts true so that the loop below can only clear it: one row that is too old disables
    // rebooting for the whole selection. It stays true for an empty selection, which is tested
    // separately when the action is set.
    bool rebootable = true;
    SoftwareVersion version;
    QString shownVersion;
    if (selected.size() == 1) {
        QModelIndex const& index = selected.first();
        m_selectedKey = index.data(DiscoveredProcessorsModel::KeyRole).toUInt();
        m_selectedName = index.data(Qt::DisplayRole).toString();
        version = processorConnectVersion(index);
        shownVersion = DiscoveredProcessorDelegate::shownVersion(index);
        // A row without a platform reads as 0 and so has to meet the version minimum.
        int const platform = index.data(DiscoveredProcessorsModel::PlatformRole).toInt();
        connectable = version == SoftwareVersion::currentVersion;
        available = m_delegate.hasCompatibleFirmware(m_selectedKey);
        reloadable = available
                     && (platform > 2 || processorConnectAtLeast(version, processorConnectLeastReloadable));
        rebootable = processorConnectAtLeast(version, processorConnectLeastRebootable);
    } else {
        m_selectedKey = NoKey;
        m_selectedName.clear();
        for (QModelIndex const& index : selected)
            rebootable = rebootable
                         && processorConnectAtLeast(processorConnectVersion(index),
                                                    processorConnectLeastRebootableMany);
    }
    bool const one = m_selectedKey != NoKey;
    m_connectAction->setEnabled(one && connectable);
    m_reloadFirmwareAction->setEnabled(one && reloadable);
    m_shutdownAction->setEnabled(!selected.isEmpty());
    m_rebootAction->setEnabled(!selected.isEmpty() && rebootable);
    m_refreshAction->setEnabled(true);

    if (!one || connectable) {
        m_messageLabel->hide();
        return;
    }
    QString text = processorConnectText(
        "The selected processor is running a different version of firmware to Quorvel Remote.<br />");
    if (available) {
        text += processorConnectText("You can connect to this processor if you run a copy of Quorvel Remote v%1.<br />");
        // The link's colour is filled in before its sentence joins the text, so that its %1 is not
        // mistaken for the version's.
        if (reloadable)
            text += processorConnectText("Alternatively, you can <a style = \"color: %1\" href = \"reload\">Reload "
                                         "processor firmware</a> to install a compatible version on the processor.")
                        .arg(HalcyteColours::blue.name());
        else
            text += processorConnectText("For compatibility reasons the selected processor must be running 2.3.2 or "
                                         "later to support upgrading to the current firmware version.");
    } else {
        text += processorConnectText("There is no new firmware available for the selected processor.");
    }
    // Only the branch with available firmware leaves a %1 open, and arg without a marker would
    // print a warning. The shown version can be text the processor sent, and the label reads HTML,
    // so it is escaped: an angle bracket in it would otherwise start a tag. Version 0.0 has no
    // shown text and falls back to toString.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(shownVersion.isEmpty() ? version.toString(false) : shownVersion.toHtmlEscaped());
    m_messageLabel->setText(text);
    m_messageLabel->show();
}

// Goes by the row clicked rather than by the selection, which may hold several rows; the key is
// stored so that selectedKey() names the processor being connected.
void ProcessorConnectWidget::handleDoubleClick(QModelIndex const& index)
{
    if (processorConnectVersion(index) != SoftwareVersion::currentVersion)
        return;
    m_selectedKey = index.data(DiscoveredProcessorsModel::KeyRole).toUInt();
    m_delegate.connectToProcessor(m_selectedKey);
}

void ProcessorConnectWidget::handleLinkClick(QString const& link)
{
    // Has to match the href in the message, and so in each translation of it. The action leads on
    // to reloadProcessorFirmware and its question.
    if (link == QLatin1String("reload"))
        m_reloadFirmwareAction->activate(QAction::Trigger);
}

// Relies on cacheSelectedKey having enabled the action only for a lone row of equal version; the
// key is not checked again here.
void ProcessorConnectWidget::connectToProcessor()
{
    m_delegate.connectToProcessor(m_selectedKey);
}

void ProcessorConnectWidget::refreshList()
{
    // Dropped before the refresh, so that a cacheSelectedKey run set off by the list's changes has
    // the last word.
    m_selectedKey = NoKey;
    m_connectAction->setEnabled(false);
    m_reloadFirmwareAction->setEnabled(false);
    if (auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance()))
        comms->refreshDiscoveredProcessors();
}

void ProcessorConnectWidget::reloadProcessorFirmware()
{
    QMessageBox box(this);
    box.setWindowTitle(processorConnectText("Reload Firmware"));
    box.setIconPixmap(processorConnectBoxIcon(QStringLiteral(":/icons/firmware_reload_32x32.png")));
    box.setText(processorConnectText("Do you want to reload the firmware on %1?").arg(m_selectedName));
    box.setInformativeText(processorConnectText("This will cause the processor to reboot"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Escape and closing the box count as No, since it is the box's one button of that role.
    if (box.exec() == QMessageBox::No)
        return;
    if (!m_delegate.reloadProcessorFirmware(m_selectedKey))
        QMessageBox::critical(this, processorConnectText("Firmware Reload"),
                              processorConnectText("Could not start firmware reload process"), QMessageBox::Ok);
}

bool ProcessorConnectWidget::confirmForSelection(QString const& title, QString const& icon, QString const& text,
                                                 QString const& informativeText)
{
    QMessageBox box(this);
    box.setWindowTitle(title);
    box.setIconPixmap(processorConnectBoxIcon(icon));
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.exec() != QMessageBox::No;
}

void ProcessorConnectWidget::shutdownProcessor()
{
    QModelIndexList const selected = selectedIndexes();
    // Only chooses the plural form of the texts; the number itself does not appear in them.
    int const n = selected.size();
    if (!confirmForSelection(
            processorConnectText("Shutdown Processors"), QStringLiteral(":/icons/shutdown_32x32.png"),
            processorConnectText("Do you want to shutdown the selected processor(s)?",
                                 "Warning is false positive, we want a plural with no count", n),
            processorConnectText("This will shutdown the selected processor(s) cleanly", "", n)))
        return;
    // Rows of processors that went offline carry no key to send to.
    for (QModelIndex const& index : selected) {
        unsigned int const key = index.data(DiscoveredProcessorsModel::KeyRole).toUInt();
        if (key != NoKey)
            m_delegate.shutdownProcessor(key);
    }
}

// Takes the same course as shutdownProcessor: one question for the whole selection, then the
// delegate is called row by row. The firmware minimums are not tested here; cacheSelectedKey
// applies them through the action's enabled state.
void ProcessorConnectWidget::rebootProcessor()
{
    QModelIndexList const selected = selectedIndexes();
    int const n = selected.size();
    if (!confirmForSelection(processorConnectText("Reboot Processors"), QStringLiteral(":/icons/restart_32x32.png"),
                             processorConnectText("Do you want to reboot the selected processor(s)?", "", n),
                             processorConnectText("This will restart the selected processor(s).", "", n)))
        return;
    // Rows of processors that went offline carry no key to send to.
    for (QModelIndex const& index : selected) {
        unsigned int const key = index.data(DiscoveredProcessorsModel::KeyRole).toUInt();
        if (key != NoKey)
            m_delegate.rebootProcessor(key);
    }
}
