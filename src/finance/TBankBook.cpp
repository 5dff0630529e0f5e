/*
 * Builds one account's ledger dataset. The constructor declares the display fields. Query empties
 * the set and appends an opening row, whose balance comes from TBankFundCalc at the day before the
 * period. It then appends one row per money movement, read in a single union-all statement in
 * posting order, and carries a running balance. Controls stay disabled while rows are appended,
 * and the cursor goes back to the first row before they are re-enabled.
 */
#include "TBankBook.h"

#include "TBankFundCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cmath>

TBankBook::TBankBook() {
    auto text = [this](const char* name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    auto money = [this](const char* name, const QString& label) {
        return AddFieldDef<TCurrencyField>(QString::fromLatin1(name), label, TFieldType::Currency);
    };
    // Id fields get no label and are declared with the visible flag off. They keep the document's
    // identity for opening it from a row.
    auto hidden = [this](const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer, false);
    };
    BizDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"), TFieldType::DateTime);
    BriefFld = text("Brief", QStringLiteral("摘要"), 30);
    InFundFld = money("InFund", QStringLiteral("余额|增加"));
    OutFundFld = money("OutFund", QStringLiteral("余额|减少"));
    BalanceFld = money("BalanceFund", QStringLiteral("结余"));
    BillIdFld = hidden("BillId");
    TypeIdFld = hidden("TypeId");
    BillCodeFld = text("BillCode", QStringLiteral("单号"), 30);
    BillNoteFld = text("BillNote", QStringLiteral("备注"), 50);
    // Must come after every AddFieldDef, since the dataset is created from the definitions made so
    // far.
    CreateDataSet();
}

double TBankBook::Query(int bankId, const QDate& first, const QDate& last) {
    QElapsedTimer timer;
    timer.start();
    TDataSet* set = m_dataSet.get();
    set->DisableControls();
    set->EmptyDataSet();

    TBankFundCalc opening;
    // The opening balance stops at the day before first, so documents dated on first are counted
    // only in the lines below and not twice.
    opening.Calc(first.addDays(-1));
    double balance = opening.Fetch(bankId);
    // A list sized to the field count, so fields left unset in this row stay null.
    QVariantList start(set->FieldCount());
    start[BizDateFld->Index()] = first.addDays(-1).startOfDay();
    start[BriefFld->Index()] = QStringLiteral("结存");
    start[BalanceFld->Index()] = balance;
    set->AppendRecord(start);

    // On-the-spot lines are listed also when their amount is 0, unlike in the balance.
    const QString sql =
        QStringLiteral(
            "select BizDate as BizDate, '销售现结' as Brief, saletype.Sign*RecpFund1 as Fund, 1 as TypeId, sale.Id as BillId, "
            "BillTime as BillTime, Code as Code, sale.[Note] as BillNote from sale, saletype where sale.TypeId=saletype.Id "
            "and RecpBankId=%1 and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, '采购现结', -buytype.Sign*RecpFund1, 0, buy.Id, BillTime, Code, buy.[Note] from "
            "buy, buytype where buy.TypeId=buytype.Id and RecpBankId=%1 and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, '收款', Sign*(RecFund1+OtherFund1+Prefund1), 8, Id, BillTime, Code, [Note] from "
            "receipt where BankId=%1 and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, '付款', -Sign*(PayFund1+OtherFund1+Prefund1), 9, Id, BillTime, Code, [Note] from "
            "payment where BankId=%1 and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, fn_income_item.Name, Fund1, 10, fn_income.Id, BillTime, Code, fn_income.[Note] "
            "from fn_income, fn_income_item where ItemId=fn_income_item.Id and BankId=%1 and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, fn_outlay_item.Name, -Fund1, 11, fn_outlay.Id, BillTime, Code, fn_outlay.[Note] "
            "from fn_outlay, fn_outlay_item where ItemId=fn_outlay_item.Id and BankId=%1 and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, '存入', InFund, 12, Id, BillTime, Code, [Note] from fn_bnktransfer where InId=%1 "
            "and BizDate>=%2 and BizDate<=%3"
            " union all select BizDate, '取出', -OutFund, 12, Id, BillTime, Code, [Note] from fn_bnktransfer where "
            "OutId=%1 and BizDate>=%2 and BizDate<=%3"
            " order by BizDate, BillTime, TypeId, BillId, Fund desc")
            .arg(bankId)
            .arg(Database.DateToSql(first), Database.DateToSql(last));
    // Columns are read by position: 0 date, 1 brief, 2 signed amount, 3 type, 4 Id, 6 code, 7
    // note. BillTime (5) serves only the order by.
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) {
        const double amount = q.value(2).toDouble();
        // The running balance is rounded at every step, so float drift does not build up over many
        // lines.
        balance = RoundFloat(balance + amount, 4);
        QVariantList line(set->FieldCount());
        line[BizDateFld->Index()] = q.value(0).toDateTime();
        line[BriefFld->Index()] = q.value(1).toString();
        // Only a positive amount counts as money in. Zero and negative amounts go to OutFund as
        // absolute values, so -50 shows as 50 out and lowers the balance by 50.
        line[amount > 0 ? InFundFld->Index() : OutFundFld->Index()] = std::abs(amount);
        line[BalanceFld->Index()] = balance;
        // The type number is the constant set per branch in the statement: 1 sale, 0 purchase, 8
        // receipt, 9 payment, 10 income, 11 expense, 12 transfer.
        line[TypeIdFld->Index()] = q.value(3).toInt();
        line[BillIdFld->Index()] = q.value(4).toInt();
        line[BillCodeFld->Index()] = q.value(6).toString();
        line[BillNoteFld->Index()] = q.value(7).toString();
        set->AppendRecord(line);
    }
    set->First();
    set->EnableControls();
    // The time covers both the opening-balance read and the ledger read.
    m_lostTime = double(timer.elapsed());
    return m_lostTime;
}
