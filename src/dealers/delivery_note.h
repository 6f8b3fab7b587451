#pragma once
// The delivery note of one dealer's sale day: the sold lines of that dealer dated that day, with
// the total and how much of it is paid and unpaid. Read with SQL straight from the sold-goods file,
// so printing a note moves no shared record set. Logic (no widgets).

#include <QString>
#include <QStringList>
#include <vector>

#include "export/export_table.h"

namespace tarvento {

struct DeliveryLine {
    QString code;
    QString name;
    double price = 0;
    double quantity = 0;
    double amount = 0;  // quantity × price
    bool paid = false;
};

struct DeliveryNote {
    QString dealer;
    QString date;                     // the sale date as stored
    std::vector<DeliveryLine> lines;  // in the order they were sold
    double total = 0;
    double paid = 0;
    double unpaid = 0;
};

// The dates on which the dealer bought, newest first (dates that cannot be read come last).
// Throws StoreError when the file cannot be read.
QStringList dealerSaleDates(const QString& dealer);

// The dealer's lines of that date. Throws StoreError when the file cannot be read.
DeliveryNote deliveryNote(const QString& dealer, const QString& date);

// Where the sold-goods book ends now (its last row id); a sale committed later writes after it.
// Throws StoreError.
qint64 soldGoodsEnd();

// The lines written after that row id (one committed sale), totalled as a note; dealers gets each
// dealer of the lines once, in their order. Throws StoreError.
DeliveryNote soldLinesAfter(qint64 rowid, QStringList* dealers);

// The note as a table to print: code, name, price, quantity, amount; total, paid and unpaid.
ExportTable deliveryNoteTable(const DeliveryNote& note);

}  // namespace tarvento
