#pragma once
// What reading one import file may take. A shop's import sheet has at most tens of thousands of rows
// and a few dozen columns; a file that needs more than these caps is refused before it can take the
// machine's memory or minutes of its time. Everything is counted as it is read, after
// decompression: the bytes each part of an .xlsx unpacks to, every cell and shared string, every
// character of text kept.

#include <QString>
#include <functional>

namespace tarvento {

struct ReadLimits {
    qint64 rows = 100000;    // non-empty rows, the header included
    int columns = 256;       // the header's width; later rows are cut to it
    qint64 cells = 3000000;  // cells met in the sheet plus the items of its shared strings
    // Distinct texts of a sheet: its codes and names, far fewer than its cells. Each costs a parse
    // of its own, so this cap is what bounds the time a file of empty items takes.
    qint64 sharedStrings = 500000;
    qint64 textChars = 32 << 20;   // characters of text kept, shared strings included
    qint64 partBytes = 256 << 20;  // what one part of an .xlsx unpacks to
    qint64 csvBytes = 32 << 20;    // a CSV file's size (it is decoded whole)
};

// Called now and then while a file is read (done of total, in the reader's own units); returning
// false cancels the reading.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Thrown by the readers when a cap is passed; `why` says which, for the user.
struct ReadTooLarge {
    QString why;
};
// Thrown by the readers when the progress callback cancelled.
struct ReadCancelled {};

// "文件过大或格式异常，无法导入（行数超过 100000）。"
QString tooLargeText(const QString& why);

class ReadBudget {
public:
    explicit ReadBudget(ReadLimits limits = {}, ReadProgress progress = {})
        : limits_(limits), progress_(std::move(progress)) {}

    const ReadLimits& limits() const { return limits_; }

    void countRow();
    void countCell();
    void countSharedString();  // a cell too
    // The cells a kept row holds, empty ones up to its last filled cell included: capped as the
    // cells met are, so rows padded to a wide header cannot add up past the cap either.
    void countHeldCells(qsizetype cells);
    void countText(qsizetype chars);
    // The header's width: the first non-empty row's; refused past the column cap.
    void checkWidth(qsizetype columns) const;
    // Reports progress about every few thousand calls; throws ReadCancelled on a cancel.
    void tick(qint64 done, qint64 total);

private:
    ReadLimits limits_;
    ReadProgress progress_;
    qint64 rows_ = 0, cells_ = 0, heldCells_ = 0, sharedStrings_ = 0, text_ = 0;
    unsigned ticks_ = 0;
};

}  // namespace tarvento
