// tarvento-mkdata PROGRAM_FOLDER: lays out PROGRAM_FOLDER/data with fresh, empty data files.
#include <QCoreApplication>
#include <QTextStream>

#include "store/datafiles.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: tarvento-mkdata PROGRAM_FOLDER\n";
        return 2;
    }
    QString error;
    if (!tarvento::createDataFiles(QString::fromLocal8Bit(argv[1]), &error)) {
        err << "tarvento-mkdata: " << error << "\n";
        return 1;
    }
    return 0;
}
