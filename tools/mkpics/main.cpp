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
        err << "usage: tarvento-mkpics PROGRAM_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList kept;
    QString error;
    const bool drawn = tarvento::drawModePictures(folder, &kept, &error);
    for (const QString& path : kept) err << "kept: " << path << " already exists and is not overwritten\n";
    if (!drawn) {
        err << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "mode pictures ready in " << QDir(folder).filePath(QStringLiteral("pic")) << "\n";
    return 0;
}
