/*
 * Evaluates a natural cubic spline from cached second derivatives. Edits that can change the
 * points mark the cache stale and pass on to the base class. The next interpolation that falls
 * strictly between two points rebuilds it; inputs on a point or outside the range are answered
 * without it.
 */
#include "cubic_spline_curve.h"

CubicSplineCurve::CubicSplineCurve(std::initializer_list<CurveControlPoint> points)
    : AbstractSplineCurve(points)
{
}

unsigned long CubicSplineCurve::addControlPoint(CurveControlPoint const& point)
{
    m_cacheValid = false;
    return AbstractSplineCurve::addControlPoint(point);
}

void CubicSplineCurve::removeControlPoint(unsigned long index)
{
    // An ignored index changes nothing, so the cache stays good.
    if (index < m_points.size())
        m_cacheValid = false;
    AbstractSplineCurve::removeControlPoint(index);
}

unsigned long CubicSplineCurve::setControlPoint(unsigned long index, CurveControlPoint const& point)
{
    if (index < m_points.size())
        m_cacheValid = false;
    return AbstractSplineCurve::setControlPoint(index, point);
}

void CubicSplineCurve::clear()
{
    m_cacheValid = false;
    AbstractSplineCurve::clear();
}

void CubicSplineCurve::setControlPoints(Points const& points)
{
    // The comparison must come before the base call, which overwrites the held points.
    if (points != m_points)
        m_cacheValid = false;
    AbstractSplineCurve::setControlPoints(points);
}

void CubicSplineCurve::computeSecondDerivatives() const
{
    std::size_t const n = m_points.size();
    m_secondDerivatives.assign(n, 0.0);
    m_cacheValid = true;
    if (n < 2)
        return;

    // Rows start as "second derivative = 0", the natural end condition. The first and last keep
    // it, as does a row skipped below, whose zero a and c cut the link between its two sides.
    std::vector<double> a(n, 0.0);
    std::vector<double> b(n, 1.0);
    std::vector<double> c(n, 0.0);
    std::vector<double> r(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        double const before = m_points[i].x - m_points[i - 1].x;
        double const after = m_points[i + 1].x - m_points[i].x;
        // Curves come from files and processors, where two points can share an
        // x (or run backwards). Such a point ends the spline on each side like
        // the curve's own ends, so that no segment of zero width is divided by.
        if (!(before > 0.0) || !(after > 0.0))
            continue;
        a[i] = before / 6.0;
        b[i] = (m_points[i + 1].x - m_points[i - 1].x) / 3.0;
        c[i] = after / 6.0;
        r[i] = (m_points[i + 1].y - m_points[i].y) / after - (m_points[i].y - m_points[i - 1].y) / before;
    }
    // Forward elimination clears a, and the backward pass clears c, leaving one unknown per row.
    // An interior b equals twice a + c, which keeps the divisors above zero.
    for (std::size_t i = 1; i < n; ++i) {
        double const f = a[i] / b[i - 1];
        b[i] -= c[i - 1] * f;
        a[i] = 0.0;
        r[i] -= f * r[i - 1];
    }
    for (std::size_t i = n - 1; i-- > 0;) {
        double const f = c[i] / b[i + 1];
        b[i] -= a[i + 1] * f;
        c[i] = 0.0;
        r[i] -= f * r[i + 1];
    }
    for (std::size_t i = 0; i < n; ++i)
        m_secondDerivatives[i] = r[i] / b[i];
}

double CubicSplineCurve::interpolate(double x) const
{
    if (m_points.empty())
        return 0.0;
    auto const p = lowerBound(CurveControlPoint{x, 0.0});
    if (p == m_points.begin())
        return m_points.front().y;
    if (p == m_points.end())
        return m_points.back().y;
    if (p->x == x)
        return p->y;
    if (!m_cacheValid)
        computeSecondDerivatives();

    std::size_t const i = static_cast<std::size_t>(p - m_points.begin()) - 1;
    CurveControlPoint const& lo = m_points[i];
    CurveControlPoint const& hi = m_points[i + 1];
    double const h = hi.x - lo.x;
    // The negated test also catches a NaN width.
    if (!(h > 0.0))
        return hi.y;
    double const t = (x - lo.x) / h;
    double const d = 1.0 - t;
    // The cubic terms vanish at t = 0 and t = 1, so the curve meets both points. For (0, 0), (1,
    // 1), (2, 0) the middle second derivative is -3, and x = 0.5 gives 0.5 + 0.1875 = 0.6875.
    return t * hi.y + d * lo.y
           + ((t * t * t - t) * m_secondDerivatives[i + 1] + (d * d * d - d) * m_secondDerivatives[i]) * h * h / 6.0;
}
