/*
 * Works out which tables to empty and empties them. Tables starts from the carry-forward snapshot
 * and the schema's tables marked uniqueCode, and adds the main master tables for AllData. It then
 * keeps adding every table with a column that refers to a chosen table until a pass adds nothing,
 * and returns them in reverse schema order. Clear checks the right, then deletes every chosen
 * table that exists in the database inside one transaction.
 */
#include "TDataClearing.h"

#include "core/Rights.h"
#include "core/TDatabase.h"
#include "core/TOperator.h"
#include "core/TransactionGuard.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"

#include <QSet>

namespace {

// The main master data cleared with "所有数据".
const QStringList MasterTables{QStringLiteral("fn_bank"),  QStringLiteral("employee"), QStringLiteral("client"),
                               QStringLiteral("supplier"), QStringLiteral("ware"),     QStringLiteral("warehouse"),
                               QStringLiteral("wareclass")};

// The table part of a reference text, e.g. "client(Id)" gives "client".
QString ReferencedTable(const TColumnDef& column) { return column.references.section(u'(', 0, 0).trimmed(); }

} // namespace

QStringList TDataClearing::Tables(TClearRange range) {
    QSet<QString> cleared{QStringLiteral("carry")};
    for (const TTableDef& table : SchemaTables())
        if (table.uniqueCode) cleared.insert(table.name);
    if (range == TClearRange::AllData)
        for (const QString& name : MasterTables) cleared.insert(name);
    // Whatever refers to a cleared row would keep it from being deleted: clear it too.
    for (bool grew = true; grew;) {
        grew = false;
        for (const TTableDef& table : SchemaTables()) {
            if (cleared.contains(table.name)) continue;
            for (const TColumnDef& column : table.columns)
                if (!column.references.isEmpty() && cleared.contains(ReferencedTable(column))) {
                    cleared.insert(table.name);
                    grew = true;
                    break;
                }
        }
    }
    // The schema lists a table after every table it refers to: delete in the reverse order.
    QStringList ordered;
    // E.g. schema order client, sale gives sale, client, so the referring rows are deleted before
    // the rows they refer to.
    for (auto it = SchemaTables().crbegin(); it != SchemaTables().crend(); ++it)
        if (cleared.contains(it->name)) ordered << it->name;
    return ordered;
}

void TDataClearing::Clear(TClearRange range) {
    Operator.RequireRight(Right::ClearData);
    const QStringList existing = ExistingTables(Database);
    TransactionGuard tx(Database);
    for (const QString& table : Tables(range))
        if (existing.contains(table, Qt::CaseInsensitive)) Database.Execute(QStringLiteral("delete from ") + SqlName(table));
    tx.commit();
}
