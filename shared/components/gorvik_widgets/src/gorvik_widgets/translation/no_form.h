#pragma once

namespace Ui {

// The form of a translatable widget that builds its children in code.
class NoForm
{
};

} // namespace Ui
