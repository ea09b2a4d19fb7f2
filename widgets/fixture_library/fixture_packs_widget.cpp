/*
 * Manages the library's packs: a list in priority order on top, and the selected pack's content or
 * a hint below. The user's actions go to the library, and its queued signals, like those of the
 * list's selection, lead back to onSelectionChanged, which decides the enabled actions and the
 * page shown. Export and the move actions read the view's current index, so onSelectionChanged
 * keeps that index on the single selected row. Adding and restoring finish in a queued
 * afterPackAdded, which selects the resulting row.
 */
#include "fixture_packs_widget.h"

#include <widgets/dialogs/error_box_message_handler.h>

#include <appengine/files/file_picker.h>
#include <fixture_library/disk_fixture_library.h>
#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_pack_content_model.h>
#include <fixture_library/models/fixture_pack_headers_model.h>
#include <gorvik_gui/dpi.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_pack/fixture_pack_header.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <models/prompts/window_work.h>
#include <os/durable_file.h>
#include <os/message_handler.h>

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Keeps what an import tells until it is known whether the user cancelled
// it: a cancelled import ends without a word.
class HeldMessages : public MessageHandler
{
public:
    void handleStringMessage(QString const& message) override { lines.push_back({QString(), message}); }
    void handleCaptionedMessage(QString const& caption, QString const& message) override
    {
        lines.push_back({caption, message});
    }

    // Each message with its caption (null when it came without one).
    std::vector<std::pair<QString, QString>> lines;
};

// Builds both icon paths from one name: "fixture_pack_add" gives
// ":/icons/fixture_pack_add_22x22.png" and the same with "@2x.png". The page owns the action and
// also lists it through addAction, which a shortcut such as the one set in retranslate needs in
// order to fire.
QAction* makePackAction(QWidget* page, char const* icon)
{
    QString const base = QStringLiteral(":/icons/%1_22x22").arg(QLatin1String(icon));
    auto* const action = new QAction(page);
    action->setIcon(Gorvik::getDpiScaledIcon({base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")}));
    page->addAction(action);
    return action;
}

} // namespace

FixturePacksWidget::FixturePacksWidget(FixtureLibrary& library, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_library(library)
    , m_handler(&m_ownHandler)
    , m_splitter(new QSplitter(Qt::Vertical, this))
    , m_addedPacksView(new QTreeView(m_splitter))
    , m_stackedWidget(new QStackedWidget(m_splitter))
    , m_packPage(new QWidget)
    , m_singlePackView(new QTreeView(m_packPage))
    , m_emptyPage(new QWidget)
    , m_noPackLabel(new QLabel(m_emptyPage))
{
    setObjectName(QStringLiteral("FixturePacksWidget"));
    resize(847, 637);
    auto* const grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(m_splitter, 0, 0);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_addedPacksView->setObjectName(QStringLiteral("addedPacksView"));
    m_addedPacksView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_addedPacksView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_addedPacksView->setDragEnabled(true);
    m_addedPacksView->setDragDropMode(QAbstractItemView::InternalMove);
    m_addedPacksView->setDefaultDropAction(Qt::MoveAction);
    m_addedPacksView->header()->setStretchLastSection(false);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_packPage->setObjectName(QStringLiteral("packPage"));
    auto* const packLayout = new QVBoxLayout(m_packPage);
    packLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    packLayout->setContentsMargins(0, 0, 0, 0);
    m_singlePackView->setObjectName(QStringLiteral("singlePackView"));
    m_singlePackView->header()->setStretchLastSection(false);
    packLayout->addWidget(m_singlePackView);
    m_emptyPage->setObjectName(QStringLiteral("emptyPage"));
    auto* const emptyLayout = new QGridLayout(m_emptyPage);
    emptyLayout->setObjectName(QStringLiteral("gridLayout_2"));
    m_noPackLabel->setObjectName(QStringLiteral("noPackLabel"));
    m_noPackLabel->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_noPackLabel, 0, 0);
    // Adding the pages also hands them to the stacked widget, as both were created without a
    // parent. The order matters for the index below: 1 is the empty page.
    m_stackedWidget->addWidget(m_packPage);
    m_stackedWidget->addWidget(m_emptyPage);
    m_stackedWidget->setCurrentIndex(1);
    m_noPackLabel->setText(tr("No pack selected"));

    m_add = makePackAction(this, "fixture_pack_add");
    m_remove = makePackAction(this, "fixture_pack_remove");
    m_export = makePackAction(this, "fixture_pack_export");
    m_moveUp = makePackAction(this, "fixture_pack_move_up");
    m_moveDown = makePackAction(this, "fixture_pack_move_down");
    m_restoreDefaults = makePackAction(this, "fixture_pack_restore_defaults");
    // These four need a selected pack; onSelectionChanged enables them.
    m_remove->setEnabled(false);
    m_export->setEnabled(false);
    m_moveUp->setEnabled(false);
    m_moveDown->setEnabled(false);
    connect(m_add, &QAction::triggered, this, &FixturePacksWidget::addPack);
    connect(m_remove, &QAction::triggered, this, &FixturePacksWidget::removePacks);
    connect(m_export, &QAction::triggered, this, &FixturePacksWidget::exportPack);
    connect(m_moveUp, &QAction::triggered, this, &FixturePacksWidget::movePackUp);
    connect(m_moveDown, &QAction::triggered, this, &FixturePacksWidget::movePackDown);
    connect(m_restoreDefaults, &QAction::triggered, this, &FixturePacksWidget::restoreDefaults);

    FixturePackHeadersModel* const headers = library.packHeadersModel();
    // setModel creates the selection model that is connected below, so it has to come first.
    m_addedPacksView->setModel(headers);
    m_addedPacksView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_addedPacksView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_addedPacksView->setColumnHidden(6, true);
    m_singlePackView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Queued, so onSelectionChanged reads the selection as it stands after the event. Several
    // changes in a row just run it again, since it derives everything from the current state.
    connect(m_addedPacksView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FixturePacksWidget::onSelectionChanged, Qt::QueuedConnection);
    connect(&library, &FixtureLibrary::endChangeFixtures, this, &FixturePacksWidget::onSelectionChanged,
            Qt::QueuedConnection);
    connect(&library, &FixtureLibrary::libraryLoaded, this, &FixturePacksWidget::selectDefaultPack,
            Qt::QueuedConnection);
    connect(&library, &FixtureLibrary::libraryCleaned, this, &FixturePacksWidget::selectDefaultPack,
            Qt::QueuedConnection);
    // Without a headers model there is no reorder request to listen for. The queued connection
    // lets the model's code that emitted the request return before reorderPacks changes the
    // library.
    if (headers)
        connect(headers, &FixturePackHeadersModel::reorderPacksRequest, this, &FixturePacksWidget::reorderPacks,
                Qt::QueuedConnection);
    selectDefaultPack();
    retranslate();
}

FixturePacksWidget::~FixturePacksWidget() = default;

// The handler is kept as a plain pointer and stays the caller's, so it must outlive its use here.
// Null goes back to the page's own handler, which keeps m_handler safe to dereference everywhere.
void FixturePacksWidget::setProgressHandler(ProgressHandler* handler)
{
    m_handler = handler ? handler : &m_ownHandler;
}

void FixturePacksWidget::selectRow(int row)
{
    QItemSelectionModel* const selection = m_addedPacksView->selectionModel();
    QAbstractItemModel* const model = m_addedPacksView->model();
    if (!selection || !model)
        return;
    QModelIndex const index = model->index(row, 0);
    // A row outside the model clears the selection instead; reorderPacks relies on this when its
    // pack is not in the order.
    if (!index.isValid()) {
        selection->clearSelection();
        return;
    }
    selectPack(index);
}

void FixturePacksWidget::selectPack(QModelIndex const& index)
{
    // Sets the current index together with the selection, as the move and export actions read the
    // former and onSelectionChanged the latter.
    m_addedPacksView->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Derives the lower page, its hint and the enabled actions from the selected rows alone, so it can
// be called at any time. One row shows that pack's content; none or several show the empty page
// with a matching text, and several still allow removal.
void FixturePacksWidget::onSelectionChanged()
{
    QItemSelectionModel* const selection = m_addedPacksView->selectionModel();
    QModelIndexList const rows = selection ? selection->selectedRows(0) : QModelIndexList();
    size_t const packCount = m_library.allPackIds().size();
    if (rows.size() == 1) {
        QModelIndex const row = rows.first();
        FixturePack::Id const id = row.data(FixturePackHeadersModel::packIdRole).value<FixturePack::Id>();
        // With extended selection the current index can lie on another row than the only selected
        // one, for example after a row was deselected. Moving it here makes export and the moves
        // act on the pack the user sees selected.
        selection->setCurrentIndex(row, QItemSelectionModel::Current);
        FixturePackContentModel* const content = m_library.packModel(id);
        m_singlePackView->setModel(content);
        m_singlePackView->setRootIndex(QModelIndex());
        m_singlePackView->expandAll();
        m_moveUp->setEnabled(row.row() > 0);
        // The last pack cannot move down: with three packs, row 1 gives 2 < 3 and enables the
        // action, while row 2 gives 3 < 3 and disables it.
        m_moveDown->setEnabled(size_t(row.row()) + 1 < packCount);
        m_export->setEnabled(true);
        // A pack may have no content model or an empty one; both show the hint page. The label is
        // set in either case, but is visible only there.
        bool const hasContent = content && content->rowCount() > 0;
        m_stackedWidget->setCurrentWidget(hasContent ? m_packPage : m_emptyPage);
        m_noPackLabel->setText(tr("This processor does not support any fixtures contained in this pack"));
    } else {
        m_singlePackView->setModel(nullptr);
        if (rows.isEmpty())
            m_noPackLabel->setText(packCount > 0 ? tr("No Fixture Pack selected")
                                                 : tr("No imported fixtures found. Please add a Fixture Pack "
                                                      "(*.qfp or *.qfpz file)"));
        else
            m_noPackLabel->setText(tr("Multiple Fixture Packs selected"));
        m_moveUp->setEnabled(false);
        m_moveDown->setEnabled(false);
        m_export->setEnabled(false);
        m_stackedWidget->setCurrentWidget(m_emptyPage);
    }
    m_remove->setEnabled(!rows.isEmpty());
}

void FixturePacksWidget::selectDefaultPack()
{
    if (!m_library.allPackIds().empty())
        selectRow(0);
    else if (m_addedPacksView->selectionModel())
        m_addedPacksView->selectionModel()->clearSelection();
    // Called directly, because selecting a row that is already selected emits no change, although
    // the library behind it may have changed.
    onSelectionChanged();
}

// On success the new pack's priority serves as its row in the list. The selection is queued, so it
// comes after slots the library's signals have already queued during the import, such as
// selectDefaultPack, which would otherwise select row 0 last.
void FixturePacksWidget::addPack()
{
    std::optional<FixturePack::Id> const id = importPackFromChooser(this, m_library, *m_handler);
    if (id) {
        uint const row = m_library.getPackPriority(*id);
        // Invoked by name, so afterPackAdded must stay known to the meta-object system and keep
        // its uint parameter.
        QMetaObject::invokeMethod(this, "afterPackAdded", Qt::QueuedConnection, Q_ARG(uint, row));
    } else {
        selectDefaultPack();
    }
}

// Asks for a file, reads the pack's id from its header, settles what happens to issues already in
// the library and then imports. An empty result covers both cancelling and failure; failures have
// been shown by then, so the caller need not report them.
std::optional<FixturePackId> FixturePacksWidget::importPackFromChooser(QWidget* parent, FixtureLibrary& library,
                                                                      ProgressHandler& handler)
{
    // Lives until the function returns, so whatever the picker stores in it is held through both
    // the header read and the import.
    boost::shared_ptr<MountGuard> guard;
    QString const path = FilePicker::browseForFixturePack(parent, &guard);
    if (path.isEmpty())
        return std::nullopt;
    ErrorBoxMessageHandler errors(nullptr, tr("Add Pack Error"));
    FixturePack::Id id;
    {
        // The block closes the file before the library is given its path.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            errors.handleStringMessage(tr("Cannot open %1").arg(path));
            return std::nullopt;
        }
        std::optional<FixturePack::Header> const header = FixturePack::Header::readHeader(file);
        if (!header) {
            errors.handleStringMessage(tr("%1 does not contain a valid fixture pack").arg(path));
            return std::nullopt;
        }
        id = header->getPackId();
    }

    bool removeOtherIssues = false;
    std::set<quint8> issues = library.getMatchingIssues(id);
    if (!issues.empty()) {
        QMessageBox box(QMessageBox::Question, tr("Pack already exists"), QString(), QMessageBox::NoButton, parent);
        QString text;
        // erase returns 1 when this very issue is present, and leaves only the others in the set.
        // Importing issue 2 into a library with issues 1 and 2 announces the overwrite and leaves
        // {1}, so the question about other issues is added; with issue 2 alone only Yes and Cancel
        // are offered.
        if (issues.erase(id.issue) != 0)
            text = tr("An identical pack already exists in the library which will be overwritten.\n");
        bool const others = !issues.empty();
        if (others) {
            text += tr("Other issues of this pack also exist in the library. Do you wish to remove them on import?");
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        } else {
            text += tr("Do you wish to continue?");
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        }
        box.setText(text);
        box.setDefaultButton(QMessageBox::NoButton);
        int const answer = box.exec();
        // Closing the box counts as Cancel. No still imports, but keeps the other issues.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return std::nullopt;
        // Without other issues, Yes only means to continue, so it must not turn into a removal.
        removeOtherIssues = others && answer == QMessageBox::Yes;
    }

    // The offline editor's library unpacks the pack here, for seconds with a
    // large one: under the window's busy display with its Cancel, which
    // covers the window so that no click reaches the library meanwhile, and
    // which stops the import with the library as it was. A processor's
    // library imports on the processor, which no Cancel here stops.
    HeldMessages held;
    bool added = false;
    bool cancelled = false;
    if (dynamic_cast<DiskFixtureLibrary*>(&library)) {
        WindowWork::current().runHere(tr("Adding the fixture pack"), [&](ProgressHandler& progress) {
            added = library.addPack(path, id, removeOtherIssues, progress, &held);
            // A cancel that comes too late to stop the import does not count: once added is true,
            // the pack is reported as added.
            cancelled = !added && progress.isCancelled();
        });
    } else {
        added = library.addPack(path, id, removeOtherIssues, handler, &held);
    }
    if (cancelled)
        return std::nullopt;
    // Replayed also after a successful import, so that warnings reach the user. The null test,
    // rather than an empty one, keeps a captioned message with an empty caption on the captioned
    // path.
    for (auto const& [caption, message] : held.lines) {
        if (caption.isNull())
            errors.handleStringMessage(message);
        else
            errors.handleCaptionedMessage(caption, message);
    }
    if (added)
        return id;
    errors.handleStringMessage(tr("Fixture Library failed to add archive %1 ").arg(path));
    return std::nullopt;
}

// packId is a row of the pack list, not a pack's id: addPack passes the priority of the new pack
// and restoreDefaults passes 0.
void FixturePacksWidget::afterPackAdded(uint packId)
{
    // A restore with nothing to restore leaves no pack: the hint stays.
    if (m_library.allPackIds().empty()) {
        selectDefaultPack();
        return;
    }
    m_stackedWidget->setCurrentWidget(m_packPage);
    m_addedPacksView->resize(m_addedPacksView->sizeHint());
    selectRow(int(packId));
}

void FixturePacksWidget::removePacks()
{
    std::vector<FixturePack::Id> ids;
    QModelIndexList const rows = m_addedPacksView->selectionModel()->selectedRows(0);
    for (QModelIndex const& row : rows) {
        FixturePack::Id const id = row.data(FixturePackHeadersModel::packIdRole).value<FixturePack::Id>();
        // Packs that the library no longer has are left out, so the counts and the texts below
        // cover only what can be removed.
        if (m_library.isPackPresent(id))
            ids.push_back(id);
    }
    // This return also protects the comparison below: with no ids, builtIn and all would both be 0
    // and the built-in text would be chosen.
    if (ids.empty()) {
        QMessageBox::critical(this, tr("Remove Pack Error"), tr("No pack selected"), QMessageBox::Ok);
        return;
    }
    int const all = int(ids.size());
    // The counts select both the text and its plural form. Three packs with one built-in give the
    // permanent-removal text for 3, followed by the note on built-in packs for 1; when all are
    // built-in, only the first text is used.
    int const builtIn = int(std::count_if(ids.begin(), ids.end(),
                                          [this](FixturePack::Id const& id) { return m_library.isPackBuiltin(id); }));
    QString text;
    if (builtIn == all) {
        text = tr("This operation will remove the chosen pack and make its contents unavailable unless it is "
                  "restored with 'Restore Defaults'.",
                  nullptr, builtIn);
    } else {
        text = tr("This operation will remove the chosen pack and make its contents permanently unavailable unless "
                  "re-added.",
                  nullptr, all);
        if (builtIn >= 1)
            text += tr("\n\nThis includes a built-in pack which can be restored with 'Restore Defaults'.", nullptr,
                       builtIn);
    }
    text += tr("\n\nContinue?");
    QMessageBox box(QMessageBox::Question, tr("Remove Fixture Pack", nullptr, all), text,
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::NoButton);
    if (box.exec() != QMessageBox::Ok)
        return;
    {
        ErrorBoxMessageHandler errors(nullptr, tr("Remove Pack Error"));
        m_library.deletePacks(ids, *m_handler, &errors);
    }
    // The removed rows were the selected ones, so the selection starts again at the top, or at the
    // hint when no pack is left.
    selectDefaultPack();
}

void FixturePacksWidget::exportPack()
{
    // Relies on onSelectionChanged having put the current index on the selected row. The checks
    // below still cover a pack that went away in the meantime.
    QModelIndex const current = m_addedPacksView->currentIndex();
    FixturePack::Id const id = current.data(FixturePackHeadersModel::packIdRole).value<FixturePack::Id>();
    QString const name = current.sibling(current.row(), 0).data(Qt::DisplayRole).toString();
    std::optional<FixturePack::BundleFormat> const format =
        current.isValid() && m_library.isPackPresent(id) ? m_library.getPackFormat(id) : std::nullopt;
    // The file name is asked for only when a format was found, and the failure branch below
    // catches either being absent, so both can be dereferenced after it.
    std::optional<QString> const fileName = format ? m_library.getPackFilename(id) : std::nullopt;
    if (!format || !fileName) {
        QMessageBox::critical(this, tr("Export Pack Error"), tr("The pack was not found"), QMessageBox::Ok);
        return;
    }
    // Any format other than 0 is saved as a compressed pack, which decides the file type and
    // suffix offered in the dialog.
    FileType const type = *format != 0 ? FileType::CompressedFixturePack : FileType::FixturePack;
    FilePicker::Result result = FilePicker::Cancelled;
    QString const path = FilePicker::browseForSavePath(this, tr("Export Pack To"), Halcyte::fileTypeToStr(type),
                                                       Halcyte::fileSuffix(type), *fileName, QString(), nullptr,
                                                       &result);
    if (result != FilePicker::PathChosen || path.isEmpty())
        return;
    // The pack goes into a new file beside the chosen one, which is moved
    // over it once whole, so that a file the user agreed to replace stays as
    // it was when the export fails. The library writes through the file that
    // was made, held open and locked until it is in place, so that another
    // save's sweep of leftovers leaves it alone meanwhile.
    QString reason;
    PartialFile partial = DurableFile::createPartial(path, &reason);
    // The order of the chain matters: the chosen file is replaced only after the partial file was
    // opened and the library wrote the whole pack. The first step that fails ends it.
    bool const exported = partial.isOpen() && m_library.exportPack(id, partial.file(), *m_handler, &reason)
                          && DurableFile::commit(partial, path, &reason);
    // What a failed export wrote goes before the user is told.
    partial.discard();
    if (exported) {
        QMessageBox::information(this, tr("Fixture Pack Exported"), tr("Pack '%1' was exported successfully").arg(name),
                                 QMessageBox::Ok);
        return;
    }
    QString text = tr("Pack '%1' could not be copied to '%2'").arg(name, path);
    // The reason is optional, so it gets its own line only when one of the steps gave it.
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    QMessageBox::critical(this, tr("Pack Export Error"), text, QMessageBox::Ok);
}

void FixturePacksWidget::movePackUp()
{
    int const row = m_addedPacksView->currentIndex().row();
    // Covers the first row as well as -1, which an invalid current index gives and which must not
    // reach the cast to uint.
    if (row < 1)
        return;
    m_library.reorderPacks(uint(row), uint(row - 1), 1, *m_handler, nullptr);
    // Selects the new position, so that the selection follows the pack and repeated moves carry
    // the same one on.
    selectRow(row - 1);
}

void FixturePacksWidget::movePackDown()
{
    int const row = m_addedPacksView->currentIndex().row();
    // Mirrors the rule for enabling the action: with three packs, row 2 gives 3 >= 3 and nothing
    // moves.
    if (row < 0 || size_t(row) + 1 >= m_library.allPackIds().size())
        return;
    m_library.reorderPacks(uint(row), uint(row + 1), 1, *m_handler, nullptr);
    selectRow(row + 1);
}

// Does no range check, unlike the two moves above: both rows must be valid, as a negative one
// would become a huge uint.
void FixturePacksWidget::movePack(int from, int to)
{
    m_library.reorderPacks(uint(from), uint(to), 1, *m_handler, nullptr);
    selectRow(to);
}

// Takes the complete new order, in which a pack's position is also its row. For the order B, C, A
// with A to select, the distance is 2 and row 2 is selected. A pack that is not in the order gives
// the order's size, one past the last row.
void FixturePacksWidget::reorderPacks(std::vector<FixturePack::Id> const& order, FixturePack::Id const& packToSelect)
{
    m_library.reorderAllPacks(order, *m_handler, nullptr);
    auto const found = std::find(order.begin(), order.end(), packToSelect);
    selectRow(int(found - order.begin()));
}

void FixturePacksWidget::restoreDefaults()
{
    ErrorBoxMessageHandler errors(this, tr("Restore Defaults Error"));
    QMessageBox box(QMessageBox::Question, tr("Restore Default Fixture Packs"),
                    tr("This operation will reset the library to the shipped defaults, removing ALL user packs and "
                       "making their contents permanently unavailable unless re-added.\n\nContinue?"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::NoButton);
    if (box.exec() != QMessageBox::Ok)
        return;
    // Only a successful reset selects the first row, through the same queued path as an added
    // pack. afterPackAdded also handles a library that is empty afterwards.
    if (m_library.resetPacksToDefault(true, *m_handler, &errors))
        QMetaObject::invokeMethod(this, "afterPackAdded", Qt::QueuedConnection, Q_ARG(uint, 0u));
}

void FixturePacksWidget::retranslate()
{
    m_add->setText(tr("Add"));
    // The key sequence goes through tr as well, so a translation can assign another shortcut.
    m_add->setShortcut(QKeySequence(tr("Ctrl+Shift+A")));
    m_remove->setText(tr("Remove"));
    m_export->setText(tr("Export"));
    m_moveUp->setText(tr("Move Up"));
    m_moveDown->setText(tr("Move Down"));
    m_restoreDefaults->setText(tr("Restore Defaults"));
}
