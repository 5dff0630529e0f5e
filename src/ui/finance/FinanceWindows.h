#pragma once
// The finance windows as the facade offers them: the operations under the names of the main
// window's menu entries and desktop icons, and the document windows by bill type. The windows
// open the document of a row (a settled sale, a ledger line) through the facade's TShowBill.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

// Opens a document by bill type and Id through the facade; false when nothing was loaded.
using TShowBill = std::function<bool(int billType, QWidget* owner, int id)>;

QList<QPair<QString, std::function<void(QWidget* owner)>>> FinanceOperations(const TShowBill& showBill);
// Bill types 6 (other receivable), 7 (other payable), 8 (receipt) and 9 (payment).
QList<QPair<int, std::function<bool(QWidget* owner, int id)>>> FinanceBillOpeners(const TShowBill& showBill);
