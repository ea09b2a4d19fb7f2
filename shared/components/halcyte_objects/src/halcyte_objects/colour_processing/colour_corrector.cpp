#include "colour_corrector.h"

ColourCorrector::~ColourCorrector() = default;
