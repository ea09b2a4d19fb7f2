#pragma once

#include <QWidgetAction>

// The quick association of a typed panel string code, itself an action that
// the add-online tool bar shows. The engine holds it through this class; the
// topology subsystem implements it.
class AcceleratedAssociationTool : public QWidgetAction
{
public:
    explicit AcceleratedAssociationTool(QObject* parent = nullptr)
        : QWidgetAction(parent)
    {
    }
};
