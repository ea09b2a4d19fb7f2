#pragma once

#include <string>

class ColourLutData;
class CubeLutFileReader;

// Everything a cube reader's parse leaves for its caller, as one string to
// compare: the error code and text, the title, the domain and every value of
// the table (of the data object when there is one, else what the reader
// holds), the floats by their bits.
std::string cubeLutOutcome(CubeLutFileReader const& reader, ColourLutData const* data);
