/*
 * Stores each cell as a 32-bit word whose top two bits choose its kind: a pooled text id, a whole
 * number below 2^30, or an index into numbers_. A row is built by adding cells and then calling
 * endRow(), which records where that row began. starts_ holds the first cell of each finished row,
 * and rowStart_ marks the row in progress, which is also where the last finished row ends. Reads
 * decode each cell back into its text.
 */
#include "common/text_rows.h"

#include <cmath>

#include "common/numbers.h"

namespace tarvento {
namespace {

// The top two bits of a cell say what the rest is.
constexpr quint32 kKindMask = 0xC0000000u;
constexpr quint32 kPooled = 0x00000000u;
constexpr quint32 kWhole = 0x40000000u;   // a whole number 0 .. 2^30 - 1
constexpr quint32 kNumber = 0x80000000u;  // an index into numbers_
constexpr quint32 kValueMask = ~kKindMask;

}  // namespace

QString storedNumberText(double value) {
    // Below 2^53 every whole double is exact and fits a qint64: 3.0 shows as "3", while 2.5 goes
    // to numberText.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0)
        return QString::number(static_cast<qint64>(value));
    return numberText(value);
}

TextRows::TextRows(std::initializer_list<QStringList> rows) {
    for (const QStringList& row : rows) push_back(row);
}

void TextRows::push_back(const QStringList& row) {
    for (const QString& text : row) addText(text);
    endRow();
}

void TextRows::addText(const QString& text) {
    addPooled(textPool().intern(text));
}

void TextRows::addPooled(TextId id) {
    // An id above 2^30 - 1 would run into the two kind bits.
    Q_ASSERT(id <= kValueMask);  // a billion distinct texts are far beyond any shop's books
    cells_.push_back(kPooled | id);
}

void TextRows::addWhole(qint64 value) {
    // Negative or large values are pooled as their text, which gives the same QString::number
    // output: -5 becomes the pooled text "-5".
    if (value >= 0 && value <= qint64(kValueMask))
        cells_.push_back(kWhole | static_cast<quint32>(value));
    else
        addText(QString::number(value));
}

void TextRows::addNumber(double value) {
    // A small whole number shows as storedNumberText shows it, and needs no room of its own.
    if (value >= 0 && value <= double(kValueMask) && value == std::trunc(value)) {
        cells_.push_back(kWhole | static_cast<quint32>(value));
        return;
    }
    // The index must fit in 30 bits; past that the number is stored as its text instead.
    if (numbers_.size() >= kValueMask) {
        addText(storedNumberText(value));
        return;
    }
    cells_.push_back(kNumber | static_cast<quint32>(numbers_.size()));
    numbers_.push_back(value);
}

void TextRows::endRow() {
    starts_.push_back(static_cast<quint32>(rowStart_));
    rowStart_ = cells_.size();
}

void TextRows::reserve(size_t rows, int cellsPerRow) {
    starts_.reserve(rows);
    if (cellsPerRow > 0) cells_.reserve(rows * static_cast<size_t>(cellsPerRow));
}

void TextRows::clear() {
    // Pooled ids are left in the pool, which never drops texts.
    cells_.clear();
    starts_.clear();
    numbers_.clear();
    rowStart_ = 0;
}

int TextRows::width(size_t row) const {
    // Cells 0–4 form row 0 and cells 5–7 form row 1, with rowStart_ at 8, so width(1) = 8 - 5 = 3;
    // a row not yet ended is not counted by size().
    const size_t end = row + 1 < starts_.size() ? starts_[row + 1] : rowStart_;
    return static_cast<int>(end - starts_[row]);
}

QString TextRows::cell(size_t row, int column) const {
    // Out-of-range rows and columns read as "", never as an error.
    if (row >= size() || column < 0 || column >= width(row)) return QString();
    const quint32 c = cells_[starts_[row] + static_cast<size_t>(column)];
    switch (c & kKindMask) {
        case kPooled:
            return textPool().text(c & kValueMask);
        case kWhole:
            return QString::number(c & kValueMask);
        default:
            return storedNumberText(numbers_[c & kValueMask]);
    }
}

QStringList TextRows::operator[](size_t row) const {
    QStringList out;
    const int n = width(row);
    out.reserve(n);
    for (int c = 0; c < n; ++c) out.append(cell(row, c));
    return out;
}

bool TextRows::operator==(const TextRows& other) const {
    // Rows are compared as decoded text, so a whole-number cell 7 equals a pooled "7".
    if (size() != other.size()) return false;
    for (size_t r = 0; r < size(); ++r)
        if ((*this)[r] != other[r]) return false;
    return true;
}

}  // namespace tarvento
