#include "shell/connection_notices.h"

#include <QTimer>

#include "common/seams.h"
#include "shell/frame.h"
#include "store/connection_notice.h"

namespace tarvento {

namespace {

// Long enough to be seen by someone who looks up from the counter; the note then gives the cell back.
constexpr int kNoticeShownMs = 60000;

}  // namespace

void showConnectionNoticesInStatusBar() {
    setConnectionNoticeHandler([](const QString& note) {
        const QString shown =
            note + QStringLiteral("（") + now().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("）");
        setStatusNote(shown);
        QTimer::singleShot(kNoticeShownMs, [shown] {
            // A later note (another reconnect, a backup running) keeps its place.
            if (currentStatusNote() == shown) setStatusNote(QString());
        });
    });
}

}  // namespace tarvento
