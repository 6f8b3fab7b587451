#pragma once
// The supplier table (供应商信息) behind the supplier screen: listing, filtering, adding, modifying
// and deleting suppliers through the shared record set rs_danwei (module 单位管理函数区).
//
// Plain logic: the screen collects its four boxes into a SupplierEntry, and supplies a
// SupplierScreen for what the operations ask of it. Messages go through prompts(). Each operation
// that writes is one Transaction; a store failure is rolled back and told, never followed by a
// success message.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "inventory/list_walk.h"

namespace tarvento {

// The four input boxes of the supplier screen, as typed.
struct SupplierEntry {
    QString code;     // t_danwei_bianhao -> 编码
    QString unit;     // t_danwei_mingzi  -> 单位
    QString address;  // t_danwei_dizhi   -> 地址
    QString phone;    // t_danwei_dianhua -> 联系电话
};

// The columns of danwei_lv after the position, in order.
const QStringList& supplierListColumns();

// What the operations ask of the supplier screen; every hook is optional.
class SupplierScreen {
public:
    virtual ~SupplierScreen() = default;
    virtual void busyLockOn() {}   // jinyong_anniu on the supplier screen
    virtual void busyLockOff() {}  // qiyong_anniu
    virtual void emptyBoxes() {}   // danwei_qingkong
    virtual void listAll() {}      // danwei_all
};

enum class SupplierResult { Done, Refused, Ignored, StoreFailed };

// danwei_all's walk: every supplier of rs_danwei in its current order.
std::optional<ListRows> supplierRowsAll(const Superseded& superseded);
// A box's filter: the suppliers whose `column` contains the box text, trimmed (case counts), or,
// for the name box (单位), has it in its pinyin keys when it is typed as pinyin.
std::optional<ListRows> supplierRowsContaining(const QString& column, const QString& boxText,
                                               const Superseded& superseded);

// Appends the supplier as given, within the caller's Transaction (no check, no message).
void appendSupplier(const SupplierEntry& entry);

// danwei_tianjia: "输入信息不完整！" when a box is empty (blanks count as filled); else appends the
// supplier exactly as typed, empties the boxes and shows "信息录入成功！". Lists all in every case.
SupplierResult danwei_tianjia(const SupplierEntry& entry, SupplierScreen& screen);

// danwei_xiugai: writes the boxes as they stand into the supplier at `pickedPosition` (the text of
// t_danwei_xuhao); silent when it is empty. "信息修改成功！", then lists all.
SupplierResult danwei_xiugai(const QString& pickedPosition, const SupplierEntry& entry,
                             SupplierScreen& screen);

// danwei_shanchu: deletes the suppliers at the ticked rows' positions (given in row order; deleted
// from the last to the first) in one transaction, "删除信息成功！" (also when nothing was ticked),
// then lists all.
SupplierResult danwei_shanchu(const QList<int>& tickedPositions, SupplierScreen& screen);

// lv_danwei_dianji's read: the supplier at that position (rs_danwei is left on it).
SupplierEntry supplierAt(int position);

}  // namespace tarvento
