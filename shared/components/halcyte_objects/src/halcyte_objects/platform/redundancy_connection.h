#pragma once

#include "cable_redundancy_state.h"

#include <QLatin1String>

#include <map>
#include <set>
#include <utility>

class PlatformDefinition;
class QString;

// What one transmitting interface of a redundant loop reports: its state and
// the output indices that received it. Held in a map keyed by the
// transmitting output index; the redundancy error monitor shows and logs it.
// A plain value.
struct RedundancyConnection {
    CableRedundancyState state = CableRedundancyState::NoLoop;
    std::set<unsigned int> rxInterfaces;

    // The platform's names of the receivers in ascending order, joined with
    // ", "; "No connection" (translated, context "QObject") when none.
    QString rxNames(PlatformDefinition const& platform) const;
    // The untranslated text of the state, which the redundancy log writes
    // and the user interface translates in the context "QObject"; empty for
    // a value without text.
    QLatin1String errorText() const;
};

bool operator==(RedundancyConnection const& a, RedundancyConnection const& b);
bool operator!=(RedundancyConnection const& a, RedundancyConnection const& b);

// Transmitting output index to what it reports.
using RedundancyConnections = std::map<unsigned int, RedundancyConnection>;
using RedundancyConnectionEntry = std::pair<unsigned int, RedundancyConnection>;

// Whether two entries describe the same connection seen from its two ends:
// the same state, and the same set of the transmitter with its receivers.
bool isPermutation(RedundancyConnectionEntry const& a, RedundancyConnectionEntry const& b);

// Keeps, of each group of entries that describe one connection, the one with
// the smallest transmitting index.
void removePermutations(RedundancyConnections& connections);
