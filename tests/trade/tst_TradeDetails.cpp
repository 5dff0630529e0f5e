// The detail-line lists of purchases and sales: signs, conditions, the row limit and the
// newest-first order the bill windows' last-price lookup and the price history rely on.

#include "DocumentKinds.h"
#include "TradeFixture.h"

#include "trade/TBuyDetails.h"
#include "trade/TSaleDetails.h"

namespace {

// Maps a document kind to its detail set and to the condition field that names its partner, the
// supplier for purchases and the customer for sales, so each test body runs unchanged for both
// kinds.
template <class K> struct DetailsOf;
template <> struct DetailsOf<BuyKind> {
    using Set = TBuyDetails;
    static TField* Partner(TBuyCondition& c) { return c.xSupplierIdFld; }
};
template <> struct DetailsOf<SaleKind> {
    using Set = TSaleDetails;
    static TField* Partner(TSaleCondition& c) { return c.xClientIdFld; }
};

// A document of the kind on a date with one line per (goods item, quantity, local price).
template <class K>
typename K::Record Saved(const QDate& date, const QList<std::tuple<int, double, double>>& lines, int typeId = 1,
                         int partnerId = 1, const QString& note = {}) {
    // One line per tuple. Price and Price1 both take the given local price, and Fund is quantity
    // times price, so 2 at 10 stores 20.
    typename K::Record bill = MakeBill<K>(0);
    bill.BizDate = QDateTime(date, QTime(0, 0));
    bill.TypeId = typeId;
    // Both kinds keep the partner in ClientId, so a purchase's supplier is set here as well.
    bill.ClientId = partnerId;
    bill.Note = note;
    for (const auto& [ware, qty, price] : lines) {
        typename K::Line line;
        line.WareId = ware;
        line.Qty = qty;
        line.Price = price;
        line.Price1 = price;
        line.Fund = qty * price;
        bill.Details.append(line);
    }
    QString message;
    // A failed save is reported, but the bill is still returned and the test goes on.
    EXPECT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();
    return bill;
}

template <class D> QList<double> Prices(D& set) {
    QList<double> out;
    // Prices come in the set's row order so that order can be checked; callers that only check
    // membership sort them.
    for (int r = 0; r < set.RecordCount(); ++r) out << set.DataSet()->CellValue(r, set.PriceFld->Index()).toDouble();
    return out;
}

} // namespace

using TradeDetails = TradeTest;

// Type 2 is a return: its 10 at 5 comes out as -10 and -50. Newest first orders by date and,
// within a day, puts the later line first, giving 12, 11, 5, 10. A top of 1 with partner 1 leaves
// the last price 12, and partner 2 finds nothing.
TEST_P(TradeDetails, ReturnsCountNegativeAndTopOneNewestFirstGivesTheLastPrice) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        using D = DetailsOf<K>;
        SCOPED_TRACE(K::Name().toStdString());
        Saved<K>(QDate(2013, 9, 1), {{1, 2, 10}});
        Saved<K>(QDate(2013, 9, 5), {{1, 1, 11}, {1, 1, 12}}); // same day: the later line wins
        Saved<K>(QDate(2013, 9, 3), {{1, 10, 5}}, 2);          // a return
        Saved<K>(QDate(2013, 9, 9), {{2, 1, 99}});             // another item

        typename D::Set all;
        all.Condition().xWareIdFld->SetValue(1);
        all.Condition().xOrderByDateDescFld->SetValue(true);
        all.Open();
        EXPECT_EQ(Prices(all), (QList<double>{12, 11, 5, 10}));
        // Locate makes that row current, and the field accessors then read from it.
        all.DataSet()->Locate(QStringLiteral("Price"), 5.0);
        EXPECT_DOUBLE_EQ(all.QtyFld->AsFloat(), -10);
        EXPECT_DOUBLE_EQ(all.FundFld->AsFloat(), -50);

        typename D::Set last;
        D::Partner(last.Condition())->SetValue(1);
        last.Condition().xWareIdFld->SetValue(1);
        last.Condition().xTopFld->SetValue(1);
        last.Condition().xOrderByDateDescFld->SetValue(true);
        last.Open();
        EXPECT_EQ(Prices(last), QList<double>{12});

        typename D::Set other;
        D::Partner(other.Condition())->SetValue(2);
        other.Condition().xWareIdFld->SetValue(1);
        other.Open();
        EXPECT_TRUE(other.IsEmpty());
    });
}

TEST_P(TradeDetails, ConditionsOnNotesCategoriesDistrictsAndGoodsTexts) {
    // Category 0102 sits under 01, while 02 is separate. Goods 1 goes to 0102 with look-up code
    // SY, goods 2 to 02, and goods 3 gets no class. Customer 1 is placed in district 0102.
    Database.Execute(QStringLiteral("insert into wareclass (Id, Code, Name) values (1, '01', '服装'), (2, '0102', '上衣'), (3, '02', '鞋')"));
    Database.Execute(QStringLiteral("update ware set ClassId=2, LookId='SY' where Id=1"));
    Database.Execute(QStringLiteral("update ware set ClassId=3 where Id=2"));
    Database.Execute(QStringLiteral("insert into districts (Id, Code, Name) values (1, '0102', '浦东')"));
    Database.Execute(QStringLiteral("update client set DistrictId=1 where Id=1"));
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        using D = DetailsOf<K>;
        SCOPED_TRACE(K::Name().toStdString());
        // Prices 1, 2 and 3 identify goods items 1, 2 and 3 in the results; the header note
        // applies to all three lines.
        auto bill = Saved<K>(QDate(2013, 9, 1), {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}}, 1, 1, QStringLiteral("急单"));
        // Saved sets no line note, so it is written here; the doubled quote stores O'Brien.
        Database.Execute(QStringLiteral("update %1 set dlNote='O''Brien' where WareId=3").arg(K::Lines()));
        struct Case {
            const char* name;
            std::function<void(typename D::Set&)> set;
            QList<double> prices;
        };
        // The class condition matches codes from their start: 01 reaches goods 1 through 0102, 1
        // matches nothing, and goods 2's class 02 lies outside 01.
        const QList<Case> cases{
            {"header note", [](auto& s) { s.Condition().xNoteFld->SetValue(QStringLiteral("急")); }, {1, 2, 3}},
            {"line note with a quote", [](auto& s) { s.Condition().xNoteFld->SetValue(QStringLiteral("O'B")); }, {3}},
            {"category and below", [](auto& s) { s.Condition().xWareClassIdFld->SetValue(QStringLiteral("01")); }, {1}},
            {"category prefix only", [](auto& s) { s.Condition().xWareClassIdFld->SetValue(QStringLiteral("1")); }, {}},
            {"goods code", [](auto& s) { s.Condition().xWareCodeFld->SetValue(QStringLiteral("W2")); }, {2}},
            {"look-up code", [](auto& s) { s.Condition().xWareLookIdFld->SetValue(QStringLiteral("SY")); }, {1}},
            {"goods name", [](auto& s) { s.Condition().xWareNameFld->SetValue(QStringLiteral("货品3")); }, {3}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            typename D::Set set;
            c.set(set);
            set.Open();
            QList<double> prices = Prices(set);
            // Sorted because these cases check which lines come back, not their order.
            std::sort(prices.begin(), prices.end());
            EXPECT_EQ(prices, c.prices);
        }
        // Both tables are emptied so the next run and the district checks below start with no
        // documents.
        Database.Execute(QStringLiteral("delete from %1").arg(K::Lines()));
        Database.Execute(QStringLiteral("delete from %1").arg(K::Header()));
    });
    // Customer 1 is in district 0102, so 01 and 0102 each find the one sale and 0103 finds none;
    // each pass saves a sale and removes it again.
    for (const auto& [code, rows] : {std::pair{"01", 1}, {"0102", 1}, {"0103", 0}}) {
        Saved<SaleKind>(QDate(2013, 9, 1), {{1, 1, 1}});
        TSaleDetails set;
        set.Condition().xDistCodeFld->SetValue(QString::fromLatin1(code));
        set.Open();
        EXPECT_EQ(set.RecordCount(), rows) << code;
        Database.Execute(QStringLiteral("delete from saledl"));
        Database.Execute(QStringLiteral("delete from sale"));
    }
}

TEST_P(TradeDetails, WithoutTopTheListStopsAtTwoThousandLines) {
    QList<std::tuple<int, double, double>> lines;
    // Makes 2001 lines priced 0 to 2000, spread over goods items 1, 2 and 3 in turn.
    for (int i = 0; i < 2001; ++i) lines.append({i % 3 + 1, 1, double(i)});
    Saved<BuyKind>(QDate(2013, 9, 1), lines);
    TBuyDetails set;
    // A list sorted in the window still loses the last line of the statement's order.
    set.DataSet()->SetSort(QStringLiteral("Price desc"));
    set.Open();
    EXPECT_EQ(set.RecordCount(), 2000);
    EXPECT_TRUE(set.Cut()); // and says so
    // The limit applies to the statement before the window sort. The highest price left is 1999,
    // so the dropped line is the one priced 2000.
    EXPECT_DOUBLE_EQ(set.PriceFld->AsFloat(), 1999);
    set.DataSet()->SetSort(QString());
    // An explicit top replaces the 2000-line limit and is not reported as cut; newest first, the
    // last line, priced 2000, leads.
    set.Condition().xTopFld->SetValue(50);
    set.Condition().xOrderByDateDescFld->SetValue(true);
    set.Open();
    ASSERT_EQ(set.RecordCount(), 50);
    EXPECT_FALSE(set.Cut());
    EXPECT_DOUBLE_EQ(set.PriceFld->AsFloat(), 2000); // the newest line first
    // Fewer lines than the limit: the whole list.
    set.Condition().Reset();
    set.Condition().xWareIdFld->SetValue(1);
    set.Open();
    EXPECT_EQ(set.RecordCount(), 667);
    EXPECT_FALSE(set.Cut());
}

INSTANTIATE_DB_TEST(TradeDetails);
