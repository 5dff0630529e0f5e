/*
 * Reads and writes single settings in the keyvalue table, one row per KeyId. Getters run a select
 * through the shared SharedSet and convert the first cell with ToBool or ToInteger. Setters choose
 * between update and insert. TKeyValues reads many keys at once and converts them the same way.
 */
#include "TKeyValue.h"

#include "TDatabase.h"
#include "TRecordSet.h"

#include <QSqlQuery>
#include <QStringList>

QVariant TKeyValue::GetValue(int key) {
    SharedSet.Open(QStringLiteral("select [Value] from [keyvalue] where [KeyId]=:KeyId1"), {DBParam("KeyId1", key)});
    if (SharedSet.IsEmpty()) return {};
    // With several rows for the key, the first row's value is returned.
    return SharedSet.DataSet()->CellValue(0, 0);
}

namespace {

bool ToBool(const QVariant& v, bool defaultValue) {
    if (v.isNull()) return defaultValue;
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // "TRUE" gives true, "0.0" false, "2" true; text such as "yes" gives the default.
    return ok ? number != 0 : defaultValue;
}

int ToInteger(const QVariant& v, int defaultValue) {
    if (v.isNull()) return defaultValue;
    bool ok = false;
    const double number = v.toString().trimmed().toDouble(&ok);
    // Numbers are read as doubles and then truncated, so "3.9" gives 3.
    return ok ? int(number) : defaultValue;
}

} // namespace

bool TKeyValue::GetBool(int key, bool defaultValue) { return ToBool(GetValue(key), defaultValue); }

int TKeyValue::GetInteger(int key, int defaultValue) { return ToInteger(GetValue(key), defaultValue); }

QString TKeyValue::GetString(int key) { return GetValue(key).toString(); }

void TKeyValue::SetValue(int key, const QVariant& value) {
    SharedSet.Open(QStringLiteral("select KeyId from keyvalue where KeyId=:KeyId"), {DBParam("KeyId", key)});
    // Whether to update or insert depends on the select above, which uses SharedSet's current
    // contents.
    const bool exists = !SharedSet.IsEmpty();
    Database.Execute(exists ? QStringLiteral("update keyvalue set [Value]=:Value where KeyId=:KeyId")
                            : QStringLiteral("insert into keyvalue(KeyId, [Value]) values (:KeyId, :Value)"),
                     {DBParam("KeyId", key), DBParam("Value", value)});
}

int TKeyValue::GetVint(int key, int defaultValue) {
    SharedSet.Open(QStringLiteral("select Vint from keyvalue where KeyId=:Id"), {DBParam("Id", key)});
    if (SharedSet.IsEmpty()) return defaultValue;
    // A row whose Vint is null gives 0 here, not the default; only a missing row gives the
    // default.
    return SharedSet.DataSet()->CellValue(0, 0).toInt();
}

bool TKeyValue::SetVint(int key, int value) {
    const TDBParameters params{DBParam("Vint", value), DBParam("KeyId", key)};
    if (Database.Execute(QStringLiteral("update keyvalue set Vint=:Vint where KeyId=:KeyId"), params) == 1) return true;
    // The same named parameters serve both statements, in whichever order each one uses them.
    return Database.Execute(QStringLiteral("insert into keyvalue(Vint,KeyId)values(:Vint,:KeyId)"), params) == 1;
}

TKeyValues::TKeyValues(const QList<int>& keys) {
    QStringList ids;
    // Keys are numbers formatted by QString::number, so the list of ids built into the statement
    // holds only digits, signs and commas.
    for (int key : keys) ids << QString::number(key);
    // An empty key list runs no query, and every later lookup returns a null value.
    if (ids.isEmpty()) return;
    for (QSqlQuery q = Database.OpenQuery(
             QStringLiteral("select KeyId, [Value] from keyvalue where KeyId in (%1)").arg(ids.join(u',')));
         q.next();)
        m_values.insert(q.value(0).toInt(), q.value(1));
}

bool TKeyValues::Bool(int key, bool defaultValue) const { return ToBool(Value(key), defaultValue); }

int TKeyValues::Integer(int key, int defaultValue) const { return ToInteger(Value(key), defaultValue); }
