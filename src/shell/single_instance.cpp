#include "shell/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <memory>

#include "admin/safety_texts.h"
#include "common/seams.h"

namespace tarvento {

namespace {

std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

QString programFolderLockPath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("tarvento.lock"));
}

bool takeProgramFolderLock(const QString& programFolder) {
    releaseProgramFolderLock();
    auto lock = std::make_unique<QLockFile>(programFolderLockPath(programFolder));
    // A run lasts for hours: only a holder that no longer runs makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        heldLock() = std::move(lock);
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError) return true;
    prompts().message(safety_texts::alreadyRunning(), safety_texts::noticeTitle());
    return false;
}

void releaseProgramFolderLock() {
    heldLock().reset();
}

}  // namespace tarvento
