#pragma once
// Prompts put in front of whatever answers the dialogs now (a test's, or the real ones) for the
// length of a scope, then the earlier ones back exactly as they were.

#include "common/seams.h"

namespace tarvento {

class ScopedPrompts {
public:
    explicit ScopedPrompts(Prompts& inFront);
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    Prompts* earlier_;  // the installed ones, or nullptr for the default
};

}  // namespace tarvento
