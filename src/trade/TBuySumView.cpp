/*
 * Defines the purchase cross-tab members that TCrossTab::Refresh drives through the overrides
 * Source() and Objects(). TBuySumView supplies the shared source: purchase lines with amount and
 * quantity signed by the type's t.Sign, periods taken from the "buy" header's BizDate, and its
 * m_condition's line clauses. Each subclass adds its key columns after the base constructor has
 * created the period columns, calls CreateDataSet, and says how its objects are listed. Goods,
 * supplier and buyer rows come from a list query, categories come from CodeObjects, and years come
 * only from the figures.
 */
#include "TBuySumView.h"

#include "CrossTabObjects.h"

namespace {

// Field names in the order AddPeriodFields requires: 12 months, 4 quarters, 7 weekdays from
// Monday, then the total. The list must have 24 entries and match Labels() in size, or the
// assertion in AddPeriodFields fails.
QStringList Names() {
    return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
            "Spring", "Summer", "Autumn", "Winter", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
            "Saturday", "Sunday", "Total"};
}

// Display labels in the same order as Names(): 12 months, then 4 quarters, then 7 weekdays Monday
// to Sunday, then the total.
QStringList Labels() {
    QStringList labels;
    // For example, m = 3 gives "3月".
    for (int m = 1; m <= 12; ++m) labels << QStringLiteral("%1月").arg(m);
    labels << QStringLiteral("一季度") << QStringLiteral("二季度") << QStringLiteral("三季度") << QStringLiteral("四季度");
    // The day texts are UTF-8 bytes in the source, so they are converted with fromUtf8 before
    // being joined to the prefix.
    for (const char* day : {"一", "二", "三", "四", "五", "六", "日"})
        labels << QStringLiteral("星期") + QString::fromUtf8(day);
    return labels << QStringLiteral("合计");
}

// Builds the missingName callback that Refresh calls for a key absent from the list. The text's %1
// is filled with the key as an integer, so key 42 gives "...Id=42".
std::function<QString(const QVariant&)> NotFound(const QString& text) {
    return [text](const QVariant& key) { return text.arg(key.toInt()); };
}

} // namespace

// The period columns are added here, in the base constructor, so they exist before any subclass
// defines its key columns.
TBuySumView::TBuySumView() { AddPeriodFields(Names(), Labels()); }

TCrossTab::TSource TBuySumView::Source() const {
    // The from callback forwards the text naming the used aliases, so LinesFrom joins only the
    // tables that text needs.
    TSource source{.from = [](const QString& used) { return TBuyCondition::LinesFrom(used); },
                   .amount = QStringLiteral("t.Sign*d.Qty*d.Price"),
                   .qty = QStringLiteral("t.Sign*d.Qty"),
                   .dates = QStringLiteral("buy")};
    // The clauses are added after the struct is built. Refresh uses where.AndText() both to choose
    // the joins and as the statement's conditions.
    m_condition.AddLineClauses(source.where);
    return source;
}

TBuySumWare::TBuySumWare() {
    // The returned struct carries the id, code and name fields plus the full list of goods
    // columns. That list is kept in m_goods so Objects() can pass every goods column in the order
    // the list query fills them.
    const TGoodsColumns goods = AddGoodsColumns(*this, 50, 50, 50, 10);
    WareIdFld = goods.WareIdFld;
    WareCodeFld = goods.WareCodeFld;
    WareNameFld = goods.WareNameFld;
    m_goods = goods.all;
    // Setting QtyTotFld makes Refresh fill the quantity and the average price. For example, a
    // total of 250.00 over a quantity of 20 gives 12.5, rounded to the price decimals.
    AddGoodsTotals(QStringLiteral("合计|平均进价"));
    CreateDataSet();
}

TCrossTab::TObjects TBuySumWare::Objects() const {
    TObjects o{.columns = m_goods, .keyExpr = QStringLiteral("d.WareId"), .nameColumn = WareNameFld,
               .missingName = NotFound(QStringLiteral("没找到相应的货物资料Id=%1"))};
    // GoodsListSql receives the struct's own listParams together with the condition's category and
    // goods-item fields.
    o.listSql = GoodsListSql(m_condition.xWareClassIdFld, m_condition.xWareIdFld, o.listParams);
    return o;
}

TBuySumWarecata::TBuySumWarecata() {
    const TCodeColumns c = AddCodeColumns(*this, "Warecata", QStringLiteral("类别"), 100);
    WarecataIdFld = c.IdFld;
    WarecataCodeFld = c.CodeFld;
    WarecataNameFld = c.NameFld;
    CreateDataSet();
}

TCrossTab::TObjects TBuySumWarecata::Objects() const {
    // A category missing from the list is named with Id 0: its key is the code, not an id.
    return CodeObjects({WarecataIdFld, WarecataCodeFld, WarecataNameFld}, QStringLiteral("wareclass"),
                       QStringLiteral("a.Code"), m_condition.xWareClassIdFld,
                       [](const QVariant&) { return QStringLiteral("没找到相应的类别Id=0"); });
}

// The id is defined first because Refresh treats the first column as the key.
TBuySumSupplier::TBuySumSupplier() {
    SplrIdFld = AddFieldDef<TIntegerField>(QStringLiteral("SplrId"), {}, TFieldType::Integer, false);
    SplrNameFld = AddFieldDef<TWideStringField>(QStringLiteral("SplrName"), QStringLiteral("供应商名称"),
                                                TFieldType::WideString, true, 50);
    AddFieldDef<TWideStringField>(QStringLiteral("SplrLinkman"), QStringLiteral("联系人"), TFieldType::WideString,
                                  true, 50);
    AddFieldDef<TWideStringField>(QStringLiteral("SplrLinktel"), QStringLiteral("联系电话"), TFieldType::WideString,
                                  true, 50);
    CreateDataSet();
}

TCrossTab::TObjects TBuySumSupplier::Objects() const {
    // The list's Id, Name, Linkman and Tel fill the four columns by position. The key is the
    // header's m.ClientId. The contact fields have no member pointers, so they are fetched by
    // name.
    return {.columns = {SplrIdFld, SplrNameFld, FieldByName(QStringLiteral("SplrLinkman")),
                        FieldByName(QStringLiteral("SplrLinktel"))},
            .listSql = IdListSql(QStringLiteral("Id, Name, Linkman, Tel"), QStringLiteral("supplier"),
                                 m_condition.xSupplierIdFld),
            .keyExpr = QStringLiteral("m.ClientId"),
            .nameColumn = SplrNameFld,
            .missingName = NotFound(QStringLiteral("没找到相应的供货商资料Id=%1"))};
}

TBuySumBuyman::TBuySumBuyman() {
    BuymanIdFld = AddFieldDef<TIntegerField>(QStringLiteral("BuymanId"), {}, TFieldType::Integer, false);
    BuymanNameFld = AddFieldDef<TWideStringField>(QStringLiteral("BuymanName"), QStringLiteral("采购员"),
                                                  TFieldType::WideString, true, 30);
    CreateDataSet();
}

TCrossTab::TObjects TBuySumBuyman::Objects() const {
    // Rows are listed from employee, filtered by the condition's buyer id, and matched to lines by
    // m.BuymanId.
    return {.columns = {BuymanIdFld, BuymanNameFld},
            .listSql = IdListSql(QStringLiteral("Id, Name"), QStringLiteral("employee"), m_condition.xBuymanIdFld),
            .keyExpr = QStringLiteral("m.BuymanId"),
            .nameColumn = BuymanNameFld,
            .missingName = NotFound(QStringLiteral("没找到相应的职员资料Id=%1"))};
}

TBuySumYear::TBuySumYear() {
    YearFld = AddFieldDef<TIntegerField>(QStringLiteral("Year"), QStringLiteral("年份"), TFieldType::Integer);
    CreateDataSet();
}

TCrossTab::TObjects TBuySumYear::Objects() const {
    // With no listSql, Refresh creates a row for each year found in the lines and then sorts the
    // rows by year. k.Yr is the year column of the distinct-date list.
    return {.columns = {YearFld}, .keyExpr = YearExpr()};
}
