/*
 * Fills a list of trade documents with what each one owes, what was paid on the spot, what
 * settlements have already covered and the balance left. Fill first sums the settlement lines per
 * document. It then reads the header rows and places their values by column name. While
 * subtracting, amounts are held as whole ten-thousandths, so the balance carries no binary
 * floating-point remainder.
 */
#include "TTradeGathering.h"
#include "core/LikePattern.h"
#include "core/ValueBounds.h"

#include "documents/DocumentLists.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// Money as whole ten-thousandths.
qint64 Money4(double value) { return SaturatedRound(value * 10000); }
// Example: 123456 becomes 12.3456.
double FromMoney4(qint64 value) { return double(value) / 10000; }

} // namespace

TField* TTradeGathering::AddMoneyField(const QString& name, const QString& label) {
    TField* field = AddFieldDef<TFloatField>(name, label, TFieldType::Float);
    field->DisplayFormat = QStringLiteral("0.00");
    return field;
}

void TTradeGathering::OnlyUnsettled(bool only) {
    // Keeps only documents with a nonzero balance; passing false clears the filter. Either way,
    // any other filter on the set is replaced.
    m_dataSet->SetFilter(only ? BalanceFundFld->FieldName + QStringLiteral(" <> 0") : QString());
}

void TTradeGathering::AddGoodsClauses(TWhereBuilder& where, const QString& linesTable, const TField* wareId,
                                      const TField* wareClass, const TField* code, const TField* lookId,
                                      const TField* name) {
    // The goods item's Id is written into the text as a number, and the category is bound as a
    // prefix parameter. Each clause keeps documents that have at least one matching line in
    // linesTable.
    if (IntegerSet(wareId))
        where.Add(QStringLiteral("m.Id in (select MastId from %1 where WareId=%2)").arg(linesTable).arg(wareId->AsInteger()));
    if (TextSet(wareClass))
        where.Add(QStringLiteral("m.Id in (select d.MastId from (%1 d inner join ware w on w.Id=d.WareId) inner join "
                                 "wareclass a on a.Id=w.ClassId where a.Code like :WareClassId escape '\\')")
                      .arg(linesTable),
                  QStringLiteral("WareClassId"), LikeStartsWith(wareClass->AsString()));
    ::AddGoodsClauses(where, linesTable, code, lookId, name);
}

void TTradeGathering::Fill(const QString& headerSql, const TDBParameters& params, const TSettlement& settlement) {
    PostEdits();
    struct TSettled {
        qint64 settled = 0, discount = 0;
    };
    QHash<int, TSettled> settledOf;
    // A positive ExceptSettlement leaves the settlement with that Id out of the sums.
    const QString except = ExceptSettlement > 0 ? QStringLiteral(" and m.Id<>%1").arg(ExceptSettlement) : QString();
    // Settled amounts and discounts are summed per document and weighted by the header's Sign.
    // Lines without a document Id are skipped.
    for (QSqlQuery q = Database.OpenQuery(
             QStringLiteral("select d.%1, sum(m.Sign*d.%2), sum(m.Sign*d.dlDisFund) from %3 d inner join %4 m on "
                            "d.MastId=m.Id where d.%1 is not null%5 group by d.%1")
                 .arg(settlement.documentId, settlement.settled, settlement.lines, settlement.header, except));
         q.next();)
        settledOf.insert(q.value(0).toInt(), {Money4(q.value(1).toDouble()), Money4(q.value(2).toDouble())});

    QSqlQuery header = Database.OpenQuery(headerSql, params);
    const QSqlRecord record = header.record();
    // Fields missing from the header result get -1 and stay null unless computed below.
    QList<int> columnOf; // field index -> result column, -1 for the computed ones
    for (TField* field : m_dataSet->Fields()) columnOf << record.indexOf(field->FieldName);

    m_dataSet->DisableControls();
    if (!Active()) CreateDataSet();
    m_dataSet->EmptyDataSet();
    const int count = m_dataSet->FieldCount();
    while (header.next()) {
        QVariantList values(count);
        for (int f = 0; f < count; ++f)
            if (columnOf[f] >= 0) values[f] = header.value(columnOf[f]);
        values[BizDateFld->Index()] = TDatabase::ToDateTime(values[BizDateFld->Index()]);
        const qint64 due = Money4(values[ShldFundFld->Index()].toDouble());
        const qint64 onTheSpot = Money4(values[XianJieFundFld->Index()].toDouble());
        // Example: due 100, on the spot 30, settled 50 and discount 5 give a balance of exactly
        // 15.
        values[ShldFundFld->Index()] = FromMoney4(due);
        values[XianJieFundFld->Index()] = FromMoney4(onTheSpot);
        qint64 balance = due - onTheSpot;
        const auto settled = settledOf.constFind(values[IdFld->Index()].toInt());
        // A document that no settlement line names keeps null settled and discount fields, and its
        // balance is due minus on the spot.
        if (settled != settledOf.cend()) {
            values[SettledFundFld->Index()] = FromMoney4(settled->settled);
            values[DiscountFundFld->Index()] = FromMoney4(settled->discount);
            balance -= settled->settled + settled->discount;
        }
        values[BalanceFundFld->Index()] = FromMoney4(balance);
        m_dataSet->AppendRecord(values);
    }
    m_dataSet->First();
    m_dataSet->EnableControls();
}
