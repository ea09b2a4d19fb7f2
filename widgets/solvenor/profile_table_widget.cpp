/*
 * Builds the profile table and its button row, shows the model through a filter and passes add,
 * remove and upload requests to the delegate. An add runs in stages: addProfile() gets a path,
 * starts a check and prepares the progress window; then profileChecked() or cancelProfileCheck()
 * ends it, and both clear up through endProfileCheck() before they emit addFinished(). A non-null
 * m_check marks an add under way. Selection changes lead to updateButtonAccess(), which relies on
 * getSelectedProfile(), as removing and uploading do.
 */
#include "profile_table_widget.h"

#include "available_profiles_model.h"
#include "fix_template_key_filter.h"
#include "fix_template_key_number.h"

#include <appengine/files/file_picker.h>
#include <appengine/solvenor/operation_delegate.h>
#include <fixture_library/fixture_library.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/helpers/widget_helpers.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace Solvenor::Widgets {

namespace {

QIcon profileTableIcon(char const* name)
{
    QString const base = QStringLiteral(":/icons/%1").arg(QLatin1String(name));
    return Gorvik::getDpiScaledIcon({base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")});
}

} // namespace

// Upload and Cancel exist only when their flag is set, so m_upload and m_cancel stay null
// otherwise and must be tested before use; m_add and m_remove always exist once this has run.
ProfileTableWidget::ProfileTableWidget(OperationDelegate& delegate, Flags flags, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_flags(flags)
    , m_view(new DeselectableView<QTableView>(this))
    , m_filter(new Models::FixTemplateKeyFilter(this))
    , m_delegate(delegate)
{
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);

    auto* const buttons = new QHBoxLayout;
    if (flags & UploadButton) {
        m_upload = new QPushButton(profileTableIcon("solvenor_profile_upload_22x22"), QString(), this);
        buttons->addWidget(m_upload);
        buttons->addStretch(1);
    }
    m_add = new QPushButton(profileTableIcon("solvenor_profile_add_22x22"), QString(), this);
    m_remove = new QPushButton(profileTableIcon("solvenor_profile_remove_22x22"), QString(), this);
    // The stretch decides the side the buttons take. With flags 3 (Upload and Cancel) the row
    // below the table is Upload, stretch, Add, Remove, Cancel. Without Upload, a stretch in front
    // pushes the buttons right when they sit below the table, and one at the end keeps them left
    // when they sit above it.
    if (!m_upload && !(flags & ButtonsAtTop))
        buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    if (flags & CancelButton) {
        m_cancel = new QPushButton(profileTableIcon("cancel_22x22"), QString(), this);
        buttons->addWidget(m_cancel);
    }
    if (!m_upload && (flags & ButtonsAtTop))
        buttons->addStretch(1);

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    if (flags & ButtonsAtTop)
        layout->insertLayout(0, buttons);
    else
        layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &ProfileTableWidget::addProfile);
    connect(m_remove, &QPushButton::clicked, this, &ProfileTableWidget::removeProfile);
    if (m_upload)
        connect(m_upload, &QPushButton::clicked, this, &ProfileTableWidget::uploadProfile);
    // This button only reports the wish to the owner; it does not stop a running check, which has
    // the Cancel of its own progress window.
    if (m_cancel)
        connect(m_cancel, &QPushButton::clicked, this, &ProfileTableWidget::cancelled);
    updateButtonAccess();
    // The buttons were made without text and get it here, so this has to follow their creation.
    retranslate();
}

ProfileTableWidget::~ProfileTableWidget()
{
    // A load still running is asked to stop; nothing waits for it to end,
    // and it keeps its file's medium until it has.
    delete m_check;
}

// Null is accepted and leaves the table empty. m_model and the filter's source must always be the
// same model, since getSelectedProfile() maps a row through the filter and looks the result up in
// m_model.
void ProfileTableWidget::setModel(Models::AvailableProfilesModel* model)
{
    m_model = model;
    m_filter->setSourceModel(model);
    m_view->setModel(m_filter);
    int const widths[] = {200, 150, 100, 150, 250};
    for (int column = 0; column < 5; ++column)
        m_view->setColumnWidth(column, int(Gorvik::dpiScaled(widths[column])));
    m_view->setColumnHidden(Models::AvailableProfilesModel::FixtureTypeColumn, !(m_flags & FixtureTypeColumn));
    // The view gets a new selection model along with its model, so this connection can only be
    // made after setModel() on the view.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProfileTableWidget::updateButtonAccess);
    // Queued, so that the message box of handleNewProfile() opens from the event loop and not in
    // the middle of the model's own signal.
    if (model)
        m_newProfileConnection = connect(model, &Models::AvailableProfilesModel::newProfile, this,
                                         &ProfileTableWidget::handleNewProfile, Qt::QueuedConnection);
    else
        m_newProfileConnection = QMetaObject::Connection();
    updateButtonAccess();
}

void ProfileTableWidget::setFilter(quint32 key)
{
    m_filter->setFilter(key);
    // Clearing a selection also reaches updateButtonAccess(), which turns Upload and Remove off.
    // Before setModel() there is no selection model to clear.
    if (m_view->selectionModel())
        m_view->selectionModel()->clearSelection();
}

CachedProfile const* ProfileTableWidget::getSelectedProfile() const
{
    if (!m_model || !m_view->selectionModel())
        return nullptr;
    // Single selection gives at most one row. Its index belongs to the filter and has to be mapped
    // to the source before the model can use it.
    QModelIndexList const rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    return m_model->indexToCachedProfile(m_filter->mapToSource(rows.first()));
}

void ProfileTableWidget::updateButtonAccess()
{
    bool const selected = getSelectedProfile() != nullptr;
    if (m_upload)
        m_upload->setEnabled(selected);
    m_remove->setEnabled(selected);
}

// Does nothing while a check is running. The test is needed besides the disabled button, because
// other code can call this directly.
void ProfileTableWidget::addProfile()
{
    if (m_check)
        return;
    boost::shared_ptr<MountGuard> guard;
    QString const path
        = m_profileChooser ? m_profileChooser(this, &guard) : FilePicker::browseForSolvenorProfile(this, &guard);
    // Nothing was chosen: no check starts, addFinished() is not emitted, and a guard that was
    // filled in goes with the local pointer.
    if (path.isEmpty())
        return;
    m_check = new ProfileFileCheck(path, this);
    if (m_profileLoader)
        m_check->setLoader(m_profileLoader);
    // The medium stays mounted while the load may read the file, which a
    // cancel does not end at once.
    m_check->holdMedium(std::move(guard));
    connect(m_check, &ProfileFileCheck::finished, this, &ProfileTableWidget::profileChecked);
    // Shown only when the check takes a while; busy, since unpacking knows
    // no total. Not modal: the window goes on meanwhile, only Add waits.
    QString const label = tr("Checking %1...").arg(QFileInfo(path).fileName());
    m_checkProgress = new QProgressDialog(label, tr("Cancel"), 0, 0, this);
    m_checkProgress->setWindowTitle(tr("Add Solvenor Profile"));
    // Sized to its short label alone, the note would have its title cut.
    Gorvik::fitWidthToWindowTitle(*m_checkProgress);
    m_checkProgress->setWindowModality(Qt::NonModal);
    // Set before the value, so that the wait started by setValue(0) lasts 500 ms; a check that
    // ends sooner never shows the window.
    m_checkProgress->setMinimumDuration(500);
    m_checkProgress->setValue(0);
    connect(m_checkProgress, &QProgressDialog::canceled, this, &ProfileTableWidget::cancelProfileCheck);
    // Add is off before the load starts; endProfileCheck() turns it on again for each way the
    // check can end.
    m_add->setEnabled(false);
    m_check->start();
}

QProgressDialog* ProfileTableWidget::profileCheckProgress() const
{
    return m_checkProgress;
}

// The delegate is asked only when the load succeeded, so an add fails either in the load, which
// supplies the error text, or in the delegate, which leaves the detail empty. The warning blocks
// until it is closed, and addFinished() follows after that.
void ProfileTableWidget::profileChecked(bool loaded, QString const& error)
{
    // A copy, since path() returns a reference into the check.
    QString const path = m_check->path();
    bool const added = loaded && m_delegate.addProfile(path);
    // Gone at once: left to a later deletion, its timer could still show it
    // over the warning below.
    delete m_checkProgress;
    // Deleting the window has set the QPointer to null, so only the check is left to end here.
    // That comes before the warning, whose event loop then runs with no check pending.
    endProfileCheck();
    if (!added) {
        QMessageBox box(QMessageBox::Warning, tr("Add Solvenor Profile"),
                        tr("The selected profile could not be loaded or was invalid."), QMessageBox::Ok, this);
        box.setInformativeText(loaded ? QString() : error);
        box.exec();
    }
    emit addFinished(added);
}

void ProfileTableWidget::cancelProfileCheck()
{
    if (!m_check)
        return;
    endProfileCheck();
    emit addFinished(false);
}

// Both pointers are cleared at once although the objects are deleted later, so a new add can start
// straight away and each part is skipped when it has already gone.
void ProfileTableWidget::endProfileCheck()
{
    if (m_check) {
        // Possibly called from its own signal: it goes once that has
        // returned. A load still running is left to end on its own.
        m_check->cancel();
        m_check->deleteLater();
        m_check = nullptr;
    }
    // Without the disconnect, a further cancel signal from the dying window could reach
    // cancelProfileCheck() and end a newer check.
    if (m_checkProgress) {
        // Called from its own Cancel: it goes once that has returned.
        m_checkProgress->disconnect(this);
        m_checkProgress->deleteLater();
        m_checkProgress = nullptr;
    }
    m_add->setEnabled(true);
}

void ProfileTableWidget::removeProfile()
{
    // A result other than null also means that there is a model and a selected row, which the
    // lookup below relies on.
    CachedProfile const* const profile = getSelectedProfile();
    if (!profile)
        return;
    // The row may go while the question is open; the profile stays alive.
    Archive::ConstObjectPtr<CachedProfile> const held(
        m_model->indexToProfile(m_filter->mapToSource(m_view->selectionModel()->selectedRows().first()))->profile);
    // Cancel is the default button, so pressing Enter does not remove anything.
    QMessageBox::StandardButton const answer = QMessageBox::question(
        this, tr("Remove Solvenor Profile"),
        tr("Removing a profile cannot be undone. Are you sure you want to remove %1?").arg(held->metadata().name),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        m_delegate.removeProfile(*held);
}

void ProfileTableWidget::uploadProfile()
{
    CachedProfile const* const profile = getSelectedProfile();
    if (!profile)
        return;
    m_delegate.uploadProfile(m_delegate.getSelectedPanels(), *profile);
    emit uploadStarted();
}

// Tells the user why a newly loaded profile does not appear in the table. Nothing is said while
// the widget is hidden, or when the current filter accepts the profile's type.
void ProfileTableWidget::handleNewProfile(quint32 profileFixTemplateKey)
{
    if (!isVisible() || !m_model)
        return;
    FixTemplateKey const key = KeyNumbers::toKey(profileFixTemplateKey);
    quint32 const filter = m_filter->filter();
    if (KeyNumbers::filterAccepts(filter, key))
        return;
    FixtureLibrary const& library = m_model->library();
    QString const newType = library.fixtureKeyToName(key);
    QString const shownType = library.fixtureKeyToName(KeyNumbers::toKey(filter));
    // The two-argument arg() fills all places in one pass, so a type name that itself contains %1
    // or %2 is not replaced again.
    QMessageBox::information(nullptr, tr("Profile Loaded Successfully"),
                             tr("The loaded profile is for fixture type %1 but the selected type is %2. To view the "
                                "imported profile select fixture type %1 for upload.")
                                 .arg(newType, shownType),
                             QMessageBox::Ok);
}

void ProfileTableWidget::retranslate()
{
    if (m_upload) {
        m_upload->setText(tr("Upload..."));
        m_upload->setToolTip(tr("Upload selected profile to selected devices"));
    }
    m_add->setText(tr("Add..."));
    m_add->setToolTip(tr("Add profile"));
    m_remove->setText(tr("Remove"));
    m_remove->setToolTip(tr("Remove selected profile"));
    if (m_cancel)
        m_cancel->setText(tr("Cancel"));
}

} // namespace Solvenor::Widgets
