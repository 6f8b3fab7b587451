// One copy per program folder, shown with real processes: this test program starts itself again as
// the second copy (or as a copy that is killed), since a lock is about processes, not objects.
//
//   single_instance_test --start FOLDER   starts the program over FOLDER and reports what happened
//   single_instance_test --hold FOLDER    starts the program over FOLDER and runs until killed
//   single_instance_test --finish FOLDER  logs in over FOLDER, closes the main screen and lets the
//                                         program end as it does for a user

#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "common/seams.h"
#include "shell/program.h"
#include "store/store.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento::testing {
namespace {

// The second copy's prompts: every box is written to stdout as "message|title|text".
class PrintingPrompts : public Prompts {
public:
    void message(const QString& text, const QString& title) override { say("message|" + title + "|" + text); }
    bool question(const QString& text, const QString& title) override {
        say("question|" + title + "|" + text);
        return false;
    }
    QString input(const QString& prompt, bool) override {
        say("input||" + prompt);
        return {};
    }
    static void say(const QString& line) {
        std::fputs((line + "\n").toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
};

// The program's own end, from the closing of its last window: the real exit, nothing replaced.
int finishAsUser(const QString& folder) {
    QWidget* login = startAndLogin(folder);
    QWidget* main = login ? settledMainScreen() : nullptr;
    if (!main) return 3;
    QTimer::singleShot(0, main, [main] { main->close(); });
    QApplication::exec();
    return 4;  // only when the program failed to end
}

int runAsChild(const QString& mode, const QString& folder) {
    static PrintingPrompts printing;
    setPrompts(&printing);
    if (mode == QLatin1String("--finish")) return finishAsUser(folder);
    setExitHandler([](int code) {
        // Whether any data file had been opened when the program was told to end.
        PrintingPrompts::say(QStringLiteral("exit %1 store:%2").arg(code).arg(hasStore() ? "open" : "none"));
        std::_Exit(code);
    });
    QWidget* login = startProgram(folder);
    PrintingPrompts::say(login ? QStringLiteral("started") : QStringLiteral("not started"));
    if (mode == QLatin1String("--hold")) return QApplication::exec();
    return 0;
}

struct ChildRun {
    QStringList lines;
    int exitCode = -1;
};

ChildRun runChild(const QString& folder) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), folder});
    EXPECT_TRUE(child.waitForFinished(60000));
    ChildRun run;
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.exitCode = child.exitCode();
    return run;
}

// Every data file's bytes and time of change: the books untouched look the same afterwards.
QStringList fingerprint(const QString& folder) {
    QStringList prints;
    const QDir data(folder + "/data");
    for (const QFileInfo& f : data.entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(f.filePath());
        file.open(QIODevice::ReadOnly);
        prints << f.fileName() + " " + f.lastModified().toString(Qt::ISODateWithMs) + " " +
                      QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return prints;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setExitHandler([this](int code) { exitCodes.push_back(code); });
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
    }
    TempProgram program;
    ScriptedPrompts prompts;
    std::vector<int> exitCodes;
};

TEST_F(SingleInstanceTest, ASecondCopyOnTheSameFolderIsRefusedAndTheBooksStayUntouched) {
    ASSERT_NE(startAndLogin(program.folder()), nullptr);
    ASSERT_NE(window("Fzhujiemian"), nullptr);
    QTest::qWait(100);
    const QStringList before = fingerprint(program.folder());

    const ChildRun second = runChild(program.folder());
    EXPECT_EQ(second.lines,
              (QStringList{"message|提示|程序已经在运行，不能同时打开两次。", "exit 1 store:none"}));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(fingerprint(program.folder()), before);

    // A copy on another program folder runs side by side.
    TempProgram other;
    const ChildRun elsewhere = runChild(other.folder());
    EXPECT_EQ(elsewhere.lines, QStringList{"started"});
    EXPECT_EQ(elsewhere.exitCode, 0);

    // Starting again in the same process lets the old start go first: never refused by itself.
    EXPECT_NE(startProgram(program.folder()), nullptr);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(SingleInstanceTest, AProgramThatEndsAsUsualLeavesNoLockFile) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--finish"), program.folder()});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(programFolderLockPath(program.folder())));
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledCopyNeverBlocks) {
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), program.folder()});
    ASSERT_TRUE(holder.waitForStarted());
    QString out;
    for (int i = 0; i < 600 && !out.contains("started"); ++i) {
        holder.waitForReadyRead(100);
        out += QString::fromUtf8(holder.readAllStandardOutput());
    }
    ASSERT_TRUE(out.contains("started")) << out.toStdString();

    // While it runs, this process is the second copy and is refused.
    EXPECT_EQ(startProgram(program.folder()), nullptr);
    EXPECT_EQ(prompts.messages(), QStringList{"程序已经在运行，不能同时打开两次。"});
    EXPECT_EQ(prompts.shown().at(0).title, "提示");
    EXPECT_EQ(exitCodes, std::vector<int>{1});
    EXPECT_FALSE(hasStore());

    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(QFileInfo::exists(programFolderLockPath(program.folder())))
        << "the killed copy left its lock";

    prompts.clear();
    exitCodes.clear();
    EXPECT_NE(startProgram(program.folder()), nullptr);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(hasStore());
}

}  // namespace
}  // namespace tarvento::testing

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && (args[1] == QLatin1String("--start") || args[1] == QLatin1String("--hold") ||
                             args[1] == QLatin1String("--finish")))
        return tarvento::testing::runAsChild(args[1], args[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
