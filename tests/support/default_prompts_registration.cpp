#include <widgets/dialogs/default_message_box_prompts.h>

// Linked into every test, benchmark and picture program that holds the
// models (qv_register_default_prompts): their prompts are message boxes, as
// in the program, unless a test installs prompts of its own.
namespace {
DefaultMessageBoxPrompts const registration;
}
