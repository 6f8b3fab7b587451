#include "imports/text_decoding.h"

#include <unicode/ucnv.h>

#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tarvento {

namespace {

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

int lineAt(const QByteArray& bytes, qsizetype offset) {
    return int(QByteArrayView(bytes).first(std::clamp<qsizetype>(offset, 0, bytes.size())).count('\n')) + 1;
}

// Qt's own codecs may lack GB18030 (it comes through ICU, not always built in), so ICU's converter
// is asked directly. It stops at the first byte sequence that is no GB18030 character.
DecodedText gb18030(const QByteArray& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open("GB18030", &status), ucnv_close);
    if (U_FAILURE(status)) return {QString(), 1};
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // One byte never makes more than one UTF-16 unit (four bytes make at most two).
    std::vector<UChar> units(size_t(bytes.size()) + 1);
    const char* source = bytes.constData();
    UChar* target = units.data();
    ucnv_toUnicode(converter.get(), &target, units.data() + units.size(), &source,
                   bytes.constData() + bytes.size(), nullptr, true, &status);
    if (U_FAILURE(status)) return {QString(), lineAt(bytes, source - bytes.constData() - 1)};
    return {QString(reinterpret_cast<const QChar*>(units.data()), target - units.data()), 0};
}

}  // namespace

DecodedText decodeCsvBytes(const QByteArray& bytes) {
    if (std::optional<QString> text = strictUtf8(bytes)) return {*text, 0};
    return gb18030(bytes);
}

}  // namespace tarvento
