/*
 * Parses a command's option list into a name-to-value map and reads ids and dates from it. Each
 * step throws Exception with a one-line message on an unknown option, a missing value or a
 * malformed value. RequireWarehouse checks a warehouse id against the database.
 */
#include "CliOptions.h"

#include "core/Errors.h"
#include "core/TDatabase.h"

#include <QSqlQuery>

// Flags are tried first, so a name in both lists is a flag and gets an empty value that Has still
// finds. A valued option takes the next argument whatever it is, so "--house --date" stores
// "--date". A repeated option keeps its last value.
CliOptions::CliOptions(const QStringList& arguments, const QStringList& valued, const QStringList& flags) {
    QStringList args = arguments;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (flags.contains(option)) {
            m_values.insert(option, {});
        } else if (valued.contains(option)) {
            if (args.isEmpty()) throw Exception(QStringLiteral("%1 needs a value").arg(option));
            m_values.insert(option, args.takeFirst());
        } else {
            throw Exception(QStringLiteral("unknown option %1 (see --help)").arg(option));
        }
    }
}

int CliOptions::Id(const QString& name) const {
    if (!Has(name)) return 0;
    bool ok = false;
    const int id = m_values.value(name).toInt(&ok);
    // "abc", "0", "-3" and the empty value of a flag all throw.
    if (!ok || id < 1) throw Exception(QStringLiteral("%1 needs an id").arg(name));
    return id;
}

QDate CliOptions::Date(const QString& name) const {
    if (!Has(name)) return {};
    const QDate date = QDate::fromString(m_values.value(name), Qt::ISODate);
    // Only the ISO form is read; an impossible day such as the 30th of February is invalid and
    // throws.
    if (!date.isValid()) throw Exception(QStringLiteral("%1 needs a date yyyy-mm-dd").arg(name));
    return date;
}

void RequireWarehouse(int houseId) {
    QSqlQuery known = Database.OpenQuery(QStringLiteral("select count(*) from warehouse where Id=:Id"),
                                         {DBParam(QStringLiteral("Id"), houseId)});
    // No result row or a count of 0 both mean the warehouse is unknown.
    if (!known.next() || known.value(0).toInt() == 0) throw Exception(QStringLiteral("no warehouse %1").arg(houseId));
}
