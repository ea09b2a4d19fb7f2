#include <halcyte_objects/colour/clarivane_spectra.h>

#include "clarivane_test_helpers.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <halcyte_objects/colour/valarray_stream.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Clarivane::Spectra smallSpectra()
{
    Clarivane::Spectra s;
    s.firstWavelength = 380.0;
    s.wavelengthStep = 10.0;
    s.spectra[0] = {1.0, 2.0};
    s.spectra[1] = {0.5};
    s.spectra[3] = {-1.0};
    return s;
}

char const smallSpectraHex[] =
    "4077c00000000000 4024000000000000"
    "0022 00000004"
    "00000002 3ff0000000000000 4000000000000000"
    "00000001 3fe0000000000000"
    "00000000"
    "00000001 bff0000000000000";

TEST(ClarivaneSpectra, Layout)
{
    EXPECT_EQ(streamBytes([](BinaryOutStream& out) { out << smallSpectra(); }), hexBytes(smallSpectraHex));
    EXPECT_EQ(streamBytes([](BinaryOutStream& out) { out << std::valarray<double>{2.0}; }),
              hexBytes("00000001 4000000000000000"));
}

TEST(ClarivaneSpectra, ReadingReplacesEveryCurve)
{
    Clarivane::Spectra s;
    s.spectra[2] = {7.0, 7.0, 7.0};
    readBytes(hexBytes(smallSpectraHex), [&](BinaryInStream& in) { in >> s; });
    expectSameSpectra(s, smallSpectra());
}

TEST(ClarivaneSpectra, CurvesBeyondFourAreReadAndDropped)
{
    Clarivane::Spectra s;
    readBytes(hexBytes("4077c00000000000 4024000000000000 0022 00000005"
                       "00000001 3ff0000000000000 00000000 00000000 00000000"
                       "00000001 4000000000000000 2a"),
              [&](BinaryInStream& in) {
                  in >> s;
                  quint8 next = 0;
                  in >> next;
                  EXPECT_EQ(next, 0x2a);
              });
    EXPECT_EQ(samplesOf(s.spectra[0]), std::vector<double>{1.0});
    EXPECT_EQ(s.spectra[3].size(), 0u);
}

TEST(ClarivaneSpectra, MalformedDataFailsCleanly)
{
    struct Case {
        char const* name;
        char const* hex;
    };
    Case const cases[] = {
        {"Empty", ""},
        {"NoCurves", "4077c00000000000 4024000000000000"},
        {"WrongTag", "4077c00000000000 4024000000000000 0006 00000004"},
        {"HugeSampleCount", "4077c00000000000 4024000000000000 0022 00000004 ffffffff 3ff0000000000000"},
        {"TruncatedSample", "4077c00000000000 4024000000000000 0022 00000004 00000001 3ff00000"},
        {"MissingCurves", "4077c00000000000 4024000000000000 0022 00000004 00000000"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        readBytes(hexBytes(c.hex), [](BinaryInStream& in) {
            Clarivane::Spectra s;
            EXPECT_THROW(in >> s, std::runtime_error);
        });
    }
}

} // namespace
