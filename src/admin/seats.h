#pragma once
// The PCs working on the books now, and the books held by this PC alone for a clear-all or a restore.
// Logic only: the back office shows the list and the refusal.
//
// On a server every seat holds the server's seat lock for as long as it is connected
// (store/server_seats.h). On the files no other PC can be working on them: the program folder's lock
// lets one copy of the program in.

#include <QString>
#include <QStringList>

namespace tarvento {

class Store;

// The PCs working on the books now, by their seat names, this PC first and marked "（本机）".
QStringList seatsOnTheBooks();

// The books held by this PC alone while the object lives: no other seat is connected, and none can
// join until it goes. Never throws.
class BooksAlone {
public:
    explicit BooksAlone(Store& store);
    ~BooksAlone();
    BooksAlone(const BooksAlone&) = delete;
    BooksAlone& operator=(const BooksAlone&) = delete;

    bool held() const { return refusal_.isEmpty(); }
    // Why not, for the user: "还有其他电脑在使用账本：柜台二、仓库", or the server's fault.
    QString refusal() const { return refusal_; }

private:
    Store& store_;
    bool locked_ = false;
    QString refusal_;
};

}  // namespace tarvento
