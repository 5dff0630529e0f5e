/*
 * Implements the operations every master table shares. Deleting and saving go to the database,
 * while keyword filtering and mirroring work only on the loaded rows. Subclasses supply the
 * statements and turn their records into a field-name-to-value map. SaveValues binds from that map
 * only the placeholders the chosen statement names, checks the texts against the table, and
 * commits only when exactly one row changed. WriteValues copies the same map into the loaded rows.
 * Two helpers read number fields so that NULL stays apart from zero.
 */
#include "TMasterSet.h"

#include "ColumnFit.h"

#include "core/LikePattern.h"
#include "core/Errors.h"
#include "core/NewCode.h"
#include "core/TransactionGuard.h"

namespace {

// The values the statement names, looked up without regard to case (the customer update
// writes :Lawman for the LawMan column).
TDBParameters ParamsFor(const QString& sql, const QVariantMap& values) {
    TDBParameters params;
    QStringList seen;
    // Each placeholder is bound once; a second spelling of the same name in another case is
    // skipped.
    for (const QString& name : SqlPlaceholders(sql)) {
        if (seen.contains(name, Qt::CaseInsensitive)) continue;
        seen << name;
        QVariant value;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) value = it.value();
        params << DBParam(name, value);
    }
    return params;
}

} // namespace

void TMasterSet::Load() { Open(m_sql.Load); }

bool TMasterSet::Delete(int id) {
    try {
        // An id that is not in the table affects no row and gives false without an exception.
        return Connection().Execute(m_sql.Delete, {DBParam(QStringLiteral("Id"), id)}) == 1;
    } catch (const EDatabaseError& e) {
        // PassOn and ListShowsData rethrow the same exception unchanged.
        if (m_sql.DeleteFailure != TDeleteFailure::SetShowsRecord) throw;
        ShowIntegrityError(e.Message());
        return false;
    }
}

QString TMasterSet::KeywordFilterText(const QStringList& fields, const QString& keyword) {
    QString quoted = FilterLikeContains(keyword);
    // The quotes are doubled after the like pattern is built, so they are doubled in the final
    // literal.
    quoted.replace(u'\'', QStringLiteral("''"));
    QStringList parts;
    for (const QString& field : fields) parts << QStringLiteral("(%1 like '%2')").arg(field, quoted);
    return parts.join(QStringLiteral(" or "));
}

void TMasterSet::KeywordFilter(const QString& keyword) {
    if (m_sql.KeywordFields.isEmpty()) return;
    // Clearing first means an empty keyword leaves no filter, and a new keyword replaces the old
    // condition instead of adding to it.
    SetFilter(QString());
    if (!keyword.isEmpty()) SetFilter(KeywordFilterText(m_sql.KeywordFields, keyword));
}

bool TMasterSet::SaveValues(QVariantMap& values) {
    TDatabase& db = Connection();
    TransactionGuard tx(db);
    int id = values.value(QStringLiteral("Id")).toInt();
    QString sql = m_sql.Update;
    // Id 0 or less means a new record: the key comes from NewId and the insert statement is used.
    if (id <= 0) {
        id = NewId(m_sql.Table, QStringLiteral("Id"), db);
        sql = m_sql.Insert;
    }
    // A copy is bound so that the caller's map gets the new Id only after the commit.
    QVariantMap bound = values;
    bound.insert(QStringLiteral("Id"), id);
    const TDBParameters params = ParamsFor(sql, bound);
    // SQLite would keep what the server refuses with its raw statement.
    if (const QString why = TextMisfit(m_sql.Table, params); !why.isEmpty())
        throw Exception(QStringLiteral("%1, 未保存.").arg(why));
    // Both this return and the throw above leave before the commit.
    if (db.Execute(sql, params) != 1) return false;
    tx.commit();
    values.insert(QStringLiteral("Id"), id);
    return true;
}

void TMasterSet::WriteValues(const QVariantMap& values) {
    const QVariant id = values.value(QStringLiteral("Id"));
    // MirrorUpdate gives false when no loaded row has this Id; the values are then appended as a
    // new row.
    if (!MirrorUpdate(QStringLiteral("Id"), id, values)) MirrorInsert(values);
}

std::optional<int> NullableInt(const TField* field) {
    if (field->IsNull()) return std::nullopt;
    return field->AsInteger();
}

std::optional<double> NullableDouble(const TField* field) {
    if (field->IsNull()) return std::nullopt;
    return field->AsFloat();
}
