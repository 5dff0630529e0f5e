/*
 * Edits the upgrade table's scripts in memory and writes them back in one step. Each row carries
 * DeleId next to Id: a positive DeleId shows the row, 0 marks it deleted, and an Id of 0 marks a
 * row not stored yet. A filter hides deleted rows while editing. SaveAll removes the filter,
 * deletes, updates or inserts each row accordingly in one transaction, and then reopens the set.
 */
#include "TUpgradeSet.h"

#include "core/TransactionGuard.h"

#include <QSqlQuery>

namespace {
const QString VisibleRows = QStringLiteral("DeleId > 0");
}

TUpgradeSet::TUpgradeSet() {
    DeleIdFld = AddField<TIntegerField>(QStringLiteral("DeleId"), QString(), false);
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QString(), false);
    VersionFld = AddField<TWideStringField>(QStringLiteral("Version"), QStringLiteral("版本"), true, 50);
    SqlTextFld = AddField<TMemoField>(QStringLiteral("SqlText"), QStringLiteral("SQL"));
    Reopen();
}

void TUpgradeSet::Reopen() {
    m_dataSet->SetFilter({});
    // DeleId is read as a second copy of Id, so every stored row starts visible; the filter is off
    // while the set opens and is set again afterwards.
    Open(QStringLiteral("select d.*, d.Id AS DeleId from upgrade d order by d.Id"));
    m_dataSet->SetFilter(VisibleRows);
}

QStringList TUpgradeSet::Versions() const {
    QStringList versions;
    for (int r = 0; r < RecordCount(); ++r) versions << m_dataSet->CellValue(r, VersionFld->Index()).toString();
    return versions;
}

bool TUpgradeSet::LocateVersion(const QString& version) {
    // The index in Versions is used directly as the record number.
    const int row = int(Versions().indexOf(version));
    if (row < 0) return false;
    m_dataSet->SetRecNo(row);
    return true;
}

void TUpgradeSet::AddVersion(const QString& version) {
    // DeleId 1 keeps the new row visible, and Id 0 makes SaveAll insert it.
    m_dataSet->AppendRecord({1, 0, version, QString()});
    LocateVersion(version);
}

void TUpgradeSet::RenameCurrent(const QString& version) {
    m_dataSet->Edit();
    VersionFld->SetValue(version);
    m_dataSet->Post();
}

void TUpgradeSet::SetCurrentScript(const QString& sql) {
    m_dataSet->Edit();
    SqlTextFld->SetValue(sql);
    m_dataSet->Post();
}

void TUpgradeSet::DeleteCurrent() {
    m_dataSet->Edit();
    DeleIdFld->SetValue(0);
    m_dataSet->Post();
    m_dataSet->SetFilter(VisibleRows); // applied again, so that the row disappears now
}

void TUpgradeSet::SaveAll() {
    m_dataSet->SetFilter({});
    {
        TransactionGuard tx(Connection());
        for (int r = 0; r < RecordCount(); ++r) {
            const int state = m_dataSet->CellValue(r, DeleIdFld->Index()).toInt();
            const int id = m_dataSet->CellValue(r, IdFld->Index()).toInt();
            const auto version = DBParam(QStringLiteral("Version"), m_dataSet->CellValue(r, VersionFld->Index()));
            const auto sql = DBParam(QStringLiteral("SqlText"), m_dataSet->CellValue(r, SqlTextFld->Index()).toString());
            // A deleted row that was never stored (Id 0) is simply dropped.
            if (state == 0) {
                if (id != 0) Connection().Execute(QStringLiteral("delete from upgrade where Id=:Id"), {DBParam("Id", id)});
            } else if (id != 0) {
                Connection().Execute(QStringLiteral("update upgrade set Version=:Version, SqlText=:SqlText where Id=:Id"),
                                     {version, sql, DBParam("Id", id)});
            } else {
                QSqlQuery max = Connection().OpenQuery(QStringLiteral("select max(Id) from upgrade"));
                // The new Id is one above the largest stored Id, or 1 for an empty table. With Ids
                // 3 and 7 the new row gets 8, and a second new row in the same save gets 9,
                // because the max is read again after the first insert.
                const int newId = (max.next() ? max.value(0).toInt() : 0) + 1;
                Connection().Execute(
                    QStringLiteral("insert into upgrade( Id, Version, SqlText )values(:Id,:Version,:SqlText )"),
                    {DBParam("Id", newId), version, sql});
                // The row gets its Id and a matching DeleId, so later rows in this loop treat it
                // as stored.
                m_dataSet->SetCellValue(r, IdFld->Index(), newId);
                m_dataSet->SetCellValue(r, DeleIdFld->Index(), newId);
            }
        }
        tx.commit();
    }
    // Reloads from the table and restores the filter of visible rows.
    Reopen();
}
