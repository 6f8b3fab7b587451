#pragma once
// tarvento-bench --main-screen-seat FOLDER: a seat of its own, as a shop's second counter runs it,
// for the benchmark of another seat's change reaching a drawn main screen. It starts the program over
// FOLDER (its tarvento.ini names the books' server and this seat), logs in, waits for the main screen
// to settle and then watches the figure L_zhujiemian_xs_1. It tells the benchmark on stdout, a line
// at a time:
//
//     ready <figure>          the main screen is shown and settled
//     refreshed               the main screen refreshed (it refilled its best-seller list)
//     drawn <ns> <figure>     a new text of the figure was painted, at CLOCK_MONOTONIC ns
//     failed <why>            the seat could not get that far
//
// It ends when its stdin closes.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarvento::bench {

int runMainScreenSeat(const QString& programFolder);

// One line of the seat, read back.
struct SeatLine {
    QByteArray kind;  // "ready", "refreshed", "drawn" or "failed"
    qint64 drawnNs = 0;
    QString text;  // the figure, or why the seat failed
};
std::optional<SeatLine> readSeatLine(const QByteArray& line);

}  // namespace tarvento::bench
