#pragma once
// What the store has to tell the user beside any operation, such as that the books' server was
// connected again after the connection dropped. The program shows it in the status bar; the store
// knows no widget, so it only hands the words to whoever listens.

#include <QString>
#include <functional>

namespace tarvento {

using ConnectionNoticeHandler = std::function<void(const QString& note)>;
// Empty: nobody listens (the notes are dropped).
void setConnectionNoticeHandler(ConnectionNoticeHandler handler);
void tellConnectionNotice(const QString& note);

}  // namespace tarvento
