#pragma once
// The reports screen Fbaobiao: one list for every answer, the stock, sales, payment and dealer
// frames, the statistics panel and the floating date panel.

#include <QString>

#include "reports/report_columns.h"
#include "reports/stock_sales_queries.h"
#include "shell/frame.h"
#include "shell/list_output.h"

class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace tarvento {

class ListModel;

class Fbaobiao : public MainScreenFrame {
    Q_OBJECT
public:
    Fbaobiao();

    // Empties the four search boxes of the stock and sales frames.
    void T_baobiao_qingkong();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    // The caption and totals an export or printout of the list carries.
    ListDescription describeList() const;

    // The list's column set-up: all rows and columns go, the new columns come.
    void setColumns(const reports::ReportColumns& columns);
    void showRows(reports::ReportRows rows);
    void showTotals(const QString& kind);
    // Runs a query's work; a failed read of the books is told to the user instead of ending the run.
    static void guarded(const std::function<void()>& work);
    void parkFocus();

    void C_chengben_enter_Click();
    void C_xiaoshou_enter_Click();
    void C_xiaoshou_enter2_Click();
    void huokuanChaxun(bool oneUnit);
    void C_yunfei_chaxun_Click();
    void C_baobiao_xss_cha_xuanzhe_Click();
    void C_baobiao_xss_cha_mingzi_Click();
    void showDatePanel(QLineEdit* box);
    void MonthView1_DayClick(const QDate& day);
    void openPickerFor(QLineEdit* box);

    QTreeView* baobiao_lv_ = nullptr;
    ListModel* model_ = nullptr;
    QString riqi_mubiao;  // which box the date panel fills next: "q", "h", "yf-q", "yf-h"

    QGroupBox* Frame_zonghui_news_ = nullptr;
    QGroupBox* Frame_data_ = nullptr;
    QCalendarWidget* MonthView1_ = nullptr;
    QPushButton* C_close_ = nullptr;
    QLineEdit *T_baobiao_bianhao_cb_ = nullptr, *T_baobiao_mingzi_cb_ = nullptr;
    QLineEdit *T_baobiao_bianhao_xs_ = nullptr, *T_baobiao_danwei_xs_ = nullptr;
    QLineEdit *T_cha_data_ks_ = nullptr, *T_cha_data_js_ = nullptr;
    QLineEdit *T_yunfei_ks_ = nullptr, *T_yunfei_js_ = nullptr, *T_yunfei_ze_ = nullptr;
    QLineEdit *t_baobiao_huokuan_danwei_ = nullptr, *T_baobiao_xss_mingzi_ = nullptr;
    QLineEdit *T_baobiao_xs_shuliang_ = nullptr, *T_baobiao_xs_maiqian_ = nullptr,
              *T_baobiao_xs_huokuan_ = nullptr;
    QLabel *L1_ = nullptr, *L2_ = nullptr;
    QRadioButton *Option_all_ = nullptr, *Option_one_ = nullptr;
    QRadioButton *Option_xiaoshou_all_ = nullptr, *Option_xiaoshou_one_ = nullptr;
    QRadioButton *baobiao_huokuan_weifu_ = nullptr, *baobiao_huokuan_weishou_ = nullptr;
    QRadioButton *Option_baobiao_xs_ph_sl_ = nullptr, *Option_baobiao_xs_ph_lr_ = nullptr,
                 *Option_baobiao_xs_ph_danwei_ = nullptr;
};

// Registers the reports screen with the frame's screen switch.
void registerReportsScreen();

}  // namespace tarvento
