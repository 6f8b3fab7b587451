/*
 * Keeps the process-wide state behind the seams: the prompts a test installed, the default ones, a
 * fixed clock time and an exit handler. prompts() prefers the installed prompts over the default,
 * and the default falls back to a silent implementation. ScopedPrompts saves the installed pointer
 * and puts it back, so nested scopes have to end in reverse order. A valid fixed time replaces the
 * system clock for now() and today().
 */
#include "common/seams.h"

#include "common/scoped_prompts.h"

#include <cstdlib>

namespace tarvento {
namespace {

// Before the screens install the real dialogs (and in programs without screens) nothing is shown.
class SilentPrompts : public Prompts {
public:
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    QString input(const QString&, bool) override { return QString(); }
};

// Lives for the whole run, so setDefaultPrompts(nullptr) always has somewhere to fall back to.
SilentPrompts silent;
Prompts* defaultPrompts = &silent;
Prompts* installed = nullptr;
QDateTime fixedNow;
std::function<void(int)> exitHandler;

}  // namespace

QString Prompts::saveFileName(const QString&, const QString&, const QString&) {
    return QString();
}
QString Prompts::openFileName(const QString&, const QString&) {
    return QString();
}

Prompts& prompts() {
    return installed ? *installed : *defaultPrompts;
}
void setPrompts(Prompts* p) {
    installed = p;
}
// Saves the installed pointer even when it is nullptr, so the destructor restores exactly what was
// there, the default included.
ScopedPrompts::ScopedPrompts(Prompts& inFront) : earlier_(installed) {
    installed = &inFront;
}
ScopedPrompts::~ScopedPrompts() {
    installed = earlier_;
}

void setDefaultPrompts(Prompts* p) {
    // A null argument restores the silent prompts instead of storing null, so prompts() can always
    // dereference the default.
    defaultPrompts = p ? p : &silent;
}

QDateTime now() {
    // A default-constructed QDateTime is invalid, so setNow(QDateTime()) goes back to the system
    // clock.
    return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime();
}
QDate today() {
    // Built from now(), so a fixed time also fixes the date.
    return now().date();
}
void setNow(const QDateTime& t) {
    fixedNow = t;
}

void exitProgram(int code) {
    if (exitHandler) {
        // The handler may return, and then exitProgram returns too, so callers must be ready to
        // carry on after an "end at once".
        exitHandler(code);
        return;
    }
    // std::_Exit ends the process without running atexit handlers or static destructors.
    std::_Exit(code);
}

void setExitHandler(std::function<void(int)> h) {
    exitHandler = std::move(h);
}

}  // namespace tarvento
