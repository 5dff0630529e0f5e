#include "TCrossTab.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"
#include "core/ValueBounds.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <numeric>

namespace {

constexpr int MonthCount = 12, QuarterCount = 4, WeekdayCount = 7;

// One row being summed, in whole cents so that the order of the lines cannot change a figure:
// a sum per month and per weekday (quarters and the total follow from them) and which of them
// received a line, since a column no line reached stays empty while one summing to 0 shows 0.00.
struct TCrossRow {
    QVariantList keyValues;
    std::array<qint64, MonthCount> months{};
    std::array<qint64, WeekdayCount> weekdays{};
    std::bitset<MonthCount> monthUsed;
    std::bitset<WeekdayCount> weekdayUsed;
    double qty = 0;
};

// The rows by key: ids and years as integers, codes as text (an empty text for a null key).
class TRowIndex {
public:
    int Find(const QVariant& key) const {
        if (IsInteger(key)) return m_ints.value(key.toLongLong(), -1);
        return m_texts.value(key.isNull() ? QString() : key.toString(), -1);
    }
    void Insert(const QVariant& key, int row) {
        if (IsInteger(key)) m_ints.insert(key.toLongLong(), row);
        else m_texts.insert(key.isNull() ? QString() : key.toString(), row);
    }

private:
    static bool IsInteger(const QVariant& key) {
        if (key.isNull()) return false; // a null of an integer column is no key 0
        switch (key.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: return true;
        default: return false;
        }
    }
    QHash<qint64, int> m_ints;
    QHash<QString, int> m_texts;
};

// A line's amount in cents, rounded as the printed figures are (halves away from zero).
qint64 Cents(double amount) { return SaturatedCents(RoundFloat(amount, 2)); }

double Amount(qint64 cents) { return double(cents) / 100; }

} // namespace

QString TCrossTab::YearExpr() { return QStringLiteral("k.Yr"); }

void TCrossTab::AddPeriodFields(const QStringList& names, const QStringList& labels) {
    Q_ASSERT(names.size() == MonthCount + QuarterCount + WeekdayCount + 1 && labels.size() == names.size());
    for (int i = 0; i < names.size(); ++i) {
        TField* field = AddFieldDef<TFloatField>(names[i], labels[i], TFieldType::Float);
        if (i < MonthCount) MonthFlds << field;
        else if (i < MonthCount + QuarterCount) QuarterFlds << field;
        else if (i < MonthCount + QuarterCount + WeekdayCount) WeekdayFlds << field;
        else TotalFld = field;
    }
}

void TCrossTab::AddGoodsTotals(const QString& priceLabel) {
    QtyTotFld = AddFieldDef<TFloatField>(QStringLiteral("QtyTot"), QStringLiteral("合计|数量"), TFieldType::Float);
    PriceAvgFld = AddFieldDef<TFloatField>(QStringLiteral("PriceAvg"), priceLabel, TFieldType::Float);
}

void TCrossTab::Refresh() {
    PostEdits();
    const TObjects objects = Objects();
    const TSource source = Source();
    const SqlDialect& sql = Database.Dialect();

    std::vector<TCrossRow> rows;
    TRowIndex rowOf;
    if (!objects.listSql.isEmpty()) {
        QSqlQuery list = Database.OpenQuery(objects.listSql, objects.listParams);
        while (list.next()) {
            TCrossRow row;
            for (int c = 0; c < objects.columns.size(); ++c) row.keyValues << list.value(c);
            rowOf.Insert(row.keyValues.first(), int(rows.size()));
            rows.push_back(std::move(row));
        }
    }

    // One read of the lines, each with its month and weekday, summed here: grouping in SQL
    // sorted nearly as many groups as there are lines. The month and weekday come from a list
    // of the distinct business dates joined to the lines, so the date functions run once per day.
    const QString days = QStringLiteral("(select m.BizDate as Day, %1 as Mon, %2 as Wd, %3 as Yr from %4 m "
                                        "group by m.BizDate) k")
                             .arg(sql.Month(QStringLiteral("m.BizDate")), sql.Weekday(QStringLiteral("m.BizDate")),
                                  sql.Year(QStringLiteral("m.BizDate")), source.dates);
    const QString statement =
        QStringLiteral("select %1, k.Mon, k.Wd, %2, %3 from %4 inner join %5 on k.Day=m.BizDate where 1=1%6")
            .arg(objects.keyExpr, source.amount, source.qty,
                 source.from(objects.keyExpr + source.where.AndText()), days, source.where.AndText());
    const int keyFields = int(objects.columns.size());
    for (QSqlQuery q = Database.OpenQuery(statement, source.where.Params()); q.next();) {
        const QVariant key = q.value(0);
        int r = rowOf.Find(key);
        if (r < 0) {
            TCrossRow row;
            row.keyValues = QVariantList(keyFields);
            row.keyValues[0] = key;
            if (objects.nameColumn)
                row.keyValues[objects.columns.indexOf(objects.nameColumn)] = objects.missingName(key);
            r = int(rows.size());
            rowOf.Insert(key, r);
            rows.push_back(std::move(row));
        }
        TCrossRow& row = rows[size_t(r)];
        const qint64 cents = Cents(q.value(3).toDouble());
        if (const int month = q.value(1).toInt(); month >= 1 && month <= MonthCount) {
            row.months[size_t(month - 1)] += cents;
            row.monthUsed.set(size_t(month - 1));
        }
        const int weekday = (q.value(2).toInt() + 6) % 7; // Monday 0 .. Sunday 6; the dialect's 0 is Sunday
        row.weekdays[size_t(weekday)] += cents;
        row.weekdayUsed.set(size_t(weekday));
        row.qty += q.value(4).toDouble();
    }

    if (objects.listSql.isEmpty()) // objects made from the figures (years): in key order
        std::sort(rows.begin(), rows.end(), [](const TCrossRow& a, const TCrossRow& b) {
            return QVariant::compare(a.keyValues.first(), b.keyValues.first()) == QPartialOrdering::Less;
        });

    // Into the set: key columns where the member put them, period columns after.
    const int count = m_dataSet->FieldCount();
    m_dataSet->DisableControls();
    if (!Active()) CreateDataSet();
    m_dataSet->EmptyDataSet();
    for (size_t r = 0; r < rows.size(); ++r) {
        const TCrossRow& row = rows[r];
        QVariantList values(count);
        for (int c = 0; c < keyFields; ++c) values[objects.columns[c]->Index()] = row.keyValues.value(c);
        for (int m = 0; m < MonthCount; ++m)
            if (row.monthUsed[size_t(m)]) values[MonthFlds[m]->Index()] = Amount(row.months[size_t(m)]);
        for (int q = 0; q < QuarterCount; ++q) {
            const size_t first = size_t(q) * 3;
            if (row.monthUsed[first] || row.monthUsed[first + 1] || row.monthUsed[first + 2])
                values[QuarterFlds[q]->Index()] =
                    Amount(row.months[first] + row.months[first + 1] + row.months[first + 2]);
        }
        for (int w = 0; w < WeekdayCount; ++w)
            if (row.weekdayUsed[size_t(w)]) values[WeekdayFlds[w]->Index()] = Amount(row.weekdays[size_t(w)]);
        if (row.weekdayUsed.any()) { // every line has a weekday
            const double total = Amount(std::accumulate(row.weekdays.begin(), row.weekdays.end(), qint64(0)));
            values[TotalFld->Index()] = total;
            if (QtyTotFld) {
                values[QtyTotFld->Index()] = row.qty;
                if (row.qty != 0) values[PriceAvgFld->Index()] = RoundFloat(total / row.qty, DisplaySettings.PriceDecimals);
            }
        }
        m_dataSet->AppendRecord(values);
        Progress(int(rows.size()), int(r) + 1);
    }
    m_dataSet->First();
    m_dataSet->EnableControls();
}

void TCrossTab::ShowColumns(bool months, bool quarters, bool weekdays) {
    for (TField* f : MonthFlds) f->Visible = months;
    for (TField* f : QuarterFlds) f->Visible = quarters;
    for (TField* f : WeekdayFlds) f->Visible = weekdays;
}

void TCrossTab::HideEmptyRows() {
    m_dataSet->DisableControls();
    for (int row = m_dataSet->RecordCount() - 1; row >= 0; --row)
        if (m_dataSet->CellValue(row, TotalFld->Index()).isNull()) {
            m_dataSet->SetRecNo(row);
            m_dataSet->Delete();
        }
    m_dataSet->First();
    m_dataSet->EnableControls();
}
