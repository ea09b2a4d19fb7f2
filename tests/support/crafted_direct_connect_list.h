#pragma once

#include <QByteArray>

#include <vector>

// Direct-connect list files that the list's reader refuses, each with the
// reason it gives (the words after "could not be read: "). The list of one
// entry named Stage at 10.0.0.5 is their common ground, so that each shows
// one fault: the size past the reader's bound (the list padded with spaces),
// a version a newer program would write, a hand edit's trailing comma,
// damaged bytes in a name, a file cut short, a key named twice, and shapes
// that are JSON but not a list.
struct CraftedUnreadableDirectConnectList
{
    char const* name;
    QByteArray bytes;
    char const* reason;
};

inline QByteArray craftedDirectConnectList()
{
    return QByteArray(R"({"version":1,"entries":[{"name":"Stage","address":"10.0.0.5"}]})");
}

// maximumFileSize: the reader's bound in bytes, a whole number of MiB.
inline std::vector<CraftedUnreadableDirectConnectList> craftedUnreadableDirectConnectLists(qint64 maximumFileSize)
{
    QByteArray const list = craftedDirectConnectList();
    QByteArray oversized = list;
    oversized.append(QByteArray(int(maximumFileSize + 1 - list.size()), ' '));
    QByteArray damaged = list;
    damaged.replace(damaged.indexOf("Stage") + 2, 2, QByteArray("\xff\xfe", 2));
    return {
        {"larger than the bound", oversized, "it is larger than 16 MiB, more than a connection list holds"},
        {"version 2", R"({"version":2,"entries":[{"name":"Stage","address":"10.0.0.5","group":"Left"}]})",
         "it is a version 2 list, written by a newer version of this software"},
        {"a trailing comma", R"({"version":1,"entries":[{"name":"Stage","address":"10.0.0.5"},]})",
         "it is not valid JSON (object is missing after a comma at byte 63)"},
        {"damaged bytes", damaged, "it is not valid JSON (invalid UTF8 string at byte 35)"},
        {"cut short", list.left(40), "it is not valid JSON (unterminated object at byte 40)"},
        {"a key named twice", R"({"version":1,"entries":[{"name":"Stage","name":"Left","address":"10.0.0.5"}]})",
         "an object in it names one key twice"},
        {"a list at the top", R"([{"name":"Stage","address":"10.0.0.5"}])", "it is not a JSON object"},
        {"no version", R"({"entries":[{"name":"Stage","address":"10.0.0.5"}]})",
         "it is not a version 1 connection list"},
        {"entries not a list", R"({"version":1,"entries":{"name":"Stage","address":"10.0.0.5"}})",
         "it holds no list of entries"},
    };
}
