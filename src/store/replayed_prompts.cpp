/*
 * ReplayedPrompts stands in front of a real Prompts and records each prompt of a try as a Said
 * entry: its kind, its text, a detail that also has to match, and the answer. Each call first asks
 * earlier() whether the entry at the current step holds the same kind, text and detail. On a match
 * it returns the recorded answer without showing anything. Otherwise replay stops, the record is
 * cut at that step, and the real prompt is shown and noted. startAgain() must be called before
 * each new try so that the walk begins at the first entry again.
 */
#include "store/replayed_prompts.h"

namespace tarvento {

// The record is kept: the new try is compared against it from its first entry.
void ReplayedPrompts::startAgain() {
    step_ = 0;
    replaying_ = true;
}

const ReplayedPrompts::Said* ReplayedPrompts::earlier(Kind kind, const QString& text, const QString& detail) {
    if (replaying_ && step_ < said_.size()) {
        const Said& s = said_[step_];
        if (s.kind == kind && s.text == text && s.detail == detail) {
            ++step_;
            return &s;
        }
    }
    // This try has gone its own way: nothing after this step was said before.
    replaying_ = false;
    said_.resize(step_);
    return nullptr;
}

void ReplayedPrompts::note(Kind kind, const QString& text, const QString& detail, const QString& answer) {
    said_.push_back({kind, text, detail, answer});
    // step_ follows the end of the record, so during a fresh try earlier() always compares past
    // the end and finds nothing.
    step_ = said_.size();
}

void ReplayedPrompts::message(const QString& text, const QString& title) {
    if (earlier(Kind::Message, text, title)) return;
    real_.message(text, title);
    note(Kind::Message, text, title, QString());
}

bool ReplayedPrompts::question(const QString& text, const QString& title) {
    if (const Said* s = earlier(Kind::Question, text, title)) return !s->answer.isEmpty();
    const bool yes = real_.question(text, title);
    // Yes is stored as "y" and no as empty, which is how the replay above reads it back.
    note(Kind::Question, text, title, yes ? QStringLiteral("y") : QString());
    return yes;
}

QString ReplayedPrompts::input(const QString& prompt, bool masked) {
    const QString how = masked ? QStringLiteral("masked") : QString();
    if (const Said* s = earlier(Kind::Input, prompt, how)) return s->answer;
    const QString answer = real_.input(prompt, masked);
    // A masked answer (a password) is asked again rather than kept.
    if (!masked) note(Kind::Input, prompt, how, answer);
    return answer;
}

QString ReplayedPrompts::saveFileName(const QString& title, const QString& suggestedName, const QString& filter) {
    // The suggested name and filter are joined with a newline into one detail, so both must match
    // for the answer to be reused.
    if (const Said* s = earlier(Kind::SaveFile, title, suggestedName + u'\n' + filter)) return s->answer;
    const QString answer = real_.saveFileName(title, suggestedName, filter);
    note(Kind::SaveFile, title, suggestedName + u'\n' + filter, answer);
    return answer;
}

QString ReplayedPrompts::openFileName(const QString& title, const QString& filter) {
    if (const Said* s = earlier(Kind::OpenFile, title, filter)) return s->answer;
    const QString answer = real_.openFileName(title, filter);
    note(Kind::OpenFile, title, filter, answer);
    return answer;
}

}  // namespace tarvento
