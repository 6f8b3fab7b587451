#pragma once
// The four seams between the program's logic and the outside world. Logic never shows a dialog,
// reads the system clock, ends the process or spins the event loop itself: it goes through these, so
// tests (ours and outside suites) can answer dialogs, set the date and survive an "end at once".

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace tarvento {

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void message(const QString& text, const QString& title) = 0;   // OK box; empty title = none
    virtual bool question(const QString& text, const QString& title) = 0;  // Yes/No box; Yes = true
    virtual QString input(const QString& prompt, bool masked) = 0;         // input box; cancel = ""
    // File dialogs; cancel = "". The real ones are Qt's file dialogs; without screens nothing is chosen.
    virtual QString saveFileName(const QString& title, const QString& suggestedName, const QString& filter);
    virtual QString openFileName(const QString& title, const QString& filter);
};

Prompts& prompts();
void setPrompts(Prompts* p);  // nullptr: back to the real dialogs (installed by the screens' library)

// The implementation used when no test has installed one. The screens' library installs the Qt
// dialogs here at start-up; before that a silent one answers "no" and "".
void setDefaultPrompts(Prompts* p);

QDateTime now();
QDate today();
void setNow(const QDateTime& t);  // invalid: back to the system clock

void exitProgram(int code);                       // "end the program at once"
void setExitHandler(std::function<void(int)> h);  // empty: back to ending the process

}  // namespace tarvento
