/*
 * Reads and writes PostgreSQL's binary COPY stream. PgCopyRow::parse takes one message at a time,
 * checks the signature and header on the first one, and keeps pointers and lengths into that
 * message without copying, so the fields last only as long as the buffer does. PgCopyWriter writes
 * the header when it is built and appends rows field by field into one big-endian buffer. It sends
 * that buffer whenever it reaches 256 KB at the start of a row, and finish adds the end marker and
 * sends the rest.
 */
#include "store/pg_copy.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace tarvento {

namespace {

const char kSignature[] = "PGCOPY\n\377\r\n";  // 11 bytes with its NUL
constexpr int kSignatureSize = 11;
// The size is checked only before a new row begins, so a piece can run past it by up to one row.
constexpr int kPieceSize = 256 * 1024;

[[noreturn]] void malformed() {
    throw StoreError(QStringLiteral("账本服务器送来的成批数据格式不对（binary COPY）。"));
}

// Checks that sizeof(T) bytes remain before reading, so a short message throws instead of reading
// past end; memcpy also avoids an unaligned read.
template <typename T>
T readBig(const char*& p, const char* end) {
    if (end - p < static_cast<std::ptrdiff_t>(sizeof(T))) malformed();
    T value;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return qFromBigEndian(value);
}

template <typename T>
void appendBig(QByteArray& out, T value) {
    value = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

bool PgCopyRow::parse(const char* data, int size, bool first) {
    const char* p = data;
    const char* end = data + size;
    if (first) {
        // The first message must hold the 11-byte signature plus two 32-bit header words (flags
        // and extension length), 19 bytes in all.
        if (size < kSignatureSize + 8 || std::memcmp(p, kSignature, kSignatureSize) != 0) malformed();
        p += kSignatureSize;
        readBig<quint32>(p, end);  // flags: none that matter to a reader
        const quint32 extension = readBig<quint32>(p, end);
        // An extension length larger than the bytes left throws rather than moving p past end.
        if (extension > static_cast<quint32>(end - p)) malformed();
        p += extension;
    }
    const qint16 count = readBig<qint16>(p, end);
    fields_.clear();
    // The trailer leaves fields_ already cleared, so a caller that reads after false sees no
    // fields.
    if (count == -1) return false;
    if (count < 0) malformed();
    fields_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint32 length = readBig<qint32>(p, end);
        // A NULL has length -1: it passes this check, is stored with its negative length (which
        // isNull tests) and moves p by nothing.
        if (length > end - p) malformed();
        fields_.push_back({p, length});
        if (length > 0) p += length;
    }
    return true;
}

const PgCopyRow::Field& PgCopyRow::sized(int field, int length) const {
    const Field& f = fields_[field];
    // int8 and float8 need exactly 8 bytes; a NULL (-1) or a field of another width throws.
    if (f.length != length) malformed();
    return f;
}

qint64 PgCopyRow::int8(int field) const {
    const Field& f = sized(field, 8);
    const char* p = f.data;
    return readBig<qint64>(p, p + 8);
}

double PgCopyRow::float8(int field) const {
    const Field& f = sized(field, 8);
    const char* p = f.data;
    // The bits are reinterpreted, not converted, so the double is the exact value sent.
    return std::bit_cast<double>(readBig<quint64>(p, p + 8));
}

QString PgCopyRow::text(int field) const {
    const Field& f = fields_[field];
    // NULL and an empty text field both give a null QString.
    return f.length <= 0 ? QString() : QString::fromUtf8(f.data, f.length);
}

PgCopyWriter::PgCopyWriter(std::function<void(const QByteArray&)> send) : send_(std::move(send)) {
    buffer_.reserve(kPieceSize + 4096);
    buffer_.append(kSignature, kSignatureSize);
    appendBig<quint32>(buffer_, 0);  // flags
    appendBig<quint32>(buffer_, 0);  // no header extension
}

void PgCopyWriter::beginRow(int fieldCount) {
    flushIfFull();
    // The flush happens before the count, so every piece but the last ends where a row ends.
    appendBig<qint16>(buffer_, static_cast<qint16>(fieldCount));
}

void PgCopyWriter::addNull() {
    appendBig<qint32>(buffer_, -1);
}

void PgCopyWriter::addInt8(qint64 value) {
    appendBig<qint32>(buffer_, 8);
    appendBig<qint64>(buffer_, value);
}

void PgCopyWriter::addFloat8(double value) {
    appendBig<qint32>(buffer_, 8);
    appendBig<quint64>(buffer_, std::bit_cast<quint64>(value));
}

void PgCopyWriter::addText(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // The length is the UTF-8 byte count, not the QChar count: "柜" is one QChar but three bytes.
    appendBig<qint32>(buffer_, static_cast<qint32>(utf8.size()));
    buffer_.append(utf8);
}

void PgCopyWriter::finish() {
    // The trailer is a field count of -1; the buffer is sent even when a flush just emptied it, so
    // the trailer always goes out.
    appendBig<qint16>(buffer_, -1);
    send_(buffer_);
    buffer_.clear();
}

void PgCopyWriter::flushIfFull() {
    if (buffer_.size() < kPieceSize) return;
    send_(buffer_);
    buffer_.clear();
}

}  // namespace tarvento
