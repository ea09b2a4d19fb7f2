#include "abstract_slider_spin_box_helper.h"

AbstractSliderSpinBoxHelper::AbstractSliderSpinBoxHelper(QObject* parent) : QObject(parent) {}

AbstractSliderSpinBoxHelper::~AbstractSliderSpinBoxHelper() = default;
