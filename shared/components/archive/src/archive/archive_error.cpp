/*
 * Gives the archive's failures their two texts. An exception formats its code and ids into an
 * English diagnostic line only when what() is called, while getErrorString looks a bare code up in
 * a constant table for the text shown to users. The two are independent: what() prints the number
 * and does not consult the table, so a code without a table entry still yields a usable exception.
 */
#include "archive_error.h"

#include <QObject>
#include <QString>

#include <cstdio>
#include <map>

namespace Archive {

namespace {

// Filled during static initialisation, before any translator exists, so the
// texts stay in English; only "Unknown error" is translated on each call.
std::map<qint32, QString> const s_errorTexts = {
    {InternalError, QObject::tr("Internal error")},
    {CommitFailure, QObject::tr("Commit failure")},
    {DatabaseAlreadyPresent, QObject::tr("Database already present")},
    {DatabaseNotPresent, QObject::tr("Database not present")},
    {DatabaseNotInitialised, QObject::tr("Database not initialised")},
    {FileOpenError, QObject::tr("File open error")},
    {UnknownArray, QObject::tr("Unknown array")},
    {FileSaveError, QObject::tr("File save error")},
    {ArrayNotPresent, QObject::tr("Array not present")},
    {ArrayLoadError, QObject::tr("Array load error")},
    {RecoverIdFailed, QObject::tr("Recover ID failed")},
    {SwapError, QObject::tr("Swap error")},
    {FindError, QObject::tr("Find error")},
    {EditAlreadyStarted, QObject::tr("Edit transaction already started")},
    {EditNotStarted, QObject::tr("Edit transaction not started")},
    {EditInNotification, QObject::tr("Edit transaction calling transponders")},
    {IdAllocationFailedOnAdd, QObject::tr("ID allocation failed on add")},
    {AddedObjectExists, QObject::tr("Added object already exists")},
    {SequenceMismatchOnAdd, QObject::tr("Sequence number mismatch on add")},
    {RemovedInvalidObject, QObject::tr("Removed invalid object")},
    {SequenceMismatchOnRemove, QObject::tr("Sequence number mismatch on remove")},
    {RestoredObjectHasEdits, QObject::tr("Restored object has pending edits")},
    {RestoredObjectExists, QObject::tr("Restored object already esixts")},
    {RestoredInvalidObject, QObject::tr("Restored invalid object")},
    {IdAllocationFailedOnRestore, QObject::tr("ID allocation failed on restore")},
    {ReplacedObjectHasEdits, QObject::tr("Replaced object has pending edits")},
    {ReplacedInvalidObject, QObject::tr("Replaced invalid object")},
    {SequenceMismatchOnReplace, QObject::tr("Sequence number mismatch on replace")},
    {DirectoryNumberUsedOnAdd, QObject::tr("Directory number already used")},
    {DirectoryInvalidObject, QObject::tr("Restored invalid object")},
    {DirectoryNumberUsedOnRenumber, QObject::tr("Directory number already used")},
    {DirectoryNumberNotUsed, QObject::tr("Directory number not used")},
};

// The longest message needs 82 bytes: 40 fixed characters, 11 for the code, 10 for each of the
// three ids and the terminator.
constexpr std::size_t kWhatLimit = 128;

} // namespace

// The base gets an empty string because what() is overridden and builds the message from the
// members; a handler catching std::runtime_error still reaches it through the virtual call.
archive_exception::archive_exception(Error code, unsigned int objId, unsigned int arrayId, unsigned int dbId)
    : std::runtime_error(std::string())
    , m_code(code)
    , m_dbId(dbId)
    , m_arrayId(arrayId)
    , m_objId(objId)
{
}

char const* archive_exception::what() const noexcept
{
    char buffer[kWhatLimit];
    std::snprintf(buffer, sizeof buffer, "Archive error %d (ObjId %u, ArrayId %u, dbId %u)", int(m_code), m_objId,
                  m_arrayId, m_dbId);
    // Assigning to the string may allocate and throw, which would end the program in a noexcept
    // function. The fallback is a literal, so its pointer stays valid without any storage here.
    try {
        m_text = buffer;
    } catch (...) {
        return "Archive error";
    }
    return m_text.c_str();
}

QString getErrorString(Error code)
{
    // Any qint32 can arrive as an Error, so a missing key is a normal case: 7 gives "File save
    // error", 32 falls through to "Unknown error".
    auto const it = s_errorTexts.find(qint32(code));
    if (it == s_errorTexts.end())
        return QObject::tr("Unknown error");
    return it->second;
}

} // namespace Archive
