/*
 * Each prompt call first appends a Shown record, then takes its answer from the front of that
 * kind's queue. When the queue is empty, a question answers yes, and an input or a file dialog
 * answers an empty string. Save and open file dialogs draw from the one fileNames_ queue, so
 * queued paths are used in call order across both.
 */
#include "support/scripted_prompts.h"

namespace tarvento::testing {

void ScriptedPrompts::message(const QString& text, const QString& title) {
    shown_.push_back({Shown::Message, text, title});
}

bool ScriptedPrompts::question(const QString& text, const QString& title) {
    shown_.push_back({Shown::Question, text, title});
    // An unscripted question counts as Yes, so a test only needs to queue the No answers it wants.
    if (questions_.empty()) return true;
    bool answer = questions_.front();
    questions_.pop_front();
    return answer;
}

QString ScriptedPrompts::input(const QString& prompt, bool masked) {
    shown_.push_back({Shown::Input, prompt, QString(), masked});
    if (inputs_.empty()) return QString();
    QString answer = inputs_.front();
    inputs_.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFileName(const QString& title, const QString& suggestedName,
                                      const QString& filter) {
    shown_.push_back({Shown::SaveFile, QString(), title, false, suggestedName, filter});
    if (fileNames_.empty()) return QString();
    QString answer = fileNames_.front();
    fileNames_.pop_front();
    return answer;
}

QString ScriptedPrompts::openFileName(const QString& title, const QString& filter) {
    shown_.push_back({Shown::OpenFile, QString(), title, false, QString(), filter});
    if (fileNames_.empty()) return QString();
    QString answer = fileNames_.front();
    fileNames_.pop_front();
    return answer;
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    // Includes every kind in call order; file dialogs add an empty text, since they record only
    // their title, suggested name and filter.
    for (const auto& s : shown_) out << s.text;
    return out;
}

QStringList ScriptedPrompts::messages() const {
    QStringList out;
    for (const auto& s : shown_)
        if (s.kind == Shown::Message) out << s.text;
    return out;
}

}  // namespace tarvento::testing
