#pragma once

#include <QString>

#include <list>

// The release history of a fixture pack, the content of "revision_log.xml":
// the pack's name and one record per release. Every field is text held
// exactly as the document gives it; nothing is converted or checked.
struct RevisionLog {
    struct Entry {
        QString firmwareVersion;
        QString issue;
        QString author;
        QString creationDate;
        QString organisation;
        QString machine;
        QString creationNote;

        bool operator==(Entry const& other) const
        {
            return firmwareVersion == other.firmwareVersion && issue == other.issue && author == other.author
                && creationDate == other.creationDate && organisation == other.organisation && machine == other.machine
                && creationNote == other.creationNote;
        }
        bool operator!=(Entry const& other) const { return !(*this == other); }
    };

    QString name;
    // In document order.
    std::list<Entry> entries;

    bool operator==(RevisionLog const& other) const { return name == other.name && entries == other.entries; }
    bool operator!=(RevisionLog const& other) const { return !(*this == other); }
};
