/*
 * Keeps one commission document's lines in a client-side data set and converts them to and from
 * RSalemancutdl records. The constructor defines the columns in the order that SetAsDatas and
 * Append pass values to AppendRecord, so these must change together. AsDatas reads cells by field
 * index instead.
 */
#include "TSalemancutdlSet.h"

// foreignTrade only decides whether the currency-name column is visible. The column exists either
// way, so BizhongName goes into and out of the set in both editions.
TSalemancutdlSet::TSalemancutdlSet(bool foreignTrade) {
    auto integer = [this](const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer, false);
    };
    auto text = [this](const char* name, const char* label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), QString::fromUtf8(label), TFieldType::WideString,
                                             true, size);
    };
    auto number = [this](const char* name, const char* label) {
        return AddFieldDef<TFloatField>(QString::fromLatin1(name), QString::fromUtf8(label), TFieldType::Float);
    };
    dlIdFld = integer("dlId");
    MastIdFld = integer("MastId");
    SaleIdFld = integer("SaleId");
    SaleCodeFld = text("SaleCode", "销货单号", 20);
    SaleDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("SaleDate"), QStringLiteral("销货日期"), TFieldType::DateTime);
    SalemanNameFld = text("SalemanName", "销售员", 30);
    BizhongNameFld = text("BizhongName", "币种", 30);
    BizhongNameFld->Visible = foreignTrade;
    QtyFld = number("Qty", "销售数量");
    ShldFundFld = number("ShldFund", "销售金额(本币)");
    ShldFund1Fld = number("ShldFund1", "销售金额");
    RecpFundFld = number("RecpFund", "现结金额(本币)");
    RecpFund1Fld = number("RecpFund1", "现结金额");
    dlNoteFld = text("dlNote", "备注", 50);
    // CreateDataSet comes last, once every field definition is in place.
    CreateDataSet();
}

RSalemancutdls TSalemancutdlSet::AsDatas() const {
    TDataSet* ds = m_dataSet.get();
    // A row still in Edit or Insert is posted first, so a value typed into the current row is part
    // of the result. This changes the data set's state even though the method is const.
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Post();
    RSalemancutdls lines;
    // Rows are read by number and field index with CellValue, without stepping through the set.
    for (int row = 0; row < ds->RecordCount(); ++row) {
        auto v = [&](const TField* f) { return ds->CellValue(row, f->Index()); };
        lines << RSalemancutdl{.dlId = v(dlIdFld).toInt(),
                               .MastId = v(MastIdFld).toInt(),
                               .SaleId = v(SaleIdFld).toInt(),
                               .SaleCode = v(SaleCodeFld).toString(),
                               .SaleDate = v(SaleDateFld).toDateTime(),
                               .SalemanName = v(SalemanNameFld).toString(),
                               .BizhongName = v(BizhongNameFld).toString(),
                               .Qty = v(QtyFld).toDouble(),
                               .ShldFund = v(ShldFundFld).toDouble(),
                               .ShldFund1 = v(ShldFund1Fld).toDouble(),
                               .RecpFund = v(RecpFundFld).toDouble(),
                               .RecpFund1 = v(RecpFund1Fld).toDouble(),
                               .dlNote = v(dlNoteFld).toString()};
    }
    return lines;
}

void TSalemancutdlSet::SetAsDatas(const RSalemancutdls& lines) {
    TDataSet* ds = m_dataSet.get();
    // Pending edits are cancelled, not posted, because every row is about to be replaced.
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Cancel();
    // Controls stay disabled while the rows are emptied and appended, so attached views update
    // only once.
    ds->DisableControls();
    ds->EmptyDataSet();
    for (const RSalemancutdl& l : lines)
        ds->AppendRecord({l.dlId, l.MastId, l.SaleId, l.SaleCode, l.SaleDate, l.SalemanName, l.BizhongName, l.Qty,
                          l.ShldFund, l.ShldFund1, l.RecpFund, l.RecpFund1, l.dlNote});
    ds->First();
    ds->EnableControls();
}

void TSalemancutdlSet::Append(const RSalemancutdl& l) {
    // Observers see the row once it is whole.
    m_dataSet->DisableControls();
    m_dataSet->AppendRecord({l.dlId, l.MastId, l.SaleId, l.SaleCode, l.SaleDate, l.SalemanName, l.BizhongName, l.Qty,
                             l.ShldFund, l.ShldFund1, l.RecpFund, l.RecpFund1, l.dlNote});
    m_dataSet->EnableControls();
}
