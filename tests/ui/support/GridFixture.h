#pragma once
// A small goods list for the grid tests: codes, Chinese names, quantities and amounts.

#include "support/RecordingMessenger.h"
#include "core/TDataSet.h"
#include "core/TOperator.h"

#include <gtest/gtest.h>

struct GoodsData {
    GoodsData() {
        code = data.Add<TStringField>("Code");
        code->DisplayLabel = QStringLiteral("编号");
        name = data.Add<TWideStringField>("Name");
        name->DisplayLabel = QStringLiteral("品名");
        qty = data.Add<TFloatField>("Qty");
        qty->DisplayLabel = QStringLiteral("数量");
        fund = data.Add<TCurrencyField>("Fund");
        fund->DisplayLabel = QStringLiteral("金额");
        data.Open();
        data.AppendRecord({"A003", QStringLiteral("棉布"), 5, 50.0});
        data.AppendRecord({"A001", QStringLiteral("丝绸"), 2, 300.0});
        data.AppendRecord({"A002", QStringLiteral("麻布"), 7, 70.5});
        data.First();
    }
    QStringList Column(const TField* field) const {
        QStringList out;
        for (int r = 0; r < data.RecordCount(); ++r) out << data.CellValue(r, field->Index()).toString();
        return out;
    }
    TDataSet data;
    TField *code, *name, *qty, *fund;
};

// Installs a recording messenger and logs in as an operator with the given rights (sa: all).
struct MessagesAndOperator {
    explicit MessagesAndOperator(const QString& login = QStringLiteral("sa"), const QString& rights = {}) {
        SetMessenger(&messages);
        Operator.Clear();
        Operator.LoginId = login;
        Operator.Rights = rights;
    }
    ~MessagesAndOperator() {
        SetMessenger(nullptr);
        Operator.Clear();
    }
    RecordingMessenger messages;
};
