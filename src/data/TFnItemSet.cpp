/*
 * Serves four finance item tables that share one column layout. The base constructor puts the
 * table name into the list, insert, update and delete statements. Each subclass only fixes the
 * table, the label of the name column and how a refused delete is handled. ReadRecord and ToValues
 * convert the current row to and from RFnItem.
 */
#include "TFnItemSet.h"

// The list query has no ORDER BY, so rows come in whatever order the database returns them.
TFnItemSet::TFnItemSet(const QString& table, const QString& nameLabel, TDeleteFailure deleteFailure)
    : TMasterSetOf<RFnItem>({table, QStringLiteral("select * from %1").arg(table),
                             QStringLiteral("insert into %1(Id,Name,[Note])values(:Id,:Name,:Note)").arg(table),
                             QStringLiteral("update %1 set Name=:Name,[Note]=:Note where Id=:Id").arg(table),
                             QStringLiteral("delete from %1 where Id=:Id").arg(table),
                             {},
                             deleteFailure}) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), nameLabel, true, 30);
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
}

RFnItem TFnItemSet::ReadRecord() const { return {IdFld->AsInteger(), NameFld->AsString(), NoteFld->AsString()}; }

QVariantMap TFnItemSet::ToValues(const RFnItem& r) const {
    return {{QStringLiteral("Id"), r.Id}, {QStringLiteral("Name"), r.Name}, {QStringLiteral("Note"), r.Note}};
}

// Receivable items pass a refused delete on (PassOn); the other three sets use SetShowsRecord.
TShldinItemSet::TShldinItemSet()
    : TFnItemSet(QStringLiteral("fn_shouldin_item"), QStringLiteral("应收项目"), TDeleteFailure::PassOn) {}

TShldoutItemSet::TShldoutItemSet()
    : TFnItemSet(QStringLiteral("fn_shouldout_item"), QStringLiteral("应付项目"), TDeleteFailure::SetShowsRecord) {}

TIncomeItemSet::TIncomeItemSet()
    : TFnItemSet(QStringLiteral("fn_income_item"), QStringLiteral("其它收入项目"), TDeleteFailure::SetShowsRecord) {}

TOutlayItemSet::TOutlayItemSet()
    : TFnItemSet(QStringLiteral("fn_outlay_item"), QStringLiteral("其它支出项目"), TDeleteFailure::SetShowsRecord) {}
