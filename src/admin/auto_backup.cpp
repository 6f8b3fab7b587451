#include "admin/auto_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>

#include "admin/backup_copy.h"
#include "admin/safety_texts.h"
#include "admin/server_backup.h"
#include "common/frame_state.h"
#include "common/pump.h"
#include "common/seams.h"
#include "shell/password.h"
#include "store/store.h"

namespace tarvento {

namespace {

// While the user's own work goes first, the backup looks in again this often.
constexpr int kWaitingTickMs = 20;

class AutomaticBackupRun : public QObject {
public:
    AutomaticBackupRun(const QString& folder, const BackupNote& note)
        : folder_(folder), staging_(stagingFolderFor(folder)), note_(note) {
        QDir(staging_).removeRecursively();
        if (!QDir().mkpath(staging_)) throw StoreError(safety_texts::cannotMakeFolder(staging_));
        copier_ = std::make_unique<BackupCopier>(store(), staging_);
        connect(&ticker_, &QTimer::timeout, this, [this] { tick(); });
        ticker_.start(0);
        noteDelay_.setSingleShot(true);
        connect(&noteDelay_, &QTimer::timeout, this, [this] {
            noteShown_ = true;
            showNote();
        });
        // A quick backup comes and goes unseen; a longer one shows its note.
        noteDelay_.start(backupPacing().noteDelayMs);
    }

    ~AutomaticBackupRun() override { abandon(); }

    // Drives the copy to its end now (the user is already waiting on something else).
    void settle() {
        if (!copier_) return;
        if (sourceGone() || store().inTransaction()) {  // cannot be finished now: given up, without a word
            finishRun(QString(), false);
            return;
        }
        try {
            while (!copier_->advance(1000)) {
            }
            startCheck();
        } catch (const StoreError& e) {
            fail(e.text());
        }
    }

    // Stops the run and removes what it left half made; once only, so a run deleted later never
    // touches the folder of a newer run of the same day.
    void abandon() {
        if (over_) return;
        over_ = true;
        ticker_.stop();
        noteDelay_.stop();
        cancel_ = true;
        if (checker_) {
            checker_->wait();
            delete checker_;
            checker_ = nullptr;
        }
        copier_.reset();
        QDir(staging_).removeRecursively();
        if (noteShown_ && note_) note_(QString());
        noteShown_ = false;
    }

private:
    bool sourceGone() const { return !hasStore() || store().handle() != copier_->source(); }

    void tick() {
        if (!copier_ || driving_) return;
        if (sourceGone()) {
            finishRun(QString(), false);  // the books it was copying were closed: no backup, no word
            return;
        }
        // The user's own work goes first: a write under way, or a screen busy with a long pass.
        if (store().inTransaction() || writingInProgress() || frameState().mang_biaozhi != 0) {
            ticker_.setInterval(kWaitingTickMs);
            return;
        }
        ticker_.setInterval(0);
        driving_ = true;
        try {
            const bool done = copier_->advance(backupPacing().stepBudgetMs);
            driving_ = false;
            if (done)
                startCheck();
            else
                showNote();
        } catch (const StoreError& e) {
            driving_ = false;
            fail(e.text());
        }
    }

    void showNote() {
        if (!noteShown_ || !note_) return;
        note_(copier_ ? safety_texts::automaticBackupRunning(copier_->percent())
                      : safety_texts::automaticBackupChecking());
    }

    void startCheck() {
        ticker_.stop();
        const RowCounts rows = copier_->rowCounts();
        copier_.reset();
        showNote();
        const QString staging = staging_;
        checker_ = QThread::create(
            [this, staging, rows] { checkResult_ = verifyCopiedFolder(staging, rows, &cancel_); });
        connect(checker_, &QThread::finished, this, [this] { checked(); });
        checker_->start();
    }

    void checked() {
        checker_->wait();
        delete checker_;
        checker_ = nullptr;
        if (!checkResult_.isEmpty()) {
            fail(checkResult_);
            return;
        }
        if (!QDir().rename(staging_, folder_)) {
            fail(safety_texts::cannotName(folder_));
            return;
        }
        pruneAutomaticBackups(QFileInfo(folder_).path(), automaticBackupsToKeep());
        finishRun(QString(), false);
    }

    void fail(const QString& why) { finishRun(why, true); }

    void finishRun(const QString& why, bool failed);

    QString folder_;
    QString staging_;
    BackupNote note_;
    std::unique_ptr<BackupCopier> copier_;
    QTimer ticker_;
    QTimer noteDelay_;
    bool noteShown_ = false;
    bool driving_ = false;
    bool over_ = false;
    QThread* checker_ = nullptr;
    std::atomic<bool> cancel_{false};
    QString checkResult_;
};

struct RunState {
    AutomaticBackupRun* run = nullptr;
    bool failedThisStart = false;
};

RunState& state() {
    static RunState s;
    return s;
}

void AutomaticBackupRun::finishRun(const QString& why, bool failed) {
    if (state().run == this) state().run = nullptr;
    if (failed) state().failedThisStart = true;
    abandon();  // leaves a finished backup alone: its folder has its name by now
    deleteLater();
    if (failed) prompts().message(safety_texts::automaticBackupFailed(why), safety_texts::noticeTitle());
}

// The day's backup of books on a server, made at once from one snapshot by one seat only: the seat that
// gets the server's backup lock. The others leave it (their own folder then has no automatic backup
// of that day; the seat that made it keeps it). A failure is told once, as for the files.
bool automaticServerBackup(PgConnection& server, const QString& folder) {
    try {
        if (!tryServerBackupLock(server)) return false;
    } catch (const StoreError&) {
        return false;  // no lock, no backup: the connection's trouble shows at the next operation
    }
    bool made = false;
    try {
        copyVerifiedBackup(store(), folder);
        pruneAutomaticBackups(QFileInfo(folder).path(), automaticBackupsToKeep());
        made = true;
    } catch (const StoreError& e) {
        state().failedThisStart = true;
        prompts().message(safety_texts::automaticBackupFailed(e.text()), safety_texts::noticeTitle());
    }
    try {
        releaseServerBackupLock(server);
    } catch (const StoreError&) {
        // The lock goes with the connection.
    }
    return made;
}

}  // namespace

bool automaticBackupEnabled() {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return settings.value(kAutomaticBackupKey, kAutomaticBackupDefault).toBool();
}

int automaticBackupsToKeep() {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    bool ok = false;
    const int keep = settings.value(kBackupsKeptKey, kBackupsKeptDefault).toInt(&ok);
    if (!ok) return kBackupsKeptDefault;
    return std::max(1, keep);  // the backup just made always stays
}

QString automaticBackupName(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-自动");
}

bool startAutomaticBackupIfDue(const BackupNote& note) {
    RunState& s = state();
    if (s.run || s.failedThisStart || !hasStore() || !automaticBackupEnabled()) return false;
    const QString root = QDir(store().programFolder()).filePath(QStringLiteral("beifen"));
    const QString folder = QDir(root).filePath(automaticBackupName(today()));
    if (QFileInfo::exists(folder)) return false;
    removeLeftoverStagingFolders(root);
    if (PgConnection* server = store().serverConnection()) return automaticServerBackup(*server, folder);
    try {
        s.run = new AutomaticBackupRun(folder, note);
    } catch (const StoreError& e) {
        QDir(stagingFolderFor(folder)).removeRecursively();
        s.failedThisStart = true;
        prompts().message(safety_texts::automaticBackupFailed(e.text()), safety_texts::noticeTitle());
        return false;
    }
    return true;
}

void settleAutomaticBackup() {
    if (state().run) state().run->settle();
}

void stopAutomaticBackup() {
    RunState& s = state();
    if (s.run) {
        AutomaticBackupRun* run = s.run;
        s.run = nullptr;
        delete run;
    }
    s.failedThisStart = false;
}

bool automaticBackupRunning() {
    return state().run != nullptr;
}

QStringList pruneAutomaticBackups(const QString& root, int keep) {
    static const QRegularExpression automatic(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-自动$"));
    QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& n) { return !automatic.match(n).hasMatch(); }),
                names.end());
    QStringList deleted;
    // The names are dates: the newest sort last.
    for (int i = 0; i + keep < names.size(); ++i) {
        if (QDir(QDir(root).filePath(names[i])).removeRecursively()) deleted << names[i];
    }
    return deleted;
}

}  // namespace tarvento
