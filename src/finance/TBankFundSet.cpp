/*
 * Lists accounts with their balances. The constructor declares an Id, a name and a balance field.
 * Query computes every account's balance once with TBankFundCalc over all dates. It then reads the
 * accounts that match the name filter and appends one row per account, reporting progress after
 * each.
 */
#include "TBankFundSet.h"

#include "TBankFundCalc.h"

#include "core/LikePattern.h"
#include "core/TDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>

TBankFundSet::TBankFundSet() {
    BankIdFld = AddFieldDef<TIntegerField>(QStringLiteral("BankId"), {}, TFieldType::Integer, false);
    BankNameFld = AddFieldDef<TWideStringField>(QStringLiteral("BankName"), QStringLiteral("账户"),
                                                TFieldType::WideString, true, 50);
    BalanceFundFld = AddFieldDef<TCurrencyField>(QStringLiteral("BalanceFund"), QStringLiteral("余额"), TFieldType::Currency);
    CreateDataSet();
}

double TBankFundSet::Query(const QString& nameFilter) {
    QElapsedTimer timer;
    timer.start();
    TDataSet* set = m_dataSet.get();
    set->DisableControls();
    set->EmptyDataSet();
    TBankFundCalc calc;
    calc.Calc();
    QString sql = QStringLiteral("select Id, Name from fn_bank");
    TDBParameters params;
    if (!nameFilter.isEmpty()) {
        // The pattern comes from LikeContains, and the escape clause from LikeEscape is appended,
        // so the two agree on the escape character.
        sql += QStringLiteral(" where Name like :Name") + QLatin1String(LikeEscape);
        params << DBParam(QStringLiteral("Name"), LikeContains(nameFilter));
    }
    // The accounts are read in full before any row is added, so Progress gets the total count from
    // the start.
    QList<std::pair<int, QString>> accounts;
    for (QSqlQuery q = Database.OpenQuery(sql + QStringLiteral(" order by Id"), params); q.next();)
        accounts.append({q.value(0).toInt(), q.value(1).toString()});
    for (const auto& [id, name] : accounts) {
        // Values are given in field order: BankId, BankName, BalanceFund.
        set->AppendRecord({id, name, calc.Fetch(id)});
        Progress(int(accounts.size()), set->RecordCount());
    }
    set->First();
    set->EnableControls();
    m_lostTime = double(timer.elapsed());
    return m_lostTime;
}
