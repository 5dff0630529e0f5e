// tradebook-cli explain --sale-line DLID: how the cost of one sale line was made.

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "stock/TCostExplanation.h"

#include <QRegularExpression>
#include <QTextStream>
#include <cmath>

namespace {

// Any method value not listed prints as "none".
QString MethodName(int method) {
    switch (method) {
    case CostMethod::MonthlyAverage: return QStringLiteral("monthly weighted average");
    case CostMethod::MovingAverage: return QStringLiteral("moving weighted average");
    case CostMethod::FirstInFirstOut: return QStringLiteral("first in first out");
    case CostMethod::LastInFirstOut: return QStringLiteral("last in first out");
    default: return QStringLiteral("none");
    }
}

// Names the document of a cost layer; a layer from a sale document is named a sale return.
QString BillName(int billType) {
    switch (billType) {
    case BillType::Buy: return QStringLiteral("purchase");
    case BillType::Sale: return QStringLiteral("sale return");
    case BillType::Move: return QStringLiteral("transfer in");
    case BillType::Regulate: return QStringLiteral("stock count");
    default: return QStringLiteral("document");
    }
}

// Four decimals with trailing zeros and a bare point removed: 2.5 prints "2.5", 10 prints "10" and
// 0 prints "0".
QString Number(double value) { return QString::number(value, 'f', 4).remove(QRegularExpression("\\.?0+$")); }

int RunExplain(const QString& connection, const QStringList& args) {
    bool ok = false;
    // Anything other than exactly "--sale-line N" leaves ok false; a number below 1 is rejected as
    // well.
    const int dlId = args.size() == 2 && args.first() == QLatin1String("--sale-line") ? args.last().toInt(&ok) : 0;
    if (!ok || dlId < 1) throw Exception(QStringLiteral("explain needs --sale-line DLID"));
    OpenForJob(connection);

    const TCostExplanation e = TCostExplanation::Of(dlId);
    // A WareId of 0 means no sale line with that id was found.
    if (e.WareId == 0) throw Exception(QStringLiteral("no sale line %1").arg(dlId));
    QTextStream out(stdout);
    out << "sale line " << dlId << ": warehouse " << e.HouseId << ", goods item " << e.WareId << ", "
        << MethodName(e.CostMethod) << "\n";
    if (!e.Found) {
        out << "the goods item has no cost method: no cost is made\n";
        return 0;
    }
    const RWareInout& line = e.Line;
    // Sales are stored as negative quantities, so selling 5 (stored -5) prints 5 and a return
    // prints a negative quantity.
    const double qty = -line.Qty; // sold positive, returned negative
    out << "sale " << line.BillCode << " of " << line.BizDate.toString(Qt::ISODate) << ", quantity " << Number(qty)
        << "\n";
    if (e.CostMethod == CostMethod::MonthlyAverage || e.CostMethod == CostMethod::MovingAverage) {
        out << "before it: quantity " << Number(e.QtyBefore) << ", amount " << Number(e.FundBefore) << "\n";
        out << "average used: " << Number(line.UnitCost)
            << (e.CostMethod == CostMethod::MonthlyAverage ? " (the month's opening stock and receipts)" : "") << "\n";
        // The result shown is the stored Cost, not a product computed here, so with 4 x 2.5 the
        // right-hand side is whatever Cost holds.
        out << "cost: " << Number(std::abs(qty)) << " x " << Number(line.UnitCost) << " = " << Number(line.Cost) << "\n";
    } else if (line.Qty > 0) {
        out << "a return: it comes back at the average of the layers, " << Number(line.UnitCost) << "; cost "
            << Number(line.Cost) << "\n";
    } else {
        double covered = 0;
        out << "layers taken:\n";
        for (const TCostExplanation::TTaken& t : e.Taken) {
            // A layer with BillId 0 is the carry-forward, and its date is printed only when valid.
            // Each layer shows its quantity times its unit cost.
            out << "  " << (t.BillId == 0 ? QStringLiteral("carry-forward") : BillName(t.BillType) + u' ' + t.BillCode)
                << (t.BizDate.isValid() ? u' ' + t.BizDate.toString(Qt::ISODate) : QString()) << ": " << Number(t.Qty)
                << " at " << Number(t.UnitCost) << " = " << Number(t.Qty * t.UnitCost) << "\n";
            covered += t.Qty;
        }
        if (e.Taken.isEmpty()) out << "  none\n";
        // The 1e-9 margin keeps rounding from reporting a shortage; selling 10 against layers of 6
        // and 3 reports 1 not covered.
        if (covered < std::abs(qty) - 1e-9)
            out << "not covered by stock: " << Number(std::abs(qty) - covered)
                << "; the whole line is then valued at the average of the layers before it, " << Number(line.UnitCost)
                << " after it\n";
        out << "cost: " << Number(line.Cost) << "\n";
    }
    out << "balance after it: quantity " << Number(line.BalanceQty) << ", amount " << Number(line.BalanceFund) << "\n";
    // Compares the stored cost with the cost explained above.
    out << (e.StoredCostIsCurrent ? "the stored cost is this cost\n"
                                  : "the stored cost differs: it is made again by the next recost\n");
    return 0;
}

// Positional fields: name, usage, description, needsDatabase = true, run.
CliRegistrar explain({QStringLiteral("explain"), QStringLiteral("explain --sale-line DLID"),
                      QStringLiteral("show how the cost of a sale line is made"), true, RunExplain});

} // namespace
