#pragma once
// A table as CSV for spreadsheets: UTF-8 with a byte-order mark (so Excel reads Chinese right),
// CRLF line ends, a field quoted when it holds a comma, a quote or a line break (RFC 4180), and a
// text cell that a spreadsheet would run as a formula (= + - @ first) written with a leading
// apostrophe; numbers keep their sign. Written through a temporary file that replaces the target
// only when everything is written.

#include "export/export_table.h"

namespace tarvento {

// One field as it goes into the file (quoting and formula guard), kind as columnKinds() gives it.
QString csvField(const QString& text, ExportKind kind);

ExportResult writeCsv(const ExportTable& table, const QString& path, const ExportProgress& progress = {});

}  // namespace tarvento
