#pragma once
// The program's first start in a folder without books: it offers a fresh, empty set.

#include <QString>

namespace tarvento {

enum class FirstStart {
    Go,        // the books were there, or a fresh set has just been laid out: start as usual
    Declined,  // the user said no or set no password: nothing was created, the program ends
    Failed,    // laying out the fresh set failed (told to the user): the program ends
};

// Where programFolder has no data/ at all, asks whether to lay out a fresh set there; on yes asks for
// the owner's password (Fmima_shezhi), writes its hash and the settings' defaults to tarvento.ini and
// makes data/ with the nine fresh files, pic/ with the mode pictures and beifen/, as tarvento-mkdata
// and tarvento-mkpics do. A password screen closed without a password creates nothing. A data/ that
// exists is never touched, even with a file missing or damaged: the start-up then tells that as usual.
FirstStart offerFreshBooks(const QString& programFolder);

}  // namespace tarvento
