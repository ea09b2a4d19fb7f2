#pragma once

// Answers the models' prompts in a test: installed while it lives, it
// records every prompt and answers with the buttons queued in turn, then
// with `otherwise`. Header only.

#include <models/prompts/user_prompts.h>

#include <QString>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class FakeUserPrompts : public UserPrompts
{
public:
    FakeUserPrompts() { install(this); }
    ~FakeUserPrompts() override { install(nullptr); }
    FakeUserPrompts(FakeUserPrompts const&) = delete;
    FakeUserPrompts& operator=(FakeUserPrompts const&) = delete;

    Button ask(Prompt const& prompt) override
    {
        asked.push_back(prompt);
        if (onAsk)
            onAsk(prompt);
        if (answers.empty())
            return otherwise;
        Button const answer = answers.front();
        answers.pop_front();
        return answer;
    }

    ClashAnswer askFileNameClash(QString const& fileName) override
    {
        clashes.push_back(fileName);
        if (clashAnswers.empty())
            return {};
        ClashAnswer const answer = clashAnswers.front();
        clashAnswers.pop_front();
        return answer;
    }

    void showFileErrors(std::vector<std::pair<QString, QString>> const& errors) override
    {
        errorLists.push_back(errors);
    }

    QWidget* dialogParent() override { return nullptr; }

    // "title|text" of each prompt asked, in turn.
    std::vector<QString> titlesAndTexts() const
    {
        std::vector<QString> shown;
        for (Prompt const& prompt : asked)
            shown.push_back(prompt.title + QLatin1Char('|') + prompt.text);
        return shown;
    }

    std::deque<Button> answers;
    Button otherwise = Cancel;
    // Called with each prompt before it is answered, when set.
    std::function<void(Prompt const&)> onAsk;
    std::vector<Prompt> asked;
    std::deque<ClashAnswer> clashAnswers;
    std::vector<QString> clashes;
    std::vector<std::vector<std::pair<QString, QString>>> errorLists;
};
