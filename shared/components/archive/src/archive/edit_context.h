#pragma once

#include "archive_types.h"

#include <functional>

namespace Archive {

// A scoped edit context of the calling thread on one database (0: the
// current one, resolved at each call): opened by the constructor, applied by
// commit(), dropped by cancel() or by the destructor when not committed.
class EditContext
{
public:
    // The flag is kept and has no effect.
    EditContext(bool flag, unsigned int dbId);
    // Never throws: a failure to cancel is reported as debug output.
    ~EditContext();
    EditContext(EditContext const&) = delete;
    EditContext& operator=(EditContext const&) = delete;

    void commit();
    void cancel();

    static bool contextExists(unsigned int dbId);

private:
    [[maybe_unused]] bool m_flag;
    unsigned int m_dbId;
};

// Runs edit in a new context: commits and calls onSuccess when it returns
// true, cancels when it returns false; on an archive error anywhere cancels
// and calls onFailure. Returns whether the edit was committed. Empty
// callbacks are not called; edit must be set.
bool doEdit(std::function<bool()> const& edit, std::function<void()> const& onFailure,
            std::function<void()> const& onSuccess, unsigned int dbId);

} // namespace Archive
