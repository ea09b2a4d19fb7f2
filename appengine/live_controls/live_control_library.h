#pragma once

#include <halcyte_objects/live_control/live_control_profile_template.h>

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <vector>

class MessageHandler;
class QDir;

// Every live-control profile template the program knows: those shipped in
// the built-in folder, those the user imported into a folder of their own
// (shown with a trailing "*") and those that came with the open project. A
// list model whose row 0 is "None" and whose row r is the entry at r - 1, in
// the order the entries were added; names are unique, compared exactly. One
// instance lives for the rest of the process once initialise has made it;
// GUI thread only.
class LiveControlLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Source {
        BuiltIn = 0,
        User = 1,
        External = 2,
    };

    // The entry's name without the user marker.
    static constexpr int nameRole = Qt::UserRole + 1;

    // Makes the library over the two folders (an empty path: no such
    // folder), makes it the process's library and loads it; nothing when it
    // exists already.
    static void initialise(QString const& builtInFolder, QString const& userFolder);
    // Null before initialise.
    static LiveControlLibrary* get();
    static bool isInitialised();

    // An empty library over the two folders; nothing is read until load.
    LiveControlLibrary(QString builtInFolder, QString userFolder);
    ~LiveControlLibrary() override;

    QString const& builtInFolder() const { return m_builtInFolder; }
    QString const& userFolder() const { return m_userFolder; }

    // Reads the built-in folder, then the user folder, made when missing.
    void load();
    // Every template file ("xml" in any letter case) under the folder,
    // recursively, in name order; a file that fails is logged and skipped.
    void parseDir(QDir const& folder, bool user);
    // Reads one file and adds its template; its row, or an invalid index
    // when the file does not open or read. Failures go to the handler when
    // one is given, and to the user-visible log unless importing.
    QModelIndex loadProfileTemplate(QString const& path, bool user, bool importing, MessageHandler* handler);
    // Copies each file into the user folder and adds its template. A file
    // is read before anything in the user folder changes: one that does not
    // read, or cannot be copied, leaves the earlier file of its name and
    // that file's entry as they were. Every failure goes to the handler.
    void importProfileTemplates(QStringList const& paths, MessageHandler* handler);

    // Adds the template, or gives the entry of the same name the template's
    // controls and the source; its row.
    QModelIndex addProfileTemplate(LiveControlProfileTemplate const& profileTemplate, Source source);
    // Adds the open project's template unless an entry has its name.
    void addExternalProfileTemplate(LiveControlProfileTemplate const& profileTemplate);
    void removeExternalProfileTemplates();
    // Without telling the views.
    void removeProfileTemplatesInternal(Source source);
    // Forgets every entry and loads the folders again.
    void refresh();

    // The entry of a valid index of row 1 or more; null otherwise. Valid
    // until the entries change.
    LiveControlProfileTemplate const* getProfileTemplate(QModelIndex const& index) const;
    Source source(QModelIndex const& index) const;
    // Row 0 for an empty name, the entry's row for a known one, otherwise
    // an invalid index.
    QModelIndex nameToIndex(QString const& name) const;
    // The file name inside the user folder, absolute.
    QString getLibraryPath(QString const& fileName) const;
    bool hasProfileTemplate(QString const& fileName) const;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        LiveControlProfileTemplate profileTemplate;
        Source source;
    };

    // -1 when no entry has the name.
    int findEntry(QString const& name) const;
    QModelIndex appendEntry(LiveControlProfileTemplate const& profileTemplate, Source source);
    // The folder's files and those of the folders below, skipping folders
    // already scanned (a link may lead back up).
    void parseDir(QDir const& folder, bool user, QStringList& scanned);
    // Reads and checks a template file; false with the message to show.
    static bool readProfileTemplate(QString const& path, LiveControlProfileTemplate& profileTemplate,
                                    QString& message);
    // Copies the file over the one of its name in the user folder without
    // losing that one when the copy fails; false with the message.
    bool copyIntoUserFolder(QString const& path, QString& message) const;

    QString const m_builtInFolder;
    QString const m_userFolder;
    std::vector<Entry> m_entries;
};
