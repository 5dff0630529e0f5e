#pragma once
// The demonstration firm's documents are saved as the program saves them: through the kind's
// service as the current operator, approved with Check when the firm says so.

#include "core/Errors.h"

#include <QString>
#include <utility>

// Saves a demonstration document through its service and approves it when asked; returns the
// new Id and code. Throws Exception with the service's message when either is refused.
template <class Bill, class Record> std::pair<int, QString> SaveDemoDocument(Record& bill, bool approve) {
    QString message;
    if (!Bill::Save(bill, message)) throw Exception(QStringLiteral("演示单据保存失败: %1").arg(message));
    if (approve && !Bill::Check(bill)) throw Exception(QStringLiteral("演示单据审核失败: %1").arg(bill.Code));
    return {bill.Id, bill.Code};
}
