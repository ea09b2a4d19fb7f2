#include "hue_table.h"

#include "ab.h"
#include "observer_tables.h"
#include "xyz.h"

#include <cmath>

namespace ColourApi {

namespace {

constexpr std::size_t Row700nm = 1;
constexpr std::size_t Row576nm = 32;
constexpr std::size_t Row516nm = 47;
constexpr std::size_t Row484nm = 55;
constexpr std::size_t Row400nm = 76;

double distance(HueRow const& p, HueRow const& q)
{
    return std::hypot(q.a - p.a, q.b - p.b);
}

// Spreads hues from `fromHue` at row `from` to `fromHue` + 60 at row `to` by
// path length along the boundary.
void spreadSector(HueTable& table, std::size_t from, std::size_t to, double fromHue)
{
    double total = 0.0;
    for (std::size_t r = from; r < to; ++r)
        total += distance(table[r], table[r + 1]);
    table[from].hue = fromHue;
    double path = 0.0;
    for (std::size_t r = from + 1; r < to; ++r) {
        path += distance(table[r - 1], table[r]);
        table[r].hue = fromHue + 60.0 * path / total;
    }
    table[to].hue = fromHue + 60.0;
}

} // namespace

HueTable buildHStoABTable()
{
    HueTable table{};
    // Samples 5 to 80 are 400 nm to 700 nm.
    for (std::size_t i = 5; i <= 80; ++i) {
        AB const ab = XYZ(xBar10Degree[i], yBar10Degree[i], zBar10Degree[i]).toAB();
        table[Row400nm - (i - 5)] = HueRow{ab.a, ab.b, 0.0};
    }
    HueRow const& red = table[Row700nm];
    HueRow const& violet = table[Row400nm];
    HueRow const purple{violet.a + 0.25 * (red.a - violet.a), violet.b + 0.25 * (red.b - violet.b), 0.0};
    table[78] = HueRow{red.a, red.b, 360.0};
    table[0] = HueRow{purple.a, purple.b, -60.0};
    table[77] = HueRow{purple.a, purple.b, 300.0};

    spreadSector(table, Row700nm, Row576nm, 0.0);
    spreadSector(table, Row576nm, Row516nm, 60.0);
    spreadSector(table, Row516nm, Row484nm, 120.0);
    spreadSector(table, Row484nm, Row400nm, 180.0);
    return table;
}

HueTable const& hueTable()
{
    static HueTable const table = buildHStoABTable();
    return table;
}

void initialise()
{
    hueTable();
}

} // namespace ColourApi
