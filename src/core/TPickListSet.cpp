/*
 * Reads and writes the pick lists kept as rows of the options table, addressed by position in key
 * order. TPickListSet is a global editable copy that opens itself on first use: SetList changes a
 * local row and may write it, SaveAll writes every row, and SetCount appends empty rows to both
 * the table and the local copy. TOptions is a separate reader over the same query; it returns an
 * empty list for an out-of-range position instead of throwing.
 */
#include "TPickListSet.h"

#include "Errors.h"

TPickListSet& PickListSet = *new TPickListSet; // lives until the process ends

namespace {
// Both classes open this same query, so position n names the same row in each.
const QString OptionsSql = QStringLiteral("select * from options order by [Key]");
}

TPickListSet::TPickListSet() {
    KeyField = AddField<TIntegerField>(QStringLiteral("Key"), QString());
    LabelField = AddField<TWideStringField>(QStringLiteral("Label"), QString());
    ListField = AddField<TMemoField>(QStringLiteral("List"), QString());
}

void TPickListSet::EnsureOpen() {
    // Reopens only when IsCurrent is false; otherwise the rows and any local edits stay as they
    // are.
    if (!IsCurrent()) Open(OptionsSql);
}

void TPickListSet::MoveTo(int position) {
    EnsureOpen();
    // Positions are zero-based and the message shows them one-based; position 6 with six rows
    // reports 7.
    if (position < 0 || position >= RecordCount())
        throw EDatabaseError(QStringLiteral("没有第 %1 个选择列表").arg(position + 1));
    // Moving the cursor makes the field accessors read and write that row.
    m_dataSet->SetRecNo(position);
}

QString TPickListSet::GetList(int position) {
    MoveTo(position);
    return ListField->AsString();
}

void TPickListSet::SetList(int position, const QString& text, bool save) {
    MoveTo(position);
    // Edit and Post change only the local record; the database is written only when save is set.
    m_dataSet->Edit();
    ListField->SetValue(text);
    m_dataSet->Post();
    // The key is read from the same current row, after Post.
    if (save) WriteList(KeyField->AsInteger(), text);
}

void TPickListSet::SaveAll() {
    EnsureOpen();
    // Cells are read by row index, so the cursor does not move during the walk.
    for (int r = 0; r < RecordCount(); ++r)
        WriteList(m_dataSet->CellValue(r, KeyField->Index()).toInt(),
                  m_dataSet->CellValue(r, ListField->Index()).toString());
}

void TPickListSet::WriteList(int key, const QString& list) {
    const TDBParameters params{DBParam(QStringLiteral("Label"), QStringLiteral(" ")),
                               DBParam(QStringLiteral("List"), list), DBParam(QStringLiteral("Key"), key)};
    // Tries an update first; when it does not affect exactly one row (no row has the key) it
    // inserts. Both statements use the same parameters.
    if (Connection().Execute(QStringLiteral("update options set [Label]=:Label, [List]=:List where [Key]=:Key"), params) != 1)
        Connection().Execute(QStringLiteral("insert into options([Label], [List], [Key])values(:Label, :List, :Key)"),
                             params);
}

int TPickListSet::Count() {
    EnsureOpen();
    return RecordCount();
}

void TPickListSet::SetCount(int n) {
    EnsureOpen();
    // Never removes rows: when there are already n or more, nothing happens.
    if (RecordCount() >= n) return;
    SharedSet.Open(QStringLiteral("select max([Key]) as m from options"));
    // New keys continue after the largest one, and a null maximum reads as 0; for example maximum
    // 5, four rows and n 6 inserts keys 6 and 7.
    int key = SharedSet.IsEmpty() ? 0 : SharedSet.DataSet()->CellValue(0, 0).toInt();
    while (RecordCount() < n) {
        ++key;
        Connection().Execute(QStringLiteral("insert into options([Key], List) values (:Key, :List)"),
                             {DBParam(QStringLiteral("Key"), key), DBParam(QStringLiteral("List"), QString())});
        // MirrorInsert adds to RecordCount, which is what ends the loop.
        MirrorInsert({{QStringLiteral("Key"), key}, {QStringLiteral("List"), QString()}});
    }
}

TOptions::TOptions() {
    KeyField = AddField<TIntegerField>(QStringLiteral("Key"), QString());
    ListField = AddField<TMemoField>(QStringLiteral("List"), QString());
}

QString TOptions::GetList(int position) {
    if (!IsCurrent()) Open(OptionsSql);
    // Out of range gives an empty string rather than an error.
    if (position < 0 || position >= RecordCount()) return {};
    return m_dataSet->CellValue(position, ListField->Index()).toString();
}

QStringList TOptions::GetLines(int position) {
    QString text = GetList(position);
    // CRLF becomes LF so either line ending splits, and empty lines are dropped; "kg\r\n\r\nbox"
    // gives "kg" and "box".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(u'\n', Qt::SkipEmptyParts);
}
