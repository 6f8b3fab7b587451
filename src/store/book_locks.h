#pragma once
// With several seats on one set of books the record sets are a copy, and a write that computes from a
// stored value (stock on hand, average cost, 销售量, a dealer's totals) must compute from what the
// books hold now. An operation therefore locks the rows it computes from at the start of its unit of
// work, which also brings the held rows up to the committed values. Every operation locks in the same
// order: the stock-summary rows of its articles (codes sorted), then its dealers' rows (names sorted),
// then the single book rows it writes (a receipt, a sold line). So two seats never wait on each other
// in a circle.

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvento {

// Locks the stock-summary rows whose 编码 is one of `codes` and the dealer rows whose 销售商 is one of
// `dealers`, among the rows their record sets hold (the first row of each text, as the look-ups find
// it). A code or name without a row is passed over: the operation's own look-up tells of it. Needs a
// running unit of work; StoreError when a held row was deleted by another seat.
void lockArticlesAndDealers(QStringList codes, QStringList dealers);

// The stock-summary rows of many articles at once (an import), in the same order: `positionOf` gives
// the position (from 1; 0 for none) of a code's held row, from an index the caller keeps, in place of
// a walk of the set for every code.
void lockArticles(QStringList codes, const std::function<int(const QString&)>& positionOf);

// Runs one operation's unit of work (it opens and commits its own Transaction) and runs it again,
// up to three more times, when the books' server rolled it back for getting in another seat's way
// (a deadlock or a serialization failure). After the last try the ServerError is thrown with a text
// for the shop owner. Inside an enclosing unit of work it runs once: only the whole may be retried.
// A new try does not show again what the user saw or answered on the one before (ReplayedPrompts).
void retryingConflicts(const std::function<void()>& unitOfWork);

}  // namespace tarvento
