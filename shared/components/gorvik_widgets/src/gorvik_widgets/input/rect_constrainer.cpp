/*
 * Supplies construction and destruction only; derived classes implement the constraints.
 */
#include "rect_constrainer.h"

RectConstrainer::RectConstrainer(QObject* parent) : QObject(parent) {}

RectConstrainer::~RectConstrainer() = default;
