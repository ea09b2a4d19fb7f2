#pragma once

#include <models/prompts/user_prompts.h>

// The prompts the application shows: each one a message box over the
// active window (or over none, when the prompt asks so), its button
// pressed being the answer. Stateless; the program and the test programs
// register one as the models' default (DefaultMessageBoxPrompts). GUI
// thread only.
class MessageBoxUserPrompts : public UserPrompts
{
public:
    Button ask(Prompt const& prompt) override;
    ClashAnswer askFileNameClash(QString const& fileName) override;
    void showFileErrors(std::vector<std::pair<QString, QString>> const& errors) override;
    QWidget* dialogParent() override;
};
