// tradebook-cli: the non-interactive jobs on a database named by a connection string.

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "tools/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>

// Returns the one list kept for the whole run; main copies it and sorts the copy by name, so the
// order in which commands were appended does not matter.
QList<CliCommand>& CliCommands() {
    static QList<CliCommand> commands;
    return commands;
}

// Opens the database, brings its schema up to date, then loads the operator by login before the
// display settings. An unknown login leaves LoginId empty and ends the job with an Exception
// before any settings are read.
void OpenForJob(const QString& connection, const QString& login) {
    OpenInitialisedDatabase(Database, connection);
    UpgradeSchema();
    Operator.Load(login);
    if (Operator.LoginId.isEmpty()) throw Exception(QStringLiteral("no operator %1").arg(login));
    LoadDisplaySettings();
}

namespace {

// The connection string kept in a file that only its owner may read or write, so that its
// password stands on no command line that every user of the machine can see. Throws Exception.
QString ReadConnectionFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) throw Exception(QStringLiteral("connection file %1 does not exist").arg(path));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Any read or write bit for group or others refuses the file before it is opened. Only the
    // owner's bits may be set.
    if (file.permissions() & others)
        throw Exception(QStringLiteral("connection file %1 may be read or written by others: allow its owner only "
                                       "(chmod 600)")
                            .arg(path));
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("cannot read connection file %1").arg(path));
    // Surrounding whitespace, such as a final newline, is trimmed off the connection string.
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    if (text.isEmpty()) throw Exception(QStringLiteral("connection file %1 is empty").arg(path));
    return text;
}

void PrintUsage(QTextStream& out, const QList<CliCommand>& commands) {
    out << "Usage: tradebook-cli --db \"<connection string>\" <command> [options]\n"
        << "       tradebook-cli --db-file <file> <command> [options]\n"
        << "       tradebook-cli --help\n\n"
        << "The connection string comes from --db, from --db-file (a file only its owner may read)\n"
        << "or from the environment variable TRADEBOOK_DB; a password then stands on no command line.\n\n"
        << "Connection strings:\n"
        << "  Provider=QSQLITE;Data Source=/path/tradebook32.db\n"
        << "  Provider=QPSQL;Data Source=host;Port=5432;Initial Catalog=db;User ID=user;Password=secret\n\n"
        << "Commands:\n";
    if (commands.isEmpty()) out << "  (none yet)\n";
    // leftJustified pads each usage to 34 columns so the descriptions line up. A longer usage is
    // not cut; it only pushes its description to the right.
    for (const CliCommand& c : commands) out << "  " << c.usage.leftJustified(34) << c.description << "\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    // Registered before any command runs, so a database created by a command gets the default
    // print templates.
    AddCreationStep(InsertDefaultTemplates); // a new database comes with its print templates
    QList<CliCommand> commands = CliCommands();
    std::sort(commands.begin(), commands.end(), [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    QStringList args = app.arguments().mid(1);
    QString connection = qEnvironmentVariable("TRADEBOOK_DB");

    // Help anywhere among the arguments wins over everything else. No arguments at all shows the
    // same text but exits with 2, the usage-error code used below.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        PrintUsage(out, commands);
        return args.isEmpty() ? 2 : 0;
    }
    // Only options before the command name are read here; everything after it goes to the command.
    // A later --db, --db= or --db-file overrides an earlier one and TRADEBOOK_DB.
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString option = args.takeFirst();
        // A --db or --db-file with nothing after it falls through to the unknown-option branch.
        if (option == QLatin1String("--db") && !args.isEmpty()) {
            connection = args.takeFirst();
        } else if (option.startsWith(QLatin1String("--db="))) {
            connection = option.mid(5);
        } else if (option == QLatin1String("--db-file") && !args.isEmpty()) {
            try {
                connection = ReadConnectionFile(args.takeFirst());
            } catch (const Exception& e) {
                err << "tradebook-cli: " << e.Message() << "\n";
                return 2;
            }
        } else {
            err << "tradebook-cli: unknown option " << option << " (see --help)\n";
            return 2;
        }
    }
    if (args.isEmpty()) {
        err << "tradebook-cli: no command given (see --help)\n";
        return 2;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& c : commands) {
        if (c.name != name) continue;
        // Commands that work without a database may run with an empty connection string.
        if (c.needsDatabase && connection.isEmpty()) {
            err << "tradebook-cli: " << name << " needs --db \"<connection string>\", --db-file or TRADEBOOK_DB\n";
            return 2;
        }
        try {
            // The command's own return value becomes the exit code. An Exception gives 1, and
            // simplified() folds a multi-line message onto one line of stderr.
            return c.run(connection, args);
        } catch (const Exception& e) {
            err << "tradebook-cli: " << e.Message().simplified() << "\n";
            return 1;
        }
    }
    err << "tradebook-cli: unknown command " << name << " (see --help)\n";
    return 2;
}
