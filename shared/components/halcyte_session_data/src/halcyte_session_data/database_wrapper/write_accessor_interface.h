#pragma once

#include "session_transaction.h"

#include <memory>

namespace DatabaseWrapper {

// Opens transactions on the objects of class T in their session array.
template <typename T>
class WriteAccessorInterface
{
public:
    virtual ~WriteAccessorInterface() = default;
    virtual std::unique_ptr<SessionTransaction<T>> createTransaction() = 0;
};

} // namespace DatabaseWrapper
