#pragma once

#include <utility>

namespace Gorvik {
namespace Detail {

// A callable made of an object and one of its member functions: calling it
// calls that member on that object. The object must outlive the callable;
// parser tables that hold one live only as long as the call that built them.
template <typename Object, typename Result, typename... Args> class BoundMemberFunc
{
public:
    using Member = Result (Object::*)(Args...);

    BoundMemberFunc(Object* object, Result (Object::*member)(Args...))
        : m_object(object)
        , m_member(member)
    {
    }

    template <typename... CallArgs> Result operator()(CallArgs&&... args) const
    {
        return (m_object->*m_member)(std::forward<CallArgs>(args)...);
    }

private:
    Object* m_object;
    Member m_member;
};

} // namespace Detail
} // namespace Gorvik
