#pragma once

#include <boost/dynamic_bitset.hpp>

// Each function builds one spectral light-output edit of the edit preset,
// hands it to the command runner and returns whether it was accepted (and so
// run once). The merge key ties the edits of one gesture together; the group
// set (bit index = group id) selects the groups of an override.
namespace Clarivane::Command {

bool setEnabled(bool enabled, unsigned mergeKey);
bool setSpectralPreference(double value, unsigned mergeKey);
bool setSpectralBoost(double value, unsigned mergeKey);
bool setSpectralBalanceEnabled(bool enabled, unsigned mergeKey);
bool setRedSpectralBalance(double value, unsigned mergeKey);
bool setGreenSpectralBalance(double value, unsigned mergeKey);
bool setBlueSpectralBalance(double value, unsigned mergeKey);

bool overrideEnabled(boost::dynamic_bitset<> const& groups, bool enabled, unsigned mergeKey);
bool overrideSpectralPreference(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey);
bool overrideSpectralBoost(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey);
bool overrideSpectralBalanceEnabled(boost::dynamic_bitset<> const& groups, bool enabled, unsigned mergeKey);
bool overrideRedSpectralBalance(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey);
bool overrideGreenSpectralBalance(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey);
bool overrideBlueSpectralBalance(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey);

// Gives the groups their own parameters (enable) or takes them away.
bool setOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable);

} // namespace Clarivane::Command
