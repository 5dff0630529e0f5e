/*
 * Supports the salesman commission document. TSalemancutTraits gives the generic document code its
 * tables, SQL and row mapping, and TSalemancutBill adds the sale-specific steps. Each line points
 * at one sale: SaleLines and AddLine build the lines, ComputeTotals sums the signed amounts,
 * quantities and line count into the header, and Evaluate runs a formula over those three totals.
 * Save refuses a sale that is already on another commission document or belongs to another
 * salesman.
 */
#include "TSalemancutBill.h"

#include "core/Errors.h"
#include "core/Format.h"
#include "core/NewCode.h"
#include "core/Rights.h"
#include "core/TExpression.h"
#include "documents/TDocumentValidation.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Joins integer ids with commas for an IN list. An empty list would give "in ()", so every caller
// returns early when it has no ids.
QString IdList(const QList<int>& ids) {
    QStringList parts;
    for (int id : ids) parts << QString::number(id);
    return parts.join(u',');
}

// The sale columns of a line, "b" the sale, "t" its type; local and own-currency amounts and
// the quantity signed by the type.
const char* SaleColumns =
    "b.Code as SaleCode, b.BizDate as SaleDate, t.Sign*b.ShldFund1 as ShldFund1, t.Sign*b.RecpFund1 as RecpFund1, "
    "t.Sign*b.ShldFund as ShldFund, t.Sign*b.RecpFund as RecpFund, b.[Note] as dlNote, t.Sign*(select sum(Qty) from "
    "saledl where MastId=b.Id) as Qty, z.Name as BizhongName, e.Name as SalemanName";
// Starts after the sale join and closes three parentheses, so the statement using it must open
// them. LoadLinesSql opens four and closes one at the sale join; SaleLines opens three before
// "sale b".
const char* SaleJoins =
    "left join employee e on e.Id=b.SalemanId) left join bizhong z on z.Id=b.BizhongId) left join saletype t on "
    "t.Id=b.TypeId)";

// The three totals a formula may name, and nothing else.
class FormulaNames : public TExpressionNames {
public:
    // Maps the three names to fundt, qtyt and billt, in that order; any other name returns
    // nullopt.
    FormulaNames(double fundt, double qtyt, double billt) : m_fundt(fundt), m_qtyt(qtyt), m_billt(billt) {}
    std::optional<TExpressionValue> Name(const QString& name) const override {
        if (name == QStringLiteral("总销售额")) return TExpressionValue{m_fundt};
        if (name == QStringLiteral("总销售量")) return TExpressionValue{m_qtyt};
        if (name == QStringLiteral("销售单数")) return TExpressionValue{m_billt};
        return std::nullopt;
    }
    bool AllowsText() const override { return false; }

private:
    double m_fundt, m_qtyt, m_billt;
};

} // namespace

const TDocumentKind& TSalemancutTraits::Kind() {
    // Built once on the first call and then shared. The header update also matches Billman and an
    // empty CheckTime, so only the preparer's unchecked document changes; otherwise no row is
    // updated. The note is bound as :Note but stored in the Notex column.
    static const TDocumentKind kind{
        .HeaderTable = QStringLiteral("salemancut"),
        .LineTable = QStringLiteral("salemancutdl"),
        .CodePrefix = QStringLiteral("ST"),
        .CreateRight = Right::SalemancutCreate,
        .CheckRight = Right::SalemancutCheck,
        .LoadHeaderSql = QStringLiteral(
            "select m.*, c.Name as SalemanName, b.Name as FormulaName  from ((salemancut m left join employee c on "
            "c.Id=m.SalemanId)  left join salemancutformula b on b.Id=m.FormulaId)  where m.Id=:Id"),
        .LoadLinesSql = QStringLiteral("select d.*, %1 from ((((salemancutdl d left join sale b on b.Id=d.SaleId) %2 "
                                       "where d.MastId=:MastId order by d.dlId")
                            .arg(QLatin1String(SaleColumns), QLatin1String(SaleJoins)),
        .InsertHeaderSql = QStringLiteral(
            "insert into salemancut(Code,BizDate,SalemanId,Fundt,Qtyt,Billt,FormulaId,Cutfund,Billman,BillTime,[Notex],"
            "Id)values(:Code,:BizDate,:SalemanId,:Fundt,:Qtyt,:Billt,:FormulaId,:Cutfund,:Billman,:BillTime,:Note,:Id)"),
        .UpdateHeaderSql = QStringLiteral(
            "update salemancut set Code=:Code,BizDate=:BizDate,SalemanId=:SalemanId,Fundt=:Fundt,Qtyt=:Qtyt,"
            "Billt=:Billt,FormulaId=:FormulaId, Cutfund=:Cutfund, BillTime=:BillTime,[Notex]=:Note  where Id=:Id and "
            "Billman=:Billman and CheckTime is null"),
        .InsertLineSql = QStringLiteral(
            "insert into salemancutdl( MastId, SaleId, dlId)values(:MastId,:SaleId,:dlId)"),
        // A line stays with its document: a dlId of another document updates nothing.
        .UpdateLineSql = QStringLiteral(
            "update salemancutdl set MastId=:MastId, SaleId=:SaleId where dlId=:dlId and MastId=:MastId"),
    };
    return kind;
}

// Billt is a line count held as a double and is written rounded to an integer, for example 3.0 as
// 3. An unset Billt is written as a null QVariant.
TDBParameters TSalemancutTraits::HeaderValues(const RSalemancut& b) {
    return {DBParam(QStringLiteral("BizDate"), NullableValue(b.BizDate)),
            DBParam(QStringLiteral("SalemanId"), NullableValue(b.SalemanId)),
            DBParam(QStringLiteral("Fundt"), NullableValue(b.Fundt)),
            DBParam(QStringLiteral("Qtyt"), NullableValue(b.Qtyt)),
            DBParam(QStringLiteral("Billt"), b.Billt ? QVariant(qRound(*b.Billt)) : QVariant()),
            DBParam(QStringLiteral("FormulaId"), NullableValue(b.FormulaId)),
            DBParam(QStringLiteral("Cutfund"), NullableValue(b.Cutfund)),
            DBParam(QStringLiteral("Note"), TextValue(b.Note))};
}

void TSalemancutTraits::ReadHeader(RSalemancut& b, const QSqlRecord& row) {
    ReadDocumentHeader(b, row);
    // The header's note column is Notex, matching the insert and update statements.
    b.Note = ReadText(row, QStringLiteral("Notex"));
    b.SalemanId = ReadNullableInt(row, QStringLiteral("SalemanId"));
    b.SalemanName = ReadText(row, QStringLiteral("SalemanName"));
    b.Fundt = ReadNullableFloat(row, QStringLiteral("Fundt"));
    b.Qtyt = ReadNullableFloat(row, QStringLiteral("Qtyt"));
    b.Billt = ReadNullableFloat(row, QStringLiteral("Billt"));
    b.FormulaId = ReadNullableInt(row, QStringLiteral("FormulaId"));
    b.FormulaName = ReadText(row, QStringLiteral("FormulaName"));
    b.Cutfund = ReadNullableFloat(row, QStringLiteral("Cutfund"));
}

TDBParameters TSalemancutTraits::LineValues(const RSalemancutdl& line) {
    return {DBParam(QStringLiteral("SaleId"), line.SaleId)};
}

void TSalemancutTraits::ReadLine(RSalemancutdl& l, const QSqlRecord& row) {
    l.dlId = row.value(QStringLiteral("dlId")).toInt();
    l.MastId = row.value(QStringLiteral("MastId")).toInt();
    l.SaleId = row.value(QStringLiteral("SaleId")).toInt();
    l.SaleCode = ReadText(row, QStringLiteral("SaleCode"));
    l.SaleDate = ReadDateTime(row, QStringLiteral("SaleDate"));
    l.SalemanName = ReadText(row, QStringLiteral("SalemanName"));
    l.BizhongName = ReadText(row, QStringLiteral("BizhongName"));
    l.Qty = row.value(QStringLiteral("Qty")).toDouble();
    l.ShldFund = row.value(QStringLiteral("ShldFund")).toDouble();
    l.ShldFund1 = row.value(QStringLiteral("ShldFund1")).toDouble();
    l.RecpFund = row.value(QStringLiteral("RecpFund")).toDouble();
    l.RecpFund1 = row.value(QStringLiteral("RecpFund1")).toDouble();
    l.dlNote = ReadText(row, QStringLiteral("dlNote"));
}

bool TSalemancutBill::Save(RSalemancut& bill, QString& message) {
    // Asked first as well, so that the usual refusal comes before any write.
    message = SalesTakenElsewhere(bill);
    // SalesOfOthers is checked only here. The callback repeats only the other-document check,
    // returning false with message filled.
    if (message.isEmpty()) message = SalesOfOthers(bill);
    if (!message.isEmpty()) return false;
    try {
        return TDocumentBill::Save(bill, message, [&message](const RSalemancut& saving) {
            message = SalesTakenElsewhere(saving);
            return message.isEmpty();
        });
    } catch (const EDatabaseError&) {
        // The unique index refused a sale another workstation saved in the meantime: by now it
        // is committed, and the check names it.
        message = SalesTakenElsewhere(bill);
        // Any other database error still propagates.
        if (message.isEmpty()) throw;
        return false;
    }
}

QString TSalemancutBill::Validate(const RSalemancut& bill) {
    TDocumentValidation check;
    check.Require(bill.SalemanId.has_value(), QStringLiteral("业务员"));
    check.Require(bill.FormulaId.has_value(), QStringLiteral("提成方案"));
    check.PreparedByOperator(bill);
    // Repeated sales are looked for only when LineCount returns true. They are keyed by SaleId, so
    // a sale listed twice in one bill is reported.
    if (check.LineCount(bill.Details.size()))
        check.Repeats(bill.Details, [](const RSalemancutdl& line) { return line.SaleId; });
    return check.Message();
}

QString TSalemancutBill::SalesTakenElsewhere(const RSalemancut& bill) {
    QList<int> sales;
    for (const RSalemancutdl& line : bill.Details) sales << line.SaleId;
    if (sales.isEmpty()) return {};
    // MastId<>:Id leaves out the bill's own lines, so saving a bill again does not find its own
    // sales. The left join to sale leaves the code empty when the sale is gone.
    QSqlQuery q = Database.OpenQuery(
        QStringLiteral("select b.Code, m.Code from (salemancutdl d left join sale b on b.Id=d.SaleId) left join "
                       "salemancut m on m.Id=d.MastId where d.SaleId in (%1) and d.MastId<>:Id order by d.SaleId")
            .arg(IdList(sales)),
        {DBParam(QStringLiteral("Id"), bill.Id)});
    QStringList taken;
    while (q.next()) taken << QStringLiteral("销货单 %1 已在提成单 %2 中").arg(q.value(0).toString(), q.value(1).toString());
    if (taken.isEmpty()) return {};
    return QStringLiteral("\r\n%1, 一张销货单只能提成一次, 单据未保存.").arg(taken.join(QStringLiteral("; ")));
}

QString TSalemancutBill::SalesOfOthers(const RSalemancut& bill) {
    QList<int> sales;
    for (const RSalemancutdl& line : bill.Details) sales << line.SaleId;
    // With no salesman on the bill the check is skipped; Validate requires one.
    if (sales.isEmpty() || !bill.SalemanId) return {};
    // A null SalemanId is tested explicitly because <> against null is never true. This way a sale
    // with no salesman also counts as another salesman's.
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select Code from sale where Id in (%1) and (SalemanId<>:SalemanId "
                                                    "or SalemanId is null) order by Id")
                                         .arg(IdList(sales)),
                                     {DBParam(QStringLiteral("SalemanId"), *bill.SalemanId)});
    QStringList codes;
    while (q.next()) codes << q.value(0).toString();
    if (codes.isEmpty()) return {};
    return QStringLiteral("\r\n销货单 %1 不是该业务员的销货单, 单据未保存.").arg(codes.join(QStringLiteral(", ")));
}

RSalemancutdls TSalemancutBill::SaleLines(const QList<int>& saleIds) {
    if (saleIds.isEmpty()) return {};
    QHash<int, RSalemancutdl> found;
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select b.Id as SaleId, %1 from (((sale b %2 where b.Id in (%3)")
                                         .arg(QLatin1String(SaleColumns), QLatin1String(SaleJoins), IdList(saleIds)));
    while (q.next()) {
        RSalemancutdl line;
        TSalemancutTraits::ReadLine(line, q.record());
        found.insert(line.SaleId, line);
    }
    // Lines follow the order of saleIds and skip ids with no sale. For 5, 3, 9 with 9 gone, the
    // lines are 5 then 3; a repeated id repeats its line.
    RSalemancutdls lines;
    for (int id : saleIds)
        if (found.contains(id)) lines << found.value(id);
    return lines;
}

int TSalemancutBill::AddLine(RSalemancut& bill, const RSalemancutdl& line) {
    // A sale already on the bill is not added again; its existing index is returned.
    for (int i = 0; i < bill.Details.size(); ++i)
        if (bill.Details[i].SaleId == line.SaleId) return i;
    RSalemancutdl added = line;
    // The copy is reset to this bill: dlId becomes 0 and MastId the bill's Id.
    added.dlId = 0;
    added.MastId = bill.Id;
    bill.Details << added;
    return int(bill.Details.size()) - 1;
}

// Totals come from the signed lines, so returns reduce them. ShldFund 120.5 and -20.5 with Qty 3
// and -1 give Fundt 100, Qtyt 2 and Billt 2, since each line counts once.
void TSalemancutBill::ComputeTotals(RSalemancut& bill) {
    double fund = 0, qty = 0;
    for (const RSalemancutdl& line : bill.Details) {
        fund += line.ShldFund;
        qty += line.Qty;
    }
    bill.Fundt = RoundFloat(fund, 2);
    bill.Qtyt = RoundFloat(qty, 4);
    bill.Billt = double(bill.Details.size());
}

bool TSalemancutBill::Evaluate(const QString& expression, double fundt, double qtyt, double billt, double& result,
                               QString& message) {
    // message is cleared first, and result is written only on success. A non-number, infinite or
    // NaN value fails with a message, and an Exception from evaluation becomes the message.
    message.clear();
    try {
        const QVariant value = EvaluateExpression(expression, FormulaNames(fundt, qtyt, billt)).Value;
        const double number = value.toDouble();
        if (!IsNumberValue(value) || !std::isfinite(number)) {
            message = QStringLiteral("表达式错误: [%1] 结果不是数字").arg(expression);
            return false;
        }
        result = RoundFloat(number, 2); // "0.00" and read back
        return true;
    } catch (const Exception& e) {
        message = e.Message();
        return false;
    }
}
