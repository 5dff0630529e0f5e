/*
 * Defines the sales cross-tabs. A shared base supplies the period columns and the line source.
 * Each subclass adds its member key and name columns and says how to list the members and which
 * expression keys the lines to them. The source clauses come from m_cords, so the condition edited
 * through Condition() filters both the cross-tab and its Cords list. The base constructor runs
 * first, so the period fields are added before each subclass's member columns and its
 * CreateDataSet call.
 */
#include "TSaleSumView.h"

#include "CrossTabObjects.h"

namespace {

// Field names of the 24 period columns: 12 months, 4 quarters, 7 weekdays and the total. They pair
// by position with Labels, so the two lists must change together.
QStringList Names() {
    return {"JanFund", "FebFund", "MarFund", "AprFund", "MayFund", "JunFund", "JulFund", "AugFund",
            "SepFund", "OctFund", "NovFund", "DecFund", "SprFund", "SumFund", "AutFund", "WinFund",
            "MonFund", "TueFund", "WedFund", "ThuFund", "FriFund", "SatFund", "SunFund", "TotFund"};
}

// Captions in the same order as Names: 12 month captions, the four quarters, the seven weekdays
// and the total, again 24 in all.
QStringList Labels() {
    QStringList labels;
    for (const char* month : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"})
        labels << QString::fromUtf8(month) + QStringLiteral("月份|销售额");
    labels << QStringLiteral("一季度") << QStringLiteral("二季度") << QStringLiteral("三季度") << QStringLiteral("四季度");
    for (const char* day : {"一", "二", "三", "四", "五", "六", "日"})
        labels << QStringLiteral("星期") + QString::fromUtf8(day);
    return labels << QStringLiteral("合计|销售额");
}

// Name shown for a key that the member list lacks; for example, key 17 gives 其他Id=17.
QString Other(const QVariant& key) { return QStringLiteral("其他Id=%1").arg(key.toString()); }

} // namespace

TSaleSumView::TSaleSumView() { AddPeriodFields(Names(), Labels()); }

TCrossTab::TSource TSaleSumView::Source() const {
    // amount is the signed quantity times the price of each line, and qty is the signed quantity,
    // so a line whose type has Sign -1 counts against the figures. from passes its argument on to
    // LinesFrom.
    TSource source{.from = [](const QString& used) { return TSaleCondition::LinesFrom(used); },
                   .amount = QStringLiteral("t.Sign*d.Qty*d.Price"),
                   .qty = QStringLiteral("t.Sign*d.Qty"),
                   .dates = QStringLiteral("sale")};
    // The where clauses come from m_cords, so the figures and the Cords list filter alike.
    m_cords.AddClauses(source.where);
    return source;
}

TField* TSaleSumView::AddKey(const char* name) {
    return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer, false);
}

TField* TSaleSumView::AddName(const char* name, const QString& label, int size) {
    return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
}

TSaleSumClient::TSaleSumClient() {
    ClientIdFld = AddKey("ClientId");
    ClientNameFld = AddName("ClientName", QStringLiteral("客户名称"), 100);
    ClientLinkmanFld = AddName("ClientLinkman", QStringLiteral("联系人"), 50);
    ClientLinktelFld = AddName("ClientLinktel", QStringLiteral("联系电话"), 150);
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumClient::Objects() const {
    return {.columns = {ClientIdFld, ClientNameFld, ClientLinkmanFld, ClientLinktelFld},
            .listSql = IdListSql(QStringLiteral("Id, Name, Linkman, Tel"), QStringLiteral("client"), Cond().xClientIdFld),
            .keyExpr = QStringLiteral("m.ClientId"),
            .nameColumn = ClientNameFld,
            .missingName = Other};
}

TSaleSumHouse::TSaleSumHouse() {
    HouseIdFld = AddKey("HouseId");
    HouseNameFld = AddName("HouseName", QStringLiteral("仓库"), 30);
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumHouse::Objects() const {
    // Every warehouse is listed, ordered by Id; no condition field narrows this list.
    return {.columns = {HouseIdFld, HouseNameFld},
            .listSql = QStringLiteral("select Id, Name from warehouse order by Id"),
            .keyExpr = QStringLiteral("m.HouseId"),
            .nameColumn = HouseNameFld,
            .missingName = Other};
}

TSaleSumSaleman::TSaleSumSaleman() {
    SalemanIdFld = AddKey("SalemanId");
    SalemanNameFld = AddName("SalemanName", QStringLiteral("业务员"), 30);
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumSaleman::Objects() const {
    return {.columns = {SalemanIdFld, SalemanNameFld},
            .listSql = IdListSql(QStringLiteral("Id, Name"), QStringLiteral("employee"), Cond().xSalemanIdFld),
            .keyExpr = QStringLiteral("m.SalemanId"),
            .nameColumn = SalemanNameFld,
            .missingName = Other};
}

TSaleSumWare::TSaleSumWare() {
    const TGoodsColumns goods = AddGoodsColumns(*this, 40, 30, 20, 20);
    WareIdFld = goods.WareIdFld;
    WareCodeFld = goods.WareCodeFld;
    WareNameFld = goods.WareNameFld;
    m_goods = goods.all;
    AddGoodsTotals(QStringLiteral("合计|平均单价"));
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumWare::Objects() const {
    TObjects o{.columns = m_goods, .keyExpr = QStringLiteral("d.WareId"), .nameColumn = WareNameFld,
               .missingName = Other};
    // GoodsListSql writes its parameters into o.listParams, so it runs after o is built rather
    // than inside the initializer.
    o.listSql = GoodsListSql(Cond().xWareClassIdFld, Cond().xWareIdFld, o.listParams);
    return o;
}

TSaleSumWarecata::TSaleSumWarecata() {
    const TCodeColumns c = AddCodeColumns(*this, "Warecata", QStringLiteral("类别"), 100);
    WarecataIdFld = c.IdFld;
    WarecataCodeFld = c.CodeFld;
    WarecataNameFld = c.NameFld;
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumWarecata::Objects() const {
    return CodeObjects({WarecataIdFld, WarecataCodeFld, WarecataNameFld}, QStringLiteral("wareclass"),
                       QStringLiteral("a.Code"), Cond().xWareClassIdFld, Other);
}

TSaleSumDistrict::TSaleSumDistrict() {
    const TCodeColumns c = AddCodeColumns(*this, "Dist", QStringLiteral("地区"), 50);
    DistIdFld = c.IdFld;
    DistCodeFld = c.CodeFld;
    DistNameFld = c.NameFld;
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumDistrict::Objects() const {
    return CodeObjects({DistIdFld, DistCodeFld, DistNameFld}, QStringLiteral("districts"), QStringLiteral("l.Code"),
                       Cond().xDistCodeFld, Other);
}

TSaleSumYear::TSaleSumYear() {
    YearFld = AddFieldDef<TIntegerField>(QStringLiteral("Year"), QStringLiteral("年份"), TFieldType::Integer);
    CreateDataSet();
}

TCrossTab::TObjects TSaleSumYear::Objects() const {
    // Year has no member list and no name column; only the key expression groups the lines.
    return {.columns = {YearFld}, .keyExpr = YearExpr()};
}
