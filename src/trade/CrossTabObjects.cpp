/*
 * Builds the pieces a cross tab needs for its objects. The SQL helpers build list queries for
 * goods, for code-keyed tables and for id-keyed tables, each with an optional filter taken from a
 * filter field. The column helpers add the matching display fields to a client data set. Text
 * filters are bound as LIKE parameters followed by an escape clause, while integer ids are written
 * into the SQL text directly. CodeObjects ties a set of code columns to its list query and key
 * expression.
 */
#include "CrossTabObjects.h"
#include "core/LikePattern.h"

#include "documents/DocumentLists.h"

#include "core/TDisplaySettings.h"

// The class filter keeps goods whose class code starts with the filter text. Without that filter,
// the left join also keeps goods that have no class. The where 1=1 lets each condition be appended
// with "and".
QString GoodsListSql(const TField* wareClass, const TField* wareId, TDBParameters& params) {
    QString sql = QStringLiteral("select w.Id, w.Code, w.Name, w.PartNo, w.Brand, w.Package, w.[Unit] from ware w "
                                 "left join wareclass a on a.Id=w.ClassId where 1=1");
    if (TextSet(wareClass)) {
        sql += QStringLiteral(" and a.Code like :WareClassId") + LikeEscape;
        // params gains WareClassId only when the filter is set, together with the LIKE clause that
        // uses it.
        params << DBParam(QStringLiteral("WareClassId"), LikeStartsWith(wareClass->AsString()));
    }
    if (IntegerSet(wareId)) sql += QStringLiteral(" and w.Id=%1").arg(wareId->AsInteger());
    // Id after Code keeps the order fixed among goods with equal codes.
    return sql + QStringLiteral(" order by w.Code, w.Id");
}

QString CodePrefixListSql(const QString& columns, const QString& table, const TField* prefix,
                          TDBParameters& params) {
    QString sql = QStringLiteral("select %1 from %2").arg(columns, table);
    if (TextSet(prefix)) {
        sql += QStringLiteral(" where Code like :Prefix") + LikeEscape;
        params << DBParam(QStringLiteral("Prefix"), LikeStartsWith(prefix->AsString()));
    }
    return sql + QStringLiteral(" order by Code");
}

// Without an id set, every row of the table is listed, ordered by Id.
QString IdListSql(const QString& columns, const QString& table, const TField* id) {
    QString sql = QStringLiteral("select %1 from %2 where 1=1").arg(columns, table);
    if (IntegerSet(id)) sql += QStringLiteral(" and Id=%1").arg(id->AsInteger());
    return sql + QStringLiteral(" order by Id");
}

// Name, spec, brand and package take their captions from DisplaySettings. The part number has a
// fixed size of 200. c.all holds all seven fields in this order, with WareId first.
TGoodsColumns AddGoodsColumns(TQyClientDataSet& set, int nameSize, int brandSize, int packageSize, int unitSize) {
    auto text = [&set](const char* name, const QString& label, int size) {
        return set.AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    TGoodsColumns c;
    c.WareIdFld = set.AddFieldDef<TIntegerField>(QStringLiteral("WareId"), {}, TFieldType::Integer, false);
    c.WareCodeFld = text("WareCode", QStringLiteral("货号"), 30);
    c.WareNameFld = text("WareName", DisplaySettings.NameCaption, nameSize);
    c.all = {c.WareIdFld, c.WareCodeFld, c.WareNameFld, text("WarePartNo", DisplaySettings.SpecCaption, 200),
             text("WareBrand", DisplaySettings.BrandCaption, brandSize),
             text("WarePackage", DisplaySettings.PackageCaption, packageSize),
             text("WareUnit", QStringLiteral("单位"), unitSize)};
    return c;
}

// Field names are built from the prefix, so "Cust" gives CustId, CustCode and CustName. Only the
// name field takes the caption and the caller's size; the code field has size 50.
TCodeColumns AddCodeColumns(TQyClientDataSet& set, const char* prefix, const QString& label, int nameSize) {
    const QString name = QString::fromLatin1(prefix);
    return {.IdFld = set.AddFieldDef<TIntegerField>(name + QStringLiteral("Id"), {}, TFieldType::Integer, false),
            .CodeFld = set.AddFieldDef<TWideStringField>(name + QStringLiteral("Code"), {}, TFieldType::WideString,
                                                         false, 50),
            .NameFld = set.AddFieldDef<TWideStringField>(name + QStringLiteral("Name"), label, TFieldType::WideString,
                                                         true, nameSize)};
}

TCrossTab::TObjects CodeObjects(const TCodeColumns& c, const QString& table, const QString& keyExpr,
                                const TField* prefix, std::function<QString(const QVariant&)> missingName) {
    // columns lists code, id and name in the same order as the select's Code, Id, Name, so each
    // query column lines up with a field. CodePrefixListSql fills listParams only when a prefix is
    // set.
    TCrossTab::TObjects o{.columns = {c.CodeFld, c.IdFld, c.NameFld},
                          .keyExpr = keyExpr,
                          .nameColumn = c.NameFld,
                          .missingName = std::move(missingName)};
    o.listSql = CodePrefixListSql(QStringLiteral("Code, Id, Name"), table, prefix, o.listParams);
    return o;
}
