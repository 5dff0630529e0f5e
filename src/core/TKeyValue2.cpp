/*
 * Keeps the whole keyvalue table open in this record set and serves typed settings from its
 * current row. LocateKey opens the table when needed and moves to the key's row, creating the row
 * on first use. Write then stores all four value columns in the database and copies them into the
 * cached row with Edit and Post, so later reads see the new values without reopening the table.
 */
#include "TKeyValue2.h"

TKeyValue2& KeyValue2 = *new TKeyValue2; // lives until the process ends

TKeyValue2::TKeyValue2() {
    KeyIdField = AddField<TIntegerField>(QStringLiteral("KeyId"), QString());
    VintField = AddField<TIntegerField>(QStringLiteral("Vint"), QString());
    VstrField = AddField<TMemoField>(QStringLiteral("Vstr"), QString());
    VfloatField = AddField<TFloatField>(QStringLiteral("Vfloat"), QString());
    VboolField = AddField<TBooleanField>(QStringLiteral("Vbool"), QString());
}

void TKeyValue2::LocateKey(int key) {
    // The table is opened only when the set is not current, and later calls locate keys in the
    // rows already cached.
    if (!IsCurrent()) Open(QStringLiteral("select * from keyvalue"));
    if (Locate(QStringLiteral("KeyId"), key)) return;
    // The set is closed before the insert and reopened afterwards, so that it holds the new row.
    m_dataSet->Close();
    Connection().Execute(QStringLiteral("insert into keyvalue(KeyId) values (:KeyId)"), {DBParam("KeyId", key)});
    Open(QStringLiteral("select * from keyvalue"));
    Locate(QStringLiteral("KeyId"), key);
}

int TKeyValue2::Integer(int key) {
    LocateKey(key);
    return VintField->AsInteger();
}

// Each write sets all four columns: this one clears Vstr, sets Vfloat to 0 and Vbool to true.
void TKeyValue2::SetInteger(int key, int value) { Write(key, QString(), value, 0, true); }

bool TKeyValue2::Boolean(int key) {
    LocateKey(key);
    return VboolField->AsBoolean();
}

// This also sets Vint and Vfloat to 0 and Vstr to an empty string.
void TKeyValue2::SetBoolean(int key, bool value) { Write(key, QString(), 0, 0, value); }

void TKeyValue2::Write(int key, const QString& vstr, int vint, double vfloat, bool vbool) {
    LocateKey(key);
    const TDBParameters params{DBParam(QStringLiteral("Vstr"), vstr), DBParam(QStringLiteral("Vint"), vint),
                               DBParam(QStringLiteral("Vfloat"), vfloat), DBParam(QStringLiteral("Vbool"), vbool),
                               DBParam(QStringLiteral("KeyId"), key)};
    // LocateKey has already inserted a missing row, so the insert runs only when the update does
    // not change exactly one row.
    if (Connection().Execute(QStringLiteral("update keyvalue set Vstr=:Vstr, Vint=:Vint, Vfloat=:Vfloat, "
                                            "Vbool=:Vbool where KeyId=:KeyId"),
                             params) != 1)
        Connection().Execute(QStringLiteral("insert into keyvalue(Vstr, Vint, Vfloat, Vbool, KeyId)"
                                            "values(:Vstr, :Vint, :Vfloat, :Vbool, :KeyId)"),
                             params);
    m_dataSet->Edit();
    VstrField->SetValue(vstr);
    VintField->SetValue(vint);
    VfloatField->SetValue(vfloat);
    VboolField->SetValue(vbool);
    m_dataSet->Post();
}
