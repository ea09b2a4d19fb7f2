#include "controller.h"

namespace Archive {

Controller::~Controller() = default;

} // namespace Archive
