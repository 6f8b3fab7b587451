// The program: the login screen's start-up from the executable's own folder, then the event loop.
#include <QApplication>

#include "shell/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!tarvento::startProgram(QCoreApplication::applicationDirPath())) return 1;
    return app.exec();
}
