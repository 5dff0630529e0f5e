/*
 * Builds the summary grid's columns for one side and fills them from TFundSummary. The constructor
 * defines the fields in this order: id, name, the customer contact columns, opening balance, the
 * six period columns and the closing balance. Query appends each row's values in that same order.
 * Both walk PeriodColumns(S), so they stay aligned. Print passes the filled set to the installed
 * list printer.
 */
#include "TFundSet.h"

#include "data/IViewList.h"

namespace {
// Name is the dataset column and Kind the index into PeriodFld and TFundRow::Period, so the order
// on screen need not follow TPeriodKind.
struct PeriodColumn {
    const char* Name;
    QString Label;
    TPeriodKind Kind;
};

// The period columns in the order each side shows them.
QList<PeriodColumn> PeriodColumns(TSide side) {
    // Customers show advance before discount, while suppliers below show discount first. The
    // constructor and Query both read this same list, so fields and values stay aligned.
    if (side == TSide::Receivable)
        return {{"SaleFund", QStringLiteral("本期|销售"), KindTrade},
                {"ReturnFund", QStringLiteral("本期|退货"), KindReturn},
                {"RecpFund", QStringLiteral("本期|收款"), KindMoney},
                {"PreinFund", QStringLiteral("本期|预收"), KindAdvance},
                {"DisFund", QStringLiteral("本期|折扣"), KindDiscount},
                {"ShldinFund", QStringLiteral("本期|其他应收"), KindShould}};
    return {{"Buyfund", QStringLiteral("本期|采购"), KindTrade},
            {"Retfund", QStringLiteral("本期|退货"), KindReturn},
            {"Payfund", QStringLiteral("本期|付款"), KindMoney},
            {"Disfund", QStringLiteral("本期|折扣"), KindDiscount},
            {"PreoutFund", QStringLiteral("本期|预付"), KindAdvance},
            {"ShldoutFund", QStringLiteral("本期|其他应付"), KindShould}};
}

// An absent value becomes a null variant, shown empty; TFundSummary makes every exact 0 absent.
QVariant Money(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }
} // namespace

template <TSide S> TFundSet<S>::TFundSet() {
    const bool customers = S == TSide::Receivable;
    // Display widths in characters: the grid's columns and the printed summary's (a money column
    // fits 1,234,567.89).
    auto text = [this](const char* name, const QString& label, int width) {
        // Every text column stores up to 50 characters; width only sets how many are displayed.
        AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, 50)->DisplayWidth = width;
    };
    auto money = [this](const QString& name, const QString& label) {
        auto* field = AddFieldDef<TCurrencyField>(name, label, TFieldType::Currency);
        field->DisplayWidth = 13;
        return field;
    };
    // Both sides keep the partner id in a hidden column named "ClientId".
    PartnerIdFld = AddFieldDef<TIntegerField>(QStringLiteral("ClientId"), {}, TFieldType::Integer, false);
    if (customers) {
        text("ClientName", QStringLiteral("客户名称"), 20);
        text("ClientAddr", QStringLiteral("客户地址"), 20);
        text("ClientTel", QStringLiteral("客户电话"), 13);
        text("ClientTaxId", QStringLiteral("客户税号"), 13);
        text("ClientLinkman", QStringLiteral("联系人"), 8);
    } else {
        // Suppliers get only a name column, so a supplier row carries four values fewer than a
        // customer row.
        text("SupplierName", QStringLiteral("供应商"), 24);
    }
    BalanceAFld = money(QStringLiteral("BalanceA"), customers ? QStringLiteral("期初金额") : QStringLiteral("期初结余"));
    for (const PeriodColumn& column : PeriodColumns(S))
        PeriodFld[column.Kind] = money(QString::fromLatin1(column.Name), column.Label);
    BalanceFundFld = money(QStringLiteral("BalanceFund"), QStringLiteral("期末结余"));
    // The dataset is created only after the last field definition.
    CreateDataSet();
}

template <TSide S> double TFundSet<S>::Query(const TFundFilter& filter, const QDate& first, const QDate& last) {
    TFundSummary summary(S);
    // Each finished row reports the partner count and the rows done so far to Progress.
    const QList<TFundRow> rows = summary.Query(filter, first, last, [this](int count, int position) {
        Progress(count, position);
    });
    TDataSet* set = m_dataSet.get();
    // Controls stay disabled while the set is emptied and refilled row by row, and are re-enabled
    // only after First.
    set->DisableControls();
    set->EmptyDataSet();
    for (const TFundRow& row : rows) {
        QVariantList values{row.ClientId, row.ClientName};
        // For suppliers the contact texts are skipped, matching the constructor, which defined no
        // contact columns for them.
        if (S == TSide::Receivable) values << row.ClientAddr << row.ClientTel << row.ClientTaxId << row.ClientLinkman;
        values << Money(row.BalanceA);
        for (const PeriodColumn& column : PeriodColumns(S)) values << Money(row.Period[column.Kind]);
        values << Money(row.BalanceFund);
        set->AppendRecord(values);
    }
    set->First();
    set->EnableControls();
    // The time comes from TFundSummary's timer, so it covers the reads but not the refilling of
    // the grid.
    m_lostTime = double(summary.LostTime);
    return m_lostTime;
}

template <TSide S> void TFundSet<S>::Print() {
    // Nothing is printed unless a printer has been installed.
    if (ListPrinter()) ListPrinter()(SideOf(S).SummaryReportGroup, DataSet());
}

// The two sides are instantiated here; the header's extern declarations stop other files from
// instantiating them again.
template class TFundSet<TSide::Receivable>;
template class TFundSet<TSide::Payable>;
