#pragma once

#include <appengine/parts/property_widget_list.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

// The undo stack and state machine that a list of its own needs; a base, so that they are made before the
// list and go after it.
struct StandalonePropertyWidgetListMachine
{
    UndoStack undoStack{1};
    StateMachine machine{undoStack, nullptr};
};

// A real property widget list over a state machine of its own, for tests that have a selection manager but
// no engine. Not for tests whose application has made its own state machine: that machine's global actions
// would be taken over.
class StandalonePropertyWidgetList : private StandalonePropertyWidgetListMachine, public PropertyWidgetList
{
public:
    StandalonePropertyWidgetList()
        : PropertyWidgetList(StandalonePropertyWidgetListMachine::machine)
    {
    }
};
