#pragma once

class QString;

namespace Stacking {

// How a processor of a stack is shown: its name followed by its identifier
// in parentheses, or the identifier alone when the name is empty.
QString processorLabel(QString const& name, QString const& identifier);

} // namespace Stacking
