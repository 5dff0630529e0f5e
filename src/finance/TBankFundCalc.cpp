/*
 * Sums every money movement per account with one union-all read of grouped selects, and adds in
 * each account's stored Balance from fn_bank. One account can appear in several rows, so amounts
 * are added into the hash, not assigned. Fetch only reads the hash.
 */
#include "TBankFundCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QSqlQuery>

void TBankFundCalc::Calc(const QDate& date) {
    // The date bound is spliced into every branch except the last. So fn_bank's stored Balance is
    // always counted, whatever the day.
    const QString until = date.isValid() ? QStringLiteral(" and BizDate<=%1").arg(Database.DateToSql(date)) : QString();
    const QString sql =
        QStringLiteral(
            "select RecpBankId as BankId,sum(saletype.Sign*RecpFund1) from sale, saletype where sale.TypeId=saletype.Id "
            "and RecpFund1>0 %1 group by RecpBankId"
            " union all select RecpBankId,-sum(buytype.Sign*RecpFund1) from buy, buytype where buy.TypeId=buytype.Id "
            "and RecpFund1>0 %1 group by RecpBankId"
            " union all select BankId,sum(Sign*(RecFund1+OtherFund1+Prefund1)) from receipt where 1=1 %1 group by BankId"
            " union all select BankId,-sum(Sign*(PayFund1+OtherFund1+Prefund1)) from payment where 1=1 %1 group by BankId"
            " union all select BankId,sum(Fund1) from fn_income where 1=1 %1 group by BankId"
            " union all select BankId,-sum(Fund1) from fn_outlay where 1=1 %1 group by BankId"
            " union all select InId,sum(InFund) from fn_bnktransfer where 1=1 %1 group by InId"
            " union all select OutId,-sum(OutFund) from fn_bnktransfer where 1=1 %1 group by OutId"
            " union all select Id, Balance from fn_bank")
            .arg(until);
    m_sums.clear();
    // Rows with a null account Id come from documents without an account and are skipped.
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();)
        if (!q.value(0).isNull()) m_sums[q.value(0).toInt()] += q.value(1).toDouble();
}

// value() gives 0.0 for an account with no rows. The result is rounded to four decimals, the same
// precision as the ledger's running balance.
double TBankFundCalc::Fetch(int bankId) const { return RoundFloat(m_sums.value(bankId), 4); }
