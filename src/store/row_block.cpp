/*
 * Implements the marks that send a cell to the block's side table: a NaN whose payload bits hold
 * the side-table index, or a text id with kOddText set. RowBlock's operations keep every column's
 * vector the same length as rowIds, touching only the vector a column uses. joined() concatenates
 * blocks read on separate threads, shifting each part's side-table indexes and mapping its pool
 * ids. RowReader writes an engine row's cells into a block and decides, cell by cell, whether a
 * value fits its column or must be kept aside.
 */
#include "store/row_block.h"

#include "store/engine.h"

namespace tarvento {
namespace cells {
namespace {

constexpr quint64 kOddMark = 0xFFF8000000000000ull;  // a quiet NaN
constexpr quint64 kOddIndexBits = 0x0007FFFFFFFFFFFFull;

}  // namespace

double oddNumber(size_t index) {
    // oddIndex() recovers only the bits under kOddIndexBits, so an index round-trips only while it
    // fits in them.
    const quint64 bits = kOddMark | index;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

size_t oddIndex(double d) {
    quint64 bits;
    std::memcpy(&bits, &d, sizeof d);
    return static_cast<size_t>(bits & kOddIndexBits);
}

}  // namespace cells

void RowBlock::clear() {
    // Assigning empty vectors, rather than calling clear(), also releases their capacity.
    rowIds = {};
    for (ColumnCells& c : columns) {
        c.numbers = {};
        c.texts = {};
    }
    odd = {};
}

void RowBlock::reserve(const TableDef& def, size_t rows) {
    rowIds.reserve(rows);
    for (size_t c = 0; c < columns.size(); ++c) {
        if (def.columns[c].kind == ColumnKind::Number)
            columns[c].numbers.reserve(rows);
        else
            columns[c].texts.reserve(rows);
    }
}

void RowBlock::shrinkIfSparse() {
    // Shrinks only when capacity exceeds twice the size plus 1024. For example, 10,000 rows in a
    // capacity of 30,000 shrink, since 30,000 > 21,024, while a capacity of 20,000 is kept. The
    // slack keeps small blocks from reallocating.
    if (rowIds.capacity() <= 2 * rowIds.size() + 1024) return;
    rowIds.shrink_to_fit();
    for (ColumnCells& c : columns) {
        c.numbers.shrink_to_fit();
        c.texts.shrink_to_fit();
    }
}

void RowBlock::erase(size_t index) {
    rowIds.erase(rowIds.begin() + static_cast<std::ptrdiff_t>(index));
    for (ColumnCells& c : columns) {
        // A column fills only one of its two vectors, so the empty one is skipped.
        if (!c.numbers.empty()) c.numbers.erase(c.numbers.begin() + static_cast<std::ptrdiff_t>(index));
        if (!c.texts.empty()) c.texts.erase(c.texts.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void RowBlock::insertAt(size_t index, const TableDef& def, qint64 rowId) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    rowIds.insert(rowIds.begin() + at, rowId);
    for (size_t c = 0; c < columns.size(); ++c) {
        if (def.columns[c].kind == ColumnKind::Number)
            columns[c].numbers.insert(columns[c].numbers.begin() + at, 0.0);
        else
            columns[c].texts.insert(columns[c].texts.begin() + at, TextPool::kEmpty);
    }
}

RowBlock RowBlock::joined(const TableDef& def, std::vector<RowBlock>& parts,
                          const std::vector<const std::vector<TextId>*>& textIds) {
    RowBlock whole(def.columns.size());
    size_t rows = 0;
    // The side tables are moved first, so each part's base is known before its cells are
    // rewritten. For example, if part 0 holds 3 side values and part 1 holds 2, the bases are 0
    // and 3, and a NaN cell of part 1 with index 1 becomes index 4.
    std::vector<size_t> oddBase;  // where each part's values kept aside begin in the whole
    for (RowBlock& part : parts) {
        rows += part.size();
        oddBase.push_back(whole.odd.size());
        whole.odd.insert(whole.odd.end(), std::make_move_iterator(part.odd.begin()),
                         std::make_move_iterator(part.odd.end()));
        part.odd = {};
    }
    whole.rowIds.reserve(rows);
    for (RowBlock& part : parts) {
        whole.rowIds.insert(whole.rowIds.end(), part.rowIds.begin(), part.rowIds.end());
        // Each part's vectors are released as soon as they are copied, so peak memory stays near
        // one copy of the rows.
        part.rowIds = {};
    }
    for (size_t c = 0; c < whole.columns.size(); ++c) {
        if (def.columns[c].kind == ColumnKind::Number) {
            std::vector<double>& to = whole.columns[c].numbers;
            to.reserve(rows);
            for (size_t k = 0; k < parts.size(); ++k) {
                for (double d : parts[k].columns[c].numbers)
                    to.push_back(cells::isOdd(d) ? cells::oddNumber(cells::oddIndex(d) + oddBase[k]) : d);
                parts[k].columns[c].numbers = {};
            }
        } else {
            std::vector<TextId>& to = whole.columns[c].texts;
            to.reserve(rows);
            for (size_t k = 0; k < parts.size(); ++k) {
                const std::vector<TextId>* ids = textIds[k];
                for (TextId id : parts[k].columns[c].texts)
                    to.push_back(cells::isOdd(id)
                                     ? cells::kOddText | static_cast<TextId>(cells::oddIndex(id) + oddBase[k])
                                 : ids ? (*ids)[id]
                                       : id);
                parts[k].columns[c].texts = {};
            }
        }
    }
    return whole;
}

RowReader::RowReader(const TableDef& def, TextPool& pool) : pool_(pool), last_(def.columns.size()) {
    for (const ColumnDef& c : def.columns) isNumber_.push_back(c.kind == ColumnKind::Number);
}

void RowReader::append(RowBlock& block, const EngineRow& row, int firstColumn) {
    // Precondition: the caller pushed the row id first, so the new row's index is one below
    // rowIds' size.
    const size_t index = block.rowIds.size() - 1;  // the row id is already there
    for (size_t c = 0; c < isNumber_.size(); ++c) {
        if (isNumber_[c])
            block.columns[c].numbers.push_back(0);
        else
            block.columns[c].texts.push_back(TextPool::kEmpty);
    }
    store(block, row, firstColumn, index);
}

void RowReader::store(RowBlock& block, const EngineRow& row, int firstColumn, size_t index) {
    for (int c = 0; c < static_cast<int>(isNumber_.size()); ++c)
        storeCell(block, row, firstColumn + c, c, index);
}

void RowReader::storeCell(RowBlock& block, const EngineRow& row, int rowColumn, int column, size_t index) {
    const CellType type = row.type(rowColumn);
    if (isNumber_[column]) {
        double d = 0;
        bool plain = false;
        if (type == CellType::Integer) {
            const qint64 i = row.integer(rowColumn);
            // An integer within ±2^53 converts to a double exactly. One beyond that limit is kept
            // aside so that it reads back unchanged.
            plain = i >= -qint64(cells::kWholeLimit) && i <= qint64(cells::kWholeLimit);
            d = static_cast<double>(i);
        } else if (type == CellType::Real) {
            d = row.real(rowColumn);
            // A real that reads as whole is kept aside, because a plain double would read back as
            // an integer. A NaN is kept aside because NaN marks side cells. Null, text and any
            // other type leave plain false and are kept aside too.
            plain = !std::isnan(d) && !cells::readsAsWhole(d);
        }
        if (!plain) {
            d = cells::oddNumber(block.odd.size());
            block.odd.push_back(row.value(rowColumn));
        }
        block.columns[column].numbers[index] = d;
        return;
    }
    TextId id;
    if (type == CellType::Text) {
        const std::string_view bytes = row.utf8(rowColumn);
        LastText& last = last_[column];
        // kOddText marks "no text yet", which a pool id written here never carries. When the bytes
        // equal the column's previous text, the pool is skipped.
        if (last.id != cells::kOddText && std::string_view(last.bytes) == bytes) {
            id = last.id;
        } else {
            id = pool_.intern(bytes);
            last.id = id;
            last.bytes.assign(bytes);
        }
    } else {
        // A value that is not text in a text or date column is kept aside as read, and the cell
        // holds a marked id pointing to it.
        id = cells::kOddText | static_cast<TextId>(block.odd.size());
        block.odd.push_back(row.value(rowColumn));
    }
    block.columns[column].texts[index] = id;
}

}  // namespace tarvento
