#pragma once

#include "fixture_link.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

// The link table of the fixture topology, with its four views. A fixture has
// at most one incoming link and at most one link per port: an insertion that
// would break either is refused. Among links of one source the by-source view
// keeps the order of insertion.
namespace FixtureIndexViews {
struct ByTarget {};
struct BySource {};
struct BySourcePort {};
struct InInsertionOrder {};
} // namespace FixtureIndexViews

using FixtureIndex = boost::multi_index_container<
    FixtureLink,
    boost::multi_index::indexed_by<
        boost::multi_index::ordered_unique<boost::multi_index::tag<FixtureIndexViews::ByTarget>,
                                           boost::multi_index::member<FixtureLink, quint32, &FixtureLink::targetId>>,
        boost::multi_index::ordered_non_unique<
            boost::multi_index::tag<FixtureIndexViews::BySource>,
            boost::multi_index::member<FixtureLink, quint32, &FixtureLink::sourceId>>,
        boost::multi_index::ordered_unique<
            boost::multi_index::tag<FixtureIndexViews::BySourcePort>,
            boost::multi_index::composite_key<FixtureLink,
                                              boost::multi_index::member<FixtureLink, quint32, &FixtureLink::sourceId>,
                                              boost::multi_index::member<FixtureLink, quint8, &FixtureLink::port>>>,
        boost::multi_index::sequenced<boost::multi_index::tag<FixtureIndexViews::InInsertionOrder>>>>;
