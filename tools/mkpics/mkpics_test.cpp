// tarvento-mkpics: four readable pictures sized for the picture box, drawn only where missing.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the built tool on one folder and waits up to a minute; returns the exit code on a normal
// exit, or -1 when the process crashed.
int runTool(const QString& folder) {
    QProcess tool;
    tool.start(QStringLiteral(MKPICS_PATH), {folder});
    tool.waitForFinished(60000);
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// SHA-256 of the file's bytes, or an empty array when the file cannot be opened.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(Mkpics, DrawsTheMissingModePicturesAndNeverOverwrites) {
    QTemporaryDir program;
    // The temporary folder starts without pic/, so the first run must create it.
    ASSERT_EQ(runTool(program.path()), 0);
    const QStringList modes = {"cha", "jia", "gai", "shan"};
    for (const QString& mode : modes) {
        const QImage img(program.path() + "/pic/" + mode + ".jpg");
        ASSERT_FALSE(img.isNull()) << mode.toStdString();
        // 113 pixels square fits the screens' picture box.
        EXPECT_EQ(img.size(), QSize(113, 113));
    }

    // A shop's own picture stays as it is; a missing one is drawn again.
    QFile own(program.path() + "/pic/gai.jpg");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // These bytes are not a JPEG, so a redraw would replace them and change the digest.
    own.write("the shop's own picture");
    own.close();
    QFile::remove(program.path() + "/pic/shan.jpg");
    const QByteArray before = digest(own.fileName());
    // Keeping existing pictures is no failure, so the exit code stays 0.
    EXPECT_EQ(runTool(program.path()), 0);
    EXPECT_EQ(digest(own.fileName()), before);
    EXPECT_FALSE(QImage(program.path() + "/pic/shan.jpg").isNull());
}

}  // namespace
