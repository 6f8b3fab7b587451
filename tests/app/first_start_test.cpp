// The first start in a folder without books: the question, a fresh set on yes, nothing on no, and
// nothing new where data/ exists with a file missing or damaged.
#include "app/first_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

const QString kTitle = QStringLiteral("新建账本");

QString question(const QString& folder) {
    return QStringLiteral("没有找到账本（data 文件夹）。要在 %1 新建一套空账本吗？").arg(folder);
}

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
        setExitHandler([this](int code) { exitCodes.push_back(code); });
    }
    void TearDown() override {
        testing::closeProgram();
        setExitHandler(nullptr);
    }
    QTemporaryDir temp;
    ScriptedPrompts prompts;
    std::vector<int> exitCodes;
};

TEST_F(FirstStartTest, YesLaysOutAFreshShopThatStartsAndLogsIn) {
    const QString folder = temp.path() + "/汽配店";  // not there yet, as ~/Tarvento on a first install
    prompts.answerQuestion(true);
    EXPECT_EQ(offerFreshBooks(folder), FirstStart::Go);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Shown::Question);
    EXPECT_EQ(prompts.shown()[0].text, question(folder));
    EXPECT_EQ(prompts.shown()[0].title, kTitle);

    for (const TableDef& d : tableDefs())
        EXPECT_TRUE(QFileInfo(folder + "/data/" + d.fileName).isFile()) << d.fileName.toStdString();
    EXPECT_EQ(QDir(folder + "/data").entryList(QDir::Files).size(), 9);
    for (const char* picture : {"cha", "jia", "gai", "shan"})
        EXPECT_TRUE(QFileInfo(folder + "/pic/" + picture + ".jpg").isFile()) << picture;
    EXPECT_TRUE(QFileInfo(folder + "/beifen").isDir());

    // The fresh set starts like any other: login, then the main screen.
    ASSERT_NE(testing::startAndLogin(folder), nullptr);
    EXPECT_NE(testing::window("Fzhujiemian"), nullptr);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(exitCodes.empty());
    // A second start finds the books and asks nothing.
    EXPECT_EQ(offerFreshBooks(folder), FirstStart::Go);
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(FirstStartTest, NoCreatesNothing) {
    for (const QString& folder : {temp.path() + "/new", temp.path()}) {  // a new folder, an empty one
        SCOPED_TRACE(folder.toStdString());
        prompts.clear();
        prompts.answerQuestion(false);
        EXPECT_EQ(offerFreshBooks(folder), FirstStart::Declined);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, question(folder));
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

        EXPECT_EQ(offerFreshBooks(program.folder()), FirstStart::Go);
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(everyFile(program.folder()), before);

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
