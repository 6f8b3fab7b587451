#include "oplog/operations_log.h"

#include <QDate>
#include <QDateTime>

#include "common/numbers.h"
#include "common/seams.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

const QString kTable = QStringLiteral("rizhi.\"操作日志\"");

// A figure for the screen: empty when it does not apply.
QString figureText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::QString) return v.toString();
    return numberText(v.toDouble());
}

// "库存 10；欠款 200" from whichever of the two figures the entry has.
QString figuresText(const QVariant& stock, const QVariant& owed) {
    QStringList parts;
    if (!figureText(stock).isEmpty()) parts << QStringLiteral("库存 ") + figureText(stock);
    if (!figureText(owed).isEmpty()) parts << QStringLiteral("欠款 ") + figureText(owed);
    return parts.join(QStringLiteral("；"));
}

// A number column takes a number or nothing, never a text that merely looks like one.
QVariant figure(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    if (v.typeId() == QMetaType::QString) return leadingNumber(v.toString());
    return v.toDouble();
}

}  // namespace

void prepareOperationsLog(Store& s) {
    const QString schema = quoted(kOperationsLogSchema);
    s.exec(QStringLiteral("pragma ") + schema + QStringLiteral(".journal_mode=delete"));
    s.exec(QStringLiteral("pragma ") + schema + QStringLiteral(".synchronous=full"));
    s.exec(QStringLiteral("create table if not exists ") + kTable +
           QStringLiteral("(\"序号\" integer primary key autoincrement, \"时间\" text not null,"
                          " \"操作\" text not null, \"编码\" text not null default '',"
                          " \"名称\" text not null default '', \"往来\" text not null default '',"
                          " \"数量\" numeric, \"金额\" numeric, \"库存前\" numeric, \"库存后\" numeric,"
                          " \"欠款前\" numeric, \"欠款后\" numeric, \"说明\" text not null default '')"));
    s.exec(QStringLiteral("create index if not exists rizhi.\"操作日志_时间\" on \"操作日志\"(\"时间\")"));
}

void logOperation(const LogEntry& e) {
    Store& s = store();
    if (!s.inTransaction())
        throw StoreError(QStringLiteral("an operations log entry needs its operation's unit of work"));
    if (!s.operationsLogOpen()) throw StoreError(s.operationsLogProblem());
    if (storeFaults().failOperationsLog) throw StoreError(QStringLiteral("操作日志写入失败 (injected)"));
    Statement st(s.handle(),
                 QStringLiteral("insert into ") + kTable +
                     QStringLiteral("(\"时间\",\"操作\",\"编码\",\"名称\",\"往来\",\"数量\",\"金额\","
                                    "\"库存前\",\"库存后\",\"欠款前\",\"欠款后\",\"说明\")"
                                    " values(?,?,?,?,?,?,?,?,?,?,?,?)"));
    int k = 1;
    st.bind(k++, now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    for (const QString* text : {&e.action, &e.code, &e.name, &e.party}) st.bind(k++, *text);
    for (const QVariant* v :
         {&e.quantity, &e.amount, &e.stockBefore, &e.stockAfter, &e.owedBefore, &e.owedAfter})
        st.bind(k++, figure(*v));
    st.bind(k, e.note);
    st.step();
    s.noteWriteBesideTheBooks();
}

void logOperationAlone(const LogEntry& entry) {
    Transaction tx(store());
    logOperation(entry);
    tx.commit();
}

std::vector<QStringList> operationsLogRows(const QString& from, const QString& to, const QString& keyword) {
    Store& s = store();
    if (!s.operationsLogOpen()) throw StoreError(s.operationsLogProblem());
    QString sql =
        QStringLiteral(
            "select \"时间\",\"操作\",\"编码\",\"名称\",\"往来\",\"数量\",\"金额\",\"库存前\",\"库存后\","
            "\"欠款前\",\"欠款后\",\"说明\" from ") +
        kTable + QStringLiteral(" where 1");
    QVariantList args;
    if (!from.isEmpty()) {
        sql += QStringLiteral(" and \"时间\">=?");
        args << from;
    }
    if (!to.isEmpty()) {
        // Every time of the last day sorts before the next day's date.
        const QDate last = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
        sql += QStringLiteral(" and \"时间\"<?");
        args << (last.isValid() ? last.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) : to);
    }
    if (!keyword.isEmpty()) {
        // instr, not like: a "%" or "_" typed into the filter is looked for as it stands.
        QStringList tests;
        for (const char* column : {"操作", "编码", "名称", "往来", "说明"}) {
            tests << QStringLiteral("instr(") + quoted(QString::fromUtf8(column)) + QStringLiteral(",?)>0");
            args << keyword;
        }
        sql += QStringLiteral(" and (") + tests.join(QStringLiteral(" or ")) + u')';
    }
    sql += QStringLiteral(" order by \"序号\" desc");
    Statement st(s.handle(), sql);
    for (int i = 0; i < args.size(); ++i) st.bind(i + 1, args[i]);
    std::vector<QStringList> rows;
    while (st.step()) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << st.column(c).toString();
        cells << figureText(st.column(5)) << figureText(st.column(6))
              << figuresText(st.column(7), st.column(9)) << figuresText(st.column(8), st.column(10))
              << st.column(11).toString();
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace tarvento
