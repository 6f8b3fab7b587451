#pragma once
// The floor of every figure of one seat hearing of another seat's commit: a bare libpq connection
// LISTENing on the books' change channel, timed from the moment the commit returned until the
// server's notice is in. Nothing of the program runs on it.

#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace tarvento {
class PgConnection;
}

namespace tarvento::bench {

class NoticeFloor {
public:
    // Connects to the books at `address` and LISTENs on the change channel.
    explicit NoticeFloor(const QString& address);
    ~NoticeFloor();
    NoticeFloor(const NoticeFloor&) = delete;
    NoticeFloor& operator=(const NoticeFloor&) = delete;

    // Call as a commit returns: the wait for its notice starts now.
    void expectNotice();
    // One look, without waiting: true once the notice has come since expectNotice().
    bool poll();
    // Waits (polling) for the notice up to `timeoutMs`; the milliseconds from expectNotice() until it
    // came, or -1 when it did not.
    double waitForNotice(int timeoutMs);

private:
    std::unique_ptr<PgConnection> connection_;
    QElapsedTimer since_;
    double arrivedMs_ = -1;
};

}  // namespace tarvento::bench
