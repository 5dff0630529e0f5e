#include "TCrossTab.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int MonthCount = 12, QuarterCount = 4, WeekdayCount = 7;

// One row being summed: a value per period column, empty until something is added.
struct TCrossRow {
    QVariantList keyValues;
    std::array<std::optional<double>, MonthCount + QuarterCount + WeekdayCount + 1> cells;
    double qty = 0;
};

struct TGroup {
    QVariant key;
    int month, weekday; // weekday 0 = Sunday, as the dialect gives it
    double amount, qty;
};

void AddTo(std::optional<double>& cell, double value) { cell = RoundFloat(cell.value_or(0) + value, 2); }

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
    QHash<QString, int> rowOf; // key text -> row
    auto keyText = [](const QVariant& key) { return key.isNull() ? QString() : key.toString(); };
    if (!objects.listSql.isEmpty()) {
        QSqlQuery list = Database.OpenQuery(objects.listSql, objects.listParams);
        while (list.next()) {
            TCrossRow row;
            for (int c = 0; c < objects.columns.size(); ++c) row.keyValues << list.value(c);
            rowOf.insert(keyText(row.keyValues.first()), int(rows.size()));
            rows.push_back(std::move(row));
        }
    }

    // One grouped read: at most 84 groups per object, whatever the number of lines. The month,
    // weekday and year come from a list of the distinct business dates joined to the lines, so
    // the date functions run once per day rather than once per line.
    const QString days = QStringLiteral("(select m.BizDate as Day, %1 as Mon, %2 as Wd, %3 as Yr from %4 m "
                                        "group by m.BizDate) k")
                             .arg(sql.Month(QStringLiteral("m.BizDate")), sql.Weekday(QStringLiteral("m.BizDate")),
                                  sql.Year(QStringLiteral("m.BizDate")), source.dates);
    const QString statement =
        QStringLiteral("select %1, k.Mon, k.Wd, sum(%2), sum(%3) from %4 inner join %5 on k.Day=m.BizDate "
                       "where 1=1%6 group by 1, 2, 3")
            .arg(objects.keyExpr, sql.Round(source.amount, 2), source.qty,
                 source.from(objects.keyExpr + source.where.AndText()), days, source.where.AndText());
    std::vector<TGroup> groups;
    for (QSqlQuery q = Database.OpenQuery(statement, source.where.Params()); q.next();)
        groups.push_back({q.value(0), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(),
                          q.value(4).toDouble()});

    const int keyFields = int(objects.columns.size());
    QVariant lastKey;
    int lastRow = -1; // a key's groups mostly come one after another: look it up once
    for (size_t g = 0; g < groups.size(); ++g) {
        const TGroup& group = groups[g];
        if (lastRow < 0 || group.key.isNull() != lastKey.isNull() || group.key != lastKey) {
            const QString key = keyText(group.key);
            auto found = rowOf.constFind(key);
            if (found == rowOf.cend()) {
                TCrossRow row;
                row.keyValues = QVariantList(keyFields);
                row.keyValues[0] = group.key;
                if (objects.nameColumn)
                    row.keyValues[objects.columns.indexOf(objects.nameColumn)] = objects.missingName(group.key);
                found = rowOf.insert(key, int(rows.size()));
                rows.push_back(std::move(row));
            }
            lastKey = group.key;
            lastRow = *found;
        }
        TCrossRow& row = rows[size_t(lastRow)];
        if (group.month >= 1 && group.month <= MonthCount) {
            AddTo(row.cells[size_t(group.month - 1)], group.amount);
            AddTo(row.cells[size_t(MonthCount + (group.month - 1) / 3)], group.amount);
        }
        const int isoWeekday = group.weekday == 0 ? 7 : group.weekday; // Monday 1 .. Sunday 7
        AddTo(row.cells[size_t(MonthCount + QuarterCount + isoWeekday - 1)], group.amount);
        AddTo(row.cells.back(), group.amount);
        row.qty += group.qty;
        Progress(int(groups.size()), int(g) + 1);
    }

    if (objects.listSql.isEmpty()) // objects made from the figures (years): in key order
        std::sort(rows.begin(), rows.end(), [](const TCrossRow& a, const TCrossRow& b) {
            return QVariant::compare(a.keyValues.first(), b.keyValues.first()) == QPartialOrdering::Less;
        });

    // Into the set: key columns where the member put them, period columns after.
    const int count = m_dataSet->FieldCount();
    QList<TField*> periods = MonthFlds + QuarterFlds + WeekdayFlds;
    periods << TotalFld;
    m_dataSet->DisableControls();
    if (!Active()) CreateDataSet();
    m_dataSet->EmptyDataSet();
    for (const TCrossRow& row : rows) {
        QVariantList values(count);
        for (int c = 0; c < keyFields; ++c) values[objects.columns[c]->Index()] = row.keyValues.value(c);
        for (int p = 0; p < periods.size(); ++p)
            if (row.cells[size_t(p)]) values[periods[p]->Index()] = *row.cells[size_t(p)];
        if (QtyTotFld && row.cells.back()) {
            values[QtyTotFld->Index()] = row.qty;
            if (row.qty != 0)
                values[PriceAvgFld->Index()] =
                    RoundFloat(*row.cells.back() / row.qty, DisplaySettings.PriceDecimals);
        }
        m_dataSet->AppendRecord(values);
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
