#pragma once

#include "session_array_of.h"

#include "../session_archive_detail.h"

class SessionFixtureLibraryData;
class SessionNotificationsSettings;

// The session arrays of the classes the program reads and writes through the accessors.
template <>
struct DatabaseWrapper::ArchiveInterface::SessionArrayOf<SessionFixtureLibraryData> {
    static constexpr unsigned int value = SessionArchive::Detail::fixtureLibraryArray;
};
template <>
struct DatabaseWrapper::ArchiveInterface::SessionArrayOf<SessionNotificationsSettings> {
    static constexpr unsigned int value = SessionArchive::Detail::notificationSettingsArray;
};
