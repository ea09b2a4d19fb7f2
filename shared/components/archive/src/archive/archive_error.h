#pragma once

#include <QtGlobal>

#include <stdexcept>
#include <string>

class QString;

namespace Archive {

// The failures of the object database. The numbers are what callers and
// users see; 29 and 30 repeat the texts of 23 and 28.
enum Error : qint32 {
    InternalError = 0,
    CommitFailure = 1,
    DatabaseAlreadyPresent = 2,
    DatabaseNotPresent = 3,
    DatabaseNotInitialised = 4,
    FileOpenError = 5,
    UnknownArray = 6,
    FileSaveError = 7,
    ArrayNotPresent = 8,
    ArrayLoadError = 9,
    RecoverIdFailed = 10,
    SwapError = 11,
    FindError = 12,
    EditAlreadyStarted = 13,
    EditNotStarted = 14,
    EditInNotification = 15,
    IdAllocationFailedOnAdd = 16,
    AddedObjectExists = 17,
    SequenceMismatchOnAdd = 18,
    RemovedInvalidObject = 19,
    SequenceMismatchOnRemove = 20,
    RestoredObjectHasEdits = 21,
    RestoredObjectExists = 22,
    RestoredInvalidObject = 23,
    IdAllocationFailedOnRestore = 24,
    ReplacedObjectHasEdits = 25,
    ReplacedInvalidObject = 26,
    SequenceMismatchOnReplace = 27,
    DirectoryNumberUsedOnAdd = 28,
    DirectoryInvalidObject = 29,
    DirectoryNumberUsedOnRenumber = 30,
    DirectoryNumberNotUsed = 31,
};

// The one exception type of the object database: a code and the database,
// array and object where the failure happened (0xFFFFFFFF where none is
// concerned). Copied by value like any standard exception.
class archive_exception : public std::runtime_error
{
public:
    // Note the order: object, array, database.
    archive_exception(Error code, unsigned int objId, unsigned int arrayId, unsigned int dbId);

    // "Archive error <code> (ObjId <obj>, ArrayId <array>, dbId <db>)"; the
    // pointer stays valid until the next call or the exception's end.
    char const* what() const noexcept override;

    Error code() const { return m_code; }
    unsigned int databaseId() const { return m_dbId; }
    unsigned int arrayId() const { return m_arrayId; }
    unsigned int objectId() const { return m_objId; }

private:
    Error m_code;
    unsigned int m_dbId;
    unsigned int m_arrayId;
    unsigned int m_objId;
    mutable std::string m_text;
};

// The user-visible text of a code; "Unknown error" (translated) for any other value.
QString getErrorString(Error code);

} // namespace Archive
