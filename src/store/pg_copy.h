#pragma once
// PostgreSQL's binary COPY format, the bulk way in and out of the server: a whole table moves in one
// statement instead of a round trip per row, and numbers travel as their exact bits (a double
// precision value is its IEEE 754 bytes, so no text conversion can round it).
//
// A binary COPY stream: a signature and header, then per row a 16-bit field count and per field a
// 32-bit length (-1 for NULL) and that many bytes, all big-endian; a field count of -1 ends it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "store/store_error.h"

namespace tarvento {

// The fields of one row of a binary COPY out. Valid only during the callback that receives it.
class PgCopyRow {
public:
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    bool isNull(int field) const { return fields_[field].length < 0; }
    qint64 int8(int field) const;    // a bigint field
    double float8(int field) const;  // a double precision field
    QString text(int field) const;   // a text field (UTF-8)
    std::string_view utf8(int field) const {
        const Field& f = fields_[field];
        return f.length > 0 ? std::string_view(f.data, static_cast<size_t>(f.length)) : std::string_view();
    }

    // Reads the rows of one message of the stream (several rows or part of one are not possible:
    // libpq hands a COPY out over row by row). Returns false at the stream's end marker.
    // Throws StoreError on a malformed message.
    bool parse(const char* data, int size, bool first);

private:
    struct Field {
        const char* data;
        int length;
    };
    const Field& sized(int field, int length) const;
    std::vector<Field> fields_;
};

// Builds a binary COPY in stream and hands it on in pieces of about 256 KB.
class PgCopyWriter {
public:
    explicit PgCopyWriter(std::function<void(const QByteArray&)> send);
    void beginRow(int fieldCount);
    void addNull();
    void addInt8(qint64 value);
    void addFloat8(double value);
    void addText(const QString& value);
    void finish();  // the end marker and the last piece

private:
    void flushIfFull();
    std::function<void(const QByteArray&)> send_;
    QByteArray buffer_;
};

}  // namespace tarvento
