// The password setting: defaults without a settings file, a salted hash and never the clear text.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shell/password.h"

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

}  // namespace
}  // namespace tarvento
