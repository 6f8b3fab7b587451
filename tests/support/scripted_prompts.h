#pragma once
// Prompts for tests: records every box shown and answers from queues (Yes and "" when empty).

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "common/seams.h"

namespace tarvento::testing {

struct Shown {
    enum Kind { Message, Question, Input, SaveFile, OpenFile } kind;
    QString text;
    QString title;
    bool masked = false;
    QString suggestedName;  // file dialogs: the suggested name (save) ...
    QString filter;         // ... and the file-type filter
};

class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts() { setPrompts(this); }
    ~ScriptedPrompts() override { setPrompts(nullptr); }

    void message(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    QString input(const QString& prompt, bool masked) override;
    QString saveFileName(const QString& title, const QString& suggestedName, const QString& filter) override;
    QString openFileName(const QString& title, const QString& filter) override;

    void answerQuestion(bool yes) { questions_.push_back(yes); }
    void answerInput(const QString& text) { inputs_.push_back(text); }
    void answerFileName(const QString& path) { fileNames_.push_back(path); }  // both file dialogs

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;     // every text shown, in order
    QStringList messages() const;  // the texts of OK boxes only
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
    std::deque<bool> questions_;
    std::deque<QString> inputs_;
    std::deque<QString> fileNames_;
};

}  // namespace tarvento::testing
