#pragma once
// Program-wide state of the screen frame that logic may read or set: the busy flag and the
// screen-open flags the exit watchdog reads. The screens' library drives the widgets that go with it.

#include <QString>

namespace tarvento {

struct FrameState {
    int mang_biaozhi = 0;  // 1 while some screen holds the busy lock

    QString jiankong_biaozhi;  // "ok" once the main screen has loaded: the watchdog counts then
    QString zhujiemian_kaiqi;  // main screen open ("ok") or not
    QString huopin_kaiqi;      // goods intake open
    QString danwei_kaiqi;      // suppliers open
    QString baobiao_kaiqi;     // reports open
    int tuichu_jishu = 0;      // watchdog ticks in a row with no main screen open

    // Window positions, in twips, rounded half to even.
    qint64 chuangkou_top = 0;
    qint64 chuangkou_left = 0;
    qint64 zhongxin_top = 0;
    qint64 zhongxin_left = 0;
};

FrameState& frameState();
void resetFrameState();

}  // namespace tarvento
