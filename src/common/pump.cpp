/*
 * Lets long passes call pump() often: it runs pending events at most once per 15 ms slice. While
 * any WritingScope is alive, user input events stay queued.
 */
#include "common/pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tarvento {
namespace {

constexpr qint64 kSliceMs = 15;
int writers = 0;
int pumping = 0;  // nested runs of the event loop from inside passes

QElapsedTimer& sinceLastRun() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer;
}

}  // namespace

void pump() {
    QElapsedTimer& t = sinceLastRun();
    if (t.elapsed() < kSliceMs) return;
    if (QCoreApplication::instance()) {
        ++pumping;
        QCoreApplication::processEvents(writers > 0 ? QEventLoop::ExcludeUserInputEvents
                                                    : QEventLoop::AllEvents);
        --pumping;
    }
    // The timer restarts after the event run, so a long run does not make the next call pump at
    // once.
    t.restart();
}

WritingScope::WritingScope() { ++writers; }
WritingScope::~WritingScope() { --writers; }
bool writingInProgress() { return writers > 0; }
bool insidePump() { return pumping > 0; }

}  // namespace tarvento
