/*
 * Implements the save key: a UUID written to savekey with the document's table and Id inside the
 * save's transaction, then looked up after a failed save. SavedDocument first reconnects when the
 * PostgreSQL connection is bad, then reads the key's DocId. It tells the user the outcome only
 * when the connection had been lost.
 */
#include "SaveKeys.h"

#include "core/Messages.h"
#include "core/NativeHandle.h"
#include "core/TDatabase.h"

#include <QSqlQuery>
#include <QUuid>

namespace {

bool ConnectionLost() {
    // Only PostgreSQL connections are tested. On other engines the lookup runs on the connection
    // as it stands.
    if (Database.Engine() != TEngine::PostgreSQL) return false;
    try {
        return PostgresConnectionBad(Database);
    } catch (const EDatabaseError&) {
        return true; // no connection at all
    }
}

} // namespace

QString NewSaveKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

void KeepSaveKey(const QString& key, const QString& headerTable, int id) {
    const QDateTime now = QDateTime::currentDateTime();
    // The insert and the purge run as one batch. The cutoff is 31 days before the workstation's
    // clock, not the server's.
    Database.ExecuteBatch(
        {{QStringLiteral("insert into savekey(SaveKey, HeaderTable, DocId, SaveTime) values(:SaveKey, :HeaderTable, "
                         ":DocId, :SaveTime)"),
          {DBParam(QStringLiteral("SaveKey"), key), DBParam(QStringLiteral("HeaderTable"), headerTable),
           DBParam(QStringLiteral("DocId"), id), DBParam(QStringLiteral("SaveTime"), now)}},
         {QStringLiteral("delete from savekey where SaveTime<:Before"),
          {DBParam(QStringLiteral("Before"), now.addDays(-31))}}});
}

int SavedDocument(const QString& key, const EDatabaseError& error) {
    // Inside a transaction the failed save's outcome is not settled yet, so no lookup is made and
    // 0 is returned.
    if (key.isEmpty() || Database.InTransaction()) return 0;
    const bool lost = ConnectionLost();
    if (lost) {
        try {
            // The connection is made again by closing it and opening it anew.
            Database.SetConnected(false);
            Database.SetConnected(true);
        } catch (const EDatabaseError& again) {
            throw EDatabaseError(QStringLiteral("与数据库服务器的连接在保存时中断, 现在连接不上服务器, 还不知道单据是否已经保存。\r\n"
                                                "网络恢复后再保存一次即可: 已经保存了的单据不会再多出一张。\r\n%1")
                                     .arg(again.Message()),
                                 error.Detail());
        }
    }
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select DocId from savekey where SaveKey=:SaveKey"),
                                     {DBParam(QStringLiteral("SaveKey"), key)});
    // No row means the key's save never committed, so the result is 0.
    const int id = q.next() ? q.value(0).toInt() : 0;
    if (lost) {
        // After a lost connection, finding no key throws an error asking the user to save again.
        // Without a lost connection, 0 is simply returned to the caller.
        if (id == 0)
            throw EDatabaseError(QStringLiteral("与数据库服务器的连接在保存时中断过, 现在已经恢复: 单据没有保存, 请再保存一次。\r\n%1")
                                     .arg(error.Message()),
                                 error.Detail());
        ShowInfo(QStringLiteral("与数据库服务器的连接在保存时中断过, 现在已经恢复: 单据已经保存。"));
    }
    return id;
}
