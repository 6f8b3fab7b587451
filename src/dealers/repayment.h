#pragma once
// Repayment (module 销售商详情管理): money received from a dealer settles its unpaid sold lines whole,
// highest unit price first; what settles no whole line stays with the dealer as its balance.

#include <QString>

#include "dealers/dealer_ledger.h"

namespace tarvento {

struct Settlement {
    double left = 0;  // what is left of the money
    bool hadUnpaidLines = false;
    QString report;  // one line per settled sold line, "" when none was settled
};

// xss_xiaozhang: marks the dealer's unpaid lines "已付款" that the money covers whole, dearest first,
// skipping a line it cannot cover and going on to cheaper ones. Leaves rs_chuku on its whole table.
// Writes without a transaction of its own (the repayment holds one); throws StoreError.
Settlement xss_xiaozhang(double available, const QString& dealer);

// The box titled "本次还账，销账情况如下" (nothing when the dealer had no unpaid lines).
void showSettlementReport(const Settlement& settlement);

enum class RepaymentOutcome { Refused, Written, Failed };

// The "还款" steps on the dealer screen's boxes: checks, then the settlement and the dealer row as one
// transaction, then the report and "完成请求！". The boxes are refused before anything is settled
// when "确认修改" would refuse them. The dealer row is locked and read again first: what another seat
// changed in its paid and unpaid totals since the boxes were filled is carried into what is written,
// and an amount above what the dealer owes by then is refused ("输入数字有误"). Written means the list is to be filled again and the boxes reset.
RepaymentOutcome repay(const DealerBoxes& boxes, const QString& amountText, int xss_weizhi);

}  // namespace tarvento
