#include "gorvik_widgets/models/abstract_curve_model.h"

Qt::PenStyle AbstractCurveModel::getCurveStyle(uint curveIndex) const
{
    return curveIndex < getCurveCount() ? Qt::SolidLine : Qt::NoPen;
}
