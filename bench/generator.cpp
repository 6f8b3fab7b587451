/*
 * Builds a repeatable generated shop and writes it into the data files through SQLite. Filler
 * first plans articles, receipts and sold lines in memory, so each article's stock and average
 * cost, and each dealer's totals, agree with the rows written. It then writes each table in a
 * fixed order through Inserter. All numbers are drawn from one seeded Random, so the same seed and
 * sizes give the same rows. fillDataFiles puts every file on one handle and does all the writing
 * in one transaction with synchronous off; the bench helpers at the end keep one full-size shop
 * per process and hand out copies of its files in temporary folders.
 */
#include "generator.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "store/datafiles.h"
#include "store/schema.h"

namespace tarvento::bench {
namespace {

// ---- texts a parts shop writes -------------------------------------------------------------------

const std::array<const char*, 48> kParts = {
    "刹车片",   "刹车盘", "离合器片", "离合器压盘", "机油滤芯",   "空气滤芯",   "柴油滤芯", "燃油泵",
    "水泵",     "节温器", "发电机",   "起动机",     "火花塞",     "点火线圈",   "喷油嘴",   "高压油管",
    "散热器",   "冷凝器", "压缩机",   "鼓风机",     "转向拉杆",   "球头",       "减震器",   "钢板弹簧",
    "轮毂轴承", "半轴",   "传动轴",   "十字轴",     "变速箱油封", "曲轴油封",   "正时皮带", "发电机皮带",
    "张紧轮",   "惰轮",   "大灯总成", "尾灯总成",   "雾灯",       "后视镜",     "雨刮片",   "玻璃升降器",
    "门锁总成", "保险杠", "叶子板",   "水箱盖",     "排气管",     "三元催化器", "氧传感器", "刹车分泵"};

const std::array<const char*, 36> kVehicles = {
    "解放J6",   "解放J5",     "东风天锦",   "东风多利卡", "东风天龙", "重汽豪沃", "重汽斯太尔", "陕汽德龙",
    "福田欧曼", "福田欧马可", "江淮格尔发", "江淮帅铃",   "江铃顺达", "江铃凯运", "五十铃600P", "庆铃五十铃",
    "大运",     "北奔",       "红岩杰狮",   "华菱",       "依维柯",   "金杯海狮", "五菱之光",   "五菱荣光",
    "长安之星", "长城哈弗",   "哈弗H6",     "捷达",       "桑塔纳",   "宝来",     "速腾",       "卡罗拉",
    "凯美瑞",   "雅阁",       "思域",       "帕萨特"};

const std::array<const char*, 40> kSurnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                               "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗",
                                               "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹",
                                               "彭", "曾", "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡"};

const std::array<const char*, 30> kGiven = {"建国", "志强", "海涛", "永红", "建华", "小军", "春生", "国庆",
                                            "金龙", "德明", "新民", "玉兰", "桂芳", "立新", "红军", "晓东",
                                            "文斌", "长江", "富贵", "振华", "卫东", "明亮", "宝山", "广平",
                                            "秀英", "学军", "庆丰", "国强", "天宇", "浩然"};

const std::array<const char*, 24> kPlaces = {"城东",   "城西",   "城南",   "城北",   "开发区", "高新区",
                                             "新区",   "老街",   "火车站", "汽车站", "工业园", "物流园",
                                             "港口",   "机场路", "环城路", "建设路", "人民路", "解放路",
                                             "胜利路", "和平路", "中山路", "北京路", "长江路", "黄河路"};

const std::array<const char*, 12> kCities = {"广州", "佛山", "东莞",   "深圳", "长沙", "武汉",
                                             "郑州", "济南", "石家庄", "合肥", "南昌", "十堰"};

const std::array<const char*, 10> kTrades = {"汽配城", "汽修厂", "运输队",   "物流公司", "修理部",
                                             "汽配行", "车队",   "配件门市", "快修店",   "钣喷中心"};

const std::array<const char*, 12> kSpending = {"房租",   "水电费",   "工资",   "伙食费",
                                               "运输费", "办公用品", "电话费", "车辆加油",
                                               "招待费", "维修工具", "税费",   "网费"};

const std::array<const char*, 12> kMemoKeys = {"催款", "进货", "盘点", "送货", "对账",   "交税",
                                               "续保", "年检", "退货", "订货", "发工资", "房租"};

// Decodes the UTF-8 literals of the text tables above.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// ---- a small, portable random source (the same numbers on every machine) -------------------------

class Random {
public:
    explicit Random(quint32 seed) : engine_(seed) {}
    // Returns 0 for n = 0 rather than dividing by zero; otherwise the engine value modulo n, in
    // 0..n-1.
    quint32 below(quint32 n) { return n ? static_cast<quint32>(engine_() % n) : 0; }
    // Inclusive at both ends: between(2, 60) gives 2 through 60.
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<quint32>(hi - lo + 1))); }
    // chance(85) is true when a draw in 0..99 falls below 85, that is 85 of the 100 values.
    bool chance(int percent) { return below(100) < static_cast<quint32>(percent); }
    // Uses the low 24 bits of one draw, giving a value in [0, 1) in steps of 1/16777216.
    double unit() { return (engine_() & 0xFFFFFF) / double(0x1000000); }
    // Skewed towards small indexes: a few best sellers, a few big dealers.
    quint32 skewed(quint32 n) {
        const double u = unit();
        // Squaring piles the values near 0: every u below 0.5 lands below n/4, so half of all
        // draws go to the first quarter. The min keeps the result at n-1 or below.
        return std::min(n - 1, static_cast<quint32>(n * u * u));
    }
    template <typename Array>
    QString pick(const Array& a) {
        // Picks one entry of the array at random and decodes it.
        return u8(a[below(static_cast<quint32>(a.size()))]);
    }

private:
    std::mt19937 engine_;
};

double cents(double v) {
    // Rounds to two decimals: 12.3456 gives 12.35.
    return std::round(v * 100.0) / 100.0;
}

QString phone(Random& r) {
    // Eleven digits: "1", then two digits from 30 to 89, then eight digits from 10000000 to
    // 99999999.
    return QStringLiteral("1%1%2").arg(r.between(30, 89)).arg(r.between(10000000, 99999999));
}

// ---- the rows -------------------------------------------------------------------------------------

struct Article {
    double basePrice = 0;
    // Pieces received over all its receipts; with receivedCost, the sum of price × quantity, this
    // gives the average.
    qint64 received = 0;
    double receivedCost = 0;
    // Pieces planned as sold so far. makeSoldLines never lets this pass sellable.
    qint64 sold = 0;
    int firstDay = 0;  // offset of its first receipt
    // Average receipt cost rounded to cents, 0 for an article never received.
    double average = 0;
    QString model;        // 车型, the same on the summary row and on every receipt
    // For about 3 in 100 articles this is the whole of received; otherwise it is 40% to 90% of it.
    qint64 sellable = 0;  // what may be sold: most articles keep some on hand
};

// Plan of one receipt row; day is an offset in days from the first day.
struct Receipt {
    int article;
    int day;
    double price;
    int quantity;
    int supplier;  // -1: 散户买卖
    bool paid;
};

// Plan of one sold line; dealer is an index into the dealer list.
struct SoldLine {
    int article;
    int day;
    double price;
    int quantity;
    int dealer;
    bool paid;
};

// Running totals per dealer, summed in makeSoldLines from that dealer's lines and written as the
// dealer's row.
struct DealerTotals {
    qint64 quantity = 0;
    double profit = 0;
    double paid = 0;
    double unpaid = 0;
};

// ---- SQLite plumbing ------------------------------------------------------------------------------

struct Db {
    // Owns the one handle. Every Inserter is local to a write function and finalizes its statement
    // before this close runs.
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close_v2(handle); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(handle)); }
    bool exec(const QString& sql, QString* err) {
        char* msg = nullptr;
        // On failure the SQLite message is joined with the failed SQL text, and SQLite's message
        // buffer is freed.
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK) return true;
        *err = QString::fromUtf8(msg ? msg : "sqlite error") + QStringLiteral(": ") + sql;
        sqlite3_free(msg);
        return false;
    }
};

QString quotedName(const QString& n) {
    // Double-quotes an identifier and doubles any quote inside it: a"b becomes "a""b".
    return u'"' + QString(n).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One prepared insert into one table; values bound in column order.
class Inserter {
public:
    // Builds "insert into schema.table(all columns) values(?,...)" from the table definition, so
    // callers must give one value per column, in definition order. A prepare failure is kept in
    // failed_ and reported by the first row().
    Inserter(Db& db, Table t) : db_(db) {
        const TableDef& d = tableDef(t);
        QString cols, marks;
        for (size_t i = 0; i < d.columns.size(); ++i) {
            cols += (i ? QStringLiteral(",") : QString()) + quotedName(d.columns[i].name);
            marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        }
        const QByteArray sql =
            (QStringLiteral("insert into ") + quotedName(d.schemaName) + u'.' + quotedName(d.tableName) +
             u'(' + cols + QStringLiteral(") values(") + marks + u')')
                .toUtf8();
        if (sqlite3_prepare_v2(db.handle, sql.constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            failed_ = db.error();
    }
    ~Inserter() { sqlite3_finalize(stmt_); }
    Inserter& text(const QString& s) {
        const QByteArray b = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is destroyed
        // when this call returns.
        sqlite3_bind_text(stmt_, ++index_, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Inserter& number(double v) {
        // Whole values under 9e15 in magnitude are bound as integers: 12.0 is stored as 12 and
        // 12.5 as a real. The limit keeps the cast within int64.
        if (v == std::floor(v) && std::fabs(v) < 9e15)
            sqlite3_bind_int64(stmt_, ++index_, static_cast<sqlite3_int64>(v));
        else
            sqlite3_bind_double(stmt_, ++index_, v);
        return *this;
    }
    bool row(QString* err) {
        // Resets the bind position first, so the next row starts again at column 1, even after a
        // failure.
        index_ = 0;
        if (!failed_.isEmpty()) {
            *err = failed_;
            return false;
        }
        const int rc = sqlite3_step(stmt_);
        // Resets the statement and clears its bindings after every step, so it can be reused for
        // the next row.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (rc != SQLITE_DONE) {
            *err = db_.error();
            return false;
        }
        return true;
    }

private:
    Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
    QString failed_;
};

// Checks that every data file exists before opening any. It then opens the file whose schema is
// main and attaches every other file under its own schema name, so one handle reaches all the
// tables.
bool openAll(Db& db, const QString& programFolder, QString* err) {
    const QDir data(QDir(programFolder).filePath(QStringLiteral("data")));
    for (const TableDef& d : tableDefs()) {
        if (!QFileInfo::exists(data.filePath(d.fileName))) {
            *err = QStringLiteral("missing data file: ") + data.filePath(d.fileName);
            return false;
        }
    }
    for (const TableDef& d : tableDefs()) {
        const QString path = data.filePath(d.fileName);
        if (d.schemaName == QStringLiteral("main")) {
            if (sqlite3_open_v2(path.toUtf8().constData(), &db.handle, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK) {
                *err = db.error();
                return false;
            }
        }
    }
    for (const TableDef& d : tableDefs()) {
        if (d.schemaName == QStringLiteral("main")) continue;
        QString path = data.filePath(d.fileName);
        // Single quotes in the path are doubled, because the path goes into a string literal of
        // the attach statement.
        path.replace(u'\'', QStringLiteral("''"));
        if (!db.exec(QStringLiteral("attach database '") + path + QStringLiteral("' as ") +
                         quotedName(d.schemaName),
                     err))
            return false;
    }
    return true;
}

// ---- filling --------------------------------------------------------------------------------------

class Filler {
public:
    Filler(const DataSizes& s) : s_(s), r_(s.seed) {
        // At least one year back from lastDay; years = 2 gives a span of 730 or 731 days,
        // depending on a leap day.
        firstDay_ = s.lastDay.addYears(-std::max(1, s.years));
        span_ = int(firstDay_.daysTo(s.lastDay));
    }

    // Planning comes before writing, in this order: articles, then receipts, which set the stock
    // and averages, then sold lines, which use them up. The writes stop at the first failure.
    // Their order also fixes which draws of the shared Random each table gets, so reordering them
    // changes the generated data.
    bool run(Db& db, QString* err) {
        makeArticles();
        makeReceipts();
        makeSoldLines();
        return writeSuppliers(db, err) && writeArticles(db, err) && writeReceipts(db, err) &&
               writeSoldLines(db, err) && writeDealers(db, err) && writeFreight(db, err) &&
               writeExpenses(db, err) && writeMemos(db, err);
    }

private:
    QString day(int offset) const { return firstDay_.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

    // The city cycles fastest (12), then the surname, while the given name changes every third
    // round. From index 400 the number is appended to keep names apart. For i = 13: city 1, n = 1,
    // surname 1, given name 0.
    QString supplierName(int i) const {
        const int city = i % int(kCities.size());
        const int n = i / int(kCities.size());
        return u8(kCities[city]) + u8(kSurnames[n % kSurnames.size()]) + u8(kGiven[(n / 3) % kGiven.size()]) +
               QStringLiteral("汽配有限公司") + (i >= 400 ? QString::number(i) : QString());
    }

    // The surname cycles fastest and the given name changes every 40; place and trade are spread
    // by the factors 7 and 3. After all 1200 surname and given-name pairs, a number is appended: i
    // = 1200 gives round 1 and suffix 2.
    QString dealerName(int i) const {
        const QString who =
            u8(kSurnames[i % kSurnames.size()]) + u8(kGiven[(i / kSurnames.size()) % kGiven.size()]);
        const QString where = u8(kPlaces[(i * 7) % kPlaces.size()]) + u8(kTrades[(i * 3) % kTrades.size()]);
        const int round = int(i / (kSurnames.size() * kGiven.size()));
        return where + who + (round ? QString::number(round + 1) : QString());
    }

    QString applicability(int i) {
        // The first vehicle changes every 48 articles, the same vehicle articleName uses for the
        // same index. Zero to two more vehicles, five places apart in the list, follow it.
        const int first = (i / int(kParts.size())) % int(kVehicles.size());
        QString text = u8(kVehicles[first]);
        const int more = r_.between(0, 2);
        for (int k = 1; k <= more; ++k) text += u'/' + u8(kVehicles[(first + k * 5) % kVehicles.size()]);
        return text;
    }

    void makeArticles() {
        articles_.resize(std::max(0, s_.articles));
        for (int i = 0; i < int(articles_.size()); ++i) {
            // Base prices from 5 up to 1000, skewed low by the product of two draws.
            articles_[i].basePrice = cents(5 + 995 * r_.unit() * r_.unit());
            articles_[i].model = applicability(i);
        }
    }

    void makeReceipts() {
        if (articles_.empty()) return;
        receipts_.reserve(std::max(0, s_.receipts));
        const int n = std::max(0, s_.receipts);
        for (int i = 0; i < n; ++i) {
            // The first receipts go one to each article in turn, so every article is received when
            // there are at least as many receipts as articles; the rest go to random articles.
            const int a = i < int(articles_.size()) ? i : int(r_.below(quint32(articles_.size())));
            Receipt rc;
            rc.article = a;
            rc.day = int(r_.below(quint32(span_ + 1)));
            rc.price = cents(articles_[a].basePrice * (0.9 + 0.2 * r_.unit()));
            rc.quantity = r_.between(2, 60);
            rc.supplier = (s_.suppliers > 0 && !r_.chance(6)) ? int(r_.skewed(quint32(s_.suppliers))) : -1;
            rc.paid = r_.chance(85);
            receipts_.push_back(rc);
        }
        // A stable sort by day keeps the draw order within each day, so the output repeats
        // exactly.
        std::stable_sort(receipts_.begin(), receipts_.end(),
                         [](const Receipt& x, const Receipt& y) { return x.day < y.day; });
        // Starting firstDay at span_ means an article without receipts gets the last day as its
        // first.
        for (auto& a : articles_) a.firstDay = span_;
        for (const Receipt& rc : receipts_) {
            Article& a = articles_[rc.article];
            a.received += rc.quantity;
            a.receivedCost += rc.price * rc.quantity;
            a.firstDay = std::min(a.firstDay, rc.day);
        }
        for (auto& a : articles_) {
            a.average = a.received ? cents(a.receivedCost / double(a.received)) : 0;
            a.sellable = r_.chance(3) ? a.received : qint64(double(a.received) * (0.4 + 0.5 * r_.unit()));
        }
    }

    void makeSoldLines() {
        // Needs both articles and dealers. Without dealers, neither sold lines nor dealer totals
        // are made.
        if (articles_.empty() || s_.dealers <= 0) return;
        dealers_.assign(s_.dealers, DealerTotals{});
        const int n = std::max(0, s_.soldLines);
        sold_.reserve(n);
        const quint32 count = quint32(articles_.size());
        for (int i = 0; i < n; ++i) {
            // Best sellers first; an article with nothing left passes the sale to the next one.
            int a = int(r_.skewed(count));
            int tries = 0;
            while (articles_[a].sellable - articles_[a].sold <= 0 && tries++ < 64) a = int(r_.below(count));
            Article& art = articles_[a];
            const qint64 left = art.sellable - art.sold;
            if (left <= 0) continue;
            SoldLine line;
            line.article = a;
            line.quantity = int(std::min<qint64>(left, r_.between(1, 6)));
            // The sale day falls between the article's first receipt and the last day, both
            // included.
            line.day = art.firstDay + int(r_.below(quint32(span_ - art.firstDay + 1)));
            // Sold at 110% to 160% of the article's average cost.
            line.price = cents(art.average * (1.1 + 0.5 * r_.unit()));
            line.dealer = int(r_.skewed(quint32(s_.dealers)));
            line.paid = r_.chance(75);
            art.sold += line.quantity;
            DealerTotals& d = dealers_[line.dealer];
            d.quantity += line.quantity;
            // Profit is counted against the average cost, the same average writeSoldLines stores
            // on the line.
            d.profit += line.quantity * (line.price - art.average);
            (line.paid ? d.paid : d.unpaid) += line.quantity * line.price;
            sold_.push_back(line);
        }
        std::stable_sort(sold_.begin(), sold_.end(),
                         [](const SoldLine& x, const SoldLine& y) { return x.day < y.day; });
    }

    bool writeSuppliers(Db& db, QString* err) {
        Inserter ins(db, Table::Danwei);
        for (int i = 0; i < s_.suppliers; ++i) {
            // Codes GYS0001, GYS0002 and so on: i + 1 padded to four digits.
            ins.text(QStringLiteral("GYS%1").arg(i + 1, 4, 10, QLatin1Char('0')))
                .text(supplierName(i))
                .text(u8(kCities[i % kCities.size()]) + QStringLiteral("市") + r_.pick(kPlaces) +
                      QString::number(r_.between(1, 300)) + QStringLiteral("号"))
                .text(phone(r_));
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeArticles(Db& db, QString* err) {
        Inserter ins(db, Table::Zonghui);
        for (int i = 0; i < int(articles_.size()); ++i) {
            const Article& a = articles_[i];
            ins.text(articleCode(i))
                .text(articleName(i))
                .number(double(a.received - a.sold))
                .number(a.received - a.sold ? a.average : 0)
                .number(double(a.sold))
                .text(a.model);
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeReceipts(Db& db, QString* err) {
        Inserter ins(db, Table::Ruku);
        const QString walkIn = QStringLiteral("散户买卖");
        for (const Receipt& rc : receipts_) {
            ins.text(articleCode(rc.article))
                .text(articleName(rc.article))
                .number(rc.price)
                .number(rc.quantity)
                .text(rc.supplier < 0 ? walkIn : supplierName(rc.supplier))
                .text(articles_[rc.article].model)
                .text(rc.paid ? QStringLiteral("已付款") : QStringLiteral("未付款"))
                .text(day(rc.day));
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeSoldLines(Db& db, QString* err) {
        Inserter ins(db, Table::Chuku);
        for (const SoldLine& l : sold_) {
            ins.text(articleCode(l.article))
                .text(articleName(l.article))
                .number(l.price)
                .number(l.quantity)
                .number(articles_[l.article].average)
                .text(dealerName(l.dealer))
                .text(l.paid ? QStringLiteral("已付款") : QStringLiteral("未付款"))
                .text(day(l.day));
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeDealers(Db& db, QString* err) {
        Inserter ins(db, Table::Xss);
        for (int i = 0; i < s_.dealers; ++i) {
            // dealers_ is empty when makeSoldLines returned early; every dealer is then written
            // with zero totals.
            const DealerTotals& d = dealers_.empty() ? DealerTotals{} : dealers_[i];
            // About 30 in 100 dealers get 未登记 instead of an address and phone.
            const QString particulars = r_.chance(30)
                                            ? QStringLiteral("未登记")
                                            : QStringLiteral("地址：") + u8(kCities[i % kCities.size()]) +
                                                  r_.pick(kPlaces) + QStringLiteral("；电话：") + phone(r_);
            ins.text(dealerName(i))
                .number(double(d.quantity))
                .number(cents(d.profit))
                .number(cents(d.paid))
                .number(cents(d.unpaid))
                .number(0)
                .text(particulars);
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeFreight(Db& db, QString* err) {
        std::vector<int> days;
        // Freight days are taken from the days of random sold lines, so freight falls on selling
        // days; with no sold lines, any day in the span is used.
        for (int i = 0; i < s_.freightRows; ++i)
            days.push_back(sold_.empty() ? int(r_.below(quint32(span_ + 1)))
                                         : sold_[r_.below(quint32(sold_.size()))].day);
        std::sort(days.begin(), days.end());
        Inserter ins(db, Table::Yunfei);
        for (int d : days) {
            // Amounts are multiples of 5, from 5 to 200.
            ins.text(day(d)).number(double(r_.between(1, 40) * 5));
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeExpenses(Db& db, QString* err) {
        std::vector<int> days;
        for (int i = 0; i < s_.expenses; ++i) days.push_back(int(r_.below(quint32(span_ + 1))));
        std::sort(days.begin(), days.end());
        Inserter ins(db, Table::Kaizhi);
        for (int d : days) {
            const QString use = r_.pick(kSpending);
            ins.text(day(d))
                .text(use)
                .number(cents(r_.between(10, 3000) + (r_.chance(30) ? r_.between(1, 99) / 100.0 : 0)))
                .text(r_.chance(40)
                          ? QString()
                          : use + QStringLiteral("，") + r_.pick(kSurnames) + QStringLiteral("经手"));
            if (!ins.row(err)) return false;
        }
        return true;
    }

    bool writeMemos(Db& db, QString* err) {
        Inserter ins(db, Table::Beiwanglu);
        for (int i = 0; i < s_.memos; ++i) {
            const QString key = r_.pick(kMemoKeys);
            const QString when = day(int(r_.below(quint32(span_ + 1)))) +
                                 (r_.chance(50) ? QStringLiteral(" 上午") : QStringLiteral(" 下午"));
            ins.text(key).text(when).text(key + QStringLiteral("：") + r_.pick(kPlaces) + r_.pick(kTrades) +
                                          r_.pick(kSurnames) + QStringLiteral("老板，") + r_.pick(kVehicles) +
                                          r_.pick(kParts) + QString::number(r_.between(1, 20)) +
                                          QStringLiteral("件"));
            if (!ins.row(err)) return false;
        }
        return true;
    }

    // A reference, so the DataSizes passed in must outlive the Filler.
    const DataSizes& s_;
    Random r_;
    QDate firstDay_;
    // Days from the first day to lastDay; every day offset drawn lies in 0..span_.
    int span_ = 0;
    std::vector<Article> articles_;
    std::vector<Receipt> receipts_;
    std::vector<SoldLine> sold_;
    std::vector<DealerTotals> dealers_;
};

}  // namespace

// Sizes for a quick shop. Every field not set here, such as the seed, lastDay and years, keeps its
// DataSizes default.
DataSizes smallShop() {
    DataSizes s;
    s.articles = 300;
    s.receipts = 900;
    s.soldLines = 1500;
    s.dealers = 40;
    s.suppliers = 25;
    s.freightRows = 200;
    s.expenses = 120;
    s.memos = 12;
    return s;
}

QString articleCode(int i) {
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    return QChar::fromLatin1(letters[(i / 10000) % 24]) +
           QStringLiteral("%1").arg(i % 10000 + 10000 * (i / 240000), 4, 10, QLatin1Char('0'));
}

// Vehicle plus part, with the part cycling fastest. After all 48 × 36 = 1728 pairs a (N型) suffix
// is added, starting at 2: i = 1728 gives the first pair again with (2型).
QString articleName(int i) {
    const int parts = int(kParts.size());
    const int vehicles = int(kVehicles.size());
    const int serial = i / (parts * vehicles);
    QString name = u8(kVehicles[(i / parts) % vehicles]) + u8(kParts[i % parts]);
    if (serial) name += QStringLiteral("(%1型)").arg(serial + 1);
    return name;
}

bool fillDataFiles(const QString& programFolder, const DataSizes& sizes, QString* error) {
    QString dummy;
    // A null error pointer is replaced by a local string, so callers may pass none.
    if (!error) error = &dummy;
    Db db;
    if (!openAll(db, programFolder, error)) return false;
    // synchronous is set per schema, because each attached file keeps its own setting.
    for (const TableDef& d : tableDefs())
        if (!db.exec(
                QStringLiteral("pragma ") + quotedName(d.schemaName) + QStringLiteral(".synchronous=off"),
                error))
            return false;
    // One transaction covers every attached file. On any write failure it is rolled back, so
    // nothing of this fill is kept.
    if (!db.exec(QStringLiteral("begin immediate"), error)) return false;
    Filler filler(sizes);
    if (!filler.run(db, error)) {
        QString ignored;
        db.exec(QStringLiteral("rollback"), &ignored);
        return false;
    }
    return db.exec(QStringLiteral("commit"), error);
}

bool generateProgramData(const QString& programFolder, const DataSizes& sizes, QString* error) {
    QString dummy;
    if (!error) error = &dummy;
    // The files are created first, because openAll refuses to go on unless every one exists.
    if (!createDataFiles(programFolder, error)) return false;
    return fillDataFiles(programFolder, sizes, error);
}

namespace {

// Keeps every temporary folder alive until the process exits, when each QTemporaryDir removes its
// folder.
std::vector<std::unique_ptr<QTemporaryDir>>& benchFolders() {
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    return folders;
}

QString newBenchFolder() {
    auto dir =
        std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tarvento-bench-XXXXXX")));
    if (!dir->isValid()) qFatal("cannot make a temporary folder");
    const QString path = dir->path();
    benchFolders().push_back(std::move(dir));
    return path;
}

// Generated once per process and cached. When TARVENTO_BENCH_DATA names a folder, that folder is
// used as it stands, with nothing generated.
QString pristineLargeProgram() {
    static QString folder;
    if (!folder.isEmpty()) return folder;
    const QString given = qEnvironmentVariable("TARVENTO_BENCH_DATA");
    if (!given.isEmpty()) return folder = given;
    folder = newBenchFolder();
    QString error;
    if (!generateProgramData(folder, DataSizes{}, &error))
        qFatal("generating the bench data failed: %s", qPrintable(error));
    return folder;
}

}  // namespace

// Each call copies every data file into a fresh temporary folder, so a benchmark can write without
// touching the shared shop.
QString largeProgramCopy() {
    const QString from = QDir(pristineLargeProgram()).filePath(QStringLiteral("data"));
    const QString to = QDir(newBenchFolder()).filePath(QStringLiteral("data"));
    QDir().mkpath(to);
    for (const TableDef& d : tableDefs())
        if (!QFile::copy(QDir(from).filePath(d.fileName), QDir(to).filePath(d.fileName)))
            qFatal("cannot copy %s", qPrintable(d.fileName));
    // The parent of the new data folder, that is, the program folder the store is opened on.
    return QFileInfo(to).path();
}

}  // namespace tarvento::bench
