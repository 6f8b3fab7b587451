#pragma once
// The delivery note on paper, from the dealer list (the user picks one of the dealer's sale dates,
// newest first) and from the returns list (the selected line's dealer and date): the list's
// context-menu action songhuodan "打印送货单".

#include "dealers/delivery_note.h"
#include "shell/print_pages.h"

class QTreeView;

namespace tarvento {

// The shop's name, "送货单", the dealer and the date; the lines; total, paid, unpaid; signatures.
PrintJob deliveryNoteJob(const DeliveryNote& note);

// The print preview of a note on the paper last chosen, with the paper choice (songhuodan_zhizhang:
// A4 or a pin-feed form) on its tool bar; a change is remembered and redraws the preview.
void previewDeliveryNote(const DeliveryNote& note, QWidget* parent);

// Adds songhuodan to a list whose rows name a dealer (column "销售商"); with a "销售日期" column the
// selected row's date is taken, without one the user picks among the dealer's dates.
void addDeliveryNoteAction(QTreeView* view);

}  // namespace tarvento
