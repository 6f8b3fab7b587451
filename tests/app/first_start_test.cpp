// The first start in a folder without books: the question, a fresh set on yes, nothing on no, and
// nothing new where data/ exists with a file missing or damaged.
#include "app/first_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/seams.h"
#include "shell/program.h"
#include "store/schema.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using testing::ScriptedPrompts;
using testing::Shown;

// The title the question box must carry; it is checked against the first shown prompt.
const QString kTitle = QStringLiteral("新建账本");

// The exact question, with the folder's path filled in.
QString question(const QString& folder) {
    return QStringLiteral("没有找到账本（data 文件夹）。要在 %1 新建一套空账本吗？").arg(folder);
}

// Lists every entry under folder recursively, hidden ones included, as paths relative to folder
// joined with '/'. An empty result means nothing at all was written.
QStringList everyFile(const QString& folder) {
    QStringList files;
    const QDir root(folder);
    const QFileInfoList found = root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& fi : found) {
        files << fi.fileName();
        if (fi.isDir())
            for (const QString& inner : everyFile(fi.filePath())) files << fi.fileName() + "/" + inner;
    }
    return files;
}

class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Exit requests are recorded instead of ending the test process, so a test can check that
        // start-up asked to exit with code 1.
        setExitHandler([this](int code) { exitCodes.push_back(code); });
    }
    void TearDown() override {
        // Closes whatever program a test started before the exit handler is reset.
        testing::closeProgram();
        setExitHandler(nullptr);
    }
    QTemporaryDir temp;
    ScriptedPrompts prompts;
    std::vector<int> exitCodes;
};

// Types into the password screen's boxes and presses 确定.
void confirmPassword(QWidget* screen, const QString& typed, const QString& again) {
    // Both boxes are filled before the click, so each press checks one pair of entries.
    screen->findChild<QLineEdit*>("t_mima_xin")->setText(typed);
    screen->findChild<QLineEdit*>("t_mima_queren")->setText(again);
    QTest::mouseClick(screen->findChild<QPushButton*>("C_mima_queren"), Qt::LeftButton);
}

// Gives an empty string when the file can't be opened, so the contains checks below fail rather
// than crash.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(FirstStartTest, YesAsksTheOwnersPasswordAndLaysOutAFreshShopThatLogsInWithIt) {
    const QString folder = temp.path() + "/汽配店";  // not there yet, as ~/Tarvento on a first install
    prompts.answerQuestion(true);
    bool screenSeen = false;
    // The hook is set before offerFreshBooks is called, because that call opens the password
    // screen modally and only returns once the screen is done.
    testing::inNextModal(
        [&](QWidget* screen) {
            ASSERT_NE(screen, nullptr);
            screenSeen = true;
            EXPECT_EQ(screen->objectName(), "Fmima_shezhi");
            EXPECT_EQ(screen->windowTitle(), "设置管理员密码");
            for (const char* box : {"t_mima_xin", "t_mima_queren"})
                EXPECT_EQ(screen->findChild<QLineEdit*>(box)->echoMode(), QLineEdit::Password) << box;
            EXPECT_EQ(screen->findChild<QPushButton*>("C_mima_queren")->text(), "确定");
            testing::saveShot(screen, "first_password");
            // Each refusal keeps the screen up and writes nothing.
            confirmPassword(screen, "kaidian88", "kaidian89");
            confirmPassword(screen, "kai88", "kai88");
            confirmPassword(screen, " kaidian88", " kaidian88");
            EXPECT_FALSE(QFileInfo::exists(folder + "/tarvento.ini"));
            EXPECT_FALSE(QFileInfo::exists(folder + "/data"));
            confirmPassword(screen, "kaidian88", "kaidian88");
        },
        "Fmima_shezhi");
    EXPECT_EQ(offerFreshBooks(folder), FirstStart::Go);
    EXPECT_TRUE(screenSeen);
    // One question plus the three refusal messages; the accepted password adds no prompt.
    ASSERT_EQ(prompts.shown().size(), 4u);
    EXPECT_EQ(prompts.shown()[0].kind, Shown::Question);
    EXPECT_EQ(prompts.shown()[0].text, question(folder));
    EXPECT_EQ(prompts.shown()[0].title, kTitle);
    EXPECT_EQ(prompts.messages(),
              (QStringList{"两次输入的密码不一致！", "密码至少6位！", "密码的开头和结尾不能是空格！"}));

    for (const TableDef& d : tableDefs())
        EXPECT_TRUE(QFileInfo(folder + "/data/" + d.fileName).isFile()) << d.fileName.toStdString();
    // The count of nine pins data/ to exactly the files that were laid out.
    EXPECT_EQ(QDir(folder + "/data").entryList(QDir::Files).size(), 9);
    for (const char* picture : {"cha", "jia", "gai", "shan"})
        EXPECT_TRUE(QFileInfo(folder + "/pic/" + picture + ".jpg").isFile()) << picture;
    EXPECT_TRUE(QFileInfo(folder + "/beifen").isDir());

    // Only a salted hash of the password, beside every setting with its default.
    const QString ini = fileText(folder + "/tarvento.ini");
    EXPECT_FALSE(ini.contains("kaidian88")) << ini.toStdString();
    for (const char* line :
         {"hash=", "salt=", "name=管理员", "店名=Tarvento", "automatic=true", "keep=30", "chicun=40x30",
          "kuan=40", "gao=30", "tiaoma=code128", "zhizhang=A4", "zhikuan=58", "meibi_dayin=false"})
        EXPECT_TRUE(ini.contains(QString::fromUtf8(line))) << line << "\n" << ini.toStdString();

    // The fresh set starts like any other, with the owner's password and no longer with the default.
    prompts.clear();
    // Once the owner's password is set, the default 580297 is refused and no main screen opens.
    testing::startAndLogin(folder, "管理员", "580297");
    EXPECT_EQ(prompts.messages(), QStringList{"用户名或密码错误，请重新输入！"});
    EXPECT_EQ(testing::window("Fzhujiemian"), nullptr);
    prompts.clear();
    // startAndLogin returns null when the login fails, so a non-null result means the owner's
    // password was taken.
    ASSERT_NE(testing::startAndLogin(folder, "管理员", "kaidian88"), nullptr);
    EXPECT_NE(testing::window("Fzhujiemian"), nullptr);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(exitCodes.empty());
    // A second start finds the books and asks nothing.
    EXPECT_EQ(offerFreshBooks(folder), FirstStart::Go);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(FirstStartTest, ClosingThePasswordScreenCreatesNothing) {
    const QString folder = temp.path() + "/new";
    prompts.answerQuestion(true);
    testing::inNextModal(
        [](QWidget* screen) {
            ASSERT_NE(screen, nullptr);
            screen->close();
        },
        "Fmima_shezhi");
    // Closing the screen without a password counts as declining, with a message saying why.
    EXPECT_EQ(offerFreshBooks(folder), FirstStart::Declined);
    EXPECT_EQ(prompts.messages(), QStringList{"没有设置管理员密码，这次没有新建账本。"});
    // Not even the target folder is left behind.
    EXPECT_TRUE(everyFile(temp.path()).isEmpty()) << everyFile(temp.path()).join(' ').toStdString();
}

// Books laid out by the data-file maker keep the documented password until it is changed; their
// first start writes the settings file with its defaults.
TEST_F(FirstStartTest, BooksMadeByTheMakerKeepTheDefaultPasswordAndGetTheirSettingsFile) {
    testing::TempProgram program;
    ASSERT_FALSE(QFileInfo::exists(program.folder() + "/tarvento.ini"));
    // A folder made by TempProgram has no settings file yet, so this start is the one that writes
    // it.
    ASSERT_NE(testing::startAndLogin(program.folder()), nullptr);
    EXPECT_NE(testing::window("Fzhujiemian"), nullptr);
    const QString ini = fileText(program.folder() + "/tarvento.ini");
    EXPECT_TRUE(ini.startsWith("; ")) << "a note on what each setting does";
    for (const char* line : {"name=管理员", "店名=Tarvento", "automatic=true", "keep=30", "580297"})
        EXPECT_TRUE(ini.contains(QString::fromUtf8(line))) << line;
    // Without a hash line, the default password is still the one that applies.
    EXPECT_FALSE(ini.contains("hash=")) << "no hash: the default password";
}

TEST_F(FirstStartTest, NoCreatesNothing) {
    // The first folder doesn't exist yet; the second is the existing, empty temporary folder.
    for (const QString& folder : {temp.path() + "/new", temp.path()}) {  // a new folder, an empty one
        SCOPED_TRACE(folder.toStdString());
        prompts.clear();
        prompts.answerQuestion(false);
        EXPECT_EQ(offerFreshBooks(folder), FirstStart::Declined);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, question(folder));
        // Answering no must not create the folder that was offered.
        EXPECT_FALSE(QFileInfo::exists(temp.path() + "/new"));
        EXPECT_TRUE(everyFile(temp.path()).isEmpty()) << everyFile(temp.path()).join(' ').toStdString();
    }
}

// Books that exist are never replaced, not even one lost file: the start-up tells it as before.
TEST_F(FirstStartTest, BrokenBooksGetNoFreshSetButTheStartUpMessage) {
    struct Case {
        const char* name;
        std::function<void(const QString& dataFolder)> spoil;
    };
    const Case cases[] = {
        {"a file missing", [](const QString& data) { QFile::remove(data + "/xss.mdb"); }},
        {"a file damaged",
         [](const QString& data) {
             QFile f(data + "/ruku.mdb");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }},
        {"no file at all", [](const QString& data) { QDir(data).removeRecursively(), QDir().mkpath(data); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempProgram program;
        c.spoil(program.folder() + "/data");
        const QStringList before = everyFile(program.folder());
        prompts.clear();
        exitCodes.clear();

        // Because data/ exists, nothing is asked and nothing is added, even with files missing or
        // damaged.
        EXPECT_EQ(offerFreshBooks(program.folder()), FirstStart::Go);
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(everyFile(program.folder()), before);

        // The normal start-up still fails: its missing-files message is shown, exit code 1 is
        // requested, and the files stay as they were.
        EXPECT_EQ(startProgram(program.folder()), nullptr);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, "发现电脑缺乏控件，请先运行<注册文件>");
        EXPECT_EQ(prompts.shown()[0].title, "文件缺乏提示");
        EXPECT_EQ(exitCodes, std::vector<int>{1});
        EXPECT_EQ(everyFile(program.folder()), before);
    }
}

}  // namespace
}  // namespace tarvento
