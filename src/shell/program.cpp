#include "shell/program.h"

#include "common/seams.h"
#include "store/store.h"

namespace tarvento {

QWidget* startProgram(const QString& programFolder) {
    setStore(nullptr);
    try {
        setStore(Store::open(programFolder));
    } catch (const StoreError&) {
        prompts().message(QStringLiteral("发现电脑缺乏控件，请先运行<注册文件>"), QStringLiteral("文件缺乏提示"));
        exitProgram(1);
        return nullptr;
    }
    return nullptr;
}

}  // namespace tarvento
