/*
 * Registers the member prompts on construction and resets the default to null on destruction.
 */
#include "default_message_box_prompts.h"

DefaultMessageBoxPrompts::DefaultMessageBoxPrompts()
{
    UserPrompts::setDefault(&m_prompts);
}

DefaultMessageBoxPrompts::~DefaultMessageBoxPrompts()
{
    UserPrompts::setDefault(nullptr);
}
