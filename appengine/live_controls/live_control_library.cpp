/*
 * Fills a list model from folders of XML template files and keeps it keyed by template name. Files
 * come in through parseDir or importProfileTemplates; both read with readProfileTemplate and end
 * in addProfileTemplate, which replaces the entry of the same name in place or appends a new one.
 * The entries sit in one vector behind the fixed "None" row, so model row and vector position
 * differ by one. Built-in files load before the user's, and that order decides which of two equal
 * names wins.
 */
#include "live_control_library.h"

#include "live_control_profile_template_streamer.h"

#include <os/logging.h>
#include <os/message_handler.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

namespace {

// The process's library: made once and kept until the process ends.
LiveControlLibrary* s_liveControlLibrary = nullptr;

// The version the library's streamers start with; reading a file replaces
// it with the one the file declares.
constexpr unsigned int liveControlLibraryStreamVersion = 60;

} // namespace

void LiveControlLibrary::initialise(QString const& builtInFolder, QString const& userFolder)
{
    if (s_liveControlLibrary)
        return;
    s_liveControlLibrary = new LiveControlLibrary(builtInFolder, userFolder);
    s_liveControlLibrary->load();
}

LiveControlLibrary* LiveControlLibrary::get()
{
    return s_liveControlLibrary;
}

bool LiveControlLibrary::isInitialised()
{
    return s_liveControlLibrary != nullptr;
}

LiveControlLibrary::LiveControlLibrary(QString builtInFolder, QString userFolder)
    : m_builtInFolder(std::move(builtInFolder))
    , m_userFolder(std::move(userFolder))
{
}

LiveControlLibrary::~LiveControlLibrary() = default;

void LiveControlLibrary::load()
{
    if (!m_builtInFolder.isEmpty())
        parseDir(QDir(m_builtInFolder), false);
    // Read second so that a user template replaces a built-in one of the same name: with built-in
    // A and B and a user B, B stays at row 2 and its source becomes User.
    if (!m_userFolder.isEmpty()) {
        QDir const folder(m_userFolder);
        if (folder.exists() || QDir().mkpath(m_userFolder))
            parseDir(folder, true);
    }
}

void LiveControlLibrary::parseDir(QDir const& folder, bool user)
{
    QStringList scanned;
    parseDir(folder, user, scanned);
}

void LiveControlLibrary::parseDir(QDir const& folder, bool user, QStringList& scanned)
{
    QString const canonical = folder.canonicalPath();
    // A folder that does not exist has an empty canonical path. Links are resolved in this form,
    // so a folder reached by two routes is read once.
    if (canonical.isEmpty() || scanned.contains(canonical))
        return;
    scanned << canonical;

    // Files and folders come mixed in one name order, and of two files with equal template names
    // the one read later wins. Hidden entries are not listed.
    QFileInfoList const entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (QFileInfo const& entry : entries) {
        if (entry.isDir())
            parseDir(QDir(entry.absoluteFilePath()), user, scanned);
        else if (entry.suffix().toLower() == QLatin1String("xml"))
            loadProfileTemplate(entry.absoluteFilePath(), user, false, nullptr);
    }
}

bool LiveControlLibrary::readProfileTemplate(QString const& path, LiveControlProfileTemplate& profileTemplate,
                                             QString& message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The empty message is how callers tell a file that did not open from one that did not
        // parse.
        message.clear();
        return false;
    }
    LiveControlProfileTemplateStreamer streamer(liveControlLibraryStreamVersion);
    auto const [ok, error] = streamer.load(&file, profileTemplate);
    if (ok)
        return true;
    message = QObject::tr("Error parsing control profile definition %1: %2").arg(QFileInfo(path).fileName(), error);
    return false;
}

QModelIndex LiveControlLibrary::loadProfileTemplate(QString const& path, bool user, bool importing,
                                                    MessageHandler* handler)
{
    LiveControlProfileTemplate profileTemplate;
    QString message;
    if (readProfileTemplate(path, profileTemplate, message))
        return addProfileTemplate(profileTemplate, user ? User : BuiltIn);
    // The file did not open: nothing is logged and the handler is not called.
    if (message.isEmpty())
        return QModelIndex();
    if (!importing)
        Logging::_gLog(Logging::UserError, message);
    if (handler)
        handler->handleStringMessage(message);
    return QModelIndex();
}

void LiveControlLibrary::importProfileTemplates(QStringList const& paths, MessageHandler* handler)
{
    // Without a user folder there is nowhere to copy to, so nothing is imported.
    if (m_userFolder.isEmpty())
        return;
    auto const report = [handler](QString const& message) {
        if (handler)
            handler->handleStringMessage(message);
    };
    for (QString const& path : paths) {
        // Read first: a file that does not read must not cost the user the
        // template of that name they have already.
        LiveControlProfileTemplate profileTemplate;
        QString message;
        if (!readProfileTemplate(path, profileTemplate, message)) {
            report(message.isEmpty() ? tr("Failed to import %1").arg(path) : message);
            continue;
        }
        if (!copyIntoUserFolder(path, message)) {
            report(message);
            continue;
        }
        addProfileTemplate(profileTemplate, User);
    }
}

bool LiveControlLibrary::copyIntoUserFolder(QString const& path, QString& message) const
{
    QString const fileName = QFileInfo(path).fileName();
    QString const destination = getLibraryPath(fileName);
    QString const canonicalSource = QFileInfo(path).canonicalFilePath();
    // Importing a file from the user folder itself: removing the
    // destination would remove the source.
    if (!canonicalSource.isEmpty() && canonicalSource == QFileInfo(destination).canonicalFilePath())
        return true;

    // The copy is made beside the destination under a hidden name, which no
    // folder scan reads, and takes the destination's name only when whole.
    QFile source(path);
    QTemporaryFile copy(QDir(m_userFolder).filePath(QStringLiteral(".import-XXXXXX")));
    if (!source.open(QIODevice::ReadOnly) || !copy.open()) {
        message = tr("Failed to import %1").arg(path);
        return false;
    }
    QByteArray const bytes = source.readAll();
    // readAll has no failure result of its own, so the source's error is checked as well. A short
    // write or a failed flush, as on a full disk, is caught while the destination is still
    // untouched.
    if (source.error() != QFileDevice::NoError || copy.write(bytes) != bytes.size() || !copy.flush()) {
        message = tr("Failed to import %1").arg(path);
        return false;
    }
    // A temporary file is private to its owner, so it is given the source's permissions; owner
    // read and write are added for sources that are read-only.
    copy.setPermissions(source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename does not overwrite an existing file, so the old one has to go first.
    if (QFileInfo::exists(destination) && !QFile::remove(destination)) {
        message = tr("Failed to remove %1").arg(fileName);
        return false;
    }
    // Closed before the rename, since some platforms refuse to rename an open file.
    copy.close();
    if (!copy.rename(destination)) {
        message = tr("Failed to import %1").arg(path);
        return false;
    }
    // On the early returns above the temporary file deletes itself; after the rename that would
    // delete the destination.
    copy.setAutoRemove(false);
    return true;
}

// Gives a position in m_entries, not a model row; callers add 1 for the row.
int LiveControlLibrary::findEntry(QString const& name) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].profileTemplate.name() == name)
            return int(i);
    }
    return -1;
}

QModelIndex LiveControlLibrary::appendEntry(LiveControlProfileTemplate const& profileTemplate, Source source)
{
    // Row 0 is "None": with two entries in place the new one becomes row 3. Views must be told
    // before the vector grows.
    int const row = int(m_entries.size()) + 1;
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(Entry{profileTemplate, source});
    endInsertRows();
    return index(row);
}

QModelIndex LiveControlLibrary::addProfileTemplate(LiveControlProfileTemplate const& profileTemplate, Source source)
{
    int const found = findEntry(profileTemplate.name());
    if (found < 0)
        return appendEntry(profileTemplate, source);
    Entry& entry = m_entries[std::size_t(found)];
    entry.profileTemplate = profileTemplate;
    // The source changes along with the template, so importing a template named like an External
    // entry makes it a User entry, which removeExternalProfileTemplates then leaves alone.
    entry.source = source;
    QModelIndex const changed = index(found + 1);
    // The row keeps its place, but its text may change (a user entry shows
    // its marker).
    emit dataChanged(changed, changed);
    return changed;
}

void LiveControlLibrary::addExternalProfileTemplate(LiveControlProfileTemplate const& profileTemplate)
{
    if (findEntry(profileTemplate.name()) < 0)
        appendEntry(profileTemplate, External);
}

void LiveControlLibrary::removeExternalProfileTemplates()
{
    beginResetModel();
    removeProfileTemplatesInternal(External);
    endResetModel();
}

// The entries that stay keep their order but may move to lower rows, so a caller with views
// attached has to bracket the call, as removeExternalProfileTemplates does with a reset.
void LiveControlLibrary::removeProfileTemplatesInternal(Source source)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [source](Entry const& entry) { return entry.source == source; }),
                    m_entries.end());
}

void LiveControlLibrary::refresh()
{
    beginResetModel();
    // External entries go too, and load reads just the folders, so the open project's templates
    // must be added again to have them back.
    m_entries.clear();
    load();
    endResetModel();
}

LiveControlProfileTemplate const* LiveControlLibrary::getProfileTemplate(QModelIndex const& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 1 || index.row() > int(m_entries.size()))
        return nullptr;
    return &m_entries[std::size_t(index.row() - 1)].profileTemplate;
}

LiveControlLibrary::Source LiveControlLibrary::source(QModelIndex const& index) const
{
    if (!index.isValid() || index.row() < 1 || index.row() > int(m_entries.size()))
        return BuiltIn;
    return m_entries[std::size_t(index.row() - 1)].source;
}

QModelIndex LiveControlLibrary::nameToIndex(QString const& name) const
{
    if (name.isEmpty())
        return index(0);
    int const found = findEntry(name);
    return found < 0 ? QModelIndex() : index(found + 1);
}

QString LiveControlLibrary::getLibraryPath(QString const& fileName) const
{
    return QDir(m_userFolder).absoluteFilePath(fileName);
}

// Looks for a file by its file name, not for an entry by its template name; the two can differ.
bool LiveControlLibrary::hasProfileTemplate(QString const& fileName) const
{
    return QFileInfo::exists(getLibraryPath(fileName));
}

int LiveControlLibrary::rowCount(QModelIndex const& parent) const
{
    // A list: no item has children.
    if (parent.isValid())
        return 0;
    return int(m_entries.size()) + 1;
}

QVariant LiveControlLibrary::data(QModelIndex const& index, int role) const
{
    // The last entry's row equals m_entries.size(), so only larger rows are refused.
    if (!index.isValid() || index.row() > int(m_entries.size()))
        return QVariant();
    QString text = tr("None");
    Source source = BuiltIn;
    if (index.row() > 0) {
        Entry const& entry = m_entries[std::size_t(index.row() - 1)];
        text = entry.profileTemplate.name();
        source = entry.source;
    }
    switch (role) {
    case Qt::DisplayRole:
        // The marker is for display alone; nameToIndex needs the plain text from nameRole, since
        // "Desk*" would not match "Desk".
        return source == User ? text + QLatin1Char('*') : text;
    case nameRole:
        return text;
    default:
        return QVariant();
    }
}
