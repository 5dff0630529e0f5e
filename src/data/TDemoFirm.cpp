/*
 * Fills a database with a demonstration firm; FillDemoData builds a TDemoFirm and runs it. A fresh
 * fill refuses databases holding documents. In one transaction it writes the company record, the
 * master data and a call of Day for each day of two years ending at endDate or today. Append mode
 * replays WriteMasterData with Row writing nothing, only to rebuild the in-memory ids, then adds
 * days without the transaction. Rows go through one cached insert per table, and keys come from
 * NextKey's per-table counters. m_stock tracks each house's stock by goods, colour and size.
 */
#include "TDemoFirm.h"

#include "DbSchema.h"
#include "DemoNames.h"
#include "core/Errors.h"
#include "core/TransactionGuard.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Every table a document lives in: a database holding any of them gets no demonstration data.
const QStringList& DocumentTables() {
    // CheckNoDocuments counts the rows of each. A single row in any of them stops a fresh fill.
    static const QStringList tables{"buy",       "sale",        "move",         "regulate",
                                    "receipt",   "payment",     "fn_shouldin",  "fn_shouldout",
                                    "fn_income", "fn_outlay",   "fn_bnktransfer", "salemancut"};
    return tables;
}

// Concatenates three words' texts: a partner name is place, trade and kind.
QString Join(const DemoWord& a, const DemoWord& b, const DemoWord& c) { return a.text + b.text + c.text; }

} // namespace

void FillDemoData(TDatabase& db, const DemoOptions& options,
                  const std::function<void(int, int, const QString&)>& progress) {
    TDemoFirm(db, options, progress).Run();
}

TDemoFirm::TDemoFirm(TDatabase& db, const DemoOptions& options, Progress progress)
    : m_db(db), m_options(options), m_progress(std::move(progress)), m_rng(options.seed) {
    // Scale multiplies the partner and goods counts and scales the shops, staff and accounts, so
    // it must be at least 1.
    if (m_options.scale < 1) throw Exception(QStringLiteral("演示数据的规模必须是正整数"));
    m_last = m_options.endDate.isValid() ? m_options.endDate : QDate::currentDate();
    // Two years ending on m_last inclusive: an end on the 15th of a month gives a first day on the
    // 16th of that month two years earlier.
    m_first = m_last.addYears(-2).addDays(1);
}

TDemoFirm::~TDemoFirm() = default;

void TDemoFirm::Run() {
    // Append mode needs no empty document tables. It rebuilds the master ids from the existing
    // rows and writes documents only.
    if (m_options.append) {
        RecallMasterData();
        Days(QStringLiteral("正在追加 %1 的单据"));
        return;
    }
    CheckNoDocuments();
    for (const QString& setting : m_db.Dialect().BulkWriteSettings()) m_db.Execute(setting);
    // The guard is committed only after the last day, so an exception anywhere before never
    // reaches commit.
    TransactionGuard tx(m_db);
    WriteCompany();
    WriteMasterData();
    Days(QStringLiteral("正在生成 %1 的单据"));
    tx.commit();
    // The cached insert commands are dropped once the fill is done.
    m_commands.clear();
}

void TDemoFirm::Days(const QString& hint) {
    // Inclusive count: from m_first to m_last is 730 or 731 days, depending on a leap day.
    const int days = int(m_first.daysTo(m_last)) + 1;
    for (int i = 0; i < days; ++i) {
        const QDate day = m_first.addDays(i);
        Day(day);
        // Reports on the first of each month and on the last day. It passes the total days, the
        // days done and the month as yyyy-MM in the hint.
        if (m_progress && (day.day() == 1 || i == days - 1))
            m_progress(days, i + 1, hint.arg(day.toString(QStringLiteral("yyyy-MM"))));
    }
}

void TDemoFirm::CheckNoDocuments() {
    for (const QString& table : DocumentTables()) {
        QSqlQuery q = m_db.OpenQuery(QStringLiteral("select count(*) from %1").arg(table));
        // count(*) always yields one row, and any count above 0 names the table in the error.
        if (q.next() && q.value(0).toInt() > 0)
            throw Exception(QStringLiteral("数据库中已经有单据 (%1), 不能再填入演示数据.").arg(table));
    }
}

void TDemoFirm::RecallMasterData() {
    // Append mode requires options.tradeWriter and fails before any master data is replayed.
    if (!m_options.tradeWriter)
        throw Exception(QStringLiteral("追加演示单据需要单据服务 (tradeWriter)"));
    auto count = [this](const QString& table) {
        QSqlQuery q = m_db.OpenQuery(QStringLiteral("select count(*) from %1").arg(table));
        return q.next() ? q.value(0).toInt() : 0;
    };
    const QString missing = QStringLiteral("数据库中没有这个规模的演示资料, 请先运行 demo 再追加单据.");
    // An empty districts table means no demo was filled. The replay's WritePartners reads the
    // districts from the database and would have none to give customers.
    if (count(QStringLiteral("districts")) == 0) throw Exception(missing);
    // The first fill numbered the master rows from 1 in this same order.
    m_recalling = true;
    WriteMasterData();
    m_recalling = false;
    // Each table must hold at least as many rows as the replay numbered; otherwise the demo on
    // disk is smaller than this scale.
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
        if (count(it.key()) < it.value()) throw Exception(missing);
    // Clearing the counters makes the documents' NextKey calls start from each table's real max of
    // the key.
    m_keys.clear();
}

// ---------------------------------------------------------------------------------------------
// Row writing

void TDemoFirm::Row(const QString& table, const TDBParameters& values) {
    // During the replay nothing is written, but NextKey still advances, keeping the ids in step.
    if (m_recalling) return;
    std::shared_ptr<TDBCommand>& command = m_commands[table];
    // A table's first row fixes the column list of its cached insert. Later rows of that table
    // must pass the same parameter names, since the command is reused as built.
    if (!command) {
        QStringList columns, params;
        for (const TDBParameter& p : values) {
            columns << SqlName(p.Name);
            params << u':' + p.Name;
        }
        command = m_db.CreateCommand(QStringLiteral("insert into %1 (%2) values (%3)")
                                         .arg(SqlName(table), columns.join(u','), params.join(u',')));
    }
    command->Execute(values);
}

int TDemoFirm::NextKey(const QString& table, const QString& keyColumn) {
    auto it = m_keys.find(table);
    // In the replay a table's counter starts at 0 instead of at the database's max, so ids run
    // again from 1.
    if (it == m_keys.end() && m_recalling) it = m_keys.insert(table, 0);
    if (it == m_keys.end()) {
        QSqlQuery q = m_db.OpenQuery(QStringLiteral("select max(%1) from %2").arg(keyColumn, table));
        // Outside the replay the first call reads the key's max once, and later calls only
        // increment. An empty table gives NULL, read as 0, so its first key is 1.
        it = m_keys.insert(table, q.next() ? q.value(0).toInt() : 0);
    }
    return ++*it;
}

TDBParameters TDemoFirm::Header(const QString& table, const QString& prefix, const QDate& day, int* id,
                                QString* code, const QString& note) {
    *id = NextKey(table);
    // Saved on its business day, numbered in that month as NewCode would number it.
    const QString head = prefix + day.toString(QStringLiteral("yyMM"));
    // Serials count in memory per prefix and month. For a prefix P, year 24 and month 03 give head
    // P2403, and that head's third document is P24030003.
    const int serial = ++m_serials[head];
    *code = head + QString::number(serial).rightJustified(4, u'0');
    // Bill times start at 08:30 of the business day plus a random offset of up to ten hours.
    const QDateTime billTime(day, QTime(8, 30).addSecs(m_rng.Range(0, 10 * 3600)));
    // Documents older than a month have been approved by now.
    QVariant checkman, checkTime;
    if (day.daysTo(m_last) > 30) {
        checkman = QStringLiteral("sa");
        // Approval follows the bill by between one hour and three days.
        checkTime = billTime.addSecs(m_rng.Range(3600, 3 * 24 * 3600));
    } else {
        // Typed null QVariants, so the bound parameters are NULLs of a string and a date-time
        // type.
        checkman = QVariant(QMetaType(QMetaType::QString));
        checkTime = QVariant(QMetaType(QMetaType::QDateTime));
    }
    // The note goes to Notex for salemancut and to Note for every other table. Billman is always
    // sa.
    return {DBParam(QStringLiteral("Id"), *id),          DBParam(QStringLiteral("Code"), *code),
            DBParam(QStringLiteral("BizDate"), day),     DBParam(table == QLatin1String("salemancut")
                                                                     ? QStringLiteral("Notex")
                                                                     : QStringLiteral("Note"),
                                                                 note),
            DBParam(QStringLiteral("Billman"), QStringLiteral("sa")), DBParam(QStringLiteral("BillTime"), billTime),
            DBParam(QStringLiteral("Checkman"), checkman), DBParam(QStringLiteral("CheckTime"), checkTime)};
}

void TDemoFirm::WriteSizeLine(const QString& table, int lineId, const QString& size, int qty) {
    // Each size line gets its own key and points at its document line through BilldlId. A size
    // name not in m_sizeIds gives SizeId 0 through QHash::value.
    Row(table, {DBParam(QStringLiteral("Id"), NextKey(table)), DBParam(QStringLiteral("BilldlId"), lineId),
                DBParam(QStringLiteral("SizeId"), m_sizeIds.value(size)), DBParam(QStringLiteral("Qty"), qty)});
}

double TDemoFirm::Rate(int currency, const QDate& day) const {
    const Currency& c = m_currencies.at(currency);
    // Currency 0, the local one, always has rate 1.
    if (currency == 0) return 1.0;
    // A slow monthly drift, the same for every seed.
    const int month = day.year() * 12 + day.month();
    // The rate moves up to 3% either side of baseRate along a sine of the month number over 3,
    // shifted per currency, then is rounded to four decimals. With baseRate 7.1 it stays between
    // 6.887 and 7.313.
    const double rate = c.baseRate * (1.0 + 0.03 * std::sin(month / 3.0 + currency));
    return std::round(rate * 10000.0) / 10000.0;
}

// ---------------------------------------------------------------------------------------------
// Stock

void TDemoFirm::AddStock(int house, int goods, const QString& colour, const QString& size, int qty) {
    // m_stock holds one entry per house index; WriteMasterData sizes it to m_houses.
    HouseStock& stock = m_stock[house];
    QList<Bucket>& buckets = stock.goods[goods];
    bool found = false;
    // Adds to the bucket of the same colour and size, or starts one. stocked lists each goods
    // holding a bucket, and position gives its index there so it can be removed in constant time.
    for (Bucket& b : buckets)
        if (b.colour == colour && b.size == size) {
            b.qty += qty;
            found = true;
        }
    if (!found) buckets.append({colour, size, qty});
    if (!stock.position.contains(goods)) {
        stock.position.insert(goods, int(stock.stocked.size()));
        stock.stocked.append(goods);
    }
}

int TDemoFirm::TakeStock(int house, int goods, const QString& colour, const QString& size, int qty) {
    HouseStock& stock = m_stock[house];
    QList<Bucket>& buckets = stock.goods[goods];
    int taken = 0;
    for (qsizetype i = 0; i < buckets.size(); ++i) {
        if (buckets[i].colour != colour || buckets[i].size != size) continue;
        // Takes at most what the bucket holds. Asking 10 of a bucket of 4 returns 4 and removes
        // the bucket, and a missing bucket returns 0.
        taken = std::min(qty, buckets[i].qty);
        buckets[i].qty -= taken;
        if (buckets[i].qty == 0) buckets.removeAt(i);
        break;
    }
    // When a goods' last bucket is gone, the last entry of stocked moves into its slot and its
    // position is updated. This keeps stocked dense for random picks.
    if (buckets.isEmpty() && stock.position.contains(goods)) {
        // Swap-remove from the stocked list.
        const int at = stock.position.take(goods);
        const int last = stock.stocked.takeLast();
        if (last != goods) {
            stock.stocked[at] = last;
            stock.position[last] = at;
        }
        stock.goods.remove(goods);
    }
    return taken;
}

QList<QPair<int, TDemoFirm::Bucket>> TDemoFirm::PickStock(int house, int count) {
    const HouseStock& stock = m_stock[house];
    QList<QPair<int, Bucket>> picks;
    QSet<QString> seen;
    // Random picks with repeats skipped, at most count * 3 tries. Fewer than count come back when
    // the house holds few distinct buckets, and none when it holds nothing.
    for (int tries = 0; picks.size() < count && tries < count * 3 && !stock.stocked.isEmpty(); ++tries) {
        const int goods = m_rng.Pick(stock.stocked);
        // Every goods in stocked has at least one bucket, because TakeStock drops a goods from
        // stocked when its buckets run out.
        const Bucket& bucket = m_rng.Pick(stock.goods.value(goods));
        // The key joins goods, colour and size, so each colour and size of a goods is offered at
        // most once per call.
        const QString key = QStringLiteral("%1|%2|%3").arg(goods).arg(bucket.colour, bucket.size);
        if (seen.contains(key)) continue;
        seen.insert(key);
        picks.append({goods, bucket});
    }
    return picks;
}

// ---------------------------------------------------------------------------------------------
// Master data

void TDemoFirm::WriteCompany() {
    QSqlQuery q = m_db.OpenQuery(QStringLiteral("select CompanyName from Company where Id=1"));
    if (q.next() && !q.value(0).toString().trimmed().isEmpty()) return; // the user's own record stays
    q.finish();
    // Only row 1 is updated; if that row is missing, nothing is written.
    m_db.Execute(QStringLiteral("update Company set CompanyName=:CompanyName, Manager=:Manager, Tel=:Tel, Fax=:Fax, "
                                "Address=:Address, Zip=:Zip, Profile=:Profile where Id=1"),
                 {DBParam(QStringLiteral("CompanyName"), QStringLiteral("上海华信达商贸有限公司(演示)")),
                  DBParam(QStringLiteral("Manager"), QStringLiteral("王建华")),
                  DBParam(QStringLiteral("Tel"), QStringLiteral("021-63501234")),
                  DBParam(QStringLiteral("Fax"), QStringLiteral("021-63501235")),
                  DBParam(QStringLiteral("Address"), QStringLiteral("上海市黄浦区南京东路188号")),
                  DBParam(QStringLiteral("Zip"), QStringLiteral("200001")),
                  DBParam(QStringLiteral("Profile"),
                          QStringLiteral("经营服装、鞋类、箱包、家居用品和电子配件的批发与零售, 设总仓一处、门店两家。"
                                         "本公司资料和全部单据均为演示数据。"))});
}

// Writes a two-level tree as the category editor saves it: SlfId is the pre-order position,
// PrtId the parent's SlfId, Code "1." / "1.2.".
void TDemoFirm::WriteTree(const QString& table, const QList<QPair<QString, QStringList>>& tree,
                          QHash<QString, int>* ids) {
    // Positions continue after the highest SlfId already in the table, so new nodes follow any
    // existing tree.
    QSqlQuery q = m_db.OpenQuery(QStringLiteral("select max(SlfId) from %1").arg(table));
    int position = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    auto node = [&](const QString& name, int parentSlf, const QString& parentCode) {
        const int slf = ++position;
        // Codes chain SlfIds with dots. From an empty table, the first top node gets SlfId 1 and
        // Code 1., its children 2 and 3 get 1.2. and 1.3., and the next top node gets 4 and 4.
        const QString code = parentCode + QString::number(slf) + u'.';
        const int id = NextKey(table);
        Row(table, {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
                    DBParam(QStringLiteral("Name"), name), DBParam(QStringLiteral("Note"), QStringLiteral("")),
                    DBParam(QStringLiteral("SlfId"), slf), DBParam(QStringLiteral("PrtId"), parentSlf)});
        // ids is keyed by name, and goods find their category by the leaf name.
        ids->insert(name, id);
        return std::make_pair(slf, code);
    };
    for (const auto& [top, children] : tree) {
        const auto [slf, code] = node(top, 0, QString());
        // A child named like its top node is skipped. Such a kind gets no second node, and its
        // goods take the top node's id.
        for (const QString& child : children)
            if (child != top) node(child, slf, code);
    }
}

void TDemoFirm::WriteMasterData() {
    // Goods categories from the goods kinds; districts from the places.
    QList<QPair<QString, QStringList>> categories;
    // Kinds are grouped into top nodes by runs: consecutive kinds with the same top share a node,
    // so a top whose kinds are not listed together gets more than one node.
    for (const DemoGoodsKind& k : DemoGoodsKinds()) {
        if (categories.isEmpty() || categories.last().first != k.top) categories.append({k.top, {}});
        categories.last().second.append(k.leaf);
    }
    QHash<QString, int> classIds, districtIds;
    WriteTree(QStringLiteral("wareclass"), categories, &classIds);
    WriteTree(QStringLiteral("districts"),
              {{"华东", {"上海", "江苏", "浙江"}}, {"华南", {"广东", "福建"}}, {"华北", {"北京", "天津"}}},
              &districtIds);
    // Stock starts empty and is sized to the houses below.
    m_stock.clear();

    // Clothes sizes, then shoe sizes, all in one sizes table. m_sizeIds maps each size name to its
    // key for WriteSizeLine.
    for (const QList<QString>* group : {&DemoClothesSizes(), &DemoShoeSizes()})
        for (const QString& size : *group) {
            const int id = NextKey(QStringLiteral("sizes"));
            Row(QStringLiteral("sizes"), {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), size),
                                          DBParam(QStringLiteral("Note"), QStringLiteral(""))});
            m_sizeIds.insert(size, id);
        }

    // Employees; the first ones sell.
    const int employees = 10 + std::min(50, m_options.scale / 5);
    for (int i = 0; i < employees; ++i) {
        const int id = NextKey(QStringLiteral("employee"));
        const bool female = m_rng.Chance(0.45);
        Row(QStringLiteral("employee"),
            {DBParam(QStringLiteral("Id"), id),
             DBParam(QStringLiteral("Name"), m_rng.Pick(DemoSurnames()) + m_rng.Pick(DemoGivenNames())),
             DBParam(QStringLiteral("Sex"), female ? QStringLiteral("女") : QStringLiteral("男")),
             DBParam(QStringLiteral("Tel"), QStringLiteral("139%1").arg(m_rng.Range(10000000, 99999999))),
             DBParam(QStringLiteral("Addr"), QStringLiteral("上海市")), DBParam(QStringLiteral("Note"), QStringLiteral(""))});
        m_employees.append(id);
        // The first 4 + min(30, scale / 10) employees sell: 4 at scale 1 and 14 at scale 100. This
        // is always fewer than the employees, so m_salesmen is never empty.
        if (i < 4 + std::min(30, m_options.scale / 10)) m_salesmen.append(id);
    }

    // Warehouses and shops: the main warehouse first; more shops for bigger firms.
    QStringList houses{QStringLiteral("总仓"), QStringLiteral("南京路门店"), QStringLiteral("淮海路门店"),
                       QStringLiteral("城东仓库")};
    // Adds (scale - 1) / 10 extra shops, at most 20. Scale 1 gives none, and scale 21 gives two,
    // named 第3分店 and 第4分店.
    for (int i = 0; i < std::min(20, (m_options.scale - 1) / 10); ++i) houses << QStringLiteral("第%1分店").arg(i + 3);
    for (const QString& name : houses) {
        const int id = NextKey(QStringLiteral("warehouse"));
        Row(QStringLiteral("warehouse"),
            {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
             DBParam(QStringLiteral("Mgr"), m_rng.Pick(DemoSurnames()) + m_rng.Pick(DemoGivenNames())),
             DBParam(QStringLiteral("Tel"), QStringLiteral("021-6%1").arg(m_rng.Range(1000000, 9999999))),
             DBParam(QStringLiteral("Addr"), QStringLiteral("上海市") + name), DBParam(QStringLiteral("Note"), QStringLiteral(""))});
        m_houses.append(id);
        // Rent per house, parallel to m_houses. Names containing 店 are shops at 8000 to 15000, and
        // the rest get 4000 to 8000.
        m_rents.append(name.contains(QStringLiteral("店")) ? m_rng.Range(8, 15) * 1000.0 : m_rng.Range(4, 8) * 1000.0);
    }
    // One stock entry per house, indexed like m_houses.
    m_stock.resize(m_houses.size());

    // Currencies and the accounts that hold them.
    const QList<QPair<QString, double>> currencies{
        {QStringLiteral("人民币"), 1.0}, {QStringLiteral("美元"), 7.1}, {QStringLiteral("港币"), 0.91}};
    const QList<std::tuple<QString, double, int>> accounts{
        {QStringLiteral("现金"), 20000.0, 0},          {QStringLiteral("工商银行基本户"), 500000.0, 0},
        {QStringLiteral("建设银行一般户"), 200000.0, 0}, {QStringLiteral("中国银行美元户"), 20000.0, 1},
        {QStringLiteral("中国银行港币户"), 50000.0, 2}};
    QList<int> accountIds;
    for (const auto& [name, balance, currency] : accounts) {
        const int id = NextKey(QStringLiteral("fn_bank"));
        // Rent and wages hardly shrink with the firm: the smallest start with the money of scale 3.
        const double opening = balance * std::max(3, m_options.scale);
        // For example, cash opens with 60000 at scale 1 and 200000 at scale 10. The currency's
        // name goes into Note, and m_balances starts from the opening.
        Row(QStringLiteral("fn_bank"), {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
                                        DBParam(QStringLiteral("Balance"), opening),
                                        DBParam(QStringLiteral("Note"), currencies[currency].first)});
        m_balances.insert(id, opening);
        accountIds.append(id);
    }
    // The first three accounts, all in local currency, are kept as cash, main bank and second
    // bank.
    m_cash = accountIds[0];
    m_bank = accountIds[1];
    m_bank2 = accountIds[2];
    for (int i = 0; i < currencies.size(); ++i) {
        const int id = NextKey(QStringLiteral("bizhong"));
        // Each currency is tied to the account holding it. The local one uses the main bank
        // account, and currencies 1 and 2 use accounts 3 and 4 (index 2 + i).
        m_currencies.append({id, currencies[i].second, i == 0 ? m_bank : accountIds[2 + i]});
        // The stored rate is the drifted rate of the last day.
        Row(QStringLiteral("bizhong"), {DBParam(QStringLiteral("Id"), id),
                                        DBParam(QStringLiteral("Name"), currencies[i].first),
                                        DBParam(QStringLiteral("Rate"), Rate(i, m_last))});
    }

    // Finance items.
    auto items = [&](const QString& table, const QStringList& names, QList<int>* ids) {
        for (const QString& name : names) {
            const int id = NextKey(table);
            Row(table, {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
                        DBParam(QStringLiteral("Note"), QStringLiteral(""))});
            ids->append(id);
        }
    };
    // Each finance item table gets its fixed names, with the keys kept in the matching member
    // list.
    items(QStringLiteral("fn_shouldin_item"), {"代垫运费", "包装费", "展架押金", "其他应收"}, &m_shouldinItems);
    items(QStringLiteral("fn_shouldout_item"), {"运费", "装卸费", "仓储费", "其他应付"}, &m_shouldoutItems);
    items(QStringLiteral("fn_income_item"), {"利息收入", "废品收入", "租金收入", "其他收入"}, &m_incomeItems);
    items(QStringLiteral("fn_outlay_item"),
          {"房租", "水电费", "工资", "运杂费", "办公费", "电话费", "差旅费", "银行手续费"}, &m_outlayItems);

    // Commission formulas.
    m_formulaFlat = NextKey(QStringLiteral("salemancutformula"));
    // Two commission formulas written as expressions over 总销售额: a flat 2%, and a step to 3% above
    // 50000. Their ids are kept in m_formulaFlat and m_formulaStep.
    Row(QStringLiteral("salemancutformula"),
        {DBParam(QStringLiteral("Id"), m_formulaFlat), DBParam(QStringLiteral("Name"), QStringLiteral("标准提成2%")),
         DBParam(QStringLiteral("Expression"), QStringLiteral("总销售额*0.02")),
         DBParam(QStringLiteral("Notex"), QStringLiteral("按总销售额的百分之二计提"))});
    m_formulaStep = NextKey(QStringLiteral("salemancutformula"));
    Row(QStringLiteral("salemancutformula"),
        {DBParam(QStringLiteral("Id"), m_formulaStep), DBParam(QStringLiteral("Name"), QStringLiteral("阶梯提成")),
         DBParam(QStringLiteral("Expression"),
                 QStringLiteral("case when 总销售额>50000 then 总销售额*0.03 else 总销售额*0.02 end")),
         DBParam(QStringLiteral("Notex"), QStringLiteral("月销售额超过五万元的部分按百分之三, 否则百分之二"))});

    // Partners come after the districts they refer to and before the goods, which are dealt out
    // over m_suppliers.
    WritePartners();
    Q_UNUSED(districtIds);
    WriteGoods(classIds);
}

void TDemoFirm::WritePartners() {
    // Only child districts (PrtId not 0) are given to customers. In a fresh fill these are the
    // rows just inserted in the same transaction.
    QSqlQuery q = m_db.OpenQuery(QStringLiteral("select Id, Name from districts where PrtId<>0"));
    QList<int> districts;
    while (q.next()) districts.append(q.value(0).toInt());
    q.finish();

    auto write = [&](const QString& table, const QString& name, const QString& lookId, const QString& city,
                     bool customer) {
        const int id = NextKey(table);
        // LookId is cut to 20 characters here and names to 50 by the caller.
        TDBParameters row{DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
                          DBParam(QStringLiteral("LookId"), lookId.left(20)),
                          DBParam(QStringLiteral("TaxId"), QStringLiteral("9131%1").arg(m_rng.Range(10000000, 99999999))),
                          DBParam(QStringLiteral("LawMan"), m_rng.Pick(DemoSurnames()) + m_rng.Pick(DemoGivenNames())),
                          DBParam(QStringLiteral("Bank"), QStringLiteral("中国工商银行")),
                          DBParam(QStringLiteral("BankId"), QStringLiteral("1001%1").arg(m_rng.Range(10000000, 99999999))),
                          DBParam(QStringLiteral("Linkman"), m_rng.Pick(DemoSurnames()) + m_rng.Pick(DemoGivenNames())),
                          DBParam(QStringLiteral("Tel"), QStringLiteral("13%1").arg(m_rng.Range(100000000, 999999999))),
                          DBParam(QStringLiteral("Fax"), QStringLiteral("")),
                          DBParam(QStringLiteral("Addr"), city + QStringLiteral("市中山路%1号").arg(m_rng.Range(1, 999))),
                          DBParam(QStringLiteral("Zip"), QStringLiteral("%1").arg(m_rng.Range(100000, 999999))),
                          DBParam(QStringLiteral("Url"), QStringLiteral("")), DBParam(QStringLiteral("Email"), QStringLiteral("")),
                          DBParam(QStringLiteral("Note"), QStringLiteral(""))};
        // Only client rows carry DistrictId, so the client table's cached insert includes that
        // column and the supplier table's never does.
        if (customer) row << DBParam(QStringLiteral("DistrictId"), m_rng.Pick(districts));
        Row(table, row);
        return id;
    };

    // The walk-in customer of the shops, then the wholesale customers.
    Partner walkIn;
    // The walk-in customer is always the first client, served by the first salesman.
    walkIn.id = write(QStringLiteral("client"), QStringLiteral("零售客户"), QStringLiteral("lskh"), QStringLiteral("上海"), true);
    walkIn.employee = m_salesmen.first();
    walkIn.walkIn = true;
    m_customers.append(walkIn);
    // 60 customers and 20 suppliers per unit of scale.
    const int customers = 60 * m_options.scale;
    const int suppliers = 20 * m_options.scale;
    for (int i = 0; i < customers + suppliers; ++i) {
        const bool customer = i < customers;
        const DemoWord& place = m_rng.Pick(DemoPlaces());
        const DemoWord& trade = m_rng.Pick(DemoTradeNames());
        const DemoWord& kind = m_rng.Pick(customer ? DemoCustomerKinds() : DemoSupplierKinds());
        QString name = Join(place, trade, kind);
        // From the 401st partner on, names get a number: i from 400 to 799 appends 2号, and 800 to
        // 1199 appends 3号.
        const int round = i / 400; // beyond the word combinations, branches get a number
        if (round > 0) name += QStringLiteral("%1号").arg(round + 1);
        const QString lookId = place.initials + trade.initials + kind.initials;
        // Most partners trade in local currency; some in US or Hong Kong dollars.
        const double r = m_rng.Unit();
        // 85% local currency, 9% currency 1 and 6% currency 2, as indexes into m_currencies.
        const int currency = r < 0.85 ? 0 : (r < 0.94 ? 1 : 2);
        Partner p;
        p.id = write(customer ? QStringLiteral("client") : QStringLiteral("supplier"), name.left(50), lookId,
                     place.text, customer);
        p.currency = currency;
        // Each customer is given a random salesman.
        p.employee = customer ? m_rng.Pick(m_salesmen) : Employee();
        (customer ? m_customers : m_suppliers).append(p);
    }
}

void TDemoFirm::WriteGoods(const QHash<QString, int>& classIds) {
    const int count = 150 * m_options.scale;
    QHash<QString, int> serials;
    for (int i = 0; i < count; ++i) {
        // Kinds are taken in turn, so each kind gets about count divided by the number of kinds
        // goods.
        const DemoGoodsKind& kind = DemoGoodsKinds().at(i % DemoGoodsKinds().size());
        const DemoWord& name = m_rng.Pick(kind.names);
        const QString brand = m_rng.Pick(DemoBrands());
        const int serial = ++serials[kind.leaf];
        // Code is two initials in upper case followed by the 1-based index in five digits. For
        // example, initials nskz on the 12th goods give NS00012.
        const QString code = QStringLiteral("%1%2").arg(name.initials.left(2).toUpper()).arg(i + 1, 5, 10, QChar(u'0'));
        const double inPrice = std::round(m_rng.Between(kind.lowPrice, kind.highPrice));
        const double outPrice = std::round(inPrice * m_rng.Between(1.3, 1.8));
        const double r = m_rng.Unit();
        // Cost ids 0 to 3 with shares of 60%, 20%, 15% and 5%.
        const int costId = r < 0.6 ? 0 : (r < 0.8 ? 1 : (r < 0.95 ? 2 : 3));
        const bool unclassified = m_rng.Chance(0.03);
        const int id = NextKey(QStringLiteral("ware"));
        // About 3% of goods get a NULL ClassId. Goods without a size group are packed in boxes,
        // the rest in bags. MinQty and MaxQty are each set in about 30% of goods and NULL
        // otherwise. The barcode adds i * 7 and a random part of at most 6, so each goods stays in
        // its own block of seven and no two repeat.
        Row(QStringLiteral("ware"),
            {DBParam(QStringLiteral("Id"), id),
             DBParam(QStringLiteral("ClassId"), unclassified ? QVariant(QMetaType(QMetaType::Int)) : QVariant(classIds.value(kind.leaf))),
             DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("Name"), name.text),
             DBParam(QStringLiteral("PartNo"), QStringLiteral("%1-%2型").arg(brand).arg(serial)),
             DBParam(QStringLiteral("Brand"), brand),
             DBParam(QStringLiteral("Package"), kind.sizeGroup.isEmpty() ? QStringLiteral("盒装") : QStringLiteral("袋装")),
             DBParam(QStringLiteral("Barcode"), QStringLiteral("69%1").arg(100000000 + i * 7 + m_rng.Range(0, 6), 11, 10, QChar(u'0'))),
             DBParam(QStringLiteral("LookId"), name.initials), DBParam(QStringLiteral("Unit"), kind.unit),
             DBParam(QStringLiteral("InPrice"), inPrice), DBParam(QStringLiteral("OutPrice"), outPrice),
             DBParam(QStringLiteral("MinQty"), m_rng.Chance(0.3) ? QVariant(10.0) : QVariant(QMetaType(QMetaType::Double))),
             DBParam(QStringLiteral("MaxQty"), m_rng.Chance(0.3) ? QVariant(500.0) : QVariant(QMetaType(QMetaType::Double))),
             DBParam(QStringLiteral("Note"), QStringLiteral("")), DBParam(QStringLiteral("CostId"), costId)});
        QList<QString> sizes;
        if (kind.sizeGroup == QLatin1String("clothes")) sizes = DemoClothesSizes();
        if (kind.sizeGroup == QLatin1String("shoes")) sizes = DemoShoeSizes();
        // m_goods is indexed like the loop, so suppliers' goods lists hold these indexes, not ware
        // ids.
        m_goods.append({id, inPrice, outPrice, kind.coloured, sizes});
        // Goods are dealt to the suppliers in turn. With 150 goods and 20 suppliers per unit of
        // scale, each supplier gets 7 or 8.
        m_suppliers[i % m_suppliers.size()].goods.append(i);
    }
}
