// tarvento-mkdata PROGRAM_FOLDER: lays out PROGRAM_FOLDER/data with fresh, empty data files.
#include <QCoreApplication>
#include <QTextStream>

#include "store/datafiles.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "用法：tarvento-mkdata 程序文件夹\n";
        return 2;
    }
    QString error;
    if (!tarvento::createDataFiles(QString::fromLocal8Bit(argv[1]), &error)) {
        // The store's own reason is English: it follows in brackets.
        err << "tarvento-mkdata: 建立数据文件失败（" << error << "）\n";
        return 1;
    }
    return 0;
}
