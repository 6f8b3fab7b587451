// The password setting: defaults without a settings file, a salted hash and never the clear text.
#include "shell/password.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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
