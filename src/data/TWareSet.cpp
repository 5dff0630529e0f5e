/*
 * Loads goods together with their category and costing names, limited by the criteria held in
 * m_where. It also filters the loaded rows through named slots that are joined with "and". Saving
 * and deleting use the shared master-set path with the Ware statements; a refused delete is left
 * to the cached list. Static helpers query the database directly for neighbouring ids, the owner
 * of a code and purchase prices. WareById opens a temporary set for a single id.
 */
#include "TWareSet.h"

#include "core/LikePattern.h"
#include "core/Format.h"
#include "core/TDisplaySettings.h"

namespace {

const QString WareInsert = QStringLiteral(
    "insert into Ware(Id,ClassId,Code,Name,PartNo,Brand,Package,Barcode,LookId,Unit,InPrice,OutPrice,MinQty,MaxQty,"
    "[Note],CostId)values(:Id,:ClassId,:Code,:Name,:PartNo,:Brand,:Package,:Barcode,:LookId,:Unit,:InPrice,"
    ":OutPrice,:MinQty,:MaxQty,:Note,:CostId)");
const QString WareUpdate = QStringLiteral(
    "update Ware set ClassId=:ClassId,Code=:Code,Name=:Name,PartNo=:PartNo,Brand=:Brand,Package=:Package,"
    "Barcode=:Barcode,LookId=:LookId,Unit=:Unit,InPrice=:InPrice,OutPrice=:OutPrice,MinQty=:MinQty,MaxQty=:MaxQty,"
    "[Note]=:Note,CostId=:CostId where Id=:Id");

// A text as a filter literal: quotes doubled.
QString Literal(const QString& text) {
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

// Empty text gives an empty condition, which clears that slot.
QString ContainsFilter(const char* field, const QString& text) {
    if (text.isEmpty()) return {};
    return QStringLiteral("%1 like '%2'").arg(QString::fromLatin1(field), Literal(FilterLikeContains(text)));
}

double PriceQuery(const QString& sql, int wareId, int decimals) {
    QSqlQuery q = Database.OpenQuery(sql, {DBParam(QStringLiteral("WareId"), wareId)});
    // No row, or a NULL aggregate (no purchases), gives 0. A negative decimals value leaves the
    // result unrounded.
    if (!q.next() || q.value(0).isNull()) return 0;
    const double value = q.value(0).toDouble();
    return decimals < 0 ? value : RoundFloat(value, decimals);
}

} // namespace

// The load statement is empty because Load below builds its own. The keyword fields are searched
// in the order listed.
TWareSet::TWareSet()
    : TMasterSetOf<RWare>({QStringLiteral("ware"), QString(), WareInsert, WareUpdate,
                           QStringLiteral("delete from Ware where Id=:Id"),
                           {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("LookId"),
                            QStringLiteral("PartNo"), QStringLiteral("Barcode")},
                           TDeleteFailure::ListShowsData}),
      m_where(std::make_unique<TWareWhere>()) {
    // The text fields share one helper; the last argument hides a field (CataCode).
    auto text = [this](const char* name, const QString& label, int size, bool visible = true) {
        return AddField<TWideStringField>(QString::fromLatin1(name), label, visible, size);
    };
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    ClassIdFld = AddField<TIntegerField>(QStringLiteral("ClassId"), QStringLiteral("ClassId"), false);
    CodeFld = text("Code", QStringLiteral("货号"), 30);
    NameFld = text("Name", DisplaySettings.NameCaption, 30);
    PartNoFld = text("PartNo", DisplaySettings.SpecCaption, 200);
    BrandFld = text("Brand", DisplaySettings.BrandCaption, 30);
    PackageFld = text("Package", DisplaySettings.PackageCaption, 20);
    BarcodeFld = text("Barcode", QStringLiteral("条形码"), 20);
    LookIdFld = text("LookId", QStringLiteral("助查码"), 20);
    UnitFld = text("Unit", QStringLiteral("单位"), 10);
    InPriceFld = AddField<TFloatField>(QStringLiteral("InPrice"), QStringLiteral("入库价"));
    OutPriceFld = AddField<TFloatField>(QStringLiteral("OutPrice"), QStringLiteral("出库价"));
    MinQtyFld = AddField<TFloatField>(QStringLiteral("MinQty"), QStringLiteral("库存下限"));
    MaxQtyFld = AddField<TFloatField>(QStringLiteral("MaxQty"), QStringLiteral("库存上限"));
    NoteFld = text("Note", QStringLiteral("备注"), 50);
    CostIdFld = AddField<TIntegerField>(QStringLiteral("CostId"), QStringLiteral("CostId"), false);
    // CataCode, CataName and CostName come from the joins in Load. None of the save statements
    // names them, so they are never bound.
    CataCodeFld = text("CataCode", QStringLiteral("CataCode"), 50, false);
    CataNameFld = text("CataName", QStringLiteral("类别"), 30);
    CostNameFld = text("CostName", QStringLiteral("成本核算法"), 20);
}

void TWareSet::Load() {
    TDBParameters params;
    QStringList where;
    TWareWhere& w = *m_where;
    const QString code = w.CataCodeFld->AsString();
    // The special category codes select goods without a category, goods with any category, or all
    // goods. Any other code matches its category and every category below it by code prefix.
    if (code == CataCode::Nulled) {
        where << QStringLiteral("w.ClassId is null");
    } else if (code == CataCode::Classed) {
        where << QStringLiteral("w.ClassId is not null");
    } else if (!code.isEmpty() && code != CataCode::All) {
        where << QStringLiteral("c.Code like :CataCode") + LikeEscape;
        params << DBParam(QStringLiteral("CataCode"), LikeStartsWith(code));
    }
    // The Id is an integer, so it is written into the statement instead of bound.
    if (!w.IdFld->IsNull()) where << QStringLiteral("w.Id=%1").arg(w.IdFld->AsInteger());
    // Contains-conditions ignore letter case on both engines, as the original engines did.
    const QList<std::pair<TField*, const char*>> texts{
        {w.LookIdFld, "LookId"}, {w.WareCodeFld, "Code"},      {w.WareNameFld, "Name"},
        {w.WarePartNoFld, "PartNo"}, {w.WarePackageFld, "Package"}, {w.WareBarcodeFld, "Barcode"}};
    // Only non-empty criteria add a condition. Each condition binds its value under the column's
    // own name.
    for (const auto& [field, column] : texts) {
        const QString value = field->AsString();
        if (value.isEmpty()) continue;
        const QString name = QString::fromLatin1(column);
        where << QStringLiteral("lower(w.%1) like lower(:%1)").arg(name) + LikeEscape;
        params << DBParam(name, LikeContains(value));
    }
    // With no criteria there is no where clause, and the whole table loads.
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    Open(QStringLiteral("select w.*, c.Code as CataCode, c.Name as CataName, c.Name as CataPath, o.Name as CostName "
                        " from ((Ware w left join wareclass c on w.ClassId=c.Id) "
                        " left join costing o on o.Id=w.CostId) %1 order by %2")
             .arg(condition, QLatin1String(WareListOrder)),
         params);
}

bool TWareSet::OpenById(int id) {
    // The other criteria are reset first, so only the id limits the load. The result is true only
    // when exactly one row came back.
    m_where->Reset();
    m_where->IdFld->SetValue(id);
    Load();
    return RecordCount() == 1;
}

void TWareSet::SetSlot(Slot slot, const QString& condition) {
    // The condition is stored even while the set is closed; it takes effect on the next call made
    // while the set is active.
    m_slots[slot] = condition;
    if (!Active()) return;
    QStringList parts;
    // Example: a class slot "CataCode like '1.2.%'" plus a name slot gives the two joined with "
    // and ". Empty slots are left out.
    for (const QString& s : m_slots)
        if (!s.isEmpty()) parts << s;
    SetFilter(parts.join(QStringLiteral(" and ")));
}

void TWareSet::SetClassId(const QString& code) {
    QString condition;
    if (code == CataCode::Nulled) condition = QStringLiteral("ClassId is null");
    else if (code == CataCode::Classed) condition = QStringLiteral("ClassId is not null");
    else if (!code.isEmpty() && code != CataCode::All) condition = QStringLiteral("CataCode like '%1%'").arg(Literal(code));
    SetSlot(ClassSlot, condition);
}

void TWareSet::SetLookId(const QString& text) { SetSlot(LookIdSlot, ContainsFilter("LookId", text)); }
void TWareSet::SetWareName(const QString& text) { SetSlot(NameSlot, ContainsFilter("Name", text)); }
void TWareSet::SetPartNo(const QString& text) { SetSlot(PartNoSlot, ContainsFilter("PartNo", text)); }
void TWareSet::SetWareCode(const QString& text) { SetSlot(CodeSlot, ContainsFilter("Code", text)); }

int TWareSet::PriorId(int id) {
    QSqlQuery q = Connection().OpenQuery(QStringLiteral("select max(Id) from ware where Id<:Id"),
                                         {DBParam(QStringLiteral("Id"), id)});
    // With no smaller id, max() returns a NULL row that reads as 0. Example: for id 1 the result
    // is 0.
    return q.next() ? q.value(0).toInt() : 0;
}

int TWareSet::NextId(int id) {
    QSqlQuery q = Connection().OpenQuery(QStringLiteral("select min(Id) from ware where Id>:Id"),
                                         {DBParam(QStringLiteral("Id"), id)});
    return q.next() ? q.value(0).toInt() : 0;
}

void TWareSet::MoveCategory(int oldClassId, int newClassId) {
    // Example: old 5 and new 0 give "update ware set ClassId=null where ClassId=5". The set then
    // reloads to show the move.
    const QString target = newClassId > 0 ? QString::number(newClassId) : QStringLiteral("null");
    const QString source = oldClassId > 0 ? QStringLiteral("=%1").arg(oldClassId) : QStringLiteral(" is null");
    Connection().Execute(QStringLiteral("update ware set ClassId=%1 where ClassId%2").arg(target, source));
    Load();
}

QString TWareSet::CodeOwner(const QString& code, int exceptId) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return {};
    // The record's own id is excluded, so re-saving an unchanged code finds no owner. An empty
    // result means the code is free.
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select Name from Ware where Code=:Code and Id<>:Id"),
                                     {DBParam(QStringLiteral("Code"), trimmed), DBParam(QStringLiteral("Id"), exceptId)});
    if (!q.next()) return {};
    const QString name = q.value(0).toString();
    // A nameless owner is reported by the code itself, so a taken code never gives an empty text.
    return name.isEmpty() ? trimmed : name;
}

double TWareSet::GetLowestInPrice(int wareId) {
    // These prices are rounded to 4 decimals; the average is left unrounded.
    return PriceQuery(QStringLiteral("select min(Price) from buydl where WareId=:WareId"), wareId, 4);
}

double TWareSet::GetHighestInPrice(int wareId) {
    return PriceQuery(QStringLiteral("select max(Price) from buydl where WareId=:WareId"), wareId, 4);
}

double TWareSet::GetLastInPrice(int wareId) {
    // The latest purchase by business date, with the higher document id breaking ties. The dialect
    // supplies the single-row limit.
    return PriceQuery(QStringLiteral("select d.Price from buydl d, buy m where d.MastId=m.Id and d.WareId=:WareId "
                                     "order by m.BizDate desc, m.Id desc") +
                          Database.Dialect().Limit(1),
                      wareId, 4);
}

double TWareSet::GetAvgInPrice(int wareId) {
    return PriceQuery(QStringLiteral("select avg(Price) from buydl where WareId=:WareId"), wareId, -1);
}

RWare TWareSet::ReadRecord() const {
    RWare r;
    r.Id = IdFld->AsInteger();
    // Category and prices stay empty when NULL, so they are not confused with 0.
    r.ClassId = NullableInt(ClassIdFld);
    r.CataCode = CataCodeFld->AsString();
    r.CataName = CataNameFld->AsString();
    r.LookId = LookIdFld->AsString();
    r.Code = CodeFld->AsString();
    r.Name = NameFld->AsString();
    r.PartNo = PartNoFld->AsString();
    r.Brand = BrandFld->AsString();
    r.Package = PackageFld->AsString();
    r.Barcode = BarcodeFld->AsString();
    r.Unit = UnitFld->AsString();
    r.InPrice = NullableDouble(InPriceFld);
    r.OutPrice = NullableDouble(OutPriceFld);
    r.MinQty = NullableDouble(MinQtyFld);
    r.MaxQty = NullableDouble(MaxQtyFld);
    r.Note = NoteFld->AsString();
    r.CostId = CostIdFld->AsInteger();
    r.CostName = CostNameFld->AsString();
    return r;
}

QVariantMap TWareSet::ToValues(const RWare& r) const {
    // A category id of 0 or less means "no category".
    const QVariant classId = r.ClassId && *r.ClassId > 0 ? QVariant(*r.ClassId) : QVariant();
    return {{QStringLiteral("Id"), r.Id},
            {QStringLiteral("ClassId"), classId},
            {QStringLiteral("CataCode"), classId.isNull() ? QString() : r.CataCode},
            {QStringLiteral("CataName"), classId.isNull() ? QString() : r.CataName},
            {QStringLiteral("LookId"), r.LookId},
            {QStringLiteral("Code"), r.Code},
            {QStringLiteral("Name"), r.Name},
            {QStringLiteral("PartNo"), r.PartNo},
            {QStringLiteral("Brand"), r.Brand},
            {QStringLiteral("Package"), r.Package},
            {QStringLiteral("Barcode"), r.Barcode},
            {QStringLiteral("Unit"), r.Unit},
            {QStringLiteral("InPrice"), Nullable(r.InPrice)},
            {QStringLiteral("OutPrice"), Nullable(r.OutPrice)},
            {QStringLiteral("MinQty"), Nullable(r.MinQty)},
            {QStringLiteral("MaxQty"), Nullable(r.MaxQty)},
            {QStringLiteral("Note"), r.Note},
            {QStringLiteral("CostId"), r.CostId},
            {QStringLiteral("CostName"), r.CostName}};
}

std::optional<RWare> WareById(int id) {
    // A temporary set is used, so the caller's loaded rows and filters are untouched.
    TWareSet set;
    if (!set.OpenById(id)) return std::nullopt;
    return set.AsData();
}
