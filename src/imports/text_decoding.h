#pragma once
// The text of a CSV file: UTF-8 (with or without a byte-order mark) when the bytes are strict UTF-8,
// else GB18030, which covers GBK and GB2312 and is what Excel saves as CSV on a Chinese system.

#include <QByteArray>
#include <QString>

namespace tarvento {

struct DecodedText {
    QString text;
    int badLine = 0;  // 0: decoded; else the first line that is neither UTF-8 nor GB18030
};

DecodedText decodeCsvBytes(const QByteArray& bytes);

}  // namespace tarvento
