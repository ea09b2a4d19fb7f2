#pragma once

#include <QFlags>
#include <QtGlobal>

// The numbering of the items of on-screen colour adjustment, unique over the
// whole project and derived from the fixture's object id F (0 to 2199):
// seams F × 1024 + k, modules 2,252,800 + F × 256 + m, the whole fixture
// 2,816,000 + F. So a fixture has room for 1024 seam ids and 256 module ids.
// Pure functions; any thread may call them.
namespace Halcyte {

// Which kind of item the operator works on.
enum class IvraModes : int {
    Modules = 1,
    Panels = 2,
    HorizontalSeams = 4,
    VerticalSeams = 8,
    HorizontalEdgeSeams = 16,
    VerticalEdgeSeams = 32,
    AllEdgeSeams = 48,
    AllSeams = 60,
};
using IvraModeFlags = QFlags<IvraModes>;

// The side of a fixture on which a seam line or a neighbour lies.
enum class IvraEdges : int {
    // The horizontal seam line of row line index 0.
    FirstRowLine = 1,
    // The horizontal seam line of the last row line index.
    LastRowLine = 2,
    // The vertical seam line of column line index 0.
    FirstColumnLine = 4,
    // The vertical seam line of the last column line index.
    LastColumnLine = 8,
    AllSides = 15,
    Interior = 16,
};
using IvraEdgeFlags = QFlags<IvraEdges>;

constexpr int ivraSeamIdsPerFixture = 1024;
constexpr int ivraModuleIdsPerFixture = 256;
// The first module id and the first whole-fixture id (2200 × 1024 and that
// plus 2200 × 256).
constexpr int ivraModuleIdBase = 2252800;
constexpr int ivraPanelIdBase = 2816000;
// Fixture ids run below the fixture array's capacity.
constexpr unsigned int ivraFixtureCount = 2200;

// The first seam, first module and whole-fixture id of a fixture below ivraFixtureCount.
constexpr int ivraSeamBase(unsigned int fixtureId)
{
    return int(fixtureId) * ivraSeamIdsPerFixture;
}
constexpr int ivraModuleBase(unsigned int fixtureId)
{
    return ivraModuleIdBase + int(fixtureId) * ivraModuleIdsPerFixture;
}
constexpr int ivraPanelId(unsigned int fixtureId)
{
    return ivraPanelIdBase + int(fixtureId);
}

// The kind of an item id: AllSeams below the module ids (negative ids count
// as seams), Modules below the whole-fixture ids, else Panels.
IvraModeFlags getIvraMode(int id);
// The fixture an item id belongs to, by the inverse of the numbering; -1 for
// a negative id.
int ivraFixtureOfItem(int id);

} // namespace Halcyte

Q_DECLARE_OPERATORS_FOR_FLAGS(Halcyte::IvraModeFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(Halcyte::IvraEdgeFlags)
