/*
 * Keeps a table column by column: each Column holds one typed vector and a null mark per stored
 * row, while m_view maps view rows to stored rows, so sorting and filtering never move stored
 * data. LoadFromQuery fills the columns and the view; Rebuild recomputes the view from the filter
 * and the sort. Moving the cursor posts a pending edit first, and editing runs Browse to Edit or
 * Insert and back, with m_backup holding the old values for Cancel. Each change is reported to the
 * observers unless DisableControls is in force.
 */
#include "TDataSet.h"

#include "Errors.h"
#include "TFilterExpr.h"
#include "WallClock.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>

namespace {

// Milliseconds in a day: WallMs and FromWallMs split a stored value on it into a day and a time of
// day.
constexpr qint64 MsPerDay = 86400000;

// Encodes a date-time as its Julian day times a day plus the milliseconds since midnight, ignoring
// any time zone, so DateTime cells compare as plain integers. Example: Julian day 2 at
// 00:00:01.000 gives 2 * 86400000 + 1000 = 172801000.
qint64 WallMs(const QDateTime& dt) { return dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay(); }

// The inverse of WallMs: the quotient is the day and the remainder the time. Example: 172801000
// gives day 2 and 1000 ms, that is 00:00:01.
QDateTime FromWallMs(qint64 ms) {
    return WallClockDateTime(QDate::fromJulianDay(ms / MsPerDay), QTime::fromMSecsSinceStartOfDay(int(ms % MsPerDay)));
}

} // namespace

// One field's storage. Only nulls and the vector that matches kind hold rows (ints for both Int
// and DateTime); the other vectors stay empty.
struct TDataSet::Column {
    TStorageKind kind;
    // Set for the Int column of a Boolean field, so that Get hands back a bool instead of an
    // integer.
    bool boolean = false;
    std::vector<qint64> ints; // Int and DateTime (wall-clock milliseconds)
    std::vector<double> reals;
    std::vector<QString> texts;
    std::vector<QByteArray> blobs;
    std::vector<QVariant> vars;
    std::vector<uint8_t> nulls;

    // Rows added by a resize start as null (mark 1) with a default value in the typed slot.
    void Resize(int n) {
        nulls.resize(n, 1);
        switch (kind) {
        case TStorageKind::Int:
        case TStorageKind::DateTime: ints.resize(n); break;
        case TStorageKind::Real: reals.resize(n); break;
        case TStorageKind::Text: texts.resize(n); break;
        case TStorageKind::Blob: blobs.resize(n); break;
        case TStorageKind::Variant: vars.resize(n); break;
        }
    }
    // Only capacity: the row count does not change.
    void Reserve(int n) {
        nulls.reserve(n);
        switch (kind) {
        case TStorageKind::Int:
        case TStorageKind::DateTime: ints.reserve(n); break;
        case TStorageKind::Real: reals.reserve(n); break;
        case TStorageKind::Text: texts.reserve(n); break;
        case TStorageKind::Blob: blobs.reserve(n); break;
        case TStorageKind::Variant: vars.reserve(n); break;
        }
    }
    // EraseAt skips empty vectors, so Erase can call it on all six while only two of them hold
    // rows.
    template <class V> static void EraseAt(V& v, int r) {
        if (!v.empty()) v.erase(v.begin() + r);
    }
    void Erase(int r) {
        EraseAt(nulls, r);
        EraseAt(ints, r);
        EraseAt(reals, r);
        EraseAt(texts, r);
        EraseAt(blobs, r);
        EraseAt(vars, r);
    }
    QVariant Get(int r) const {
        // The null mark decides before any stored value is read.
        if (nulls[r]) return {};
        switch (kind) {
        case TStorageKind::Int: return boolean ? QVariant(ints[r] != 0) : QVariant(ints[r]);
        case TStorageKind::DateTime: return FromWallMs(ints[r]);
        case TStorageKind::Real: return reals[r];
        case TStorageKind::Text: return texts[r];
        case TStorageKind::Blob: return blobs[r];
        case TStorageKind::Variant: return vars[r];
        }
        return {};
    }
    // The value must already be converted by the field.
    void Set(int r, const QVariant& v) {
        // A null also resets the typed slot, so no old value stays behind under a null mark.
        nulls[r] = v.isNull() ? 1 : 0;
        switch (kind) {
        case TStorageKind::Int: ints[r] = v.isNull() ? 0 : v.toLongLong(); break;
        case TStorageKind::DateTime: ints[r] = v.isNull() ? 0 : WallMs(v.toDateTime()); break;
        case TStorageKind::Real: reals[r] = v.isNull() ? 0 : v.toDouble(); break;
        case TStorageKind::Text: texts[r] = v.isNull() ? QString() : v.toString(); break;
        case TStorageKind::Blob: blobs[r] = v.isNull() ? QByteArray() : v.toByteArray(); break;
        case TStorageKind::Variant: vars[r] = v; break;
        }
    }
    // Orders two stored rows; nulls first.
    int Compare(int a, int b) const {
        // Nulls sort first: a null a against a non-null b gives 0 - 1 = -1, the reverse gives 1,
        // and two nulls are equal.
        if (nulls[a] || nulls[b]) return int(nulls[b]) - int(nulls[a]);
        switch (kind) {
        case TStorageKind::Int:
        case TStorageKind::DateTime: return ints[a] < ints[b] ? -1 : (ints[a] > ints[b] ? 1 : 0);
        case TStorageKind::Real: return reals[a] < reals[b] ? -1 : (reals[a] > reals[b] ? 1 : 0);
        case TStorageKind::Text: return texts[a].compare(texts[b]);
        case TStorageKind::Blob: return blobs[a] < blobs[b] ? -1 : (blobs[b] < blobs[a] ? 1 : 0);
        case TStorageKind::Variant: {
            // Pairs that QVariant cannot order count as equal.
            const QPartialOrdering o = QVariant::compare(vars[a], vars[b]);
            return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
        }
        }
        return 0;
    }
};

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() {
    // One at a time, taken off the list first: an observer may delete another one while it lets go.
    while (!m_observers.empty()) {
        TDataSetObserver* o = m_observers.front();
        m_observers.erase(m_observers.begin());
        // The observer is already off the list here, so a RemoveObserver it makes finds nothing to
        // remove.
        o->DataSetDestroyed();
    }
}

template <class F> void TDataSet::Notify(F f) {
    // While controls are disabled every notice is dropped; EnableControls makes up for them with a
    // reset and a CurrentChanged.
    if (m_disabled > 0) return;
    for (TDataSetObserver* o : m_observers) f(o);
}

void TDataSet::NotifyReset() {
    Notify([](TDataSetObserver* o) { o->DataSetReset(); });
}

// ---------------------------------------------------------------- fields

TField* TDataSet::AddField(std::unique_ptr<TField> field) {
    // Columns are sized when the set opens, so fields can only be added while it is closed; the
    // duplicate check is case-insensitive, through FindField.
    if (m_active) throw EDatabaseError(QStringLiteral("数据集已打开,不能再添加字段 %1").arg(field->FieldName));
    if (FindField(field->FieldName)) throw EDatabaseError(QStringLiteral("字段 %1 重复").arg(field->FieldName));
    TField* raw = field.get();
    raw->m_dataSet = this;
    // m_index is the field's position in m_fields, m_fieldList and m_columns, which grow together;
    // Index() is later used as the column index.
    raw->m_index = int(m_fields.size());
    if (raw->DisplayLabel.isEmpty()) raw->DisplayLabel = raw->FieldName;
    m_fields.push_back(std::move(field));
    m_fieldList.append(raw);
    // The column's kind and Boolean flag are copied from the field once, when it is added.
    auto column = std::make_unique<Column>();
    column->kind = raw->Kind();
    column->boolean = raw->DataType() == TFieldType::Boolean;
    m_columns.push_back(std::move(column));
    return raw;
}

TField* TDataSet::FindField(const QString& name) const {
    for (TField* f : m_fieldList)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
    if (TField* f = FindField(name)) return f;
    throw EDatabaseError(QStringLiteral("字段 %1 不存在").arg(name));
}

void TDataSet::ClearFields() {
    // Closing first tells observers the set is empty before its fields go away.
    Close();
    m_fields.clear();
    m_fieldList.clear();
    m_columns.clear();
    m_autoFields = false;
}

// ---------------------------------------------------------------- life

void TDataSet::CheckActive() const {
    if (!m_active) throw EDatabaseError(QStringLiteral("不能对已关闭的数据集进行此操作"));
}

// A no-op on an open set; otherwise the set opens with no rows and the cursor at -1, keeping
// fields, sort and filter.
void TDataSet::Open() {
    if (m_active) return;
    m_active = true;
    m_state = TDataSetState::Browse;
    m_rows = 0;
    for (auto& c : m_columns) c->Resize(0);
    m_view.clear();
    SetCursor(-1);
    NotifyReset();
}

void TDataSet::Close() {
    if (!m_active) return;
    m_active = false;
    m_state = TDataSetState::Inactive;
    m_rows = 0;
    for (auto& c : m_columns) {
        const TStorageKind k = c->kind;
        const bool b = c->boolean;
        *c = Column{};
        c->kind = k;
        c->boolean = b;
    }
    m_view.clear();
    m_recNo = -1;
    m_eof = m_bof = true;
    NotifyReset();
}

void TDataSet::EmptyDataSet() {
    // Keeps the set open with its fields, sort and filter; a pending edit is dropped without Post.
    CheckActive();
    m_rows = 0;
    for (auto& c : m_columns) c->Resize(0);
    m_view.clear();
    m_state = TDataSetState::Browse;
    SetCursor(-1);
    NotifyReset();
}

void TDataSet::LoadFromQuery(QSqlQuery& query) {
    Close();
    const QSqlRecord record = query.record();
    // Fields made from the previous result are dropped so the new query gets its own columns;
    // declared fields stay.
    if (m_autoFields) ClearFields();
    if (m_fields.empty()) {
        for (int i = 0; i < record.count(); ++i) Add<TVariantField>(record.fieldName(i));
        m_autoFields = true;
    }
    // source maps each field to the first query column of the same name, compared
    // case-insensitively.
    std::vector<int> source(m_fields.size(), -1);
    for (size_t f = 0; f < m_fields.size(); ++f) {
        for (int i = 0; i < record.count(); ++i) {
            if (record.fieldName(i).compare(m_fields[f]->FieldName, Qt::CaseInsensitive) == 0) {
                source[f] = i;
                break;
            }
        }
        // The set is still closed at this point, so the throw leaves it inactive.
        if (source[f] < 0)
            throw EDatabaseError(QStringLiteral("字段 %1 不在查询结果中").arg(m_fields[f]->FieldName));
    }
    m_active = true;
    m_state = TDataSetState::Browse;
    // QSqlQuery::size() is -1 when the driver cannot tell the row count; then nothing is reserved.
    const int hint = query.size();
    if (hint > 0)
        for (auto& c : m_columns) c->Reserve(hint);
    int row = 0;
    while (query.next()) {
        // Each row grows every column by one null cell before the field-converted values are
        // written.
        for (auto& c : m_columns) c->Resize(row + 1);
        for (size_t f = 0; f < m_fields.size(); ++f) m_columns[f]->Set(row, m_fields[f]->Convert(query.value(source[f])));
        ++row;
    }
    // finish() releases the query's result so the connection is free for the next statement.
    query.finish();
    m_rows = row;
    m_view.resize(row);
    for (int i = 0; i < row; ++i) m_view[i] = i;
    // Without a sort or filter the view stays the identity mapping built above.
    if (!m_sort.isEmpty() || m_filterExpr) {
        Rebuild();
    }
    SetCursor(m_view.empty() ? -1 : 0);
    NotifyReset();
}

// ---------------------------------------------------------------- cursor

int TDataSet::RecordCount() const {
    CheckActive();
    // Counts view rows, so rows hidden by the filter are not included; throws when the set is
    // closed.
    return int(m_view.size());
}

// SetCursor neither clamps nor checks: Bof and Eof both become whether the view is empty, and
// observers get CurrentChanged.
void TDataSet::SetCursor(int row) {
    m_recNo = row;
    m_bof = m_eof = m_view.empty();
    Notify([row](TDataSetObserver* o) { o->CurrentChanged(row); });
}

// A pending edit is posted before moving, even onto the same row. On an empty view nothing
// happens. Out-of-range rows are clamped: with 5 rows, SetRecNo(9) gives 4 and SetRecNo(-3) gives
// 0.
void TDataSet::SetRecNo(int row) {
    CheckActive();
    if (m_view.empty()) return;
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) Post();
    row = std::clamp(row, 0, int(m_view.size()) - 1);
    SetCursor(row);
}

void TDataSet::First() {
    SetRecNo(0);
    // SetCursor leaves Bof false on a non-empty view, so First sets it afterwards.
    m_bof = true;
    m_eof = m_view.empty();
}

void TDataSet::Last() {
    SetRecNo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void TDataSet::Next() {
    CheckActive();
    // At the last row Next only sets Eof without moving, so a loop on !Eof stops after visiting
    // the last row. Example: with 3 rows and RecNo 2, Eof becomes true and RecNo stays 2.
    if (m_view.empty() || m_recNo >= int(m_view.size()) - 1) {
        m_eof = true;
        return;
    }
    SetRecNo(m_recNo + 1);
}

void TDataSet::Prior() {
    CheckActive();
    if (m_view.empty() || m_recNo <= 0) {
        m_bof = true;
        return;
    }
    SetRecNo(m_recNo - 1);
}

bool TDataSet::Locate(const QString& fieldNames, const QVariant& values, int options) {
    CheckActive();
    QList<TField*> fields;
    // Names are split at ';' and trimmed; an unknown name throws through FieldByName.
    for (const QString& name : fieldNames.split(u';', Qt::SkipEmptyParts)) fields << FieldByName(name.trimmed());
    QVariantList wanted;
    // With one field the value is taken whole, even if it is a list; with several it must be a
    // list of the same length.
    if (fields.size() == 1) wanted << values;
    else wanted = values.toList();
    if (wanted.size() != fields.size()) throw EDatabaseError(QStringLiteral("查找的字段与值的个数不一致"));
    QVariantList converted;
    for (int i = 0; i < fields.size(); ++i) {
        // Text keys stay as given so prefix and case-insensitive matching work on the caller's
        // text; other keys are converted by their field so they compare with the stored type.
        const bool text = fields[i]->Kind() == TStorageKind::Text;
        converted << (text ? wanted[i] : fields[i]->Convert(wanted[i]));
    }
    const bool ci = options & int(TLocateOption::CaseInsensitive);
    const bool partial = options & int(TLocateOption::PartialKey);
    for (int row = 0; row < int(m_view.size()); ++row) {
        bool all = true;
        for (int i = 0; i < fields.size() && all; ++i) {
            const QVariant v = m_columns[fields[i]->Index()]->Get(m_view[row]);
            const QVariant& w = converted[i];
            // A null matches only a null.
            if (v.isNull() || w.isNull()) {
                all = v.isNull() && w.isNull();
            } else if (fields[i]->Kind() == TStorageKind::Text) {
                const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                all = partial ? v.toString().startsWith(w.toString(), cs) : v.toString().compare(w.toString(), cs) == 0;
            } else {
                all = v == w;
            }
        }
        // The first match in view order wins; SetRecNo posts any pending edit before moving there.
        if (all) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- editing

int TDataSet::NewPhysicalRow() {
    // A new stored row is added at the end, null in every column.
    const int row = m_rows++;
    for (auto& c : m_columns) c->Resize(m_rows);
    return row;
}

void TDataSet::Append() {
    CheckActive();
    // A pending edit is posted first. The new row goes to the end of the view whatever the sort or
    // filter, until the next Rebuild.
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) Post();
    const int physical = NewPhysicalRow();
    m_view.push_back(physical);
    const int row = int(m_view.size()) - 1;
    m_state = TDataSetState::Insert;
    // Observers hear of the insert before the cursor moves onto it.
    Notify([row](TDataSetObserver* o) { o->RowsInserted(row, row); });
    SetCursor(row);
}

void TDataSet::AppendRecord(const QVariantList& values) {
    Append();
    // Values past the field count are ignored; missing ones leave their fields null.
    for (int i = 0; i < values.size() && i < int(m_fields.size()); ++i) SetCurrentValue(i, values[i]);
    Post();
}

void TDataSet::Edit() {
    CheckActive();
    // Already editing: nothing to do. On an empty view Edit appends instead.
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) return;
    if (m_view.empty()) {
        Append();
        return;
    }
    m_backup.clear();
    const int physical = m_view[m_recNo];
    // m_backup holds every column's value of the current stored row, in column order, for Cancel.
    for (auto& c : m_columns) m_backup << c->Get(physical);
    m_state = TDataSetState::Edit;
}

// The values were already written by SetCurrentValue, so Post only returns to Browse and tells
// observers; in Browse it does nothing.
void TDataSet::Post() {
    CheckActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert) return;
    m_state = TDataSetState::Browse;
    m_backup.clear();
    const int row = m_recNo;
    Notify([row](TDataSetObserver* o) { o->RowChanged(row); });
}

void TDataSet::Cancel() {
    CheckActive();
    // Cancelling an insert deletes the appended row from the view and the store.
    if (m_state == TDataSetState::Insert) {
        m_state = TDataSetState::Browse;
        Delete();
    } else if (m_state == TDataSetState::Edit) {
        const int physical = m_view[m_recNo];
        // m_backup.value() gives null for an index it does not hold.
        for (size_t i = 0; i < m_columns.size(); ++i) m_columns[i]->Set(physical, m_backup.value(int(i)));
        m_backup.clear();
        m_state = TDataSetState::Browse;
        const int row = m_recNo;
        Notify([row](TDataSetObserver* o) { o->RowChanged(row); });
    }
}

// Stored indexes above the removed row shift down by one so the view still points at the same
// rows. Example: view {3,1,4} with stored row 1 removed from it first becomes {3,4}, then {2,3}.
void TDataSet::RemovePhysical(int physical) {
    for (auto& c : m_columns) c->Erase(physical);
    --m_rows;
    for (int& v : m_view)
        if (v > physical) --v;
}

void TDataSet::Delete() {
    CheckActive();
    if (m_view.empty()) return;
    // A pending edit is dropped here without restoring m_backup.
    m_state = TDataSetState::Browse;
    m_backup.clear();
    const int row = m_recNo;
    const int physical = m_view[row];
    m_view.erase(m_view.begin() + row);
    RemovePhysical(physical);
    Notify([row](TDataSetObserver* o) { o->RowsRemoved(row, row); });
    // The cursor keeps its view position or moves to the new last row; deleting row 4 of 5 leaves
    // it on row 3.
    SetCursor(m_view.empty() ? -1 : std::min(row, int(m_view.size()) - 1));
}

// ---------------------------------------------------------------- sort and filter

void TDataSet::SetSort(const QString& sort) {
    // On a closed set the sort is only stored; LoadFromQuery applies it.
    m_sort = sort.trimmed();
    if (m_active) {
        Rebuild();
        NotifyReset();
    }
}

void TDataSet::SetFilter(const QString& filter) {
    const QString text = filter.trimmed();
    std::unique_ptr<TFilterExpr> expr;
    // The new expression is built before m_filter and m_filterExpr are replaced.
    if (!text.isEmpty()) expr = std::make_unique<TFilterExpr>(text, *this);
    m_filter = text;
    m_filterExpr = std::move(expr);
    if (m_active) {
        Rebuild();
        NotifyReset();
    }
}

// Posts a pending edit, remembers the stored row under the cursor, refilters all stored rows in
// stored order and then stable-sorts them. No observer is told here; SetSort, SetFilter and
// LoadFromQuery send the reset.
void TDataSet::Rebuild() {
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) Post();
    const int current = m_recNo >= 0 && m_recNo < int(m_view.size()) ? m_view[m_recNo] : -1;
    m_view.clear();
    m_view.reserve(m_rows);
    for (int r = 0; r < m_rows; ++r) {
        // The expression reads cells through the callback by field index, for stored row r.
        if (m_filterExpr && !m_filterExpr->Matches([&](int f) { return m_columns[f]->Get(r); })) continue;
        m_view.push_back(r);
    }
    if (!m_sort.isEmpty()) {
        struct SortKey {
            Column* column;
            bool desc;
            // Text keys: the first eight UTF-16 units of each stored row packed into two
            // integers, so that most comparisons of a large sort touch no string at all.
            std::vector<std::array<quint64, 2>> prefix;
        };
        std::vector<SortKey> keys;
        // Each comma part is "name [DESC]": "[Name] desc" gives Name descending. Only the first
        // and last words count, and an unknown name throws.
        for (const QString& part : m_sort.split(u',', Qt::SkipEmptyParts)) {
            QStringList words = part.simplified().split(u' ');
            const bool desc = words.size() > 1 && words.last().compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            QString name = words.first();
            if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
            SortKey key{m_columns[FieldByName(name)->Index()].get(), desc, {}};
            if (key.column->kind == TStorageKind::Text) {
                // Indexed by stored row and sized for all rows, but filled only for rows in the
                // view.
                key.prefix.resize(m_rows);
                for (int r : m_view) {
                    const QString& text = key.column->texts[r];
                    std::array<quint64, 2> p{0, 0};
                    // Unit i goes into word i / 4 at bit 48 - 16 * (i % 4), so earlier units sit
                    // higher and comparing the two words orders like the first eight units.
                    // Example: "AB" gives p[0] = 0x0041 << 48 | 0x0042 << 32 and p[1] = 0.
                    for (int i = 0; i < 8 && i < text.size(); ++i) p[i / 4] |= quint64(text[i].unicode()) << (48 - 16 * (i % 4));
                    key.prefix[r] = p;
                }
            }
            keys.push_back(std::move(key));
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (const SortKey& key : keys) {
                int c;
                // The prefix is used only when both cells are non-null; otherwise Compare puts
                // nulls first.
                if (!key.prefix.empty() && !key.column->nulls[a] && !key.column->nulls[b]) {
                    const qsizetype la = key.column->texts[a].size(), lb = key.column->texts[b].size();
                    // Different prefixes decide at once, without touching the strings.
                    if (key.prefix[a] != key.prefix[b]) c = key.prefix[a] < key.prefix[b] ? -1 : 1;
                    else if (la <= 8 && lb <= 8) c = la < lb ? -1 : (la > lb ? 1 : 0); // the prefix is the whole text
                    else c = key.column->Compare(a, b);
                } else {
                    c = key.column->Compare(a, b);
                }
                // DESC flips the result; ties fall to the next key.
                if (c != 0) return key.desc ? c > 0 : c < 0;
            }
            // All keys equal: false, so stable_sort keeps the stored order.
            return false;
        });
    }
    int row = -1;
    if (current >= 0) {
        const auto it = std::find(m_view.begin(), m_view.end(), current);
        if (it != m_view.end()) row = int(it - m_view.begin());
    }
    // The cursor follows the remembered stored row if it is still visible, otherwise it goes to
    // the first row, or -1 when empty.
    if (row < 0 && !m_view.empty()) row = 0;
    m_recNo = row;
    m_bof = m_eof = m_view.empty();
}

// ---------------------------------------------------------------- cells

QVariant TDataSet::CellValue(int row, int field) const {
    // A closed set or a row outside the view gives a null variant instead of throwing.
    if (!m_active || row < 0 || row >= int(m_view.size())) return {};
    return m_columns[field]->Get(m_view[row]);
}

// Each call is a whole edit cycle: it moves (posting any other pending edit, and clamping the
// row), edits, writes and posts.
void TDataSet::SetCellValue(int row, int field, const QVariant& value) {
    SetRecNo(row);
    Edit();
    SetCurrentValue(field, value);
    Post();
}

QVariant TDataSet::CurrentValue(int field) const { return CellValue(m_recNo, field); }

// Needs Edit or Insert; the field converts the value before it is stored in the current row.
void TDataSet::SetCurrentValue(int field, const QVariant& value) {
    CheckActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        throw EDatabaseError(QStringLiteral("数据集不在编辑状态,不能修改字段 %1").arg(m_fields[field]->FieldName));
    m_columns[field]->Set(m_view[m_recNo], m_fields[field]->Convert(value));
    const int row = m_recNo;
    Notify([row](TDataSetObserver* o) { o->RowChanged(row); });
}

// ---------------------------------------------------------------- observers

void TDataSet::AddObserver(TDataSetObserver* observer) { m_observers.push_back(observer); }

void TDataSet::RemoveObserver(TDataSetObserver* observer) {
    // Removes every registration of the observer.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// Calls nest: each DisableControls needs its own EnableControls.
void TDataSet::DisableControls() { ++m_disabled; }

void TDataSet::EnableControls() {
    // Only the call that brings the count to zero notifies; calls at zero do nothing.
    if (m_disabled > 0 && --m_disabled == 0) {
        NotifyReset();
        const int row = m_recNo;
        Notify([row](TDataSetObserver* o) { o->CurrentChanged(row); });
    }
}

void TDataSet::UpdateRecord() {
    // Not filtered by DisableControls: observers are asked even while controls are disabled.
    for (TDataSetObserver* o : m_observers) o->UpdateRecord();
}
