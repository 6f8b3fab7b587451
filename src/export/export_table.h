#pragma once
// A list as it leaves the program: the headers, the rows' texts exactly as the list shows them, the
// totals the screen shows beside it, and what kind of value each column holds. The writers (CSV,
// xlsx, print) all work from this, so every way out shows the same table.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tarvento {

struct ExportTotal {
    QString caption;  // "销售货品总数："
    QString value;    // the text the screen shows
};

// A column holds numbers when every filled cell is a plain decimal number, dates when every filled
// cell is a yyyy-MM-dd date; anything else (or a mix) stays text, so a code like 007 keeps its zeros.
enum class ExportKind { Text, Number, Date };

struct ExportTable {
    QString title;  // the screen's caption: the sheet's name and the printout's heading
    QStringList headers;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell;  // the text the list shows
    std::vector<ExportTotal> totals;

    int columnCount() const { return static_cast<int>(headers.size()); }
    // A table over rows held by value (tests, small lists, the delivery note).
    static ExportTable fromRows(const QString& title, const QStringList& headers,
                                std::vector<QStringList> rows);
};

// The kind of every column, by one pass over its cells.
std::vector<ExportKind> columnKinds(const ExportTable& table);

// Plain decimal number text as a list shows one: an optional minus, digits without a needless
// leading zero, an optional point with digits. Sets *decimals to the digits after the point.
bool isPlainNumber(const QString& text, int* decimals = nullptr);
// A yyyy-MM-dd text that is a real day.
QDate plainDate(const QString& text);

// How an export went. A cancelled or failed export leaves no file behind.
struct ExportResult {
    enum Outcome { Written, Cancelled, Failed } outcome = Written;
    QString error;  // why it failed
};

// Called now and then while writing; returns false to cancel.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// "<title>-yyyy-MM-dd.<extension>", with characters no file name may hold replaced.
QString suggestedFileName(const QString& title, const QDate& day, const QString& extension);

}  // namespace tarvento
