#pragma once

// Sets the string-code tool's widget maker to make the code widget while
// this object lives: the program makes one before its application object,
// and the test programs that hold the topology one at load time. Only one
// at a time; GUI thread only.
class AcceleratedAssociationWidgetMaker
{
public:
    AcceleratedAssociationWidgetMaker();
    ~AcceleratedAssociationWidgetMaker();
    AcceleratedAssociationWidgetMaker(AcceleratedAssociationWidgetMaker const&) = delete;
    AcceleratedAssociationWidgetMaker& operator=(AcceleratedAssociationWidgetMaker const&) = delete;
};
