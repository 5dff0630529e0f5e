#pragma once
// The object lists the purchase and sales cross-tabs share: goods items of a category (and
// one item), categories and districts by code prefix, and one partner or employee.

#include "TCrossTab.h"

// "select <columns> from ware w left join wareclass a ... order by w.Code", restricted to the
// goods of the categories whose code begins with the category text and to one item.
QString GoodsListSql(const TField* wareClass, const TField* wareId, TDBParameters& params);
// "select <columns> from <table> [where Code like :Prefix] order by Code".
QString CodePrefixListSql(const QString& columns, const QString& table, const TField* prefix,
                          TDBParameters& params);
// "select <columns> from <table> where 1=1 [and Id=n] order by Id".
QString IdListSql(const QString& columns, const QString& table, const TField* id);
// The goods columns of a goods cross-tab, after its key.
struct TGoodsColumns {
    TField *WareIdFld, *WareCodeFld, *WareNameFld;
    QList<TField*> all;
};
TGoodsColumns AddGoodsColumns(TQyClientDataSet& set, int nameSize, int brandSize, int packageSize, int unitSize);

// The hidden id and code and the shown name of a member keyed by a tree code (categories,
// districts), and its objects: the codes beginning with the prefix condition.
struct TCodeColumns {
    TField *IdFld, *CodeFld, *NameFld;
};
TCodeColumns AddCodeColumns(TQyClientDataSet& set, const char* prefix, const QString& label, int nameSize);
TCrossTab::TObjects CodeObjects(const TCodeColumns& c, const QString& table, const QString& keyExpr,
                                const TField* prefix, std::function<QString(const QVariant&)> missingName);
