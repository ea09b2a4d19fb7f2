#include <commands/gravisk/gravisk_operations.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/gravisk/gravisk_temperature.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <optional>

namespace {

// The primary's point before a hand edit, after turning it Custom.
QPointF graviskCurrentPrimaryPoint(Gravisk::TargetColour colour, Gravisk::Targets& targets)
{
    Gravisk::RgbTargets const type = targets.getPrimaryTargetType(colour);
    targets.setPrimaryTargetType(colour, Gravisk::RgbCustom);
    if (type == Gravisk::RgbAchievable) {
        Archive::ConstObjectPtr<GraviskState> const state(Archive::getFromContext(Halcyte::graviskStateTag));
        if (state)
            return state->getAchievableTarget(colour);
    }
    return targets.getTarget(colour);
}

} // namespace

namespace GraviskOperations {

double sanitiseChromaticityY(double y)
{
    constexpr double smallest = 2.220446049250313e-16;
    return y < smallest ? smallest : y;
}

void setTargetsType(Gravisk::RgbTargets type, Gravisk::Targets& targets)
{
    targets.setTargetsType(type);
}

void setPrimaryTargetType(Gravisk::RgbTargets type, Gravisk::TargetColour colour, Gravisk::Targets& targets)
{
    targets.setPrimaryTargetType(colour, type);
}

void setPrimaryTargetX(double x, Gravisk::TargetColour colour, Gravisk::Targets& targets)
{
    QPointF const point = graviskCurrentPrimaryPoint(colour, targets);
    targets.setTarget(colour, QPointF(x, point.y()));
}

void setPrimaryTargetY(double y, Gravisk::TargetColour colour, Gravisk::Targets& targets)
{
    QPointF const point = graviskCurrentPrimaryPoint(colour, targets);
    targets.setTarget(colour, QPointF(point.x(), sanitiseChromaticityY(y)));
}

void setPrimaryTarget(QPointF const& point, Gravisk::TargetColour colour, Gravisk::Targets& targets)
{
    targets.setPrimaryTargetType(colour, Gravisk::RgbCustom);
    targets.setTarget(colour, QPointF(point.x(), sanitiseChromaticityY(point.y())));
}

void setWhiteTargetType(Gravisk::WhiteTargets type, Gravisk::Targets& targets)
{
    targets.setWhiteTargetType(type);
}

void setWhiteTargetX(double x, Gravisk::Targets& targets)
{
    targets.setWhiteTargetType(Gravisk::WhiteCustom);
    targets.whiteTarget.setX(x);
}

void setWhiteTargetY(double y, Gravisk::Targets& targets)
{
    targets.setWhiteTargetType(Gravisk::WhiteCustom);
    targets.whiteTarget.setY(y);
}

void setWhiteTarget(QPointF const& point, Gravisk::Targets& targets)
{
    if (targets.whiteTargetType == Gravisk::WhiteColourTemperature) {
        if (std::optional<unsigned int> const kelvin = Gravisk::convertXYToTemperature(point)) {
            targets.setWhiteTemperature(quint16(*kelvin));
            return;
        }
    }
    targets.setWhiteTargetType(Gravisk::WhiteCustom);
    targets.whiteTarget = point;
}

void setWhiteTemperature(unsigned short kelvin, Gravisk::Targets& targets)
{
    targets.setWhiteTargetType(Gravisk::WhiteColourTemperature);
    targets.setWhiteTemperature(kelvin);
}

} // namespace GraviskOperations
