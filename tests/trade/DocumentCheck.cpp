/*
 * Checks that stored purchases and sales are whole by reading their tables directly. CheckKind
 * runs once per header table, uses its "dl" line table and "dlsizes" size table, and appends one
 * message per fault to the caller's list. DocumentFaults returns that list, which is empty when
 * nothing is wrong.
 */
#include "DocumentCheck.h"

#include "core/Format.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace {

void CheckKind(TDatabase& db, const QString& header, QStringList& faults) {
    const QString lines = header + QStringLiteral("dl"), sizes = header + QStringLiteral("dlsizes");
    // Each code that occurs more than once yields one message.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Code from %1 group by Code having count(*)>1").arg(header));
    while (q.next()) faults << QStringLiteral("%1: code %2 twice").arg(header, q.value(0).toString());
    // Only the presence of orphan lines is reported, not their count.
    q = db.OpenQuery(QStringLiteral("select count(*) from %1 where MastId not in (select Id from %2)").arg(lines, header));
    if (q.next() && q.value(0).toInt()) faults << QStringLiteral("%1: lines without header").arg(lines);
    q = db.OpenQuery(QStringLiteral("select count(*) from %1 where BilldlId not in (select dlId from %2)").arg(sizes, lines));
    if (q.next() && q.value(0).toInt()) faults << QStringLiteral("%1: size lines without line").arg(sizes);

    // Size lines per line id are counted first, so the line loop can tell which lines have exactly
    // one.
    QHash<int, int> sizeCount;
    q = db.OpenQuery(QStringLiteral("select BilldlId, count(*) from %1 group by BilldlId").arg(sizes));
    while (q.next()) sizeCount[q.value(0).toInt()] = q.value(1).toInt();
    struct Lines {
        int count = 0, withOneSize = 0;
        double fund1 = 0;
    };
    QHash<int, Lines> byHeader;
    q = db.OpenQuery(QStringLiteral("select MastId, Qty, Price1, dlId from %1").arg(lines));
    while (q.next()) {
        Lines& l = byHeader[q.value(0).toInt()];
        ++l.count;
        // Each line's Qty x Price1 is rounded to two places with RoundFloat before it is added, so
        // the header is compared with the sum of the rounded line amounts.
        l.fund1 += RoundFloat(q.value(1).toDouble() * q.value(2).toDouble(), 2);
        if (sizeCount.value(q.value(3).toInt()) == 1) ++l.withOneSize;
    }
    static const QRegularExpression promised(QStringLiteral("^lines=(\\d+)$"));
    q = db.OpenQuery(QStringLiteral("select Id, Code, [Note], ShldFund1 from %1").arg(header));
    while (q.next()) {
        const int id = q.value(0).toInt();
        // A header with no lines gets a zeroed Lines, so its amount is compared with 0.
        const Lines l = byHeader.value(id);
        // A difference above half a cent counts as a fault.
        if (std::abs(l.fund1 - q.value(3).toDouble()) > 0.005)
            faults << QStringLiteral("%1 %2: amount %3, lines %4").arg(header).arg(id).arg(q.value(3).toDouble()).arg(l.fund1);
        const auto match = promised.match(q.value(2).toString());
        // Only notes that are exactly "lines=n" are checked; the document fails if its line count
        // differs from n or any of its lines lacks exactly one size line.
        if (match.hasMatch() && (l.count != match.captured(1).toInt() || l.withOneSize != l.count))
            faults << QStringLiteral("%1 %2: %3 lines (%4 with their size) of %5")
                          .arg(header).arg(id).arg(l.count).arg(l.withOneSize).arg(match.captured(1));
    }
}

} // namespace

QStringList DocumentFaults(TDatabase& db) {
    QStringList faults;
    // Purchase faults are listed before sale faults.
    CheckKind(db, QStringLiteral("buy"), faults);
    CheckKind(db, QStringLiteral("sale"), faults);
    return faults;
}
