// tarvento-mkpics PROGRAM_FOLDER: draws the missing mode pictures into PROGRAM_FOLDER/pic.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "mkpics/mode_pictures.h"

int main(int argc, char** argv) {
    // Drawing text needs a GUI application; the set-up runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "用法：tarvento-mkpics 程序文件夹\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList kept;
    QString error;
    const bool drawn = tarvento::drawModePictures(folder, &kept, &error);
    for (const QString& path : kept) err << "tarvento-mkpics: " << path << " 已经存在，没有覆盖。\n";
    if (!drawn) {
        // The drawing's own reason may be English: it follows in brackets.
        err << "tarvento-mkpics: 画模式图片失败（" << error << "）\n";
        return 1;
    }
    QTextStream(stdout) << "tarvento-mkpics: 模式图片已放在 " << QDir(folder).filePath(QStringLiteral("pic"))
                        << "\n";
    return 0;
}
