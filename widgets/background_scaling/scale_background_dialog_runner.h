#pragma once

// Sets the canvas property model's background-scale editor to run the scale
// background dialog, modal over the parent the model names, while this
// object lives: the program makes one before its application object, and
// the test programs that hold the project models one at load time. Only one
// at a time; GUI thread only.
class ScaleBackgroundDialogRunner
{
public:
    ScaleBackgroundDialogRunner();
    ~ScaleBackgroundDialogRunner();
    ScaleBackgroundDialogRunner(ScaleBackgroundDialogRunner const&) = delete;
    ScaleBackgroundDialogRunner& operator=(ScaleBackgroundDialogRunner const&) = delete;
};
