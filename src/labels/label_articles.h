#pragma once
// The articles a label run prints: the rows chosen on a list, one entry per code (the copies of
// rows with the same code added up), with the name and fitment the stock summary holds. Read with
// SQL, so choosing labels moves no shared record set. Logic.

#include <QString>
#include <vector>

#include "labels/label_layout.h"

namespace tarvento {

struct ChosenRow {
    QString code;
    QString name;  // as the list shows it, for a code the stock summary no longer holds
    int copies = 1;
};

// The most labels of one article a run prints.
inline constexpr int kMaxCopies = 999;

// Throws StoreError when the stock summary cannot be read.
std::vector<LabelArticle> labelArticles(const std::vector<ChosenRow>& rows);

}  // namespace tarvento
