#pragma once

#include "test_management_app.h"

#include <appengine/processor_ui_core.h>
#include <appengine/undo_stack.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>

#include <gorvik_core/bitvector.h>

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The application object with the mode's requests recorded instead of sent:
// what would reach the processor is kept for the test to read, and the
// parameter-data callback is kept for the test to answer.
class RecordingManagementApp : public TestManagementApp
{
public:
    void reloadPanelFirmwareInternal(bitvector const& panels) override { reloads.push_back(panels); }
    void getIvraParameterData(void (*callback)(QByteArray const&)) override { parameterCallback = callback; }
    void applyParameterDataToModules(QByteArray const& data) override { applied.push_back(data); }
    void sendIvraFinaliseAdjustmentEvent(IvraFinaliseAdjustmentData const& data) override
    {
        finalised.push_back(data.commit);
    }
    bool restoreFactorySettingsInternal() override
    {
        ++restoreRequests;
        return true;
    }
    bool formatInternalStorageInternal() override
    {
        ++formatRequests;
        return formatResult;
    }

    // Posted messages, "caption|text", instead of boxes.
    void handleNotifyMessage(QString const& caption, QString const& text) override
    {
        messages << caption + QLatin1Char('|') + text;
    }


    // The runner's undo stack, which start-up would make.
    UndoStack& giveUndoStack()
    {
        if (!engine().processorUiCore)
            engine().processorUiCore = std::make_unique<ProcessorUiCore>();
        engine().processorUiCore->undoStack = std::make_unique<UndoStack>(std::nullopt);
        return *engine().processorUiCore->undoStack;
    }

    QStringList messages;
    std::vector<bitvector> reloads;
    void (*parameterCallback)(QByteArray const&) = nullptr;
    std::vector<QByteArray> applied;
    std::vector<bool> finalised;
    int restoreRequests = 0;
    int formatRequests = 0;
    bool formatResult = true;
};
