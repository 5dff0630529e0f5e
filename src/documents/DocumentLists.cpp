/*
 * Helpers that the document header lists use to turn condition fields into where-clauses. Each
 * Add… helper adds a clause only when its field counts as set, so an empty condition adds nothing.
 * Text conditions go through AddContains, using the field's own name as the parameter name.
 */
#include "DocumentLists.h"

#include "core/Errors.h"
#include "core/Routines.h"

#include <QRegularExpression>

bool IntegerSet(const TField* field) { return !field->IsNull() && field->AsInteger() > 0; }
bool TextSet(const TField* field) { return !field->AsString().isEmpty(); }
bool ValueSet(const TField* field) { return !field->IsNull(); }

bool Names(const QString& sql, std::initializer_list<const char*> aliases) {
    for (const char* alias : aliases)
        if (sql.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(QLatin1String(alias))))) return true;
    return false;
}

void AddPeriod(TWhereBuilder& where, const QString& column, const TField* begin, const TField* end) {
    // Both ends are inclusive. When only one end is set, the period stays open on the other side.
    if (ValueSet(begin)) where.Add(column + QStringLiteral(">=") + Database.DateToSql(begin->AsDateTime()));
    if (ValueSet(end)) where.Add(column + QStringLiteral("<=") + Database.DateToSql(end->AsDateTime()));
}

void AddIdEquals(TWhereBuilder& where, const QString& column, const TField* id) {
    if (IntegerSet(id)) where.Add(column + QStringLiteral("=%1").arg(id->AsInteger()));
}

void AddBillId(TWhereBuilder& where, const TField* billId) {
    // Unlike AddIdEquals, only null counts as unset here, so a BillId of 0 still adds "m.Id=0".
    if (ValueSet(billId)) where.Add(QStringLiteral("m.Id=%1").arg(billId->AsInteger()));
}

void AddTextContains(TWhereBuilder& where, const QString& column, const TField* text) {
    if (TextSet(text))
        where.AddContains(column + QStringLiteral(" like :") + text->FieldName + LikeEscape, text->FieldName,
                          text->AsString());
}

void AddGoodsClauses(TWhereBuilder& where, const QString& lineTable, const TField* code, const TField* lookId,
                     const TField* name) {
    // The inner select finds the goods by column; the outer one finds the documents with a line of
    // those goods. Grouping by MastId lists each document once. %1 is the line table, %2 the goods
    // column, %3 the field's parameter name.
    const QString goods = QStringLiteral(
        "m.Id in (select MastId from %1 where WareId in (select Id from ware where %2 like :%3 escape '\\') group by "
        "MastId)");
    const QList<std::pair<const TField*, const char*>> columns{{code, "Code"}, {lookId, "LookId"}, {name, "Name"}};
    for (const auto& [field, column] : columns)
        if (TextSet(field))
            where.AddContains(goods.arg(lineTable, QString::fromLatin1(column), field->FieldName), field->FieldName,
                              field->AsString());
}

void FillAmountInCapitals(TDataSet* set, const TField* amount, const TField* capitals) {
    set->DisableControls();
    for (int row = 0; row < set->RecordCount(); ++row) {
        QString words;
        try {
            words = MoneyInCapitals(set->CellValue(row, amount->Index()).toDouble());
        } catch (const Exception&) {
            // Beyond what capitals can say: the column stays empty.
        }
        // When the conversion threw, words is empty text, so the cell is overwritten with empty
        // rather than keeping an earlier value.
        set->SetCellValue(row, capitals->Index(), words);
    }
    // The cursor is put back on the first row before controls are enabled again.
    set->First();
    set->EnableControls();
}
