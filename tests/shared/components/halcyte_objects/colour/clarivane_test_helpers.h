#pragma once

#include <halcyte_objects/colour/clarivane_spectra.h>

#include <gtest/gtest.h>

#include <valarray>
#include <vector>

inline std::vector<double> samplesOf(std::valarray<double> const& v)
{
    return std::vector<double>(std::begin(v), std::end(v));
}

inline void expectSameSpectra(Clarivane::Spectra const& actual, Clarivane::Spectra const& expected)
{
    EXPECT_EQ(actual.firstWavelength, expected.firstWavelength);
    EXPECT_EQ(actual.wavelengthStep, expected.wavelengthStep);
    for (std::size_t e = 0; e < 4; ++e)
        EXPECT_EQ(samplesOf(actual.spectra[e]), samplesOf(expected.spectra[e])) << "emitter " << e;
}
