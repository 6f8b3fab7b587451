#pragma once
// The program itself, run as a shop owner or cron would run it, for the tests of its command line.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarvento {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment has no display platform at all: an option that started the screens would fail.
// `input` is what the program reads on standard input (a pipe, closed after it).
inline Finished runProgram(const QStringList& arguments, const QString& home = {}, const QByteArray& input = {}) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-screens-here");
    if (home.isEmpty())
        env.remove("TARVENTO_HOME");
    else
        env.insert("TARVENTO_HOME", home);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TARVENTO_PATH), arguments);
    program.write(input);
    program.closeWriteChannel();
    program.waitForFinished(120000);
    Finished run;
    if (program.exitStatus() == QProcess::NormalExit) run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

}  // namespace tarvento
