#pragma once
// Handing control to the event loop during long passes over the books.
//
// A pass calls pump() after each record; the event loop actually runs only when about 15 ms have
// gone by since it last ran, so a pass over 500 000 rows costs milliseconds instead of seconds, while
// clocks and close boxes stay live. While a WritingScope is alive the loop runs without user input,
// so no keystroke or click can re-open or move a record set under an operation that writes.

namespace tarvento {

void pump();

class WritingScope {
public:
    WritingScope();
    ~WritingScope();
    WritingScope(const WritingScope&) = delete;
    WritingScope& operator=(const WritingScope&) = delete;
};

bool writingInProgress();
// True while a pass over the books has handed control to the event loop: whatever runs now runs in
// the middle of that pass.
bool insidePump();

}  // namespace tarvento
