/*
 * Builds a small firm with hand-worked figures on top of the trade fixture. It adds categories,
 * districts, goods, a second partner, an employee and a foreign currency, then writes four
 * purchases and four sales straight into the tables through InsertDocument. After them come a
 * payment, a receipt and a commission document that point at those documents. InsertBuy and
 * InsertSale only choose the header table, the line table and the person column, and
 * InsertDocument derives every header and line amount from the TLine values. Everything here
 * relies on the rows with Id 1 that TradeTest::SetUp writes, so SetUp stops early when the base
 * test was skipped.
 */
#include "AnalysisFixture.h"

// Purchases                                                      local amount
//   1  2013-03-31 Sun  normal  supplier 1  buyer 1  W1 10 x 5.00   50.00
//   2  2013-03-15 Fri  return  supplier 1  buyer 2  W1 10 x 5.00  -50.00
//   3  2013-04-01 Mon  normal  supplier 2  buyer 1  W2  2 x 13.00  26.00  (rate 6.5: 4.00 in its currency)
//   4  2014-01-07 Tue  normal  supplier 2  buyer 1  W3  4 x 2.50   10.00  note "O'Brien 100%"
//   payment 1 settles purchase 1: 45.00 paid, 5.00 discount
// Sales                                                               amount    cost
//   1  2013-03-31 Sun  normal  customer 1 (0102) salesman 1  W1 2 x 50  100.00   62.50
//   2  2013-04-02 Tue  return  customer 1 (0102) salesman 1  W1 2 x 50 -100.00  -62.50
//   3  2013-04-03 Wed  normal  customer 2 (0103) salesman 2  W2 1 x 65   65.00   none  (rate 6.5), house 2
//   4  2013-05-04 Sat  normal  customer 1 (0102) salesman 1  W3 1 x 0     0.00    3.00
//   receipt 1 settles sale 1: 50.00 received, 20.00 discount (30.00 paid on the spot)
//   commission document 1 holds sale 3
// Goods: W1 in 0102, W2 in 02, W3 in 01, W4 in 01 (never traded), W5 without a category.

void AnalysisTest::SetUp() {
    TradeTest::SetUp();
    if (IsSkipped()) return;
    // Categories and districts share ids and codes, except that district 3 gets code 0103 instead
    // of 02, giving districts 01, 0102 and 0103 beside categories 01, 0102 and 02.
    for (const auto& [id, code, name] : {std::tuple{1, "01", "服装"}, {2, "0102", "衬衫"}, {3, "02", "鞋"}}) {
        Database.Execute(QStringLiteral("insert into wareclass (Id, Code, Name) values (:Id, :Code, :Name)"),
                         {DBParam("Id", id), DBParam("Code", QString::fromUtf8(code)), DBParam("Name", QString::fromUtf8(name))});
        Database.Execute(QStringLiteral("insert into districts (Id, Code, Name) values (:Id, :Code, :Name)"),
                         {DBParam("Id", id), DBParam("Code", QString::fromUtf8(id == 3 ? "0103" : code)),
                          DBParam("Name", QStringLiteral("地区%1").arg(id))});
    }
    // Goods 1 goes into category 0102, goods 2 into 02 and goods 3 into 01, as the table above
    // lists.
    Database.Execute(QStringLiteral("update ware set ClassId=2 where Id=1"));
    Database.Execute(QStringLiteral("update ware set ClassId=3 where Id=2"));
    Database.Execute(QStringLiteral("update ware set ClassId=1 where Id=3"));
    Database.Execute(QStringLiteral("insert into ware (Id, ClassId, Code, Name, CostId) values (4, 1, 'W4', '货品4', 0)"));
    // No ClassId is written, so W5 has no category.
    Database.Execute(QStringLiteral("insert into ware (Id, Code, Name, CostId) values (5, 'W5', '货品5', 0)"));
    Database.Execute(QStringLiteral("insert into supplier (Id, Name, Linkman) values (2, '供应商乙', '王五')"));
    // Customer 1 is placed in district 2 (code 0102) and customer 2 in district 3 (code 0103).
    Database.Execute(QStringLiteral("update client set DistrictId=2 where Id=1"));
    Database.Execute(QStringLiteral("insert into client (Id, Name, DistrictId) values (2, '客户乙', 3)"));
    Database.Execute(QStringLiteral("insert into employee (Id, Name) values (2, '李四')"));
    // Currency 2 is the one InsertDocument picks for any document whose rate is not 1.
    Database.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (2, '美元', 6.5)"));

    InsertBuy({.id = 1, .date = {2013, 3, 31}, .lines = {{1, 10, 5}}});
    // Type 2 marks the return; it is dated before purchase 1 and made by buyer 2.
    InsertBuy({.id = 2, .date = {2013, 3, 15}, .type = 2, .person = 2, .lines = {{1, 10, 5}}});
    InsertBuy({.id = 3, .date = {2013, 4, 1}, .partner = 2, .rate = 6.5, .lines = {{2, 2, 13}}});
    InsertBuy({.id = 4, .date = {2014, 1, 7}, .partner = 2, .note = QStringLiteral("O'Brien 100%"), .lines = {{3, 4, 2.5}}});
    // With rate 1 the 30 paid on the spot is stored both as RecpFund and as RecpFund1, and each
    // line's Cost is 62.5.
    InsertSale({.id = 1, .date = {2013, 3, 31}, .lines = {{1, 2, 50, 62.5}}, .onTheSpot = 30});
    InsertSale({.id = 2, .date = {2013, 4, 2}, .type = 2, .lines = {{1, 2, 50, 62.5}}});
    // Rate 6.5 turns 1 x 65 into ShldFund 65, ShldFund1 10 and Price1 10; no cost is given, so the
    // Cost column receives an empty QVariant.
    InsertSale({.id = 3, .date = {2013, 4, 3}, .partner = 2, .person = 2, .house = 2, .rate = 6.5, .lines = {{2, 1, 65}}});
    // At price 0, Fund and ShldFund are both 0 while the line still carries a cost of 3.0.
    InsertSale({.id = 4, .date = {2013, 5, 4}, .lines = {{3, 1, 0, 3.0}}});

    Database.Execute(QStringLiteral("insert into payment (Id, Code, ClientId, Sign) values (1, 'FK1', 1, 1)"));
    // 45 paid plus 5 discount equals purchase 1's whole 50.00.
    Database.Execute(QStringLiteral("insert into paymentdl (dlId, MastId, BuyId, dlPayFund, dlDisFund) values (1, 1, 1, 45, 5)"));
    Database.Execute(QStringLiteral("insert into receipt (Id, Code, ClientId, Sign) values (1, 'SK1', 1, 1)"));
    // 50 received plus 20 discount plus the 30 paid on the spot makes sale 1's 100.00.
    Database.Execute(QStringLiteral("insert into receiptdl (dlId, MastId, SaleId, dlRecFund, dlDisFund) values (1, 1, 1, 50, 20)"));
    Database.Execute(QStringLiteral("insert into salemancut (Id, Code, SalemanId) values (1, 'TC1', 2)"));
    Database.Execute(QStringLiteral("insert into salemancutdl (dlId, MastId, SaleId) values (1, 1, 3)"));
}

void AnalysisTest::InsertBuy(const TDoc& doc) {
    InsertDocument(QStringLiteral("buy"), QStringLiteral("buydl"), QStringLiteral("BuymanId"), doc);
}

void AnalysisTest::InsertSale(const TDoc& doc) {
    InsertDocument(QStringLiteral("sale"), QStringLiteral("saledl"), QStringLiteral("SalemanId"), doc);
}

void AnalysisTest::InsertDocument(const QString& header, const QString& lines, const QString& person,
                                  const TDoc& doc) {
    // Sums the lines in local money, e.g. purchase 3: 2 x 13 = 26.
    double total = 0;
    for (const TLine& l : doc.lines) total += l.qty * l.price;
    // Table and person column go in through arg, while values are bound. Code becomes header plus
    // id, e.g. "buy3". ShldFund1 is total / rate (26 / 6.5 = 4), and RecpFund is onTheSpot x rate
    // because onTheSpot is in the document currency.
    Database.Execute(
        QStringLiteral("insert into %1 (Id, Code, BizDate, TypeId, ClientId, %2, HouseId, BizhongId, BizhongRate, "
                       "ShldFund, ShldFund1, RecpFund, RecpFund1, [Note]) values (:Id, :Code, :BizDate, :TypeId, "
                       ":ClientId, :Person, :HouseId, :BizhongId, :Rate, :Shld, :Shld1, :Recp, :Recp1, :Note)")
            .arg(header, person),
        {DBParam("Id", doc.id), DBParam("Code", QStringLiteral("%1%2").arg(header).arg(doc.id)),
         DBParam("BizDate", QDateTime(doc.date, QTime(0, 0))), DBParam("TypeId", doc.type),
         DBParam("ClientId", doc.partner), DBParam("Person", doc.person), DBParam("HouseId", doc.house),
         DBParam("BizhongId", doc.rate == 1 ? 1 : 2), DBParam("Rate", doc.rate), DBParam("Shld", total),
         DBParam("Shld1", total / doc.rate), DBParam("Recp", doc.onTheSpot * doc.rate),
         DBParam("Recp1", doc.onTheSpot), DBParam("Note", doc.note)});
    int dlId = doc.id * 100;
    for (const TLine& l : doc.lines) {
        QString columns = QStringLiteral("dlId, MastId, WareId, Qty, Price, Price1, Fund, dlNote");
        QString values = QStringLiteral(":dlId, :MastId, :WareId, :Qty, :Price, :Price1, :Fund, ''");
        TDBParameters params{DBParam("dlId", ++dlId), DBParam("MastId", doc.id),
                             DBParam("WareId", l.ware), DBParam("Qty", l.qty), DBParam("Price", l.price),
                             DBParam("Price1", l.price / doc.rate), DBParam("Fund", l.qty * l.price)};
        // Only sale lines get a Cost column.
        if (lines == QLatin1String("saledl")) {
            columns += QStringLiteral(", Cost");
            values += QStringLiteral(", :Cost");
            params << DBParam("Cost", l.cost);
        }
        // The line table and column list are spliced in as text; every value stays a bound
        // parameter.
        Database.Execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(lines, columns, values), params);
    }
}
