#pragma once
// Rows of cell texts for a list, kept compactly: each cell is four bytes (an id into the shared text
// pool, a whole number written out in data(), or a reference to a stored number shown as the store
// shows it). Reads like a vector of QStringList (row i as a QStringList, a range-for over the rows),
// so the rows of a whole book of half a million lines cost tens of megabytes instead of hundreds, and
// a list model adopts them without copying a single text.

#include <QString>
#include <QStringList>
#include <deque>
#include <initializer_list>
#include <vector>

#include "common/text_pool.h"

namespace tarvento {

// How the store shows a stored number: a whole value (up to 2^53) as a whole number, any other in
// the general form of numberText.
QString storedNumberText(double value);

class TextRows {
public:
    TextRows() = default;
    TextRows(std::initializer_list<QStringList> rows);

    // A whole row at once.
    void push_back(const QStringList& row);
    // A row cell by cell: add its cells, then endRow().
    void addText(const QString& text);
    void addPooled(TextId id);
    void addWhole(qint64 value);   // shown as QString::number(value)
    void addNumber(double value);  // shown as storedNumberText(value)
    void endRow();

    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    void reserve(size_t rows, int cellsPerRow = 0);
    void clear();

    int width(size_t row) const;                 // cells of that row
    QString cell(size_t row, int column) const;  // "" past the row's end
    QStringList operator[](size_t row) const;
    QStringList at(size_t row) const { return (*this)[row]; }
    QStringList front() const { return (*this)[0]; }
    QStringList back() const { return (*this)[size() - 1]; }
    bool operator==(const TextRows& other) const;

    class const_iterator {
    public:
        using value_type = QStringList;
        using difference_type = std::ptrdiff_t;
        const_iterator(const TextRows* rows, size_t i) : rows_(rows), i_(i) {}
        QStringList operator*() const { return (*rows_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const TextRows* rows_;
        size_t i_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    std::vector<quint32> cells_;
    std::vector<quint32> starts_;  // first cell of each row
    // The stored numbers the cells refer to, in blocks: a book's worth never has to move to grow.
    std::deque<double> numbers_;
    size_t rowStart_ = 0;          // first cell of the row being built
};

}  // namespace tarvento
