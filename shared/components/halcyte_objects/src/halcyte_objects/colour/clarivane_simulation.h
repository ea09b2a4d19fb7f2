#pragma once

namespace Clarivane {

struct RgbfPanelParams;
struct Spectra;

// Synthetic emitter spectra that stand in when no measured panel data exist:
// Gaussian lines sampled every 10 nm from 380 to 770 nm.
Spectra simulatedSpectra();
// The simulated spectra with the simulated panel's group values.
RgbfPanelParams simulatedParams();

} // namespace Clarivane
