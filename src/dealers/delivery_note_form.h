#pragma once
// The delivery note on the continuous pin-feed forms of a dot-matrix printer (241 mm wide): every
// form exactly the form's size, the head on each, "续页" and the page number on the forms after the
// first, whole lines only, and the totals and signatures on the last form.

#include <QSizeF>

#include "dealers/delivery_note.h"
#include "paper/paper_page.h"
#include "paper/paper_settings.h"

class QPrinter;

namespace tarvento {

class NoteFormLayout {
public:
    NoteFormLayout(const DeliveryNote& note, const QString& shopName, NotePaper paper,
                   const QPaintDevice* device);

    int pageCount() const { return static_cast<int>(firstLines_.size()); }
    PaperPage page(int index) const;  // 0-based
    int linesOnPage(int index) const;

private:
    const DeliveryNote& note_;
    QString shopName_;
    QSizeF pageMm_;
    const QPaintDevice* device_;
    std::vector<int> firstLines_;  // the first line of each form
};

// Every form of the note onto a printer, which this sets to the form's exact size.
void printNoteForms(const DeliveryNote& note, NotePaper paper, QPrinter* printer);

}  // namespace tarvento
