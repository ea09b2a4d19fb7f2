#include <widgets/background_scaling/scale_background_dialog_runner.h>

// Linked into every test, benchmark and picture program that holds the
// project models (qv_register_default_prompts): the canvas model edits the
// background's scale in the dialog, as in the program.
namespace {
ScaleBackgroundDialogRunner const registration;
}
