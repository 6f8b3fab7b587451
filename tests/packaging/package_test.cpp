// The Debian package: cpack makes it in a temporary folder; its file list, its control fields, its
// menu entry and icon are read back, and lintian finds no error. Nothing is installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// exitCode stays -1 unless the process exited normally, so a crash never reads as success.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

Finished run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess p;
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, arguments);
    // Waits up to 600000 ms, ten minutes, which is long enough for cpack or lintian.
    p.waitForFinished(600000);
    Finished f;
    if (p.exitStatus() == QProcess::NormalExit) f.exitCode = p.exitCode();
    f.out = QString::fromUtf8(p.readAllStandardOutput());
    f.err = QString::fromUtf8(p.readAllStandardError());
    return f;
}

// The package is made once for every test of this program.
class Package : public ::testing::Test {
protected:
    // cpack writes the .deb into the temporary folder, named with TARVENTO_VERSION and amd64, and
    // dpkg-deb -x unpacks it into root for the file checks. If an ASSERT fails here, deb_ stays
    // null or names a missing file, and SetUp then skips every test.
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        const Finished made = run(CPACK_PATH, {"-G", "DEB", "--config", CPACK_CONFIG, "-B", folder_->path()});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
        deb_ = new QString(folder_->filePath(QStringLiteral("tarvento_%1_amd64.deb").arg(TARVENTO_VERSION)));
        ASSERT_TRUE(QFile::exists(*deb_)) << QDir(folder_->path()).entryList().join(' ').toStdString();
        root_ = new QString(folder_->filePath("root"));
        const Finished unpacked = run(DPKG_DEB_PATH, {"-x", *deb_, *root_});
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err.toStdString();
    }
    // The three statics are heap objects made in SetUpTestSuite and deleted here; deleting the
    // QTemporaryDir removes its folder.
    static void TearDownTestSuite() {
        delete deb_;
        delete root_;
        delete folder_;
    }
    void SetUp() override {
        if (!deb_ || !QFile::exists(*deb_)) GTEST_SKIP() << "no package was made";
    }

    static QString field(const QString& name) {
        // dpkg-deb -f prints one control field's value, trimmed here of its trailing newline.
        return run(DPKG_DEB_PATH, {"-f", *deb_, name}).out.trimmed();
    }

    static QTemporaryDir* folder_;
    static QString* deb_;
    static QString* root_;
};
QTemporaryDir* Package::folder_ = nullptr;
QString* Package::deb_ = nullptr;
QString* Package::root_ = nullptr;

TEST_F(Package, HoldsTheProgramItsMakersTheMenuEntryAndTheIcon) {
    const Finished listed = run(DPKG_DEB_PATH, {"-c", *deb_});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    QStringList files;
    for (const QString& line : listed.out.split('\n', Qt::SkipEmptyParts)) {
        // dpkg-deb -c prints one line per entry with the path last; directory entries end in '/'
        // and are left out.
        const QString path = line.section(' ', -1);
        if (!path.endsWith('/')) files << path;
    }
    for (const char* expected :
         {"./usr/bin/tarvento", "./usr/bin/tarvento-mkdata", "./usr/bin/tarvento-mkpics",
          "./usr/share/applications/tarvento.desktop", "./usr/share/icons/hicolor/scalable/apps/tarvento.svg",
          "./usr/share/icons/hicolor/48x48/apps/tarvento.png",
          "./usr/share/icons/hicolor/256x256/apps/tarvento.png", "./usr/share/man/man1/tarvento.1.gz",
          "./usr/share/doc/tarvento/copyright", "./usr/share/doc/tarvento/changelog.gz",
          "./usr/share/doc/tarvento/README"})
        EXPECT_TRUE(files.contains(expected)) << expected;
    // Every file must lie under /usr.
    for (const QString& f : files) EXPECT_TRUE(f.startsWith("./usr/")) << f.toStdString();

    // The installed program runs from where it lies (no path of the build tree in it).
    const Finished version = run(*root_ + "/usr/bin/tarvento", {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("Tarvento %1\n").arg(TARVENTO_VERSION));

    for (const int size : {48, 256}) {
        const QImage icon(*root_ +
                          QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/tarvento.png").arg(size));
        ASSERT_FALSE(icon.isNull()) << size;
        EXPECT_EQ(icon.size(), QSize(size, size));
        // The centre pixel must be opaque and the corner pixel fully transparent.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << "the middle of the icon is drawn";
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the rounded corner is clear";
    }
}

TEST_F(Package, ControlFieldsNameTheProgramAndItsDependencies) {
    EXPECT_EQ(field("Package"), "tarvento");
    EXPECT_EQ(field("Version"), TARVENTO_VERSION);
    EXPECT_EQ(field("Architecture"), "amd64");
    EXPECT_TRUE(field("Maintainer").contains('@'));
    EXPECT_TRUE(field("Description").startsWith("bookkeeping for a small auto-parts shop"));
    // From dpkg-shlibdeps, and what the program needs to start that no library names: an install
    // without recommended packages must still open a window in Chinese.
    const QStringList depends = field("Depends").split(QStringLiteral(", "));
    for (const char* dependency :
         {"libqt6widgets6", "libqt6core6", "libsqlite3-0", "libc6", "qt6-qpa-plugins",
          "fonts-wqy-microhei | fonts-noto-cjk", "qt6-translations-l10n"}) {
        // A name matches only as the whole entry or followed by " (" and a version, so a longer
        // name that merely starts with it does not count. An alternative such as "a | b" must
        // appear as that whole entry, and each must appear exactly once.
        const QRegularExpression named("^" + QRegularExpression::escape(dependency) + "( \\(|$)");
        EXPECT_EQ(depends.filter(named).size(), 1)
            << dependency << " in " << depends.join(", ").toStdString();
    }
    // Recommends must be empty, so everything needed comes in through Depends.
    EXPECT_EQ(field("Recommends"), "");
}

// The package's README: where the books live and how the password works, for a package user.
TEST_F(Package, ReadmeTellsWhereTheBooksAreAndHowThePasswordWorks) {
    QFile readme(*root_ + "/usr/share/doc/tarvento/README");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    for (const char* told :
         {"~/Tarvento", "tarvento.ini", "580297", "修改密码", "--reset-password", "设置管理员密码"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(told))) << told;
}

TEST_F(Package, MenuEntryIsValidAndComplete) {
    const QString entry = *root_ + "/usr/share/applications/tarvento.desktop";
    const Finished validated = run(DESKTOP_FILE_VALIDATE_PATH, {entry});
    EXPECT_EQ(validated.exitCode, 0);
    // The validator must print nothing, warnings included.
    EXPECT_EQ(validated.out + validated.err, "");

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const char* line : {"Name=Tarvento", "Name[zh_CN]=汽配进销存", "Categories=Office;Finance;",
                             "Exec=tarvento", "Icon=tarvento", "Type=Application"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    for (const char* key : {"Comment=", "Comment[zh_CN]="}) {
        // Each Comment key must appear once, with at least one character after '='.
        const QStringList found =
            lines.filter(QRegularExpression("^" + QRegularExpression::escape(key) + "."));
        EXPECT_EQ(found.size(), 1) << key;
    }
}

TEST_F(Package, LintianFindsNoError) {
    // With --fail-on error, lintian exits non-zero on any error-level tag.
    const Finished checked = run(LINTIAN_PATH, {"--fail-on", "error", *deb_});
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.err.toStdString();
    // Error tags begin a line with "E: ", so the output is scanned as well as the exit code.
    EXPECT_FALSE(checked.out.contains("\nE: ") || checked.out.startsWith("E: ")) << checked.out.toStdString();
}

}  // namespace
