/*
 * Interns UTF-8 texts into one growing byte buffer, with each text stored after its 4-byte length.
 * An open-addressed hash table with linear probing finds them; each slot holds the hash, id + 1
 * and the offset of the text. intern looks the text up first and appends only new texts. When the
 * table would pass half full, it doubles and every id is placed again from starts_ and hashes_.
 * The QString of an id is built only the first time text() asks for it.
 */
#include "common/text_pool.h"

#include <cstring>
#include <functional>

namespace tarvento {
namespace {

quint32 hashOf(std::string_view s) {
    // Folds the high half of the hash into the low half, so both halves count in the 32 bits kept.
    const size_t h = std::hash<std::string_view>{}(s);
    return static_cast<quint32>(h ^ (h >> 32));
}

}  // namespace

// 1024 is a power of two, so size - 1 works as a probe mask; interning "" first gives it id 0,
// which is kEmpty.
TextPool::TextPool() : slots_(1024) {
    intern(std::string_view());
}

std::optional<TextId> TextPool::lookup(std::string_view utf8, quint32 h) const {
    const size_t mask = slots_.size() - 1;
    const quint32 length = static_cast<quint32>(utf8.size());
    // The table is never more than half full, so probing always reaches a free slot and the loop
    // ends.
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        // Texts are never removed, so a free slot marks the end of every probe chain and no
        // tombstones are needed.
        if (slot.id == 0) return std::nullopt;
        if (slot.hash != h) continue;
        const char* at = bytes_.data() + slot.start;
        quint32 stored;
        std::memcpy(&stored, at, sizeof stored);
        if (stored == length && std::memcmp(at + sizeof stored, utf8.data(), length) == 0) return slot.id - 1;
    }
}

std::optional<TextId> TextPool::find(std::string_view utf8) const {
    return lookup(utf8, hashOf(utf8));
}

TextId TextPool::intern(std::string_view utf8) {
    const quint32 h = hashOf(utf8);
    if (const std::optional<TextId> known = lookup(utf8, h)) return *known;
    const size_t mask = slots_.size() - 1;
    const quint32 length = static_cast<quint32>(utf8.size());
    const TextId id = static_cast<TextId>(size());
    const quint64 start = bytes_.size();
    bytes_.resize(start + sizeof length + length);
    std::memcpy(bytes_.data() + start, &length, sizeof length);
    // A null data() with length 0 is never passed to memcpy.
    if (length) std::memcpy(bytes_.data() + start + sizeof length, utf8.data(), length);
    starts_.push_back(start);
    hashes_.push_back(h);
    // texts_ and made_ grow in step with the ids; the QString stays unmade until text() needs it.
    texts_.emplace_back();
    made_.push_back(false);
    // With 1024 slots, id 511 gives 2 × 512 = 1024, which is not over, so it is placed; id 512
    // gives 1026 and doubles the table to 2048.
    if (2 * (size_t(id) + 1) > slots_.size())
        grow();  // re-places every id, this one included
    else
        for (size_t i = h & mask;; i = (i + 1) & mask)
            if (slots_[i].id == 0) {
                slots_[i] = Slot{h, id + 1, start};
                break;
            }
    return id;
}

TextId TextPool::intern(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return intern(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void TextPool::grow() {
    // Doubling keeps the size a power of two, which the mask in lookup and intern relies on.
    std::vector<Slot> table(slots_.size() * 2);
    const size_t mask = table.size() - 1;
    for (TextId id = 0; id < size(); ++id)
        for (size_t i = hashes_[id] & mask;; i = (i + 1) & mask)
            if (table[i].id == 0) {
                table[i] = Slot{hashes_[id], id + 1, starts_[id]};
                break;
            }
    slots_.swap(table);
}

std::string_view TextPool::utf8(TextId id) const {
    const char* at = bytes_.data() + starts_[id];
    quint32 length;
    std::memcpy(&length, at, sizeof length);
    return std::string_view(at + sizeof length, length);
}

const QString& TextPool::text(TextId id) const {
    // Fills the mutable cache on first read; the returned reference lives in texts_, which a later
    // intern can reallocate.
    if (!made_[id]) {
        const std::string_view s = utf8(id);
        texts_[id] = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
        made_[id] = true;
    }
    return texts_[id];
}

TextPool& textPool() {
    // A function-local static, built on the first call.
    static TextPool pool;
    return pool;
}

}  // namespace tarvento
