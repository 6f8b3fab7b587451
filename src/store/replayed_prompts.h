#pragma once
// An operation that the books' server made start again (it got in another seat's way) runs its steps
// once more, and with them the messages and questions it showed before the conflict. The user has
// seen those already: on the new try a text the operation showed at the same step, with the same
// title, is not shown again, and a question asked again gets the answer the user gave. Once the new
// try goes another way (the books changed meanwhile), everything from there is shown and asked.

#include <vector>

#include "common/seams.h"

namespace tarvento {

class ReplayedPrompts : public Prompts {
public:
    explicit ReplayedPrompts(Prompts& real) : real_(real) {}

    // The operation starts again: what it said so far may be passed over.
    void startAgain();

    void message(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    QString input(const QString& prompt, bool masked) override;
    QString saveFileName(const QString& title, const QString& suggestedName, const QString& filter) override;
    QString openFileName(const QString& title, const QString& filter) override;

private:
    enum class Kind { Message, Question, Input, SaveFile, OpenFile };
    struct Said {
        Kind kind;
        QString text, detail;
        QString answer;
    };
    // The answer given at this step on an earlier try when the step asks the same, else nothing.
    const Said* earlier(Kind kind, const QString& text, const QString& detail);
    void note(Kind kind, const QString& text, const QString& detail, const QString& answer);

    Prompts& real_;
    std::vector<Said> said_;
    size_t step_ = 0;
    bool replaying_ = false;
};

}  // namespace tarvento
