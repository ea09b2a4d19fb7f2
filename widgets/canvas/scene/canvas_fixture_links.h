#pragma once

#include "canvas_lines.h"

#include <gorvik_core/bitvector.h>

#include <QRectF>
#include <QtGlobal>

#include <list>

class CanvasFixture;
class CanvasScenePrivate;
class Fixture;

// The project's data links as the canvas draws them: the lines between the
// fixture items, the links queued until both their ends have an item, and
// the area that the lines' changes have left to repaint. The scene
// controller owns one and calls it as fixtures come, change and go; the
// topology editor marks its lines. GUI thread only.
class CanvasFixtureLinks : public CanvasLines
{
public:
    struct PendingLink {
        CanvasFixture* source;
        quint8 port;
        CanvasFixture* target;
    };

    explicit CanvasFixtureLinks(CanvasScenePrivate& d);
    CanvasFixtureLinks(CanvasFixtureLinks const&) = delete;
    CanvasFixtureLinks& operator=(CanvasFixtureLinks const&) = delete;

    void addLink(CanvasFixture* source, quint8 port, CanvasFixture* target);
    // The fixture's links to fixtures that have items: drawn now, or queued
    // until addPending() when more fixtures are on their way.
    void addFixture(Fixture const& fixture, bool pending);
    void addPending();
    void syncFixture(Fixture const& oldFixture, Fixture const& newFixture);
    void removeFixture(Fixture const& fixture);
    // Drops the queued links from or to the item, which is going.
    void forgetPending(CanvasFixture* item);
    // Moves the ends of the lines into and out of the fixture to its item.
    void updateGeometry(unsigned int fixtureId, CanvasFixture* item);
    // Repaints what the lines' changes have left dirty.
    void invalidate();
    // Every line's visibility, then invalidate().
    void updateVisibility();
    // Shows the line while the topology is shown and both its ends lie on
    // visible layers (every fixture without a layer cache).
    void updateVisibility(Line& line, bitvector const* visibleFixtures);
    // The lines and the queued links, whose items are about to go.
    void clear();

    std::list<PendingLink> const& pending() const { return m_pending; }
    QRectF const& dirtyRect() const { return m_dirtyRect; }

private:
    void removeLink(unsigned int fixtureId, quint8 port);

    CanvasScenePrivate& m_d;
    std::list<PendingLink> m_pending;
    QRectF m_dirtyRect;
};
