#pragma once

#include "fixture_source.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <QString>
#include <QtGlobal>

namespace FixtureLibraryDetail {

// The tags of the indices of a manufacturer's sources.
struct BySource {};
struct ByKey {};
struct ByPack {};

// The fixture-and-pack key of a source, by which its row's first index orders it.
struct SourceFixAndPackKey {
    using result_type = FixAndPackKey;
    result_type operator()(FixtureSource const& source) const { return source.fixAndPackKey(); }
};

// A manufacturer's sources, each index ranked so that a source's position
// and the source at a position are found in logarithmic time:
// - BySource: unique in fixture-and-pack order (key, then the pack's current
//   priority), so its order goes stale when the pack order changes;
// - ByKey: every source of a fixture key;
// - ByPack: every source of a pack (pack id order).
using SourceContainer = boost::multi_index_container<FixtureSource,
    boost::multi_index::indexed_by<
        boost::multi_index::ranked_unique<boost::multi_index::tag<BySource>, SourceFixAndPackKey>,
        boost::multi_index::ranked_non_unique<boost::multi_index::tag<ByKey>,
            boost::multi_index::member<FixtureSource, FixTemplateKey, &FixtureSource::key>>,
        boost::multi_index::ranked_non_unique<boost::multi_index::tag<ByPack>,
            boost::multi_index::member<FixtureSource, FixturePack::Id, &FixtureSource::packId>>>>;

// One manufacturer row of the fixture index. The row's name and sources
// are no keys of the rows' container, so they may change in place.
struct ManufacturerEntry {
    ManufacturerEntry(quint16 manufacturerId, QString const& name)
        : manufacturerId(manufacturerId)
        , name(name)
    {
    }

    quint16 manufacturerId;
    mutable QString name;
    mutable SourceContainer sources;
};

} // namespace FixtureLibraryDetail
