/*
 * Holds the explicit instantiations that match the header's extern template declarations.
 */
#include "colour_spin_box.h"

template class ColourSpinBox<DoubleColourSpinBoxBase>;
template class ColourSpinBox<HexColourSpinBoxBase>;
