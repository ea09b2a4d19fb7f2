/*
 * Supplies the empty constructor and destructor; painting is left to subclasses.
 */
#include "hs_picker_overlay.h"

HSPickerOverlay::HSPickerOverlay(QObject* parent) : QObject(parent) {}

HSPickerOverlay::~HSPickerOverlay() = default;
