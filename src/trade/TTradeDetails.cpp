/*
 * Holds what the purchase and sale detail lists share. AddDocumentColumns puts the document
 * columns first. AddLineFields adds the type, goods and line columns, which match
 * TradeDetailColumns' aliases by name. AddGoodsClauses builds the goods part of the where clause,
 * and OpenDetails runs the assembled statement under a row limit. At the default limit one extra
 * row is read; if it arrives, it is deleted and Cut reports that the list was cut, so a window can
 * show CutNotice.
 */
#include "TTradeDetails.h"

#include "core/LikePattern.h"
#include "documents/DocumentLists.h"

#include "core/TDisplaySettings.h"

TDocumentColumns AddDocumentColumns(TSqlSet& set, const QString& idLabel, bool idVisible, int houseSize) {
    // Designated initializers run in order, so Id, Code, BizDate and HouseId are added in that
    // order. HouseName comes after them but is not returned.
    TDocumentColumns c{.IdFld = set.AddField<TIntegerField>(QStringLiteral("Id"), idLabel, idVisible),
                       .CodeFld = set.AddField<TWideStringField>(QStringLiteral("Code"), QStringLiteral("单号"), true, 20),
                       .BizDateFld = set.AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期")),
                       .HouseIdFld = set.AddField<TIntegerField>(QStringLiteral("HouseId"), {}, false)};
    set.AddField<TWideStringField>(QStringLiteral("HouseName"), QStringLiteral("仓库"), true, houseSize);
    return c;
}

void TTradeDetails::AddHeaderFields() {
    // In the line lists the Id column is hidden, and the house name is 50 wide.
    const TDocumentColumns c = AddDocumentColumns(*this, QStringLiteral("ID"), false, 50);
    IdFld = c.IdFld;
    CodeFld = c.CodeFld;
    BizDateFld = c.BizDateFld;
    HouseIdFld = c.HouseIdFld;
}

void TTradeDetails::AddLineFields() {
    TypeIdFld = AddField<TIntegerField>(QStringLiteral("TypeId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), true, 20);
    AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("主表备注"), true, 50);
    WareIdFld = AddField<TIntegerField>(QStringLiteral("WareId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("WareLookId"), QStringLiteral("助查码"), true, 30);
    AddField<TWideStringField>(QStringLiteral("WareCode"), QStringLiteral("货号"), true, 30);
    AddField<TWideStringField>(QStringLiteral("WareName"), DisplaySettings.NameCaption, true, 40);
    AddField<TWideStringField>(QStringLiteral("WarePartNo"), DisplaySettings.SpecCaption, true, 200);
    AddField<TWideStringField>(QStringLiteral("WareBrand"), DisplaySettings.BrandCaption, true, 30);
    AddField<TWideStringField>(QStringLiteral("WarePackage"), DisplaySettings.PackageCaption, true, 20);
    AddField<TWideStringField>(QStringLiteral("WareUnit"), QStringLiteral("单位"), true, 20);
    AddField<TWideStringField>(QStringLiteral("WareBarCode"), QStringLiteral("条形码"), true, 30);
    AddField<TFloatField>(QStringLiteral("WareMinQty"), QStringLiteral("库存下限"));
    AddField<TFloatField>(QStringLiteral("WareMaxQty"), QStringLiteral("库存上限"));
    AddField<TWideStringField>(QStringLiteral("Color"), QStringLiteral("颜色"), true, 10);
    AddField<TWideStringField>(QStringLiteral("Size"), QStringLiteral("尺码"), true, 10);
    QtyFld = AddField<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"));
    PriceFld = AddField<TFloatField>(QStringLiteral("Price"), QStringLiteral("单价"));
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    AddField<TWideStringField>(QStringLiteral("dlNote"), QStringLiteral("细表备注"), true, 50);
}

void TTradeDetails::AddGoodsClauses(TWhereBuilder& where, const TGoodsConditions& c) {
    if (TextSet(c.note)) {
        // Header or line note; the text is bound twice because a name binds one place.
        where.AddContains(QStringLiteral("(m.[Note] like :xNote escape '\\' or d.dlNote like :xNote2 escape '\\')"), QStringLiteral("xNote"),
                          c.note->AsString());
        where.AddParam(QStringLiteral("xNote2"), LikeContains(c.note->AsString()));
    }
    AddIdEquals(where, QStringLiteral("d.WareId"), c.wareId);
    // The category matches by prefix: a code typed as 01 finds every category code starting with
    // 01.
    if (TextSet(c.wareClass))
        where.Add(QStringLiteral("a.Code like :WareClassId") + LikeEscape, QStringLiteral("WareClassId"),
                  LikeStartsWith(c.wareClass->AsString()));
    // Each goods text is matched against its own ware column through a subquery, so these clauses
    // need no ware join. The parameter is named after the condition field, which keeps the three
    // parameter names distinct.
    const QString goods = QStringLiteral("d.WareId in (select Id from ware where %1 like :%2 escape '\\')");
    const QList<std::pair<const TField*, const char*>> columns{
        {c.wareCode, "Code"}, {c.wareLookId, "LookId"}, {c.wareName, "Name"}};
    for (const auto& [field, column] : columns)
        if (TextSet(field))
            where.AddContains(goods.arg(QString::fromLatin1(column), field->FieldName), field->FieldName,
                              field->AsString());
}

int TTradeDetails::OpenDetails(const QString& columns, const QString& from, const TWhereBuilder& where, int top,
                               bool newestFirst) {
    // Oldest first otherwise: a limited list must hold the same lines on every engine.
    const QString order = newestFirst ? QStringLiteral(" order by m.BizDate desc, d.dlId desc")
                                      : QStringLiteral(" order by m.BizDate, d.dlId");
    // The flag is reset before each open, so a list reopened with a narrower condition stops
    // reporting a cut.
    m_cut = false;
    // A Top of 0 or below asks for DefaultLimit + 1 rows, that is 2001. A set Top is used exactly
    // as given.
    const int count = TQuerySet::Open(QStringLiteral("select ") + columns + QStringLiteral(" from ") + from +
                                          QStringLiteral(" where 1=1") + where.AndText() + order +
                                          Database.Dialect().Limit(top < 1 ? DefaultLimit + 1 : top),
                                      where.Params());
    // Example: with no Top, 2001 rows back means the list is cut, while 2000 or fewer are returned
    // as they are. A set Top never marks the list cut.
    if (top >= 1 || count <= DefaultLimit) return count;
    // The line read beyond the limit goes: the last in the statement's order, which a window's
    // sort or filter must not hide.
    m_cut = true;
    TDataSet* ds = DataSet();
    const QString sort = ds->Sort(), filter = ds->Filter();
    // The sort and filter are lifted so that Last reaches the statement's last row. They are
    // restored afterwards in reverse order.
    if (!sort.isEmpty()) ds->SetSort(QString());
    if (!filter.isEmpty()) ds->SetFilter(QString());
    ds->Last();
    ds->Delete();
    if (!filter.isEmpty()) ds->SetFilter(filter);
    if (!sort.isEmpty()) ds->SetSort(sort);
    ds->First();
    // The count returned is the rows kept, not the rows read.
    return DefaultLimit;
}

QString TTradeDetails::CutNotice() {
    return QStringLiteral("只列出了前 %1 行明细, 还有更多. 请缩短日期范围, 或加上单位、货品、仓库等条件后再查找.")
        .arg(DefaultLimit);
}

// Qty and Fund are multiplied by t.Sign, so lines of a type whose Sign is -1 come back negative.
// Fund is computed from d.Qty and d.Price, not read from a stored column.
QString TradeDetailColumns() {
    return QStringLiteral(
        "m.TypeId, t.Name as TypeName, m.Note, d.WareId, w.Code as WareCode, w.LookId as WareLookId, w.Name as "
        "WareName, w.PartNo as WarePartNo, w.Brand as WareBrand, w.Package as WarePackage, "
        "w.Unit as WareUnit, w.BarCode as WareBarCode, w.MinQty as WareMinQty, w.MaxQty as WareMaxQty, d.[Color], "
        "d.[Size], d.Price, t.Sign*d.Qty as Qty, t.Sign*d.Qty*d.Price as Fund, d.dlNote, d.dlId");
}
