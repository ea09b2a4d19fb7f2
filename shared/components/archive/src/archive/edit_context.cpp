/*
 * Wraps a database's edit context in a scoped object and in a callback runner. Both look the
 * database up again by id at each step, so with id 0 the current database must not change between
 * opening and closing a context.
 */
#include "edit_context.h"
#include "archive_database.h"
#include "archive_error.h"
#include "database_registry.h"

#include <os/debug.h>

#include <exception>

namespace Archive {

EditContext::EditContext(bool flag, unsigned int dbId)
    : m_flag(flag)
    , m_dbId(dbId)
{
    getDb(m_dbId)->createContext();
}

EditContext::~EditContext()
{
    // Runs after commit() as well, not only for abandoned edits. An exception leaving a destructor
    // would end the program, so it is printed instead.
    try {
        cancel();
    } catch (std::exception const& error) {
        _gDebugPrint("%s\n", error.what());
    }
}

void EditContext::commit()
{
    getDb(m_dbId)->commitContext();
}

void EditContext::cancel()
{
    getDb(m_dbId)->cancelContext();
}

bool EditContext::contextExists(unsigned int dbId)
{
    return getDb(dbId)->contextExists();
}

bool doEdit(std::function<bool()> const& edit, std::function<void()> const& onFailure,
            std::function<void()> const& onSuccess, unsigned int dbId)
{
    // Stays false if createContext throws, so the handlers do not cancel a context that this call
    // did not open.
    bool opened = false;
    try {
        getDb(dbId)->createContext();
        opened = true;
        if (!edit()) {
            getDb(dbId)->cancelContext();
            return false;
        }
        getDb(dbId)->commitContext();
        if (onSuccess)
            onSuccess();
        getDb(dbId)->cancelContext();
        return true;
    } catch (archive_exception const&) {
        if (opened)
            getDb(dbId)->cancelContext();
        if (onFailure)
            onFailure();
        return false;
    } catch (...) {
        // Errors of other types also drop the context, but reach the caller without onFailure
        // being called.
        if (opened)
            getDb(dbId)->cancelContext();
        throw;
    }
}

} // namespace Archive
