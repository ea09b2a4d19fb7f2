#pragma once

#include "clipboard.h"

#include <halcyte_objects/clipboard/clipboard_fixtures.h>
#include <halcyte_objects/clipboard/clipboard_groups.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <memory>

// The clipboard's process-wide state, shared by the static interface and
// the helper's slots.
struct ClipboardState {
    ClipboardHelper* helper = nullptr;
    QPointF pasteOffset;
    // Set by the first paste, never cleared.
    bool offsetTracking = false;
    bitvector copiedLayerIds;
    // Of the content parsed last.
    QRectF boundingRect;
    std::unique_ptr<ClipboardFixtures> cachedFixtures;
    std::unique_ptr<ClipboardGroups> cachedGroups;
    QPointer<AbstractPropertyModel> layerPropertyModel;
};

ClipboardState& clipboardState();
