/*
 * Keeps one process-wide handler; tellConnectionNotice passes each note to it when one is set and
 * drops the note otherwise.
 */
#include "store/connection_notice.h"

namespace tarvento {

namespace {
ConnectionNoticeHandler& handler() {
    static ConnectionNoticeHandler h;
    return h;
}
}  // namespace

void setConnectionNoticeHandler(ConnectionNoticeHandler h) {
    handler() = std::move(h);
}

void tellConnectionNotice(const QString& note) {
    if (handler()) handler()(note);
}

}  // namespace tarvento
