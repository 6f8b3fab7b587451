/*
 * Repairs the data folder at start-up. Backup tables that fail their check are replaced from the
 * newest usable backup under beifen/. The memo book and basket are replaced by fresh empty files.
 * All questions and the password come before anything changes. New files are prepared beside the
 * live ones, checked, then put in place by renames, and any rename failure is undone.
 */
#include "admin/startup_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "admin/backup_copy.h"
#include "admin/safety_texts.h"
#include "common/seams.h"
#include "shell/password.h"
#include "store/datafiles.h"
#include "store/schema.h"

namespace tarvento {

namespace {

// Suffix of a prepared file beside its live file; these are removed when recovery fails.
const QString kPrepared = QStringLiteral(".recovering");

bool isBackupBook(Table t) {
    const auto& books = backupTables();
    return std::find(books.begin(), books.end(), t) != books.end();
}

// A backup is usable only if every backup table's file passes the full check.
bool backupUsable(const QString& folder) {
    for (Table t : backupTables())
        if (!checkDataFile(QDir(folder).filePath(tableDef(t).fileName), t, true).isEmpty()) return false;
    return true;
}

// When a backup was made: its files' newest change.
QDateTime madeAt(const QString& folder) {
    // Stays invalid when none of the files exists, and newestUsableBackup then skips the folder.
    QDateTime newest;
    for (Table t : backupTables()) {
        const QDateTime m = QFileInfo(QDir(folder).filePath(tableDef(t).fileName)).lastModified();
        if (m.isValid() && (!newest.isValid() || m > newest)) newest = m;
    }
    return newest;
}

// One file put in place: the prepared file takes the live name, the live file (and a journal a crash
// left beside it, which must never be played into the new file) moves aside.
struct Move {
    QString from;
    QString to;
};

// A source that does not exist is skipped, such as an absent journal or a missing live file. The
// first failed rename stops the loop, and done holds what must be undone.
bool moveAll(const std::vector<Move>& moves, std::vector<Move>& done) {
    for (const Move& m : moves) {
        if (!QFileInfo::exists(m.from)) continue;
        if (!QFile::rename(m.from, m.to)) return false;
        done.push_back(m);
    }
    return true;
}

// Works in reverse order. The prepared file first leaves the live name before the old live file is
// renamed back onto it.
void undo(std::vector<Move>& done) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) QFile::rename(it->to, it->from);
    done.clear();
}

}  // namespace

QString newestUsableBackup(const QString& programFolder) {
    const QDir root(QDir(programFolder).filePath(QStringLiteral("beifen")));
    std::vector<std::pair<QDateTime, QString>> backups;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        backups.emplace_back(madeAt(root.filePath(name)), name);
    // Newest first, with equal times ordered by name descending, so the first usable backup is the
    // newest.
    std::sort(backups.begin(), backups.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    for (const auto& [when, name] : backups)
        if (when.isValid() && backupUsable(root.filePath(name))) return QStringLiteral("beifen\\") + name;
    return QString();
}

bool offerStartupRecovery(const QString& programFolder) {
    const QDir data(QDir(programFolder).filePath(QStringLiteral("data")));
    // A folder without data/ is a shop not yet set up, not damaged books.
    if (!data.exists()) return false;

    bool booksUnsound = false;
    std::vector<Table> freshOnes;  // the memo book and the basket, when unsound
    for (const TableDef& d : tableDefs()) {
        // An empty result means the file passed the quick (non-full) check.
        if (checkDataFile(data.filePath(d.fileName), d.id, false).isEmpty()) continue;
        if (isBackupBook(d.id))
            booksUnsound = true;
        else
            freshOnes.push_back(d.id);
    }
    if (!booksUnsound && freshOnes.empty()) return false;
    QString entry;
    if (booksUnsound) {
        entry = newestUsableBackup(programFolder);
        // Damaged books with no usable backup: nothing is offered and nothing changes.
        if (entry.isEmpty()) return false;
    }

    // Every question first: nothing is changed unless the user agrees to all that is needed.
    const QString title = safety_texts::noticeTitle();
    if (booksUnsound && !prompts().question(safety_texts::offerBackup(entry), title)) return false;
    for (Table t : freshOnes) {
        const QString offer =
            t == Table::Beiwanglu ? safety_texts::offerFreshMemoBook() : safety_texts::offerFreshBasket();
        if (!prompts().question(offer, title)) return false;
    }
    const QString typed = prompts().input(safety_texts::recoveryPassword(), true);
    // Cancelled or empty input counts as a wrong password.
    if (typed.isEmpty() || !passwordMatches(typed)) {
        prompts().message(safety_texts::recoveryWrongPassword(), title);
        return false;
    }

    // Prepare every new file beside the live ones first, so that a failure changes nothing.
    std::vector<Table> replaced;
    QString why;
    if (booksUnsound) {
        const QDir backup(QDir(programFolder).filePath(QString(entry).replace(u'\\', u'/')));
        for (Table t : backupTables()) {
            const QString name = tableDef(t).fileName;
            const QString prepared = data.filePath(name + kPrepared);
            // Clears a prepared file left by an earlier attempt, so the copy can be made.
            QFile::remove(prepared);
            if (!QFile::copy(backup.filePath(name), prepared)) {
                why = safety_texts::copyFailed(name, QStringLiteral("beifen → data"));
                break;
            }
            // Adds owner write permission, in case the copy came from a read-only backup file.
            QFile(prepared).setPermissions(QFile(prepared).permissions() | QFileDevice::WriteOwner);
            replaced.push_back(t);
        }
    }
    for (Table t : freshOnes) {
        // Once why is set, each later loop stops at once, so nothing further is prepared or moved.
        if (!why.isEmpty()) break;
        const QString prepared = data.filePath(tableDef(t).fileName + kPrepared);
        QFile::remove(prepared);
        QString error;
        if (!createDataFile(prepared, t, &error)) {
            why = safety_texts::copyFailed(tableDef(t).fileName, error);
            break;
        }
        replaced.push_back(t);
    }
    for (Table t : replaced) {
        if (!why.isEmpty()) break;
        // Each prepared file gets the full check before any live file is touched.
        why = checkDataFile(data.filePath(tableDef(t).fileName + kPrepared), t, true);
    }

    // One stamp is shared by every file moved aside in this recovery.
    const QString stamp = now().toString(QStringLiteral("yyyyMMddHHmmss"));
    std::vector<Move> moves;
    for (Table t : replaced) {
        const QString live = data.filePath(tableDef(t).fileName);
        // The live file and its journal move aside first; only then can the prepared file take the
        // live name.
        moves.push_back({live, live + QStringLiteral(".damaged-") + stamp});
        moves.push_back(
            {live + QStringLiteral("-journal"), live + QStringLiteral("-journal.damaged-") + stamp});
        moves.push_back({live + kPrepared, live});
    }
    std::vector<Move> done;
    if (why.isEmpty() && !moveAll(moves, done)) {
        undo(done);
        why = safety_texts::cannotName(data.path());
    }
    if (!why.isEmpty()) {
        // After undo, the prepared files are back under their .recovering names and are removed
        // here.
        for (Table t : replaced) QFile::remove(data.filePath(tableDef(t).fileName + kPrepared));
        prompts().message(safety_texts::recoveryFailed(why), title);
        return false;
    }
    // A .damaged- move happens only when a live file existed, so the plain message is shown when
    // every replaced file was missing.
    const bool keptAny = std::any_of(
        done.begin(), done.end(), [](const Move& m) { return m.to.contains(QStringLiteral(".damaged-")); });
    prompts().message(keptAny ? safety_texts::recoveryDoneKeepingFiles(stamp) : safety_texts::recoveryDone(),
                      title);
    return true;
}

}  // namespace tarvento
