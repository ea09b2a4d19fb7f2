/*
 * Shows the start page in one of two forms, fixed at construction by the run mode: offline a list
 * of recent files, otherwise the processor's project library with a log page and a connect page.
 * The constructor makes the actions first, as the pages take them up, and sets their texts last.
 * After that setPlatformConfiguration drives the page: it picks what is shown, decides whether
 * projects may be opened and follows the processor's status, from which the labels are filled.
 * User actions end in calls to the project delegate. Widgets of one form do not exist in the
 * other, so slots test m_offline before using them.
 */
#include "blank_slate_widget.h"

#include "blank_slate_parts.h"
#include "create_project_widget.h"

#include <widgets/controls/beta_warning_label.h>
#include <widgets/controls/device_render_label.h>
#include <widgets/controls/language_picker.h>
#include <widgets/controls/menu_widget.h>
#include <widgets/notifications/notification_tool_bar.h>
#include <widgets/style/styled_frame.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_preferences.h>
#include <processor_comms/processor_properties.h>
#include <appengine/project_management_delegate.h>
#include <appengine/run_mode.h>
#include <gorvik_core/software_version.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/input/search_field.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/models/abstract_property_model.h>
#include <gorvik_widgets/recent_files/recent_file_delegate.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <halcyte_objects/processor/processor_status_texts.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/models/project_library_filter_model.h>
#include <processor_comms/processor_props.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <list>

namespace {

// The list models must serve their rows under these same numbers. The sort control also stores
// them as its segments' data.
constexpr int NameRole = Qt::UserRole + 1;
constexpr int DateRole = Qt::UserRole + 2;

// The processor's name followed by its serial in brackets, or the serial
// alone for an unnamed processor.
QString processorIdentityString(QString const& name, QString const& serial)
{
    // Two empty strings also end here and give an empty text.
    if (name.isEmpty())
        return serial;
    if (serial.isEmpty())
        return name;
    // The name Hall with the serial 42 gives "Hall (42)".
    return name + QStringLiteral(" (") + serial + QLatin1Char(')');
}

// Makes a separator without a parent; it gets one when the layout that holds it is installed on a
// page.
StyledFrame* makeLine(QFrame::Shape shape)
{
    auto* line = new StyledFrame;
    line->setFrameShape(shape);
    return line;
}

QString versionText(QString const& version, QString const& revision)
{
    // A build or processor that names no revision shows its version alone.
    if (revision.isEmpty())
        return version;
    // A free function has no translation context of its own, so it borrows the widget's. Both
    // texts go in with one arg call, so a percent sign in the version is not taken for a
    // placeholder.
    return BlankSlateWidget::tr("%1 (Revision %2)").arg(version, revision);
}

} // namespace

BlankSlateWidget::BlankSlateWidget(LogFilterModel& logModel, ProjectManagementDelegate& delegate, QWidget* parent)
    : TranslatableWidget(parent)
    , m_offline(RunMode::current() == RunMode::Offline)
    , m_delegate(delegate)
{
    createActions();
    createWidgets(logModel);
    // No configuration is known yet, so the labels start with this program's own version.
    resetProperties();
    // The processor's user name is part of the identity label, so a change of properties has to
    // fill the labels again.
    connect(ProcessorProperties::get(), &ProcessorProperties::changed, this, &BlankSlateWidget::refresh);
    // The offline logo is set once here; the other form sets its logo with each configuration.
    if (m_offline)
        refreshDeviceLogo();
    // Actions and sort segments were made with empty texts, which this fills in.
    retranslate();
}

BlankSlateWidget::~BlankSlateWidget() = default;

// Offline only New and Open are made. Code that uses the other actions must check m_offline or
// test the pointer first, as setPlatformConfiguration does for Import.
void BlankSlateWidget::createActions()
{
    auto make = [this](char const* icon, void (BlankSlateWidget::*slot)()) {
        // A child of this widget rather than of a page, since the Log action is shared by two
        // pages.
        auto* action = new QAction(Gorvik::getDpiScaledIcon({QString::fromLatin1(icon)}), QString(), this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_newAction = make(":/icons/project_new_32x32.png", &BlankSlateWidget::createProject);
    m_newAction->setShortcut(QKeySequence::New);
    m_openAction = make(":/icons/project_open_32x32.png", &BlankSlateWidget::openProject);
    if (m_offline)
        return;
    m_importAction = make(":/icons/project_import_32x32.png", &BlankSlateWidget::importProject);
    m_exportAction = make(":/icons/project_export_32x32.png", &BlankSlateWidget::exportSelectedProject);
    // Export and Delete wait for handleProjectSelection to see a selection.
    m_exportAction->setEnabled(false);
    m_deleteAction = make(":/icons/project_delete_32x32.png", &BlankSlateWidget::deleteSelectedProjects);
    m_deleteAction->setEnabled(false);
    m_logAction = make(":/icons/log_22x22.png", &BlankSlateWidget::showLog);
}

// Builds the pages first, then the stack that takes them, and the layouts last, when each widget
// they place exists. Widgets that belong to one form are made under m_offline, and the layout code
// repeats the same test.
void BlankSlateWidget::createWidgets(LogFilterModel& logModel)
{
    BlankSlateParts const& parts = BlankSlateParts::get();

    m_notificationBar = new NotificationToolBar(this);
    m_renderLabel = new DeviceRenderLabel(this);
    m_renderLabel->updatePixmap();
    m_productLogoLabel = new QLabel(this);
    m_versionLabel = new QLabel(this);
    m_identityLabel = new QLabel(this);
    m_bootSourceLabel = new QLabel(this);
    m_makerLogoLabel = new QLabel(this);
    m_makerLogoLabel->setPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/logos/kestrand_logo.png")));

    if (!m_offline) {
        // An empty slot and a slot that returns null both lead to the placeholder below.
        m_connectPage = parts.processorConnectPage ? parts.processorConnectPage(this) : nullptr;
        if (!m_connectPage) {
            // Without the processor connect page the placeholder still
            // offers the way out.
            m_connectPage = new QWidget(this);
            if (HalcyteActions::exit)
                m_connectPage->addAction(HalcyteActions::exit);
        }
        // The Log button sits just before Exit on the connect page.
        QList<QAction*> const actions = m_connectPage->actions();
        QAction* before = nullptr;
        if (HalcyteActions::exit && actions.contains(HalcyteActions::exit))
            before = HalcyteActions::exit;
        // With no action to go before, insertAction appends, so Log comes last on a page without
        // Exit.
        m_connectPage->insertAction(before, m_logAction);
    }

    // A widget keeps its actions in the order they were added, so these calls fix their sequence.
    m_rootPage = new QWidget(this);
    m_rootPage->addAction(m_newAction);
    m_rootPage->addAction(m_openAction);
    if (!m_offline) {
        m_rootPage->addAction(m_importAction);
        m_rootPage->addAction(m_exportAction);
        m_rootPage->addAction(m_deleteAction);
    }
    // Global actions whose owners have not made them yet are left out.
    auto addGlobal = [this](QAction* action) {
        if (action)
            m_rootPage->addAction(action);
    };
    addGlobal(HalcyteActions::showSettings);
    if (!m_offline) {
        m_rootPage->addAction(m_logAction);
        addGlobal(HalcyteActions::disconnect);
    }
    addGlobal(HalcyteActions::exit);

    if (m_offline) {
        m_recentFilesView = new QListView(m_rootPage);
        ApplicationCoreState* core = ApplicationCoreState::instance();
        // Without a core or its model the view has no model and stays empty.
        if (RecentFilesModel* model = core ? core->getRecentFilesModel() : nullptr)
            m_recentFilesView->setModel(model);
        auto* recentDelegate = new RecentFileDelegate(m_recentFilesView);
        recentDelegate->setPathVisible(true);
        m_recentFilesView->setItemDelegate(recentDelegate);
        m_recentFilesView->setMouseTracking(true);
        // Hover events let the view mark the row under the pointer, which a delegate can then draw
        // differently.
        m_recentFilesView->viewport()->setAttribute(Qt::WA_Hover);
        m_recentFilesView->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(m_recentFilesView, &QListView::doubleClicked, this, &BlankSlateWidget::handleDoubleClick);
    } else {
        m_filterModel = new ProjectLibraryFilterModel(this);
        m_filterModel->setSourceModel(ProjectLibrary::instance());
        m_filterModel->setSortRole(DateRole);
        // Column and order stay as set here: a later change of the sort role sorts the rows again
        // by them.
        m_filterModel->sort(0, Qt::AscendingOrder);
        m_projectListView = new QListView(m_rootPage);
        m_projectListView->setModel(m_filterModel);
        // A view does not own its delegate, so the view is passed as the parent that will delete
        // it.
        if (parts.projectFileDelegate)
            m_projectListView->setItemDelegate(parts.projectFileDelegate(m_projectListView));
        m_projectListView->setMouseTracking(true);
        m_projectListView->viewport()->setAttribute(Qt::WA_Hover);
        m_projectListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(m_projectListView, &QListView::doubleClicked, this, &BlankSlateWidget::handleDoubleClick);
        // The selection model came with setModel above, so this must follow it. Setting another
        // model on the view would bring a new selection model without this connection.
        connect(m_projectListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &BlankSlateWidget::handleProjectSelection);

        m_searchRow = new QWidget(m_rootPage);
        m_searchField = new SearchField(m_searchRow);
        // The typed text becomes a fixed-string filter, so characters such as * stand for
        // themselves.
        connect(m_searchField, &QLineEdit::textChanged, m_filterModel,
                &QSortFilterProxyModel::setFilterFixedString);
        m_sortControl = new SegmentedControl(m_searchRow);
        int const iconSide = int(Gorvik::dpiScaled(22));
        m_sortControl->setIconSize(QSize(iconSide, iconSide));
        // Each segment carries its role as data. Sorting and retranslateWidgets both go by that
        // role and not by the segment's position.
        m_sortControl->insertSegment(-1, Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/sort_alphabetically_22x22.png")}),
                                     QString(), NameRole);
        m_sortControl->insertSegment(-1, Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/sort_time_22x22.png")}),
                                     QString(), DateRole);
        connect(m_sortControl, &SegmentedControl::currentIndexChanged, this,
                [this](int index) { m_filterModel->setSortRole(m_sortControl->data(index).toInt()); });
        // Set after the connection, so that the model can hear of the choice and its role agrees
        // with the control.
        m_sortControl->setCurrentIndex(1);
        auto* searchLayout = new QHBoxLayout(m_searchRow);
        searchLayout->setContentsMargins(0, 0, 0, 0);
        searchLayout->addWidget(m_searchField);
        searchLayout->addWidget(m_sortControl);
        searchLayout->addStretch();
    }

    m_createProjectWidget = new CreateProjectWidget(m_delegate, this);

    if (!m_offline) {
        createLogWidget(logModel);
        // createLogWidget makes the page even when no log view was supplied, so this stops the
        // program only if that ever changes.
        if (!m_logPage)
            qFatal("Assert: 'logWidget' is FALSE in widgets/blank_slate/blank_slate_widget");
    }

    m_pageStack = new MenuWidget(this);
    // Only the bottom margin is dropped, so that a page reaches down to the status bar; the other
    // three are kept.
    QMargins margins = m_pageStack->layout()->contentsMargins();
    margins.setBottom(0);
    m_pageStack->layout()->setContentsMargins(margins);
    m_pageStack->addWidget(m_rootPage);
    m_pageStack->addWidget(m_createProjectWidget);
    if (!m_offline) {
        m_pageStack->addWidget(m_logPage);
        m_pageStack->addWidget(m_connectPage);
    }
    // The root page is the first page and the bottom of the history.
    m_pageStack->setWidget(m_rootPage);
    // createProject pushes this page, and both ways of leaving it pop back to the page beneath.
    connect(m_createProjectWidget, &CreateProjectWidget::accepted, m_pageStack, &MenuWidget::popWidget);
    connect(m_createProjectWidget, &CreateProjectWidget::rejected, m_pageStack, &MenuWidget::popWidget);

    auto* languagePicker = new LanguagePicker(this);
    languagePicker->setTextVisible(false);
    languagePicker->setAutoRaise(true);
    // Keeps the picker out of the tab order and from taking the focus on a click.
    languagePicker->setFocusPolicy(Qt::NoFocus);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setAutoFillBackground(true);
    m_statusBar->setSizeGripEnabled(false);
    // A permanent widget is not covered by the bar's temporary messages.
    m_statusBar->addPermanentWidget(languagePicker);
    HalcytePreferences* preferences = HalcytePreferences::get();
    m_statusBar->setVisible(preferences->value(HalcytePreferences::ShowStatusBar).toBool());
    // The value read above covers the start, this connection the later changes. With the bar as
    // its context it ends when the bar is deleted.
    connect(preferences, &Preferences::valueChanged, m_statusBar, [this](uint id, QVariant const& value) {
        if (id == HalcytePreferences::ShowStatusBar)
            m_statusBar->setVisible(value.toBool());
    });

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_notificationBar, 1);
    // Without a beta label the header holds the notification bar alone, with no separator.
    if (QLabel* beta = makeBetaWarningLabel()) {
        beta->setParent(this);
        header->addWidget(makeLine(QFrame::VLine));
        beta->setContentsMargins(m_notificationBar->getTickerMargins());
        header->addWidget(beta);
    }

    auto* information = new QVBoxLayout;
    information->setContentsMargins(0, 0, 0, 0);
    information->addWidget(m_productLogoLabel);
    information->addWidget(m_versionLabel);
    information->addWidget(m_identityLabel);
    information->addWidget(m_bootSourceLabel);
    // Takes the spare height and so pushes the maker's logo to the bottom.
    information->addStretch();
    information->addWidget(m_makerLogoLabel);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(0, 0, 0, 0);
    if (m_offline) {
        list->addWidget(m_recentFilesView, 1);
    } else {
        list->addWidget(m_searchRow);
        list->addWidget(m_projectListView, 1);
    }

    auto* root = new QHBoxLayout(m_rootPage);
    root->addLayout(list, 1);
    root->addWidget(makeLine(QFrame::VLine));
    root->addLayout(information);

    auto* page = new QVBoxLayout(this);
    page->setSpacing(0);
    page->addLayout(header);
    page->addWidget(makeLine(QFrame::HLine));
    page->addWidget(m_renderLabel, 0, Qt::AlignHCenter);
    page->addWidget(makeLine(QFrame::HLine));
    // The stack has the one stretch factor in this column, so it takes the spare height.
    page->addWidget(m_pageStack, 1);
    page->addWidget(m_statusBar);
}

// Builds the log page: a level choice above the log view. The level belongs to the processor and
// is no local filter: picking one sets it through ProcessorProperties, and the combo follows the
// changes announced there.
void BlankSlateWidget::createLogWidget(LogFilterModel& logModel)
{
    m_logPage = new QWidget(this);
    BlankSlateParts const& parts = BlankSlateParts::get();
    QWidget* view = parts.logView ? parts.logView(logModel, m_logPage) : nullptr;

    auto* combo = new QComboBox(m_logPage);
    combo->setObjectName(QStringLiteral("logLevelCombo"));
    int const levels[] = {ProcessorProps::Critical, ProcessorProps::Terse,    ProcessorProps::Normal,
                          ProcessorProps::Extended, ProcessorProps::Verbose, ProcessorProps::Debug};
    EnumCombo<int>* levelCombo = addEnumCombo(EnumCombo<int>::create(combo, levels, &ProcessorProps::logLevelStrings));
    auto selectLevel = [combo](unsigned int level) {
        // Blocked so that a level set by code is not announced as a change. A level missing from
        // the list gives index -1, which leaves the combo without a choice.
        QSignalBlocker const blocker(combo);
        combo->setCurrentIndex(combo->findData(int(level), Qt::UserRole));
    };
    ProcessorProperties* properties = ProcessorProperties::get();
    // The changed signal tells of later changes only, so the present level is read once here.
    selectLevel(properties->data().logLevel);
    // activated is sent for the user's choice and not when selectLevel moves the index, so a level
    // that came from the properties is not set on them again.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this,
            [levelCombo](int) { ProcessorProperties::get()->setLogLevel(levelCombo->currentValue()); });
    connect(properties, &ProcessorProperties::changed, combo,
            [selectLevel](ProcessorProperties::Data const&, ProcessorProperties::Data const& now) {
                selectLevel(now.logLevel);
            });
    if (HalcyteActions::saveLog)
        m_logPage->addAction(HalcyteActions::saveLog);

    auto* row = new QHBoxLayout;
    row->addWidget(combo);
    row->addStretch();
    auto* layout = new QVBoxLayout(m_logPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    // Without a view the stretch keeps the combo at the top of the page.
    if (view)
        layout->addWidget(view, 1);
    else
        layout->addStretch(1);
}

void BlankSlateWidget::retranslate()
{
    retranslateActions();
    retranslateWidgets();
}

void BlankSlateWidget::retranslateActions()
{
    m_newAction->setText(tr("New..."));
    m_newAction->setToolTip(tr("Create a new project"));
    // Open browses for a file offline but opens the selected library project otherwise, hence the
    // two sets of texts. The return also keeps the offline form away from actions it never made.
    if (m_offline) {
        m_openAction->setText(tr("Open..."));
        // Without an icon text of its own, QAction derives one from the text and strips the dots.
        m_openAction->setIconText(tr("Open..."));
        m_openAction->setToolTip(tr("Browse for a project file"));
        return;
    }
    m_openAction->setText(tr("Open"));
    m_openAction->setToolTip(tr("Open the selected project"));
    m_importAction->setText(tr("Import Projects..."));
    m_importAction->setToolTip(tr("Import projects from local filesystem"));
    m_exportAction->setText(tr("Export Project..."));
    m_exportAction->setToolTip(tr("Export project to local filesystem"));
    m_deleteAction->setText(tr("Delete Projects"));
    m_deleteAction->setToolTip(tr("Delete projects from the processor"));
    m_logAction->setText(tr("Log"));
    m_logAction->setToolTip(tr("Log"));
}

void BlankSlateWidget::retranslateWidgets()
{
    // The sort control below exists only in the remote form.
    if (m_offline)
        return;
    for (int i = 0; i < m_sortControl->count(); ++i) {
        int const role = m_sortControl->data(i).toInt();
        if (role == NameRole)
            m_sortControl->setText(i, tr("Name"));
        else if (role == DateRole)
            m_sortControl->setText(i, tr("Date"));
    }
}

// Brings the page in line with a new configuration, or with none when it is null. May be called
// again and again, as the previous status connection is dropped each time. The opening rule is
// settled first, because handleProjectSelection at the end depends on it.
void BlankSlateWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    ApplicationCoreState const* core = ApplicationCoreState::instance();
    // Offline work needs no hardware, and without a core nothing forbids opening; otherwise the
    // state of the hardware decides.
    m_canOpen = m_offline || !core || core->hardwareInitAllowsProjectOpen();
    m_newAction->setEnabled(m_canOpen);
    if (m_importAction)
        m_importAction->setEnabled(m_canOpen);

    m_renderLabel->setPlatformConfiguration(configuration);
    m_createProjectWidget->setPlatformConfiguration(configuration);

    if (!m_offline) {
        refreshDeviceLogo();
        // Losing the processor leads to the connect page from wherever the user was, and a new
        // configuration leads to the root page.
        m_pageStack->setWidget(configuration ? m_rootPage : m_connectPage);
    } else if (!configuration) {
        // Offline a new configuration leaves the current page alone; only a null one goes back to
        // the root page.
        m_pageStack->setWidget(m_rootPage);
    }

    // Otherwise the old status model, if it lives on, would still call refresh for a processor no
    // longer shown. On the first call there is no connection yet and this does nothing.
    disconnect(m_statusConnection);
    m_configuration = configuration;
    if (m_configuration) {
        // A configuration may come without a status model; refreshProperties then shows the
        // program's own version.
        if (AbstractPropertyModel* status = m_configuration->processorStatusModel())
            m_statusConnection = connect(status, &AbstractPropertyModel::valueChanged, this, &BlankSlateWidget::refresh);
    }

    // Both calls read members set above: the labels need m_configuration, the Open action needs
    // m_canOpen.
    refreshProperties();
    handleProjectSelection();
}

// Takes no arguments, so that the differing signals of the processor properties and the status
// model can both be connected to it. Whatever changed, the labels are all read anew.
void BlankSlateWidget::refresh()
{
    refreshProperties();
}

void BlankSlateWidget::refreshProperties()
{
    AbstractPropertyModel* status = m_configuration ? m_configuration->processorStatusModel() : nullptr;
    if (m_offline || !status) {
        resetProperties();
        return;
    }
    // The status model is read by fixed numbers: 0 for the version, 1 for the revision and 17 for
    // the boot source. They must stay in step with the model.
    SoftwareVersion const version = status->value(0).value<SoftwareVersion>();
    m_versionLabel->setText(versionText(version.toString(false), status->value(1).toString()));

    BlankSlateParts const& parts = BlankSlateParts::get();
    QString const serial = parts.connectedProcessorSerial ? parts.connectedProcessorSerial() : QString();
    // The name comes from the processor's properties and the serial from the supplied slot. With
    // no slot filled the name stands alone.
    m_identityLabel->setText(processorIdentityString(ProcessorProperties::get()->data().userName, serial));
    m_bootSourceLabel->setText(Hardware::toString(static_cast<Hardware::BootSource>(status->value(17).toUInt())));
    // An earlier resetProperties may have hidden both labels.
    m_identityLabel->show();
    m_bootSourceLabel->show();
}

// Puts this program's own version in the label that otherwise holds the processor's, and hides the
// two labels that have a meaning only for a connected processor.
void BlankSlateWidget::resetProperties()
{
    m_versionLabel->setText(
        versionText(SoftwareVersion::currentVersion.toString(false), SoftwareVersion::getBuildRevision()));
    m_identityLabel->hide();
    m_bootSourceLabel->hide();
}

void BlankSlateWidget::refreshDeviceLogo()
{
    QString const path = Gorvik::getDpiScaledImagePath(m_offline ? QStringLiteral(":/logos/quorvel_offline_logo.png")
                                                                 : QStringLiteral(":/logos/quorvel_remote_logo.png"));
    // Clearing keeps an earlier logo from staying when no image is found.
    if (path.isEmpty())
        m_productLogoLabel->clear();
    else
        m_productLogoLabel->setPixmap(QPixmap(path));
}

// Gives a name only for exactly one selected row; none, several, or the offline form give an empty
// string.
QString BlankSlateWidget::selectedProjectName() const
{
    if (m_offline)
        return QString();
    QModelIndexList const selected = m_projectListView->selectionModel()->selectedIndexes();
    if (selected.size() != 1 || !selected.front().isValid())
        return QString();
    return selected.front().data(NameRole).toString();
}

// Runs on each change of selection and also from setPlatformConfiguration, since m_canOpen can
// change while the selection does not. With two rows selected only Delete is enabled; with one,
// Export and Delete are, and Open if projects may be opened.
void BlankSlateWidget::handleProjectSelection()
{
    if (m_offline)
        return;
    QModelIndexList const selected = m_projectListView->selectionModel()->selectedIndexes();
    bool const single = selected.size() == 1 && selected.front().isValid();
    m_openAction->setEnabled(single && m_canOpen);
    m_exportAction->setEnabled(single);
    m_deleteAction->setEnabled(!selected.isEmpty());
}

void BlankSlateWidget::createProject()
{
    m_pageStack->pushWidget(m_createProjectWidget);
}

void BlankSlateWidget::openProject()
{
    // Without a name the delegate asks the user for a file.
    if (m_offline)
        m_delegate.openProject();
    else
        m_delegate.openProject(selectedProjectName());
}

void BlankSlateWidget::importProject()
{
    if (!m_offline)
        m_delegate.importProject();
}

void BlankSlateWidget::exportSelectedProject()
{
    if (!m_offline)
        m_delegate.exportProject(selectedProjectName());
}

void BlankSlateWidget::showLog()
{
    // The Log action is on the root page and the connect page alike; pushing keeps the page it was
    // chosen from in the history, to return to.
    if (m_logPage)
        m_pageStack->pushWidget(m_logPage);
}

void BlankSlateWidget::handleDoubleClick(QModelIndex const& index)
{
    // Serves both lists: the role holds a file path in the recent list and a project name in the
    // library.
    QString const path = index.data(NameRole).toString();
    // The recent list's "Browse for an existing file..." row has no path:
    // it asks for a file instead.
    if (m_offline && path.isEmpty())
        m_delegate.openProject();
    else
        m_delegate.openProject(path);
}

void BlankSlateWidget::deleteSelectedProjects()
{
    if (m_offline)
        return;
    // The names are copied before the question is asked. The message box runs its own event loop,
    // in which the library and the selection may change, and the delegate must get what was
    // selected when the box opened.
    std::list<QString> names;
    for (QModelIndex const& index : m_projectListView->selectionModel()->selectedIndexes()) {
        QString const name = index.data(NameRole).toString();
        // A row without a name is skipped, so it neither counts for the wording below nor reaches
        // the delegate.
        if (!name.isEmpty())
            names.push_back(name);
    }
    if (names.empty())
        return;

    QMessageBox box(this);
    box.setWindowTitle(tr("Delete Projects"));
    box.setIconPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/project_delete_32x32.png"), 32));
    box.setText(names.size() == 1 ? tr("The selected project will be permanently deleted.")
                                  : tr("The selected projects will be permanently deleted."));
    box.setInformativeText(tr("Are you sure?"));
    box.addButton(tr("Delete"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Escape or closing the box then counts as a click on Cancel, so the test below catches each
    // way of declining.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == cancel)
        return;
    m_delegate.deleteProjects(names);
}

void BlankSlateWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    if (m_offline) {
        m_recentFilesView->clearSelection();
    } else {
        // Clearing the field also lifts the filter, through its textChanged connection, so the
        // page comes back with the whole library. Clearing the selection updates the actions
        // through handleProjectSelection.
        m_searchField->clear();
        m_projectListView->clearSelection();
    }
}

// Escape empties the search and is accepted in both forms, so that it does not travel on to a
// parent widget. Other keys take the usual way.
void BlankSlateWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        TranslatableWidget::keyPressEvent(event);
        return;
    }
    // The offline form has no search field.
    if (m_searchField)
        m_searchField->clear();
    event->accept();
}
