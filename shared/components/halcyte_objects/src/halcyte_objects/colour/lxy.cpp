#include "lxy.h"

#include "xyz.h"

namespace ColourApi {

Lxy& Lxy::operator+=(Lxy const& other)
{
    L += other.L;
    x += other.x;
    y += other.y;
    return *this;
}

Lxy& Lxy::operator-=(Lxy const& other)
{
    L -= other.L;
    x -= other.x;
    y -= other.y;
    return *this;
}

Lxy& Lxy::operator*=(double k)
{
    L *= k;
    x *= k;
    y *= k;
    return *this;
}

Lxy& Lxy::operator/=(double k)
{
    L /= k;
    x /= k;
    y /= k;
    return *this;
}

XYZ Lxy::toXYZ() const
{
    return XYZ(L * x / y, L, L * (1.0 - x - y) / y);
}

} // namespace ColourApi
