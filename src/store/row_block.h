#pragma once
// The rows of one table held by column, as a record set keeps them: a number column as doubles, a
// text or date column as ids into a text pool. A value whose type differs from its column's (a text
// where a number belongs, an empty value, a whole number beyond 2^53) is kept aside as it was read:
// its cell then holds a NaN or a marked text id that says where.
//
// RowReader fills a block from an engine's rows. Reading needs no record set and no store, so the rows of
// a large book can be read on several threads at once, each into a block and a pool of its own, and
// joined afterwards.

#include <QVariant>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/text_pool.h"
#include "store/schema.h"

namespace tarvento {

class EngineRow;

namespace cells {

// A number column keeps a whole value up to 2^53 as a double that reads back as that whole number
// (as the file stores it, an integer); any other double reads back as a double.
constexpr double kWholeLimit = 9007199254740992.0;  // 2^53
constexpr TextId kOddText = 0x80000000u;            // a text id with this bit refers to the side table

inline bool readsAsWhole(double d) {
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= kWholeLimit;
}
// SQLite never hands out a NaN, so one marks a number cell kept aside; its payload is the index.
inline bool isOdd(double d) {
    return std::isnan(d);
}
double oddNumber(size_t index);
size_t oddIndex(double d);
inline bool isOdd(TextId id) {
    return (id & kOddText) != 0;
}
inline size_t oddIndex(TextId id) {
    return id & ~kOddText;
}

}  // namespace cells

struct RowBlock {
    struct ColumnCells {
        std::vector<double> numbers;  // used by a number column
        std::vector<TextId> texts;    // used by a text or date column
    };
    std::vector<qint64> rowIds;
    std::vector<ColumnCells> columns;  // one per column of the table
    std::vector<QVariant> odd;         // values whose type differs from their column's

    explicit RowBlock(size_t columnCount = 0) : columns(columnCount) {}
    size_t size() const { return rowIds.size(); }
    void clear();  // no rows, and their memory given back
    void reserve(const TableDef& def, size_t rows);
    void shrinkIfSparse();  // gives back room left by many deleted rows
    void erase(size_t index);
    // An empty row (number 0, empty text) at `index`, the rows from there on moving down one.
    void insertAt(size_t index, const TableDef& def, qint64 rowId);

    // The rows of `parts` one after another, each part given up column by column as it is joined (so
    // the rows are never held twice over). Each part interned its texts in a pool of its own:
    // `*textIds[k]` gives each id of part k's pool its id in the joined block's pool; none means the
    // part's ids are already the joined block's.
    static RowBlock joined(const TableDef& def, std::vector<RowBlock>& parts,
                           const std::vector<const std::vector<TextId>*>& textIds);
};

class RowReader {
public:
    RowReader(const TableDef& def, TextPool& pool);

    // A row from `firstColumn` on (the table's columns in order) at the block's end; its row id must
    // already be there.
    void append(RowBlock& block, const EngineRow& row, int firstColumn);
    // The same over the row at `index`.
    void store(RowBlock& block, const EngineRow& row, int firstColumn, size_t index);

private:
    void storeCell(RowBlock& block, const EngineRow& row, int rowColumn, int column, size_t index);

    std::vector<bool> isNumber_;
    TextPool& pool_;
    // Books are written day by day: a row often repeats the date, dealer or state of the row above,
    // so each column remembers its last text and skips the pool when it comes again.
    struct LastText {
        TextId id = cells::kOddText;  // none yet
        std::string bytes;
    };
    std::vector<LastText> last_;
};

}  // namespace tarvento
