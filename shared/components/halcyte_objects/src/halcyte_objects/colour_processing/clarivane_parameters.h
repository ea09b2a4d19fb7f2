#pragma once

class InStream;
class OutStream;

// The spectral light-output settings of a preset or a group. A plain value;
// doubles compare exactly.
struct ClarivaneParameters {
    bool enabled = false;
    double spectralPreference = 100.0;
    double spectralBoost = 1.0;
    bool spectralBalanceEnabled = false;
    double redSpectralBalance = 0.0;
    double greenSpectralBalance = 0.0;
    double blueSpectralBalance = 0.0;

    static unsigned int _getClassTag() { return 340; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The fields in declaration order; the same in every version.
    void load(InStream& in);
    void save(OutStream& out) const;
};

bool operator==(ClarivaneParameters const& a, ClarivaneParameters const& b);
bool operator!=(ClarivaneParameters const& a, ClarivaneParameters const& b);
