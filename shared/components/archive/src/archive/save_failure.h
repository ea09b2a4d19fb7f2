#pragma once

class QString;

namespace Archive {

// Why the last update of a registered database failed, with the system's
// reason where there is one; empty after a successful update. Error 3 for
// an id that is not registered.
QString getDatabaseLastSaveFailure(unsigned int dbId);

} // namespace Archive
