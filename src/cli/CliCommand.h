#pragma once
// One job of tradebook-cli. A command gets its own arguments (after its name) and the
// connection string given with --db; it returns the process exit status and writes its
// errors to stderr as one clear line.

#include <QString>
#include <QStringList>
#include <functional>

struct CliCommand {
    QString name;
    QString usage;       // e.g. "init"
    QString description; // one line
    bool needsDatabase = true;
    std::function<int(const QString& connection, const QStringList& args)> run;
};
