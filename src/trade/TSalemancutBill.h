#pragma once
// Commission documents (tables salemancut, salemancutdl; codes "ST"): a salesman's sales, their
// totals and the commission a formula gives for them. See TDocumentBill for the pattern; the
// lines have no size lines and move no stock.
//
// A sale is on one commission document at most. The save refuses a sale another document holds,
// and the unique index on salemancutdl.SaleId keeps it so when two workstations save the same
// sale at once: the second save waits for the first and is then refused with the same message.

#include "RSalemancut.h"

#include "documents/TDocumentBill.h"

struct TSalemancutTraits {
    using Record = RSalemancut;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RSalemancut& bill);
    static void ReadHeader(RSalemancut& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RSalemancutdl& line);
    static void ReadLine(RSalemancutdl& line, const QSqlRecord& row);
};

class TSalemancutBill : public TDocumentBill<TSalemancutTraits> {
public:
    // As TDocumentBill::Save, and false with "销货单 ... 已在提成单 ... 中" when another
    // commission document holds one of the sales, or with "... 不是该业务员的销货单" when a sale
    // is another salesman's.
    static bool Save(RSalemancut& bill, QString& message);
    // The checks before saving: salesman and formula ("\r\n必须填写以下项目: 业务员, 提成方案"),
    // then the preparer and a sale on two lines ("\r\n明细第 %d 行与第 %d 行的记录重复", counted
    // from 1). Empty when the document may be saved.
    static QString Validate(const RSalemancut& bill);
    // Lines for the sales, read from the database as a loaded document shows them, in the
    // order given; Ids that are not sales are left out.
    static RSalemancutdls SaleLines(const QList<int>& saleIds);
    // Appends the line unless a line of the same sale is there; the row of that sale's line.
    static int AddLine(RSalemancut& bill, const RSalemancutdl& line);
    // Fundt, Qtyt and Billt from the lines.
    static void ComputeTotals(RSalemancut& bill);
    // Evaluates a formula's expression with the three totals for 总销售额, 总销售量 and 销售单数
    // by the program's own evaluator (never by the database). True with the result to the cent;
    // false with the message naming what was not understood, or why the result is no number.
    static bool Evaluate(const QString& expression, double fundt, double qtyt, double billt, double& result,
                         QString& message);
    // Which of the document's sales another commission document holds, as the refusal message;
    // empty when none.
    static QString SalesTakenElsewhere(const RSalemancut& bill);
    // The sales of the document that are not its salesman's, as the refusal message; empty
    // when none (or no salesman is given).
    static QString SalesOfOthers(const RSalemancut& bill);
};
