/*
 * Turns a sheet into rows of a list's data set, checks them and saves them. Prepare empties the
 * target and fills one row per non-blank sheet row through PutValue, which records unusable values
 * in the extra note column. Check walks every row and collects those notes, required-field and
 * length problems, and the list's CheckRow results. Save runs Check, then SaveRow on every row in
 * one transaction. During each walk, ControlsOff keeps the grids from repainting.
 */
#include "TImporter.h"

#include "core/TField.h"
#include "core/TransactionGuard.h"
#include "data/TMasterSet.h"

#include <QDateTime>
#include <QSet>
#include <optional>

namespace {

// Grids stop repainting while a data set's controls are off: they come back on however the
// loop ends, a failed save's exception included.
class ControlsOff {
public:
    explicit ControlsOff(TDataSet* ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~ControlsOff() { m_ds->EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TDataSet* m_ds;
};

} // namespace

// E.g. the double 3.0 gives "3", and a date-time at midnight gives only its yyyy-MM-dd part; other
// types use QVariant's own text.
QString CellText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

TImporter::TImporter(std::unique_ptr<TMasterSet> set, QString exampleName, int checkGridKey)
    : m_set(std::move(set)), m_exampleName(std::move(exampleName)), m_checkGridKey(checkGridKey) {
    // The target is the list's Set, open and empty, with one more column for what the checks
    // find on each row.
    TDataSet* ds = m_set->DataSet();
    // Added before Open so the opened data set has the column; Note writes it and Check reads it.
    m_noteField = ds->Add<TWideStringField>(QStringLiteral("ImportNote"));
    m_noteField->DisplayLabel = QStringLiteral("导入检查");
    ds->Open();
}

TImporter::~TImporter() = default;

TDataSet* TImporter::TargetDataSet() const {
    return m_set->DataSet();
}

void TImporter::AddTarget(const QString& fieldName, bool required, const QString& label) {
    TField* field = m_set->DataSet()->FieldByName(fieldName);
    m_fields.append({field, label.isEmpty() ? field->DisplayLabel : label, required});
}

QList<int> TImporter::AutoMapping(const QStringList& titles) const {
    QList<int> columns;
    for (const TImportField& f : m_fields)
        columns << titles.indexOf(f.Label);
    return columns;
}

void TImporter::Discard() {
    TDataSet* ds = m_set->DataSet();
    ds->SetFilter(QString());
    ds->EmptyDataSet();
}

void TImporter::Prepare(const TSheet& sheet, const QList<int>& columns,
                        const std::function<void(int, int)>& progress) {
    Discard();
    TDataSet* ds = m_set->DataSet();
    // Held in an optional so it can be reset before First, which then runs with the controls on
    // again and shows the first row.
    std::optional<ControlsOff> off(ds);
    const int rows = int(sheet.Rows.size());
    // Row 0 holds the titles. The callback gets (rows - 1, r): a sheet of 11 rows reports 10 as
    // the count and 1 to 10 as the position.
    for (int r = 1; r < rows; ++r) {
        if (progress) progress(rows - 1, r);
        const QList<QVariant>& cells = sheet.Rows[r];
        const bool blank = std::all_of(cells.begin(), cells.end(),
                                       [](const QVariant& v) { return CellText(v).trimmed().isEmpty(); });
        if (blank) continue;
        ds->Append();
        InitRow();
        // Fields past the end of columns, and fields mapped to -1, keep what InitRow gave them.
        for (int f = 0; f < m_fields.size() && f < columns.size(); ++f) {
            const int c = columns[f];
            if (c >= 0) PutValue(m_fields[f], sheet.Cell(r, c));
        }
        ds->Post();
    }
    off.reset();
    ds->First();
}

void TImporter::Note(const QString& text) {
    const QString before = m_noteField->AsString();
    m_noteField->SetAsString(before.isEmpty() ? text : before + QStringLiteral("; ") + text);
}

void TImporter::PutValue(const TImportField& target, const QVariant& value) {
    TField* field = target.Field;
    const QString text = CellText(value).trimmed();
    // Text fields take the cell's untrimmed text, and null when the cell holds no value.
    if (!field->IsNumeric()) {
        field->SetValue(value.isValid() ? QVariant(CellText(value)) : QVariant());
        return;
    }
    if (text.isEmpty()) {
        field->Clear();
        return;
    }
    bool ok = false;
    // A double cell is taken as it is, and any other cell is parsed from its trimmed text. "12.5"
    // gives 12.5, while "abc" is noted with at most its first 40 characters and the field is
    // cleared.
    const double number = value.typeId() == QMetaType::Double ? value.toDouble() : text.toDouble(&ok);
    if (value.typeId() != QMetaType::Double && !ok) {
        Note(QStringLiteral("%1 \"%2\" 不是有效的数字").arg(target.Label, text.left(40)));
        field->Clear();
        return;
    }
    field->SetValue(number);
}

QList<TImportProblem> TImporter::Check() {
    QList<TImportProblem> problems;
    TDataSet* ds = m_set->DataSet();
    ds->SetFilter(QString());
    // The loop moves the cursor, so the current row is restored afterwards when that record number
    // still exists.
    const int keep = ds->RecNo();
    std::optional<ControlsOff> off(ds);
    int row = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ++row;
        if (!m_noteField->AsString().isEmpty()) problems.append({row, m_noteField->AsString()});
        for (const TImportField& f : m_fields) {
            const QString text = f.Field->AsString();
            if (f.Required && text.trimmed().isEmpty())
                problems.append({row, QStringLiteral("%1必须填写").arg(f.Label)});
            else if (!f.Field->IsNumeric() && f.Field->Size() > 0 && text.size() > f.Field->Size())
                problems.append({row, QStringLiteral("%1超过%2个字符").arg(f.Label).arg(f.Field->Size())});
        }
        CheckRow(row, problems);
    }
    off.reset();
    if (keep >= 0 && keep < ds->RecordCount()) ds->SetRecNo(keep);
    return problems;
}

bool TImporter::Save() {
    // Any problem, a PutValue note included, stops the save before a transaction begins.
    if (!Check().isEmpty()) return false;
    TDataSet* ds = m_set->DataSet();
    TransactionGuard tx(m_set->Connection());
    std::optional<ControlsOff> off(ds);
    for (ds->First(); !ds->Eof(); ds->Next())
        if (!SaveRow()) return false;
    off.reset();
    tx.commit();
    return true;
}
