#pragma once
// A shelf label on paper: one label to a page, the page exactly the label's size.

#include "labels/label_layout.h"
#include "paper/paper_page.h"

class QPrinter;

namespace tarvento {

struct LabelRun {
    QSizeF sizeMm;
    LabelSymbol symbol = LabelSymbol::Code128;
    QString shopName;
    std::vector<LabelArticle> articles;  // the printable ones, each with its copies
    std::vector<PlacedSymbol> symbols;   // one per article
    int pageCount() const;
    const LabelArticle& articleOfPage(int page, int* symbolIndex) const;
};

// Splits the chosen articles into the run and the refusals ("编码 X：why", one per refused code).
LabelRun labelRun(const std::vector<LabelArticle>& articles, const QSizeF& sizeMm, LabelSymbol symbol,
                  const QString& shopName, QStringList* refusals);

// One label laid out on the device (whose page is the label).
PaperPage labelPage(const LabelArticle& article, const PlacedSymbol& symbol, const QSizeF& sizeMm,
                    const QString& shopName, const QPaintDevice* device);

// Sets the printer to the run's label, the page exactly the label's size.
void setLabelPage(QPrinter* printer, const LabelRun& run);

// Every label of the run, one page each. It sets the label's page again first, so a paper picked in
// the print dialog cannot put a label on a sheet of another size.
void printLabels(const LabelRun& run, QPrinter* printer);

}  // namespace tarvento
