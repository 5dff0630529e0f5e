/*
 * Runs an upgrade script in two passes. The first pass walks the lines after the first, showing
 * each message and asking each question while it collects the other lines with their tokens
 * replaced. The second pass executes the collected statements in one transaction and reports
 * progress after each one. An EDatabaseError rolls back every statement and shows the error
 * together with the failing statement.
 */
#include "TUpgradeScript.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TDatabase.h"
#include "core/TOperator.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool NamesAFile(const QString& firstLine) {
    return firstLine.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) ||
           firstLine.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

// %mdb is replaced before %dir. With folder "C:/app" and first line "old.mdb", "%MDB" becomes
// "C:/app/old.mdb".
QString WithTokens(QString line, const QString& folder, const QString& oldFile) {
    line.replace(QRegularExpression(QStringLiteral("%mdb"), QRegularExpression::CaseInsensitiveOption), oldFile);
    line.replace(QRegularExpression(QStringLiteral("%dir"), QRegularExpression::CaseInsensitiveOption), folder);
    return line;
}

} // namespace

bool TUpgradeScript::Run(const QString& script, const QString& programFolder,
                         const std::function<void(int, int)>& progress) {
    Operator.RequireSa();
    QStringList lines = script.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty() || script.trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("升级文件为空白"));
        return false;
    }
    const QString first = lines.first().trimmed();
    // QDir::filePath returns the first line unchanged when it is already an absolute path.
    const QString oldFile = QDir(programFolder).filePath(first);
    // Only a first line ending in .mdb or .db has to exist; any other first line is not checked.
    if (NamesAFile(first) && !QFileInfo::exists(oldFile)) {
        ShowInfo(QStringLiteral("旧版数据库文件不存在:") + oldFile);
        return false;
    }

    // Every message and question first, in script order.
    QStringList statements;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//"))) continue;
        if (line.startsWith(QLatin1String("msg:"), Qt::CaseInsensitive)) {
            MessageBox(QStringLiteral("\r\n") + line.mid(4));
        } else if (line.startsWith(QLatin1String("cnf:"), Qt::CaseInsensitive)) {
            // A Cancel returns before any statement has run or a transaction has begun.
            if (MessageBox(QStringLiteral("\r\n") + line.mid(4), {}, TMsgIcon::Question, TMsgButtons::OkCancel) !=
                TMsgResult::Ok)
                return false;
        } else {
            statements << WithTokens(line, programFolder, oldFile);
        }
    }

    const int count = int(statements.size());
    QString failure, failedLine;
    Database.BeginTrans();
    try {
        for (int i = 0; i < count; ++i) {
            // Set before the statement is executed, so the report names the statement that threw.
            failedLine = statements[i];
            Database.ExecCommand(statements[i]);
            if (progress) progress(count, i + 1);
        }
        Database.CommitTrans();
        return true;
    } catch (const EDatabaseError& e) {
        failure = e.Message();
    }
    // Reached only through the catch; a successful run has already returned after its commit.
    Database.RollbackTrans();
    MessageBox(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n") + failure + QStringLiteral("\r\n附当时语句是:") + failedLine,
               {}, TMsgIcon::Information);
    return false;
}
