// The documents of the demonstration firm, one business day at a time.

#include "TDemoFirm.h"

#include "DemoNames.h"
#include "core/Format.h"

#include <cmath>

namespace {

// Every money amount is rounded to two decimals before it is summed, compared or stored.
double Money(double value) { return RoundFloat(value, 2); }
// A QVariant that has the Int type but no value, so the parameter is a typed integer null. Used
// for RecpBankId when nothing is paid and for ClientId on cash documents.
QVariant NullInt() { return QVariant(QMetaType(QMetaType::Int)); }
// Unlike QString(), this string is not null, so note columns receive an empty text value.
QString Empty() { return QStringLiteral(""); }

} // namespace

// Describes one trade direction: header, line and size-line table names, code prefix, employee
// column, and whether it is a sale.
struct TDemoFirm::TradeKind {
    QString table, lines, sizes, prefix, person;
    bool sale;
};

// Describes one settlement direction: tables, code prefix, settled-total column, the line's
// document id and code columns, the line amount column, and whether the partner is a customer.
struct TDemoFirm::SettleKind {
    QString table, lines, prefix, settled, document, documentCode, lineFund;
    bool customer;
};

namespace {
// Declared here because WriteTrade's callers below use them.
const TDemoFirm::TradeKind& BuyKind();
const TDemoFirm::TradeKind& SaleKind();
} // namespace

// Generates one business day of documents. Purchases come first so that stock exists before
// transfers, sales and counts take from it; money documents and commissions come last.
void TDemoFirm::Day(const QDate& day) {
    const int scale = m_options.scale;
    // Days since the first generated day; the first day has age 0.
    const int age = int(m_first.daysTo(day));
    const int main = 0, store = 3; // indexes of the main warehouse and the second warehouse

    // The first days stock the warehouses; selling starts after them.
    const int purchases = m_rng.Count(0.41 * scale * (age < 10 ? 4 : 1));
    // The multiplier is four for ages 0 to 9. With scale 10 the argument is 16.4 on those days and
    // 4.1 afterwards. Purchase returns become possible only after age 30, with a 5% chance each.
    for (int i = 0; i < purchases; ++i)
        Purchase(day, m_suppliers[m_rng.Range(0, int(m_suppliers.size()) - 1)], age > 30 && m_rng.Chance(0.05));
    // Until age 10, only purchases are generated.
    if (age < 10) return;

    // Shops: every warehouse but the main one and the second store.
    QList<int> shops;
    // Warehouses 0 and 3 are excluded, so transfers always run from one of those two into a shop.
    for (int i = 0; i < m_houses.size(); ++i)
        if (i != main && i != store) shops.append(i);

    // Appending adds purchases and sales only: they are the documents saved through the services.
    const bool everyKind = !m_options.append;
    // Append mode generates no transfers; the return below also skips counts, settlements, other
    // debts, money documents and commissions.
    const int transfers = everyKind ? m_rng.Count(0.3 * scale) : 0;
    for (int i = 0; i < transfers; ++i)
        Transfer(day, m_rng.Chance(0.8) ? main : store, m_rng.Pick(shops));

    const int sales = m_rng.Count(1.6 * scale);
    // Wholesale picks run from index 1 to the last customer; index 0 is chosen only for shop
    // sales.
    const int wholesale = int(m_customers.size()) - 1;
    for (int i = 0; i < sales; ++i) {
        // 30% of sales are wholesale from the main warehouse (80%) or the second store. The rest
        // are shop sales, half of them to customer 0.
        if (m_rng.Chance(0.3)) {
            Sale(day, m_rng.Chance(0.8) ? main : store, m_rng.Range(1, wholesale));
        } else {
            Sale(day, m_rng.Pick(shops), m_rng.Chance(0.5) ? 0 : m_rng.Range(1, wholesale));
        }
    }
    const int returns = m_rng.Count(0.06 * scale);
    // SaleReturn removes the entry it uses, so the loop stops early when no remembered sale is
    // left.
    for (int i = 0; i < returns && !m_lastSale.isEmpty(); ++i) SaleReturn(day, m_rng.Pick(m_lastSale.keys()));
    // Everything below runs only when not appending.
    if (!everyKind) return;

    // Quarter end: every warehouse is counted.
    if (day.month() % 3 == 0 && day.day() == day.daysInMonth())
        for (int h = 0; h < m_houses.size(); ++h)
            for (int k = 0; k < std::max(1, scale / 3); ++k) StockCount(day, h);

    // Partners settle about once a month, each on its own day.
    static const SettleKind receipt{"receipt", "receiptdl", "SK", "RecFund", "SaleId", "SaleCode", "dlRecFund", true};
    // The receipt and payment descriptions differ in tables, prefix ("SK" or "FK"), column names
    // and direction.
    static const SettleKind payment{"payment", "paymentdl", "FK", "PayFund", "BuyId", "BuyCode", "dlPayFund", false};
    // Adding the index to the day of the year staggers the partners. For example, customer 5 is
    // due when the day of the year is 25, 55, 85 and so on, and then settles with 90% probability.
    for (int c = 1; c < m_customers.size(); ++c)
        if ((c + day.dayOfYear()) % 30 == 0 && m_rng.Chance(0.9)) Settle(receipt, day, m_customers[c]);
    for (int s = 0; s < m_suppliers.size(); ++s)
        if ((s + day.dayOfYear()) % 30 == 0 && m_rng.Chance(0.9)) Settle(payment, day, m_suppliers[s]);

    // Other receivables, then other payables. Each raises the partner's otherAmount, which Settle
    // later collects.
    for (int i = m_rng.Count(0.07 * scale); i > 0; --i) OtherDebt(day, true);
    for (int i = m_rng.Count(0.07 * scale); i > 0; --i) OtherDebt(day, false);
    // Money documents run after the trades, so the balances they check already include today's
    // payments.
    MoneyDocuments(day);
    Commissions(day);
}

// ---------------------------------------------------------------------------------------------
// Purchases and sales

namespace {
// Purchases use prefix "CG" and the BuymanId column; sales use "XS" and SalemanId.
const TDemoFirm::TradeKind& BuyKind() {
    static const TDemoFirm::TradeKind kind{"buy", "buydl", "buydlsizes", "CG", "BuymanId", false};
    return kind;
}
const TDemoFirm::TradeKind& SaleKind() {
    static const TDemoFirm::TradeKind kind{"sale", "saledl", "saledlsizes", "XS", "SalemanId", true};
    return kind;
}
} // namespace

// Prices arrive in the partner's currency (price1) and are converted with the day's rate. The
// document is handed to tradeWriter or written as rows, then bank balances and the partner's open
// documents are updated. Returns the new document id.
int TDemoFirm::WriteTrade(const TradeKind& kind, const QDate& day, Partner& partner, int house, int type,
                          const QList<TradeLine>& lines, double paidShare, double* localTotal) {
    // Type 1 is an ordinary purchase or sale; any other type, and the callers pass 2 for returns,
    // makes the sign -1.
    const int sign = type == 1 ? 1 : -1;
    const int currency = partner.currency;
    const double rate = Rate(currency, day);
    DemoTrade trade;
    trade.sale = kind.sale;
    trade.day = day;
    trade.partnerId = partner.id;
    trade.houseId = m_houses[house];
    trade.typeId = type;
    // Partners whose id is divisible by 3 get a tax rate of 0; all others get 17.
    trade.taxRate = partner.id % 3 == 0 ? 0 : 17;
    trade.personId = partner.employee;
    trade.bizhongId = m_currencies[currency].id;
    trade.rate = rate;
    double sum1 = 0;
    for (const TradeLine& l : lines) {
        // Each line is rounded before being added. For example, qty 4 at price1 2.5 with rate 6.8
        // adds 10 to sum1, with local price 17 and fund 68.
        sum1 += Money(l.qty * l.price1);
        const double price = Money(l.price1 * rate);
        // The size id is 0 for lines without a size; QHash::value also returns 0 for a size
        // missing from m_sizeIds.
        trade.lines.append({m_goods[l.goods].id, l.colour, l.size, l.size.isEmpty() ? 0 : m_sizeIds.value(l.size), l.qty,
                            l.price1, price, Money(price * l.qty)});
    }
    trade.shldFund1 = Money(sum1);
    // The local total is converted from the rounded foreign total rather than summed from the line
    // funds, so the two can differ by a cent.
    trade.shldFund = Money(trade.shldFund1 * rate);
    // For example, shldFund1 100 with paidShare 0.5 gives recpFund1 50 and recpFund 50 × rate.
    trade.recpFund1 = Money(trade.shldFund1 * paidShare);
    trade.recpFund = Money(trade.recpFund1 * rate);
    // No bank is used when nothing is paid. Walk-in customers pay into the cash desk; everyone
    // else pays into the account of their currency.
    trade.bankId = trade.recpFund1 <= 0 ? 0 : (partner.walkIn ? m_cash : m_currencies[currency].account);
    // Only documents dated more than 30 days before m_last are marked approved.
    trade.approve = day.daysTo(m_last) > 30;
    // Before an ordinary purchase is paid, Cover tops up the paying account so its balance does
    // not go below the payment.
    if (trade.bankId && !kind.sale && sign > 0) Cover(day, trade.bankId, trade.recpFund1);

    int id;
    QString code;
    // A tradeWriter option saves the document elsewhere and returns its id and code; without one,
    // the rows are inserted directly.
    if (m_options.tradeWriter)
        std::tie(id, code) = m_options.tradeWriter(trade);
    else
        WriteTradeRows(kind, trade, &id, &code);

    // Money paid on the spot moves the account; the rest waits for a receipt or payment.
    if (trade.bankId) m_balances[trade.bankId] += (kind.sale ? sign : -sign) * trade.recpFund1;
    // The signed amount still open. For example, a sale of 100 with nothing paid leaves +100, and
    // a return of 100 leaves -100. Anything under half a cent counts as settled and is not added
    // to pending.
    const double open = Money(sign * (trade.shldFund1 - trade.recpFund1));
    if (std::abs(open) >= 0.005) partner.pending.append({id, code, day, open});
    // The caller receives the local-currency total; Sale uses it for commissions.
    if (localTotal) *localTotal = trade.shldFund;
    return id;
}

void TDemoFirm::WriteTradeRows(const TradeKind& kind, const DemoTrade& trade, int* id, QString* code) {
    // Header is given the header table, code prefix and day and fills in id and code, which the
    // line rows below need.
    TDBParameters header = Header(kind.table, kind.prefix, trade.day, id, code);
    header << DBParam(QStringLiteral("ClientId"), trade.partnerId) << DBParam(QStringLiteral("HouseId"), trade.houseId)
           << DBParam(QStringLiteral("TypeId"), trade.typeId) << DBParam(QStringLiteral("TaxRate"), trade.taxRate)
           << DBParam(kind.person, trade.personId) << DBParam(QStringLiteral("ShldFund"), trade.shldFund)
           << DBParam(QStringLiteral("RecpFund"), trade.recpFund)
           << DBParam(QStringLiteral("RecpBankId"), trade.bankId ? QVariant(trade.bankId) : NullInt())
           << DBParam(QStringLiteral("BizhongId"), trade.bizhongId)
           << DBParam(QStringLiteral("BizhongRate"), trade.rate) << DBParam(QStringLiteral("ShldFund1"), trade.shldFund1)
           << DBParam(QStringLiteral("RecpFund1"), trade.recpFund1);
    Row(kind.table, header);

    for (const DemoTradeLine& l : trade.lines) {
        // Every line gets its own dlId before its size line is written, because the size line
        // references it.
        const int lineId = NextKey(kind.lines, QStringLiteral("dlId"));
        Row(kind.lines, {DBParam(QStringLiteral("dlId"), lineId), DBParam(QStringLiteral("MastId"), *id),
                         DBParam(QStringLiteral("WareId"), l.wareId), DBParam(QStringLiteral("Color"), l.colour),
                         DBParam(QStringLiteral("Size"), l.size), DBParam(QStringLiteral("Qty"), l.qty),
                         DBParam(QStringLiteral("Price"), l.price), DBParam(QStringLiteral("Fund"), l.fund),
                         DBParam(QStringLiteral("Price1"), l.price1), DBParam(QStringLiteral("dlNote"), Empty())});
        // Lines without a size have no size line.
        if (!l.size.isEmpty()) WriteSizeLine(kind.sizes, lineId, l.size, l.qty);
    }
}

void TDemoFirm::Purchase(const QDate& day, Partner& supplier, bool isReturn) {
    // Returns always go back from the main warehouse. Ordinary purchases go 70% to the main
    // warehouse and 30% to warehouse 3.
    const int house = isReturn || m_rng.Chance(0.7) ? 0 : 3;
    const double rate = Rate(supplier.currency, day);
    QList<TradeLine> lines;
    QSet<QString> seen;
    // Attempts are capped at four times the target so that repeated variants or empty stock cannot
    // loop forever; the document may end up with fewer lines.
    const int count = isReturn ? m_rng.Range(1, 2) : m_rng.Range(3, 12);
    for (int tries = 0; lines.size() < count && tries < count * 4; ++tries) {
        const int g = m_rng.Pick(supplier.goods);
        const Goods& goods = m_goods[g];
        QString colour = goods.coloured ? m_rng.Pick(DemoColours()) : QString();
        QString size = goods.sizes.isEmpty() ? QString() : m_rng.Pick(goods.sizes);
        int qty = goods.inPrice > 200 ? m_rng.Range(2, 15) : m_rng.Range(5, 40);
        if (isReturn) {
            // A return can only send back a variant held in the warehouse, so goods with nothing
            // in stock there are skipped.
            const QList<Bucket> held = m_stock[house].goods.value(g);
            if (held.isEmpty()) continue;
            const Bucket& b = m_rng.Pick(held);
            colour = b.colour;
            size = b.size;
            // The returned quantity is at most 10 and at most what the chosen bucket holds.
            qty = m_rng.Range(1, std::min(b.qty, 10));
        }
        // Key of goods index, colour and size, for example "12||" for goods 12 without colour or
        // size. It stops the same variant from appearing twice on one document.
        const QString key = QStringLiteral("%1|%2|%3").arg(g).arg(colour, size);
        if (seen.contains(key)) continue;
        seen.insert(key);
        // The line uses the quantity that TakeStock returns, not the one requested.
        if (isReturn) qty = TakeStock(house, g, colour, size, qty);
        // The cost is within 5% of inPrice and is divided by the rate, so it converts back close
        // to inPrice in local currency.
        lines.append({g, colour, size, qty, Money(goods.inPrice * m_rng.Between(0.95, 1.05) / rate)});
    }
    if (lines.isEmpty()) return;
    const double r = m_rng.Unit();
    // Purchases are paid 15% in full, 10% by half, and otherwise left on credit. Returns are never
    // paid on the spot.
    const double paid = isReturn ? 0.0 : (r < 0.15 ? 1.0 : (r < 0.25 ? 0.5 : 0.0));
    WriteTrade(BuyKind(), day, supplier, house, isReturn ? 2 : 1, lines, paid, nullptr);
    // Bought goods enter stock only after the document is written. Returned goods were already
    // removed by TakeStock above.
    if (!isReturn)
        for (const TradeLine& l : lines) AddStock(house, l.goods, l.colour, l.size, l.qty);
}

void TDemoFirm::Sale(const QDate& day, int house, int customerIndex) {
    Partner& customer = m_customers[customerIndex];
    const double rate = Rate(customer.currency, day);
    QList<TradeLine> lines;
    // Walk-in customers buy 1 to 4 items of 1 to 3 each; other customers buy 2 to 10 items of 2 to
    // 15 each.
    for (const auto& [g, b] : PickStock(house, customer.walkIn ? m_rng.Range(1, 4) : m_rng.Range(2, 10))) {
        const int qty = TakeStock(house, g, b.colour, b.size, customer.walkIn ? m_rng.Range(1, 3) : m_rng.Range(2, 15));
        // Only non-walk-in customers get a discount, between 0% and 10%.
        const double discount = customer.walkIn ? 1.0 : m_rng.Between(0.9, 1.0);
        lines.append({g, b.colour, b.size, qty, Money(m_goods[g].outPrice * discount / rate)});
    }
    if (lines.isEmpty()) return;
    // Walk-in customers always pay on the spot; other customers pay on the spot 20% of the time.
    const double paid = customer.walkIn || m_rng.Chance(0.2) ? 1.0 : 0.0;
    double total;
    const int id = WriteTrade(SaleKind(), day, customer, house, 1, lines, paid, &total);
    int qty = 0;
    for (const TradeLine& l : lines) qty += l.qty;
    // The sale counts toward the commission of the employee who serves the customer, at its local
    // total and total quantity.
    m_commission[customer.employee].append({id, total, double(qty)});
    // Only one sale per customer is remembered; a newer sale replaces the older one as the
    // candidate for a return.
    if (!customer.walkIn) m_lastSale.insert(customerIndex, {house, customer.currency, lines});
}

void TDemoFirm::SaleReturn(const QDate& day, int customerIndex) {
    Partner& customer = m_customers[customerIndex];
    // take removes the remembered sale, so a sale can be returned at most once.
    const SoldDocument sold = m_lastSale.take(customerIndex);
    QList<TradeLine> lines;
    for (const TradeLine& l : sold.lines) {
        // Each line is kept with 50% probability, up to two lines. If none is kept, the first line
        // is returned with its full quantity.
        if (lines.size() == 2 || !m_rng.Chance(0.5)) continue;
        TradeLine back = l;
        back.qty = m_rng.Range(1, l.qty);
        lines.append(back);
    }
    if (lines.isEmpty()) lines.append(sold.lines.first());
    double total;
    // Type 2 with nothing refunded, so the whole return stays open as a negative pending amount.
    const int id = WriteTrade(SaleKind(), day, customer, sold.house, 2, lines, 0.0, &total);
    int qty = 0;
    for (const TradeLine& l : lines) {
        AddStock(sold.house, l.goods, l.colour, l.size, l.qty);
        qty += l.qty;
    }
    // The return reduces the employee's commission base by its total and quantity.
    m_commission[customer.employee].append({id, -total, -double(qty)});
}

// ---------------------------------------------------------------------------------------------
// Transfers and stock counts

void TDemoFirm::Transfer(const QDate& day, int from, int to) {
    // Transfer lines are valued at inPrice. The two zeros fill the book-quantity and
    // counted-quantity fields, which only stock counts use.
    DemoStockDocument doc;
    doc.day = day;
    doc.houseId = m_houses[from];
    doc.toHouseId = m_houses[to];
    QList<int> goods;
    for (auto [g, b] : PickStock(from, m_rng.Range(3, 10))) {
        // The line quantity is what TakeStock actually removed from the source warehouse.
        b.qty = TakeStock(from, g, b.colour, b.size, m_rng.Range(5, 40));
        const double price = Money(m_goods[g].inPrice);
        doc.lines.append({m_goods[g].id, b.colour, b.size, b.size.isEmpty() ? 0 : m_sizeIds.value(b.size), b.qty, 0, 0,
                          price, Money(price * b.qty)});
        goods << g;
    }
    if (doc.lines.isEmpty()) return;
    for (const DemoStockLine& l : doc.lines) doc.fund += l.fund;
    doc.fund = Money(doc.fund);
    WriteStockDocument(doc);
    // goods[i] matches doc.lines[i], so each line's goods can be added to the destination after
    // the document is written.
    for (int i = 0; i < goods.size(); ++i)
        AddStock(to, goods[i], doc.lines[i].colour, doc.lines[i].size, doc.lines[i].qty);
}

void TDemoFirm::StockCount(const QDate& day, int house) {
    DemoStockDocument doc;
    doc.count = true;
    doc.day = day;
    doc.houseId = m_houses[house];
    QList<int> goods;
    for (const auto& [g, b] : PickStock(house, m_rng.Range(8, 16))) {
        const double r = m_rng.Unit();
        // 70% of lines match the book. 20% are short by 1 to min(2, book quantity), and 10% are
        // over by 1. For example, book 5 with a shortage of 2 records qty -2 and counted 3, with
        // fund -2 × price.
        const int difference = r < 0.7 ? 0 : (r < 0.9 ? -m_rng.Range(1, std::min(2, b.qty)) : 1);
        const double price = Money(m_goods[g].inPrice);
        doc.lines.append({m_goods[g].id, b.colour, b.size, b.size.isEmpty() ? 0 : m_sizeIds.value(b.size), difference,
                          b.qty, b.qty + difference, price, Money(difference * price)});
        goods << g;
    }
    if (doc.lines.isEmpty()) return;
    for (const DemoStockLine& l : doc.lines) doc.fund += l.fund;
    doc.fund = Money(doc.fund);
    WriteStockDocument(doc);
    for (int i = 0; i < goods.size(); ++i) {
        const DemoStockLine& l = doc.lines[i];
        // Shortages leave stock and surpluses are added, so the stock matches the counted
        // quantities.
        if (l.qty < 0) TakeStock(house, goods[i], l.colour, l.size, -l.qty);
        if (l.qty > 0) AddStock(house, goods[i], l.colour, l.size, l.qty);
    }
}

void TDemoFirm::WriteStockDocument(DemoStockDocument& doc) {
    // The same rule as for trades: approved only when dated more than 30 days before m_last.
    doc.approve = doc.day.daysTo(m_last) > 30;
    if (m_options.stockWriter) {
        doc.handmanId = Employee();
        m_options.stockWriter(doc);
        return;
    }
    // Stock counts use table "regulate" and prefix "PD"; transfers use "move" and "DB". Line
    // tables add "dl" to the name.
    const QString table = doc.count ? QStringLiteral("regulate") : QStringLiteral("move");
    int id;
    QString code;
    TDBParameters header = Header(table, doc.count ? QStringLiteral("PD") : QStringLiteral("DB"), doc.day, &id, &code);
    doc.handmanId = Employee();
    header << DBParam(QStringLiteral("HandmanId"), doc.handmanId);
    // Counts record one warehouse; transfers record InId as the destination and OutId as the
    // source.
    if (doc.count)
        header << DBParam(QStringLiteral("HouseId"), doc.houseId) << DBParam(QStringLiteral("Fund"), doc.fund);
    else
        header << DBParam(QStringLiteral("InId"), doc.toHouseId) << DBParam(QStringLiteral("OutId"), doc.houseId)
               << DBParam(QStringLiteral("WareFund"), doc.fund);
    Row(table, header);
    for (const DemoStockLine& l : doc.lines) {
        const int lineId = NextKey(table + QStringLiteral("dl"), QStringLiteral("dlId"));
        TDBParameters line{DBParam(QStringLiteral("dlId"), lineId),     DBParam(QStringLiteral("MastId"), id),
                           DBParam(QStringLiteral("WareId"), l.wareId),  DBParam(QStringLiteral("Color"), l.colour),
                           DBParam(QStringLiteral("Size"), l.size),      DBParam(QStringLiteral("Qty"), l.qty),
                           DBParam(QStringLiteral("Price"), l.price),    DBParam(QStringLiteral("Fund"), l.fund),
                           DBParam(QStringLiteral("dlNote"), Empty())};
        // Count lines also store the book and counted quantities.
        if (doc.count) line << DBParam(QStringLiteral("BookQty"), l.bookQty) << DBParam(QStringLiteral("ReguQty"), l.counted);
        Row(table + QStringLiteral("dl"), line);
        // Only lines with a size get a size line.
        if (l.size.isEmpty()) continue;
        if (!doc.count) {
            WriteSizeLine(QStringLiteral("movedlsizes"), lineId, l.size, l.qty);
        } else {
            // Count size lines are keyed by Id and also carry BookQty and ReguQty, so they are
            // written here rather than through WriteSizeLine.
            Row(QStringLiteral("regulatedlsizes"),
                {DBParam(QStringLiteral("Id"), NextKey(QStringLiteral("regulatedlsizes"))),
                 DBParam(QStringLiteral("BilldlId"), lineId), DBParam(QStringLiteral("SizeId"), l.sizeId),
                 DBParam(QStringLiteral("Qty"), l.qty), DBParam(QStringLiteral("BookQty"), l.bookQty),
                 DBParam(QStringLiteral("ReguQty"), l.counted)});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Receipts, payments, other receivables and payables

void TDemoFirm::Settle(const SettleKind& kind, const QDate& day, Partner& partner) {
    // Open documents at least 7 days old are removed from the partner's list. The loop runs
    // backwards so takeAt does not shift indexes still to visit, and prepend keeps due in the
    // original order.
    QList<Pending> due;
    for (qsizetype i = partner.pending.size() - 1; i >= 0; --i)
        if (partner.pending[i].date.daysTo(day) >= 7) due.prepend(partner.pending.takeAt(i));
    double net = 0;
    for (const Pending& p : due) net += p.amount;
    // The sign follows the net amount, so when returns outweigh purchases or sales the settlement
    // goes the other way.
    const int sign = net >= 0 ? 1 : -1;
    // Accumulated other debts are collected only in a positive settlement, and only when they are
    // positive.
    const double other1 = sign > 0 && partner.otherAmount > 0 ? Money(partner.otherAmount) : 0.0;
    // Nothing is due and there is no other debt to collect, so no document is written.
    if (due.isEmpty() && other1 <= 0) return;
    if (other1 > 0) partner.otherAmount = 0;
    // In 5% of cases an advance of 500 to 5000, in steps of 100, is added.
    const double advance1 = m_rng.Chance(0.05) ? m_rng.Range(5, 50) * 100.0 : 0.0;

    // Each document is settled in full; now and then the odd units are allowed as discount.
    struct Line {
        // Points into due, which is not changed after this, so the pointers stay valid.
        const Pending* document;
        double settled, discount;
    };
    QList<Line> lines;
    double settled1 = 0, discount1 = 0;
    for (const Pending& p : due) {
        // The amount is multiplied by the sign, so in a negative settlement the negative documents
        // become positive lines and any positive ones become negative.
        double settled = Money(sign * p.amount), discount = 0;
        if (sign > 0 && settled > 100 && m_rng.Chance(0.2)) {
            // The amount above the last whole ten becomes a discount. For example, 123.45 is split
            // into 120 settled and 3.45 discount.
            discount = Money(settled - std::floor(settled / 10) * 10);
            settled = Money(settled - discount);
        }
        lines.append({&p, settled, discount});
        settled1 += settled;
        discount1 += discount;
    }
    settled1 = Money(settled1);
    discount1 = Money(discount1);

    const int currency = partner.currency;
    const double rate = Rate(currency, day);
    // Yuan partners (currency 0) use the second bank account 30% of the time; everyone else uses
    // their currency's account.
    const int bank = currency == 0 && m_rng.Chance(0.3) ? m_bank2 : m_currencies[currency].account;
    // Receipts bring money in and payments take it out. For example, a payment with sign 1 and 500
    // in total moves -500, and Cover is asked for 500 before the balance drops.
    const double moved = (kind.customer ? sign : -sign) * (settled1 + other1 + advance1);
    Cover(day, bank, -moved);
    m_balances[bank] += moved;

    // A settlementWriter option receives the settlement instead of the rows below.
    if (m_options.settlementWriter) {
        DemoSettlement settlement{.customer = kind.customer,
                                  .day = day,
                                  .partnerId = partner.id,
                                  .sign = sign,
                                  .bankId = bank,
                                  .handmanId = partner.employee,
                                  .bizhongId = m_currencies[currency].id,
                                  .rate = rate,
                                  .prefund1 = advance1,
                                  .other1 = other1,
                                  .approve = day.daysTo(m_last) > 30,
                                  .lines = {}};
        for (const Line& l : lines)
            settlement.lines.append({l.document->id, l.document->code, l.settled, l.discount});
        m_options.settlementWriter(settlement);
        return;
    }
    int id;
    QString code;
    TDBParameters header = Header(kind.table, kind.prefix, day, &id, &code);
    // Each local amount is the rounded foreign amount multiplied by the rate.
    header << DBParam(QStringLiteral("ClientId"), partner.id) << DBParam(QStringLiteral("Prefund"), Money(advance1 * rate))
           << DBParam(QStringLiteral("Prefund1"), advance1) << DBParam(QStringLiteral("OtherFund"), Money(other1 * rate))
           << DBParam(QStringLiteral("OtherFund1"), other1) << DBParam(kind.settled, Money(settled1 * rate))
           << DBParam(kind.settled + u'1', settled1) << DBParam(QStringLiteral("DisFund"), Money(discount1 * rate))
           << DBParam(QStringLiteral("DisFund1"), discount1) << DBParam(QStringLiteral("Sign"), sign)
           << DBParam(QStringLiteral("BankId"), bank) << DBParam(QStringLiteral("HandmanId"), partner.employee)
           << DBParam(QStringLiteral("BizhongId"), m_currencies[currency].id)
           << DBParam(QStringLiteral("BizhongRate"), rate);
    Row(kind.table, header);
    // Each line gets its own dlId and repeats the settled document's id and code.
    for (const Line& l : lines)
        Row(kind.lines, {DBParam(QStringLiteral("dlId"), NextKey(kind.lines, QStringLiteral("dlId"))),
                         DBParam(QStringLiteral("MastId"), id), DBParam(kind.document, l.document->id),
                         DBParam(kind.documentCode, l.document->code), DBParam(kind.lineFund, l.settled),
                         DBParam(QStringLiteral("dlDisFund"), l.discount), DBParam(QStringLiteral("dlNote"), Empty())});
}

void TDemoFirm::OtherDebt(const QDate& day, bool receivable) {
    // Customers are picked from index 1 upward, the same range Day uses for wholesale; any
    // supplier can be picked.
    Partner& partner = receivable ? m_customers[m_rng.Range(1, int(m_customers.size()) - 1)]
                                  : m_suppliers[m_rng.Range(0, int(m_suppliers.size()) - 1)];
    // 85% of these documents raise the debt; the rest reduce it.
    const int sign = m_rng.Chance(0.85) ? 1 : -1;
    // Amounts run from 50 to 3000 in steps of 10, in the partner's currency.
    const double fund1 = m_rng.Range(5, 300) * 10.0;
    const double rate = Rate(partner.currency, day);
    // The signed amount accumulates on the partner and is collected by the next positive Settle.
    partner.otherAmount += sign * fund1;
    if (m_options.shouldWriter) {
        // Items are picked separately in each branch, so the two paths draw from the random
        // generator in the same way.
        const int item = m_rng.Pick(receivable ? m_shouldinItems : m_shouldoutItems);
        m_options.shouldWriter({.customer = receivable,
                                .day = day,
                                .partnerId = partner.id,
                                .itemId = item,
                                .sign = sign,
                                .handmanId = Employee(),
                                .bizhongId = m_currencies[partner.currency].id,
                                .rate = rate,
                                .fund1 = fund1,
                                .approve = day.daysTo(m_last) > 30});
        return;
    }
    const QString table = receivable ? QStringLiteral("fn_shouldin") : QStringLiteral("fn_shouldout");
    int id;
    QString code;
    TDBParameters header = Header(table, receivable ? QStringLiteral("YS") : QStringLiteral("YF"), day, &id, &code);
    header << DBParam(QStringLiteral("ClientId"), partner.id)
           << DBParam(QStringLiteral("ItemId"), m_rng.Pick(receivable ? m_shouldinItems : m_shouldoutItems))
           << DBParam(QStringLiteral("Fund"), Money(fund1 * rate)) << DBParam(QStringLiteral("Fund1"), fund1)
           << DBParam(QStringLiteral("Sign"), sign) << DBParam(QStringLiteral("HandmanId"), Employee())
           << DBParam(QStringLiteral("BizhongId"), m_currencies[partner.currency].id)
           << DBParam(QStringLiteral("BizhongRate"), rate);
    Row(table, header);
}

// ---------------------------------------------------------------------------------------------
// Cash and bank

void TDemoFirm::MoneyDocuments(const QDate& day) {
    const int scale = m_options.scale;
    // Monthly: rent of every warehouse and shop, wages, utilities; interest on the main account.
    if (day.day() == 25) {
        // On the 25th: one rent outlay per entry in m_rents, wages of 4000 to 6000 per employee,
        // and utilities of 800 to 2000 per warehouse, all from the main account.
        for (double rent : m_rents) CashDocument(day, false, m_outlayItems[0], m_bank, rent);
        CashDocument(day, false, m_outlayItems[2], m_bank, m_employees.size() * m_rng.Range(40, 60) * 100.0);
        CashDocument(day, false, m_outlayItems[1], m_bank, m_houses.size() * m_rng.Range(8, 20) * 100.0);
    }
    // On the 21st: income item 0 is credited to the main account, scaled by the firm's size.
    if (day.day() == 21) CashDocument(day, true, m_incomeItems[0], m_bank, Money(m_rng.Between(80, 400) * scale));
    for (int i = m_rng.Count(0.25 * scale); i > 0; --i) {
        const double amount = m_rng.Range(2, 80) * 10.0;
        // Small outlays use items 3 to 6. They are paid in cash when the cash desk holds enough,
        // otherwise from the main account.
        const int item = m_outlayItems[m_rng.Range(3, 6)];
        CashDocument(day, false, item, m_balances.value(m_cash) >= amount ? m_cash : m_bank, amount);
    }
    // Occasional small cash income of 30 to 300.
    for (int i = m_rng.Count(0.03 * scale); i > 0; --i)
        CashDocument(day, true, m_incomeItems[1], m_cash, m_rng.Range(3, 30) * 10.0);

    // Mondays the takings of the shops go to the bank.
    const double cash = m_balances.value(m_cash);
    // Cash above 5000 is banked in hundreds, leaving a little over 3000. For example, 8765 in cash
    // gives a deposit of 5700 and leaves 3065.
    if (day.dayOfWeek() == 1 && cash > 5000) {
        const double amount = std::floor((cash - 3000) / 100) * 100;
        BankTransfer(day, m_cash, m_bank, amount, amount, false, QStringLiteral("现金存入银行"));
    }
    // Quarter end: foreign currency is exchanged into the main account.
    if (day.month() % 3 == 0 && day.day() == 28)
        for (int c = 1; c < m_currencies.size(); ++c) {
            // On the 28th of each quarter-end month, 80% of any foreign balance of at least 1000
            // is exchanged in hundreds. For example, 2550 gives 2000, credited at the day's rate.
            const int account = m_currencies[c].account;
            const double balance = m_balances.value(account);
            if (balance < 1000) continue;
            const double out = std::floor(balance * 0.8 / 100) * 100;
            BankTransfer(day, account, m_bank, out, Money(out * Rate(c, day)), true, QStringLiteral("外币兑换"));
        }
}

void TDemoFirm::CashDocument(const QDate& day, bool income, int item, int account, double amount) {
    // Outlays are covered first, so the account can pay them; income needs no cover.
    if (!income) Cover(day, account, amount);
    // The balance changes before the document is written, whichever writer is used.
    m_balances[account] += income ? amount : -amount;
    if (m_options.cashWriter) {
        m_options.cashWriter({.income = income,
                              .day = day,
                              .itemId = item,
                              .bankId = account,
                              .handmanId = Employee(),
                              .bizhongId = m_currencies[0].id,
                              .fund1 = amount,
                              .approve = day.daysTo(m_last) > 30});
        return;
    }
    const QString table = income ? QStringLiteral("fn_income") : QStringLiteral("fn_outlay");
    int id;
    QString code;
    TDBParameters header = Header(table, income ? QStringLiteral("SL") : QStringLiteral("FY"), day, &id, &code);
    // Cash documents are always in yuan: Fund and Fund1 are equal, the rate is 1, and there is no
    // client.
    header << DBParam(QStringLiteral("ItemId"), item) << DBParam(QStringLiteral("BankId"), account)
           << DBParam(QStringLiteral("Fund"), amount) << DBParam(QStringLiteral("Fund1"), amount)
           << DBParam(QStringLiteral("ClientId"), NullInt()) << DBParam(QStringLiteral("HandmanId"), Employee())
           << DBParam(QStringLiteral("BizhongId"), m_currencies[0].id) << DBParam(QStringLiteral("BizhongRate"), 1.0);
    Row(table, header);
}

void TDemoFirm::Cover(const QDate& day, int account, double amount) {
    // Stops for non-positive amounts, when the balance already suffices, when appending, and for
    // the cash desk.
    const double shortfall = amount - m_balances.value(account);
    // Appending sees only the opening balances, and the cash desk never pays more than it holds.
    if (amount <= 0 || shortfall <= 0 || m_options.append || account == m_cash) return;
    // Looks for a foreign currency whose account this is; 0 means the account is a yuan account.
    int currency = 0;
    for (int c = 1; c < m_currencies.size(); ++c)
        if (m_currencies[c].account == account) currency = c;
    if (currency > 0) {
        // Whole thousands of the currency, bought with yuan from the main account.
        const double in = std::ceil(shortfall / 1000) * 1000;
        // The foreign shortfall is rounded up to whole thousands; for example, 1234.5 becomes
        // 2000. The main account is covered for its yuan cost first, since buying the currency
        // takes money from it.
        const double out = Money(in * Rate(currency, day));
        Cover(day, m_bank, out);
        BankTransfer(day, m_bank, account, out, in, true, QStringLiteral("购汇"));
        return;
    }
    // The two yuan accounts help each other out in whole ten thousands, as far as the other holds.
    const int from = account == m_bank ? m_bank2 : m_bank;
    // The amount moved is the shortfall rounded up to ten thousands, limited to what the other
    // account holds in whole ten thousands. For example, a shortfall of 12000 with 35000 available
    // moves 20000; with 8000 available nothing moves.
    const double move = std::min(std::ceil(shortfall / 10000) * 10000, std::floor(m_balances.value(from) / 10000) * 10000);
    if (move > 0) BankTransfer(day, from, account, move, move, false, QStringLiteral("资金调拨"));
}

void TDemoFirm::BankTransfer(const QDate& day, int from, int to, double out, double in, bool exchange,
                             const QString& note) {
    // Both balances change before either writer runs. The two amounts differ only in exchanges.
    m_balances[from] -= out;
    m_balances[to] += in;
    if (m_options.bankTransferWriter) {
        m_options.bankTransferWriter({.day = day,
                                      .outId = from,
                                      .inId = to,
                                      .handmanId = Employee(),
                                      .outFund = out,
                                      .inFund = in,
                                      .exchange = exchange,
                                      .note = note,
                                      .approve = day.daysTo(m_last) > 30});
        return;
    }
    int id;
    QString code;
    // The transfer's note is passed to Header, which places it in the document header's note
    // column.
    TDBParameters header = Header(QStringLiteral("fn_bnktransfer"), QStringLiteral("BT"), day, &id, &code, note);
    header << DBParam(QStringLiteral("InId"), to) << DBParam(QStringLiteral("OutId"), from)
           << DBParam(QStringLiteral("OutFund"), out) << DBParam(QStringLiteral("InFund"), in)
           << DBParam(QStringLiteral("Exchange"), exchange) << DBParam(QStringLiteral("HandmanId"), Employee());
    Row(QStringLiteral("fn_bnktransfer"), header);
}

// ---------------------------------------------------------------------------------------------
// Salesman commission: on the first of each month, for the sales not yet on a commission.

void TDemoFirm::Commissions(const QDate& day) {
    // Commissions are written only on the first of the month, covering everything collected since
    // the last run.
    if (day.day() != 1) return;
    for (int s = 0; s < m_salesmen.size(); ++s) {
        // take empties each salesman's list, so every sale and return is put on one commission
        // document only.
        const QList<CommissionItem> items = m_commission.take(m_salesmen[s]);
        if (items.isEmpty()) continue;
        double fund = 0, qty = 0;
        for (const CommissionItem& i : items) {
            fund += i.fund;
            qty += i.qty;
        }
        fund = Money(fund);
        // Salesmen at odd indexes use the step formula: 3% above 50000, otherwise 2%. The others
        // use a flat 2%. For example, 60000 gives 1800 on the step formula and 1200 on the flat
        // one.
        const bool step = s % 2 == 1;
        const double cut = Money(step && fund > 50000 ? fund * 0.03 : fund * 0.02);
        int id;
        QString code;
        TDBParameters header = Header(QStringLiteral("salemancut"), QStringLiteral("ST"), day, &id, &code,
                                      QStringLiteral("%1月提成").arg(day.addMonths(-1).month()));
        header << DBParam(QStringLiteral("SalemanId"), m_salesmen[s]) << DBParam(QStringLiteral("Fundt"), fund)
               << DBParam(QStringLiteral("Qtyt"), qty) << DBParam(QStringLiteral("Billt"), int(items.size()))
               << DBParam(QStringLiteral("FormulaId"), step ? m_formulaStep : m_formulaFlat)
               << DBParam(QStringLiteral("Cutfund"), cut);
        Row(QStringLiteral("salemancut"), header);
        // One salemancutdl row per item; returns are included, with their negative totals already
        // counted in Fundt and Qtyt.
        for (const CommissionItem& i : items)
            Row(QStringLiteral("salemancutdl"),
                {DBParam(QStringLiteral("dlId"), NextKey(QStringLiteral("salemancutdl"), QStringLiteral("dlId"))),
                 DBParam(QStringLiteral("MastId"), id), DBParam(QStringLiteral("SaleId"), i.saleId)});
    }
}
