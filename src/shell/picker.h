#pragma once
// The supplier/dealer picker Fxuanzhe, as its openers use it.

class QWidget;

namespace tarvento {

// Purposes of the picker (xuanzhe_leixing) and the opener's box each one fills:
//   1  supplier names  -> t_baobiao_huokuan_danwei (reports screen, "进货未付款" chosen)
//   2  dealer names    -> t_baobiao_huokuan_danwei (reports screen, "出货未收款" chosen)
//   3  dealer names    -> T_baobiao_xss_mingzi     (reports screen)
//   4  dealer names    -> t_chuku_danwei           (sales screen)
enum PickerPurpose {
    kPickSupplierUnpaid = 1,
    kPickDealerUnpaid = 2,
    kPickDealerRanking = 3,
    kPickDealerSale = 4
};

// What an opener does: stores its centre for the picker, sets xuanzhe_leixing, and runs the picker
// modal, centred on the opener. On "确认使用并退出" the picker writes its name, trimmed, into the
// opener's box that the purpose names (found among the opener's children by objectName); "退出本页"
// and the close box leave that box as it was. Returns once the picker has closed.
void openPicker(int xuanzhe_leixing, QWidget* opener);

}  // namespace tarvento
