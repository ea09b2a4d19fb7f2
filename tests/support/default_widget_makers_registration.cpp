#include <widgets/association/accelerated_association_widget_maker.h>

// Linked into every test, benchmark and picture program that holds the
// topology (qv_register_default_prompts): tool bars show the string-code
// tool with its code widget, as in the program.
namespace {
AcceleratedAssociationWidgetMaker const registration;
}
