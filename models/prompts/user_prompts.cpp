/*
 * Sends the models' messages and questions to the installed prompts, else to the registered
 * default, else to a built-in one that logs and cancels. The two pointers are looked up at each
 * call of current(), so a replacement takes effect with the next lookup. The message helpers only
 * fill in a Prompt and hand it to the virtual ask().
 */
#include "user_prompts.h"

#include <QDebug>

namespace UserPromptsInstance {

UserPrompts* installed = nullptr;
UserPrompts* fallback = nullptr;

// Without the widget kit nobody can answer: nothing is done that a question
// guards.
class Unanswered : public UserPrompts
{
public:
    Button ask(Prompt const& prompt) override
    {
        qWarning() << "UserPrompts: no prompts installed; answering Cancel to" << prompt.title << prompt.text;
        return Cancel;
    }
    ClashAnswer askFileNameClash(QString const& fileName) override
    {
        qWarning() << "UserPrompts: no prompts installed; cancelling on the clash of" << fileName;
        // The empty braces give the struct's defaults, Clash::Cancel and applyToAll false.
        return {};
    }
    void showFileErrors(std::vector<std::pair<QString, QString>> const& errors) override
    {
        for (std::pair<QString, QString> const& error : errors)
            qWarning() << "UserPrompts: no prompts installed;" << error.first << error.second;
    }
    QWidget* dialogParent() override { return nullptr; }
};

} // namespace UserPromptsInstance

UserPrompts::~UserPrompts() = default;

void UserPrompts::information(QString const& title, QString const& text)
{
    // The values are matched to Prompt's members by position, so a member inserted before the last
    // one given here would shift them. The omitted picture keeps its default, None.
    ask({Icon::Information, QString(), title, text, QString(), QString(), Ok, NoButton, true});
}

void UserPrompts::warning(QString const& title, QString const& text)
{
    ask({Icon::Warning, QString(), title, text, QString(), QString(), Ok, NoButton, true});
}

void UserPrompts::critical(QString const& title, QString const& text)
{
    ask({Icon::Critical, QString(), title, text, QString(), QString(), Ok, NoButton, true});
}

UserPrompts::Button UserPrompts::question(QString const& title, QString const& text, Buttons buttons,
                                          Button defaultButton)
{
    // Callers should test for the button they need: a question offering only Yes and No can still
    // come back as Cancel.
    return ask({Icon::Question, QString(), title, text, QString(), QString(), buttons, defaultButton, true});
}

UserPrompts& UserPrompts::current()
{
    if (UserPromptsInstance::installed)
        return *UserPromptsInstance::installed;
    if (UserPromptsInstance::fallback)
        return *UserPromptsInstance::fallback;
    // Built on first need and kept until the program ends, so the reference returned stays valid.
    static UserPromptsInstance::Unanswered unanswered;
    return unanswered;
}

void UserPrompts::install(UserPrompts* prompts)
{
    UserPromptsInstance::installed = prompts;
}

void UserPrompts::setDefault(UserPrompts* prompts)
{
    UserPromptsInstance::fallback = prompts;
}
