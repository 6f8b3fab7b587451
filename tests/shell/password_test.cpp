// The password setting: defaults without a settings file, a salted hash and never the clear text.
#include "shell/password.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/settings_file.h"
#include "shell/shop_name.h"

namespace tarvento {
namespace {

TEST(PasswordTest, DefaultsUntilSetThenOnlyTheNewPasswordMatchesExactly) {
    QTemporaryDir folder;
    setSettingsFolder(folder.path());
    EXPECT_EQ(administratorName(), "管理员");
    EXPECT_TRUE(passwordMatches("580297"));
    for (const char* wrong : {"580297 ", " 580297", "58029", "", "５８０２９７"})
        EXPECT_FALSE(passwordMatches(QString::fromUtf8(wrong))) << wrong;

    setPassword("Kai-2026!");
    EXPECT_TRUE(passwordMatches("Kai-2026!"));
    EXPECT_FALSE(passwordMatches("580297"));
    EXPECT_FALSE(passwordMatches("kai-2026!"));

    QFile file(folder.path() + "/tarvento.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("Kai-2026!"));

    // The same password set again is stored under a fresh salt.
    setPassword("Kai-2026!");
    file.seek(0);
    QFile again(folder.path() + "/tarvento.ini");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_NE(again.readAll(), stored);
    EXPECT_TRUE(passwordMatches("Kai-2026!"));
    setSettingsFolder(QString());
}

TEST(PasswordTest, NewPasswordsAreRefusedWithTheirReason) {
    const struct {
        const char* typed;
        const char* again;
        const char* told;
    } cases[] = {
        {"kaidian88", "kaidian88", ""},
        {"汽配店六个字", "汽配店六个字", ""},
        {"ab cd ef", "ab cd ef", ""},
        {"kaidian88", "kaidian8", "两次输入的密码不一致！"},
        {"12345", "12345", "密码至少6位！"},
        {"", "", "密码至少6位！"},
        {"kaidian88 ", "kaidian88 ", "密码的开头和结尾不能是空格！"},
        {"      ", "      ", "密码的开头和结尾不能是空格！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newPasswordProblem(QString::fromUtf8(c.typed), QString::fromUtf8(c.again)),
                  QString::fromUtf8(c.told))
            << c.typed;
}

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The settings file an owner finds: every setting with its default and a note on each, kept through
// later changes; a setting already there is never replaced by its default.
TEST(SettingsFileTest, DefaultsAreWrittenWhereMissingWithANoteThatLaterChangesKeep) {
    QTemporaryDir folder;
    setSettingsFolder(folder.path());
    const QString path = folder.path() + "/tarvento.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[backup]\nkeep=7\n");
    file.close();

    ASSERT_TRUE(writeSettingDefaults());
    QString text = fileText(path);
    for (const char* line : {"keep=7", "automatic=true", "店名=Tarvento", "name=管理员"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("keep=30"));
    for (const SettingDefault& d : settingDefaults())
        EXPECT_TRUE(text.contains(d.note)) << d.key.toStdString();
    EXPECT_TRUE(text.contains("--reset-password"));

    setShopName("长城汽配");
    ASSERT_TRUE(setPassword("kaidian88"));
    ASSERT_TRUE(writeSettingDefaults());
    text = fileText(path);
    EXPECT_TRUE(text.startsWith("; ")) << text.toStdString();
    EXPECT_EQ(text.count(settingDefaults().front().note), 1) << "one note, not one per write";
    EXPECT_TRUE(text.contains("店名=长城汽配")) << text.toStdString();
    EXPECT_EQ(shopName(), "长城汽配");
    EXPECT_TRUE(passwordMatches("kaidian88"));
    setSettingsFolder(QString());
}

TEST(SettingsFileTest, AFileThatCannotBeWrittenIsToldAndKeepsThePassword) {
    QTemporaryDir folder;
    // A folder in the settings file's place: nothing can be written there.
    ASSERT_TRUE(QDir(folder.path()).mkdir("tarvento.ini"));
    setSettingsFolder(folder.path());
    QString error;
    EXPECT_FALSE(setPassword("kaidian88", &error));
    EXPECT_TRUE(error.startsWith("无法写入设置文件")) << error.toStdString();
    EXPECT_TRUE(passwordMatches("580297"));
    setSettingsFolder(QString());
}

// The shop's name on printouts: the default, and the setting as an owner types it into the file.
TEST(ShopNameTest, DefaultThenTheSettingTypedIntoTheFile) {
    QTemporaryDir folder;
    setSettingsFolder(folder.path());
    EXPECT_EQ(shopName(), "Tarvento");
    QFile file(folder.path() + "/tarvento.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n\xE5\xBA\x97\xE5\x90\x8D=\xE4\xB8\x9C\xE9\xA3\x8E\xE6\xB1\xBD\xE9\x85\x8D\n");
    file.close();
    EXPECT_EQ(shopName(), "东风汽配");
    setShopName("  ");
    EXPECT_EQ(shopName(), "Tarvento");
    setShopName("长城汽配");
    EXPECT_EQ(shopName(), "长城汽配");
    setSettingsFolder(QString());
}

}  // namespace
}  // namespace tarvento
