#pragma once
// One job of tradebook-cli. Each command lives in its own file in this folder and registers
// itself with a static CliRegistrar. It gets its own arguments (after its name) and the
// connection string given with --db; it returns the exit status and writes its errors to
// stderr as one clear line (an Exception escaping it is reported the same way, status 1).

#include <QList>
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

QList<CliCommand>& CliCommands();

// Connects to an initialised database as a job does: its repairs, the operator (throws when
// there is no such login) and the display settings. Throws Exception on every failure.
void OpenForJob(const QString& connection, const QString& login = QStringLiteral("sa"));

struct CliRegistrar {
    explicit CliRegistrar(CliCommand command) { CliCommands().append(std::move(command)); }
};
