#pragma once
// The finance test's database with three accounts (现金 opening 1000, 工商银行 500, 美元户 0),
// an income item and an expense item; other income, expenses and transfers saved through their
// services.

#include "FinanceFixture.h"

class CashTest : public FinanceTest {
protected:
    void SetUp() override;

public:
    static constexpr int Cash = 1, Bank = 2, DollarAccount = 3;
    // Other income (expense) of the amount into (out of) the account; returns its Id.
    static int Income(const QDate& day, int account, double amount);
    static int Outlay(const QDate& day, int account, double amount);
    // A transfer; with inFund set a currency exchange. Returns its Id.
    static int Transfer(const QDate& day, int out, int in, double outFund, std::optional<double> inFund = {});
};
