/*
 * Defines the settlement-line grid for one side and moves its rows to and from line records. The
 * constructor fixes the column order, which SetAsDatas relies on when it appends each record as a
 * positional value list. AsDatas reads cells by field index instead. Optional amounts and dates
 * travel as null cells, so an absent value stays distinct from zero.
 */
#include "TSettlementdlSet.h"

namespace {
// Empty optionals and invalid dates become null cells; the third overload turns a null cell back
// into nullopt and any other cell into its double.
QVariant Optional(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }
QVariant Optional(const QDateTime& value) { return value.isValid() ? QVariant(value) : QVariant(); }
std::optional<double> Optional(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}
} // namespace

template <TSide S> TSettlementdlSet<S>::TSettlementdlSet() {
    const bool sales = S == TSide::Receivable;
    const TFinanceSide& side = SideOf(S);
    auto integer = [this](const QString& name) {
        return AddFieldDef<TIntegerField>(name, {}, TFieldType::Integer, false);
    };
    auto text = [this](const QString& name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(name, label, TFieldType::WideString, true, size);
    };
    auto number = [this](const QString& name, const QString& label) {
        return AddFieldDef<TFloatField>(name, label, TFieldType::Float);
    };
    // The order of these calls is the column order. AppendRecord in SetAsDatas lists its values in
    // the same order, so a field added, moved or removed here must change there too.
    dlIdFld = integer(QStringLiteral("dlId"));
    MastIdFld = integer(QStringLiteral("MastId"));
    DocumentIdFld = integer(side.DocumentId);
    DocumentCodeFld = text(side.DocumentCode, sales ? QStringLiteral("销货单号") : QStringLiteral("采购单号"),
                           sales ? 20 : 30);
    DocumentDateFld = AddFieldDef<TDateTimeField>(sales ? QStringLiteral("SaleDate") : QStringLiteral("BuyDate"),
                                                  sales ? QStringLiteral("销货日期") : QStringLiteral("采购日期"),
                                                  TFieldType::DateTime);
    DocumentTypeFld = text(sales ? QStringLiteral("SaleType") : QStringLiteral("TypeName"), QStringLiteral("类别"), 20);
    PersonFld = text(sales ? QStringLiteral("Saleman") : QStringLiteral("Buyman"),
                     sales ? QStringLiteral("业务员") : QStringLiteral("采购员"), 30);
    BizhongNameFld = text(QStringLiteral("BizhongName"), QStringLiteral("币种"), 30);
    ShldFundFld = number(QStringLiteral("ShldFund"), QStringLiteral("总金额"));
    RecpFundFld = number(QStringLiteral("RecpFund"), QStringLiteral("现结金额"));
    SettledFld = number(side.LineSettled, QStringLiteral("本次结算"));
    dlDisFundFld = number(QStringLiteral("dlDisFund"), sales ? QStringLiteral("本次折让") : QStringLiteral("本次折扣"));
    dlNoteFld = text(QStringLiteral("dlNote"), QStringLiteral("备注"), 50);
    CreateDataSet();
}

template <TSide S> RSettlementdls TSettlementdlSet<S>::AsDatas() const {
    TDataSet* ds = m_dataSet.get();
    // UpdateRecord and then Post push a value still being typed into the cells, so the records
    // include it.
    ds->UpdateRecord();
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Post();
    RSettlementdls lines;
    for (int row = 0; row < ds->RecordCount(); ++row) {
        // Cells are read by row number and field index, so the loop does not move the cursor.
        auto cell = [ds, row](const TField* field) { return ds->CellValue(row, field->Index()); };
        // A null ShldFund or RecpFund becomes nullopt and a null date an invalid QDateTime. Null
        // cells in the other columns read as an empty string or 0.
        lines << RSettlementdl{
            .dlId = cell(dlIdFld).toInt(),
            .MastId = cell(MastIdFld).toInt(),
            .DocumentId = cell(DocumentIdFld).toInt(),
            .DocumentCode = cell(DocumentCodeFld).toString(),
            .dlSettledFund = cell(SettledFld).toDouble(),
            .dlDisFund = cell(dlDisFundFld).toDouble(),
            .dlNote = cell(dlNoteFld).toString(),
            .Person = cell(PersonFld).toString(),
            .DocumentType = cell(DocumentTypeFld).toString(),
            .BizhongName = cell(BizhongNameFld).toString(),
            .DocumentDate = cell(DocumentDateFld).toDateTime(),
            .ShldFund = Optional(cell(ShldFundFld)),
            .RecpFund = Optional(cell(RecpFundFld)),
        };
    }
    return lines;
}

template <TSide S> void TSettlementdlSet<S>::SetAsDatas(const RSettlementdls& lines) {
    TDataSet* ds = m_dataSet.get();
    // A pending edit is cancelled rather than posted, since every row is replaced.
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Cancel();
    // Bound controls are held off while the rows are rebuilt and re-enabled once the cursor is on
    // the first row; with no lines the set is left empty.
    ds->DisableControls();
    ds->EmptyDataSet();
    for (const RSettlementdl& l : lines)
        ds->AppendRecord({l.dlId, l.MastId, l.DocumentId, l.DocumentCode, Optional(l.DocumentDate), l.DocumentType, l.Person,
                          l.BizhongName, Optional(l.ShldFund), Optional(l.RecpFund), l.dlSettledFund, l.dlDisFund,
                          l.dlNote});
    ds->First();
    ds->EnableControls();
}

template class TSettlementdlSet<TSide::Receivable>;
template class TSettlementdlSet<TSide::Payable>;
