#include "common/text_pool.h"

#include <cstring>
#include <functional>

namespace tarvento {
namespace {

quint32 hashOf(std::string_view s) {
    const size_t h = std::hash<std::string_view>{}(s);
    return static_cast<quint32>(h ^ (h >> 32));
}

}  // namespace

TextPool::TextPool() : starts_{0}, slots_(1024, 0) {
    intern(std::string_view());
}

TextId TextPool::intern(std::string_view utf8) {
    const quint32 h = hashOf(utf8);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const TextId slot = slots_[i];
        if (slot == 0) break;
        const TextId id = slot - 1;
        if (hashes_[id] == h && this->utf8(id) == utf8) return id;
    }
    const TextId id = static_cast<TextId>(size());
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
    starts_.push_back(bytes_.size());
    hashes_.push_back(h);
    texts_.emplace_back();
    made_.push_back(false);
    if (2 * (size_t(id) + 1) > slots_.size())
        grow();  // re-places every id, this one included
    else
        for (size_t i = h & mask;; i = (i + 1) & mask)
            if (slots_[i] == 0) {
                slots_[i] = id + 1;
                break;
            }
    return id;
}

TextId TextPool::intern(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return intern(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void TextPool::grow() {
    std::vector<TextId> table(slots_.size() * 2, 0);
    const size_t mask = table.size() - 1;
    for (TextId id = 0; id < size(); ++id)
        for (size_t i = hashes_[id] & mask;; i = (i + 1) & mask)
            if (table[i] == 0) {
                table[i] = id + 1;
                break;
            }
    slots_.swap(table);
}

std::string_view TextPool::utf8(TextId id) const {
    static const char none = 0;
    const quint64 begin = starts_[id], end = starts_[id + 1];
    return begin == end ? std::string_view(&none, 0) : std::string_view(bytes_.data() + begin, end - begin);
}

const QString& TextPool::text(TextId id) const {
    if (!made_[id]) {
        const std::string_view s = utf8(id);
        texts_[id] = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
        made_[id] = true;
    }
    return texts_[id];
}

TextPool& textPool() {
    static TextPool pool;
    return pool;
}

}  // namespace tarvento
