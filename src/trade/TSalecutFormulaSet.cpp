/*
 * Reads and writes the commission formula table. Open lists every formula by Id for the grid. The
 * static Load, Save and Delete each act on one row by Id through direct statements.
 */
#include "TSalecutFormulaSet.h"

#include "core/NewCode.h"
#include "core/TransactionGuard.h"

#include <QSqlQuery>

TSalecutFormulaSet::TSalecutFormulaSet() {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("方案名称"), true, 50);
    ExpressionFld = AddField<TMemoField>(QStringLiteral("Expression"), QStringLiteral("表达式"));
    NotexFld = AddField<TMemoField>(QStringLiteral("Notex"), QStringLiteral("公式说明"));
}

int TSalecutFormulaSet::Open() { return TRecordSet::Open(QStringLiteral("select * from salemancutformula order by Id")); }

bool TSalecutFormulaSet::Load(RSalecutFormula& f) {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select * from salemancutformula where Id=:Id"),
                                     {DBParam(QStringLiteral("Id"), f.Id)});
    if (!q.next()) return false;
    const RSalecutFormula read{.Id = f.Id,
                               .Name = q.value(QStringLiteral("Name")).toString(),
                               .Expression = q.value(QStringLiteral("Expression")).toString(),
                               .Notex = q.value(QStringLiteral("Notex")).toString()};
    // A second row for the same Id also fails, and f is left as it was unless exactly one row was
    // read.
    if (q.next()) return false;
    f = read;
    return true;
}

bool TSalecutFormulaSet::Save(RSalecutFormula& f) {
    TDBParameters values{DBParam(QStringLiteral("Name"), f.Name), DBParam(QStringLiteral("Expression"), f.Expression),
                         DBParam(QStringLiteral("Notex"), f.Notex)};
    if (f.Id > 0) {
        values << DBParam(QStringLiteral("Id"), f.Id);
        // An update whose Id matches no row writes 0 rows and returns false.
        return Database.Execute(QStringLiteral("update salemancutformula set Name=:Name, Expression=:Expression, "
                                               "Notex=:Notex where Id=:Id"),
                                values) == 1;
    }
    TransactionGuard tx(Database); // the key lock lasts until the row is in
    // The new Id is taken inside the transaction, so taking it and inserting the row commit
    // together.
    const int id = NewId(QStringLiteral("salemancutformula"));
    values << DBParam(QStringLiteral("Id"), id);
    if (Database.Execute(QStringLiteral("insert into salemancutformula(Name, Expression, Notex, Id)values(:Name, "
                                        ":Expression, :Notex, :Id)"),
                         values) != 1)
        return false;
    // f.Id is set only after the commit. On failure it stays 0, so a retry inserts again.
    tx.commit();
    f.Id = id;
    return true;
}

// Returns false when no row had that Id.
bool TSalecutFormulaSet::Delete(int id) {
    return Database.Execute(QStringLiteral("delete from salemancutformula where Id=:Id"),
                            {DBParam(QStringLiteral("Id"), id)}) == 1;
}
