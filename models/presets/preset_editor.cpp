#include "preset_editor.h"

// Fixed, so that the notification keeps its identity across runs (the user's
// choice not to see it again is stored by id).
QUuid const PresetEditor::noGroupMaskNotificationId(QStringLiteral("{5c1e3f7a-2b4d-4c8e-9a61-0d7b3e2f9c44}"));
