/*
 * Carries out the two-phase negative-stock check. Holds runs inside the save's transaction, and
 * Ask runs after that transaction rolls back. Both sum the warehouse balances through
 * TStockBalanceQuery up to m_end. Holds sees the written document, while Ask leaves out the stored
 * copy and adds the document's change itself. Ask records the goods it showed in m_shown, and in
 * warn mode Holds accepts exactly those below zero, so Ask must run before the save is made again.
 */
#include "DocumentStockCheck.h"

#include "StockBalances.h"

#include "core/Format.h"
#include "core/Messages.h"
#include "core/SettingKeys.h"
#include "core/TDatabase.h"
#include "core/TKeyValue.h"

#include <algorithm>

namespace {

// A single view is shared by the whole process; it is empty until SetNegativeStockView installs
// one.
TNegativeStockView& View() {
    static TNegativeStockView view;
    return view;
}

QString RowsText(TStockCheckSet& rows) {
    QStringList lines;
    TDataSet* ds = rows.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        lines << QStringLiteral("%1 %2: %3")
                     .arg(rows.WareCodeFld->AsString(), rows.WareNameFld->AsString(),
                          FormatFloat(QStringLiteral("0.####"), rows.StockQtyFld->AsFloat()));
    // After walking every row, the cursor goes back to the first row, so the set is left as a
    // dialog would expect it.
    ds->First();
    return lines.join(u'\n');
}

// Sums of fractional quantities carry float noise: below zero means below a millionth.
bool BelowZero(double qty) { return RoundFloat(qty, 6) < 0; }

} // namespace

void SetNegativeStockView(TNegativeStockView view) { View() = std::move(view); }

int TDocumentStockCheck::Control() {
    // A stored value outside 0 to 2 is clamped to the nearest end; for example, 5 reads as 2
    // (forbid).
    return std::clamp(TKeyValue::GetInteger(SettingKey::NegativeStockControl, NegativeStock::Ignore), 0, 2);
}

TDocumentStockCheck::TDocumentStockCheck(int control, TStockIssue issue)
    : m_control(control), m_issue(std::move(issue)) {
    // m_end stays an invalid date when the check has nothing to do. Holds and Ask both return
    // before using it in that case.
    if (m_control != NegativeStock::Ignore && !m_issue.WareIds.isEmpty())
        m_end = std::max(Database.ServerNow().date(), m_issue.BizDate);
}

bool TDocumentStockCheck::Ask(QString& message) {
    // m_shown is cleared first, so goods shown by an earlier Ask are not accepted when this one
    // shows nothing.
    m_shown.clear();
    if (m_control == NegativeStock::Ignore || m_issue.WareIds.isEmpty()) return true;

    TStockBalanceQuery query;
    query.HouseId = m_issue.HouseId;
    query.WareIds = m_issue.WareIds;
    query.EndDate = m_end;
    query.ExcludeTable = m_issue.Table;
    // Leaving out the stored copy keeps an existing document from being counted twice. With Id 0,
    // nothing is excluded.
    query.ExcludeId = m_issue.Id;
    QHash<int, double> balances = query.Run();
    // The document as it will be saved, unless the carry-forward the sum starts from covers it.
    const QDate carry = query.CarryDate();
    // Suppose the carry-forward ends on day D. A document dated D or earlier is already inside the
    // carried stock, so only a document dated after D adds its change.
    if (!carry.isValid() || m_issue.BizDate > carry)
        for (auto it = m_issue.Change.cbegin(); it != m_issue.Change.cend(); ++it) balances[it.key()] += it.value();

    TStockCheckSet rows;
    rows.AddWares(m_issue.WareIds);
    // Keep decides from the balances which rows stay. When it returns true, there is nothing to
    // show and the save goes on.
    if (rows.Keep(balances)) return true;
    const QList<int> shown = rows.WareIds();
    m_shown = QSet<int>(shown.cbegin(), shown.cend());
    const bool refused = m_control == NegativeStock::Forbid;
    // With a view installed, the rows go to it and the refusal gets the short message. Without
    // one, the rows are written out as text.
    if (View()) {
        View()(rows, refused);
        if (refused) message = QStringLiteral("不允许负库存,单据未保存.");
    } else if (refused) {
        message = QStringLiteral("不允许负库存,单据未保存. 以下货品将出现负库存:\n") + RowsText(rows);
    } else {
        ShowInfo(QStringLiteral("以下货品出现负库存:\n") + RowsText(rows));
    }
    return !refused;
}

bool TDocumentStockCheck::Holds() const {
    if (m_control == NegativeStock::Ignore || m_issue.WareIds.isEmpty()) return true;
    TStockBalanceQuery query;
    query.HouseId = m_issue.HouseId;
    query.WareIds = m_issue.WareIds;
    query.EndDate = m_end;
    const QHash<int, double> balances = query.Run();
    // Forbid fails on any goods item below zero. Warn fails only on goods that Ask did not show,
    // for example one that was not below zero when Ask ran. A goods item with no lines reads 0.
    for (int ware : m_issue.WareIds)
        if (BelowZero(balances.value(ware)) && (m_control == NegativeStock::Forbid || !m_shown.contains(ware)))
            return false;
    return true;
}
