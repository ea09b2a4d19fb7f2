#pragma once

#include <vector>

class QString;
class QStringList;

// The health of a processor's fans and the texts of their errors. A fan
// list holds the fans in order: fan n of a text is element n - 1. Stateless.
namespace Hardware {

// One fan's errors. The same record carries the results of the new-error
// and cleared-error comparisons below.
struct SingleFanHealth {
    bool statusError = false;
    bool speedError = false;
};

bool operator==(SingleFanHealth const& a, SingleFanHealth const& b);

bool hasError(SingleFanHealth fan);
bool hasError(std::vector<SingleFanHealth> const& fans);

// Per fan, the errors set in `current` and not in `previous`. Lists of
// different lengths give a copy of `current`.
std::vector<SingleFanHealth> getNewFanErrors(std::vector<SingleFanHealth> const& previous,
                                             std::vector<SingleFanHealth> const& current);
// Per fan, the cleared errors, encoded inverted: a bool is false exactly
// when the error was set in `previous` and is not in `current`. Lists of
// different lengths give a copy of `current`.
std::vector<SingleFanHealth> getClearedFanErrors(std::vector<SingleFanHealth> const& previous,
                                                 std::vector<SingleFanHealth> const& current);

// One translated "Fan <n>: <errors>" entry per fan with an error that
// counts: a bool counts when it differs from `cleared`, which matches the
// encoding of cleared errors; those entries end in " cleared".
QStringList toStringList(std::vector<SingleFanHealth> const& fans, bool cleared);
// The entries joined with ", "; without entries the translated "No errors",
// or the empty text for cleared errors.
QString toString(std::vector<SingleFanHealth> const& fans, bool cleared);

} // namespace Hardware
