#pragma once

class QByteArray;

// Asks the connected processor whether a password digest matches its
// password. The communications of the remote client answer it; the
// properties cache reaches them through this interface.
class AuthenticationChecker
{
public:
    virtual ~AuthenticationChecker() = default;
    // False without a connected processor or without an answer in time.
    virtual bool checkAuthentication(QByteArray const& digest) = 0;
};
