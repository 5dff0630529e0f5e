/*
 * Checks the values a document save binds against the stored-value bounds, going by each
 * parameter's type and name. Null parameters are passed over. Dates and date-times go to the date
 * bound. Doubles go to the check their column's kind picks from a fixed table. Any other type is
 * not checked. Every finding is collected in one TValueBounds, so Header and each Line add to the
 * same Message, each finding prefixed with where it came from and the column's caption.
 */
#include "DocumentBounds.h"

#include <QDateTime>
#include <QHash>

namespace {

// The kind only chooses which TValueBounds call a double gets. CountedQuantity differs from
// Quantity by the third argument alone.
enum class ValueKind { Amount, Quantity, CountedQuantity, Price, Rate };

// Caption is the field name a finding shows, and Kind chooses its check.
struct TColumnBound {
    QString Caption;
    ValueKind Kind;
};

// The number columns of the documents; any other is an amount under its own name.
const QHash<QString, TColumnBound>& Columns() {
    // This is a function-local static, built on the first call and shared by every check after it.
    // Keys are matched exactly against parameter names, so a column bound under any other spelling
    // falls back to being an amount.
    static const QHash<QString, TColumnBound> columns{
        {QStringLiteral("Qty"), {QStringLiteral("数量"), ValueKind::Quantity}},
        {QStringLiteral("BookQty"), {QStringLiteral("账面数量"), ValueKind::Quantity}},
        {QStringLiteral("ReguQty"), {QStringLiteral("盘点数量"), ValueKind::CountedQuantity}},
        {QStringLiteral("Qtyt"), {QStringLiteral("总销售量"), ValueKind::Quantity}},
        {QStringLiteral("Billt"), {QStringLiteral("销售单数"), ValueKind::Quantity}},
        {QStringLiteral("Price"), {QStringLiteral("单价"), ValueKind::Price}},
        {QStringLiteral("Price1"), {QStringLiteral("原币单价"), ValueKind::Price}},
        {QStringLiteral("BizhongRate"), {QStringLiteral("汇率"), ValueKind::Rate}},
        {QStringLiteral("Fund"), {QStringLiteral("金额"), ValueKind::Amount}},
        {QStringLiteral("Fund1"), {QStringLiteral("原币金额"), ValueKind::Amount}},
        {QStringLiteral("WareFund"), {QStringLiteral("金额"), ValueKind::Amount}},
        {QStringLiteral("ShldFund"), {QStringLiteral("合计"), ValueKind::Amount}},
        {QStringLiteral("ShldFund1"), {QStringLiteral("原币合计"), ValueKind::Amount}},
        {QStringLiteral("RecpFund"), {QStringLiteral("现结"), ValueKind::Amount}},
        {QStringLiteral("RecpFund1"), {QStringLiteral("原币现结"), ValueKind::Amount}},
        {QStringLiteral("Prefund"), {QStringLiteral("预收预付"), ValueKind::Amount}},
        {QStringLiteral("Prefund1"), {QStringLiteral("原币预收预付"), ValueKind::Amount}},
        {QStringLiteral("OtherFund"), {QStringLiteral("其他"), ValueKind::Amount}},
        {QStringLiteral("OtherFund1"), {QStringLiteral("原币其他"), ValueKind::Amount}},
        {QStringLiteral("Settled"), {QStringLiteral("结算金额"), ValueKind::Amount}},
        {QStringLiteral("Settled1"), {QStringLiteral("原币结算金额"), ValueKind::Amount}},
        {QStringLiteral("DisFund"), {QStringLiteral("折扣"), ValueKind::Amount}},
        {QStringLiteral("DisFund1"), {QStringLiteral("原币折扣"), ValueKind::Amount}},
        {QStringLiteral("dlSettledFund"), {QStringLiteral("本次结算"), ValueKind::Amount}},
        {QStringLiteral("dlDisFund"), {QStringLiteral("折扣"), ValueKind::Amount}},
        {QStringLiteral("OutFund"), {QStringLiteral("转出金额"), ValueKind::Amount}},
        {QStringLiteral("InFund"), {QStringLiteral("存入金额"), ValueKind::Amount}},
        {QStringLiteral("Fundt"), {QStringLiteral("总销售额"), ValueKind::Amount}},
        {QStringLiteral("Cutfund"), {QStringLiteral("提成金额"), ValueKind::Amount}},
    };
    return columns;
}

} // namespace

// The row number goes into the prefix as given. For row 2, a finding on Price names the field 明细第
// 2 行的单价.
void TDocumentBounds::Line(qsizetype row, const TDBParameters& values) {
    Check(values, QStringLiteral("明细第 %1 行的").arg(row));
}

void TDocumentBounds::Check(const TDBParameters& values, const QString& where) {
    for (const TDBParameter& p : values) {
        // Unset values, such as an empty optional number or an empty date, are skipped, so a
        // missing value never produces a finding.
        if (p.Value.isNull()) continue;
        switch (p.Value.typeId()) {
        // Only the date part of a date-time is bounded; the time of day is not checked.
        case QMetaType::QDateTime:
            m_bounds.Date(p.Value.toDateTime().date(), where + QStringLiteral("日期"));
            break;
        case QMetaType::QDate:
            m_bounds.Date(p.Value.toDate(), where + QStringLiteral("日期"));
            break;
        case QMetaType::Double: {
            const auto it = Columns().constFind(p.Name);
            // A double not in the table, for example one bound as "Tax", is checked as an amount
            // with "Tax" itself as its caption.
            const TColumnBound column = it == Columns().constEnd() ? TColumnBound{p.Name, ValueKind::Amount} : *it;
            const QString field = where + column.Caption;
            const double value = p.Value.toDouble();
            switch (column.Kind) {
            case ValueKind::Amount: m_bounds.Amount(value, field); break;
            case ValueKind::Quantity: m_bounds.Quantity(value, field); break;
            // Passing false here is the only thing that separates a counted quantity from the
            // other quantities.
            case ValueKind::CountedQuantity: m_bounds.Quantity(value, field, false); break;
            case ValueKind::Price: m_bounds.Price(value, field); break;
            case ValueKind::Rate: m_bounds.Rate(value, field); break;
            }
            break;
        }
        // Integers, text and every other type carry no bound, so ids and codes pass unchecked.
        default: break;
        }
    }
}
