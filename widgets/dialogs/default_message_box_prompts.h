#pragma once

#include "message_box_user_prompts.h"

// Message boxes registered as the models' default prompts while this object
// lives: the program makes one before its application object, and the test
// programs that hold the models one at load time. Only one at a time; GUI
// thread only.
class DefaultMessageBoxPrompts
{
public:
    DefaultMessageBoxPrompts();
    ~DefaultMessageBoxPrompts();
    DefaultMessageBoxPrompts(DefaultMessageBoxPrompts const&) = delete;
    DefaultMessageBoxPrompts& operator=(DefaultMessageBoxPrompts const&) = delete;

private:
    MessageBoxUserPrompts m_prompts;
};
