// Files made to take all memory or time are refused with the message, and every file the fuzz targets
// keep is read without a crash, each in a child process that may map at most 200 MB more than the
// test itself: a reader that needs more runs out of memory there and fails the test.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "imports/spreadsheet_file.h"
#include "workbook_parts.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

constexpr qint64 kHeadroomBytes = 200LL << 20;

qint64 mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

struct LimitedRead {
    bool finished = false;  // the child ended normally (no crash, no uncaught bad_alloc)
    QString message;        // the reading's error, empty when it read rows
    long peakKb = 0;        // the child's peak resident memory
};

LimitedRead readUnderLimit(const QString& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const rlim_t limit = rlim_t(mappedBytes() + kHeadroomBytes);
        const rlimit address{limit, limit};
        setrlimit(RLIMIT_AS, &address);
        const SheetRead read = readSpreadsheet(path);
        const QByteArray out = read.error.toUtf8();
        if (write(pipeEnds[1], out.constData(), size_t(out.size())) < 0) _exit(3);
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(out), usage.ru_maxrss};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(ReadLimits, FilesMadeToTakeAllMemoryAreRefusedWithTheMessage) {
    QTemporaryDir files;
    writeFile(files.filePath("far-column.xlsx"), farColumnWorkbook());
    writeFile(files.filePath("rows.csv"), millionsOfRowsCsv());
    writeFile(files.filePath("empty-strings.xlsx"), emptyStringsWorkbook());
    writeFile(files.filePath("padded.xlsx"), paddedRowsWorkbook());
    EXPECT_LT(QFileInfo(files.filePath("far-column.xlsx")).size(), 4096);
    EXPECT_LT(QFileInfo(files.filePath("empty-strings.xlsx")).size(), 1 << 20);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"far-column.xlsx", "文件过大或格式异常，无法导入（列数超过 256）。"},
        {"rows.csv", "文件过大或格式异常，无法导入（行数超过 100000）。"},
        {"empty-strings.xlsx", "文件过大或格式异常，无法导入（共享字符串超过 500000 个）。"},
        {"padded.xlsx", "文件过大或格式异常，无法导入（单元格超过 3000000 个）。"},
    };
    for (const auto& [name, message] : cases) {
        const LimitedRead read = readUnderLimit(files.filePath(name));
        EXPECT_TRUE(read.finished) << name;
        EXPECT_EQ(read.message, QString::fromUtf8(message)) << name;
        std::cout << name << ": peak " << read.peakKb / 1024 << " MB resident\n";
    }
}

TEST(ReadLimits, EveryFileTheFuzzTargetsKeepIsReadWithinTheLimit) {
    QTemporaryDir zippedParts;
    int files = 0;
    for (QDirIterator it(QStringLiteral(TARVENTO_FUZZ_REGRESSIONS), QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QString path = it.next();
        if (path.endsWith(".parts")) {
            QFile parts(path);
            ASSERT_TRUE(parts.open(QIODevice::ReadOnly));
            const QString zippedPath = zippedParts.filePath(QStringLiteral("%1.xlsx").arg(files));
            writeFile(zippedPath, workbookOfParts(parts.readAll()));
            path = zippedPath;
        }
        ++files;
        EXPECT_TRUE(readUnderLimit(path).finished) << path.toStdString();
    }
    EXPECT_GE(files, 3);
}

}  // namespace
