#include "shell/chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarvento {

namespace {

// The few texts of Qt's own dialogs that its Chinese catalogue leaves in English: the kinds of
// entry in the file dialog's list.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        static const struct {
            const char* context;
            const char* source;
            const char* chinese;
        } texts[] = {{"QAbstractFileIconProvider", "Folder", "文件夹"},
                     {"QAbstractFileIconProvider", "Drive", "驱动器"},
                     {"QAbstractFileIconProvider", "File", "文件"},
                     {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
                     {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
                     {"QAbstractFileIconProvider", "Unknown", "未知"}};
        if (!context || !source) return {};
        for (const auto& t : texts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0)
                return QString::fromUtf8(t.chinese);
        return {};
    }
};

}  // namespace

bool loadChineseTexts() {
    static bool loaded = false;
    if (loaded) return true;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));  // the calendar's month and day names
    // Qt's catalogue by its own name, not by the system's languages: a shop PC set to English or to
    // the C locale still shows Qt's dialogs in Chinese.
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new MissingQtTexts(qApp));
    loaded = true;
    return true;
}

}  // namespace tarvento
