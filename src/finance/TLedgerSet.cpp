/*
 * Defines one side's ledger grid at one detail level, then fills it from TPartnerLedger. The goods
 * variant places thirteen goods columns between the brief and the money columns and ends with
 * dlNote. Query appends values in exactly the order the fields were defined, so a field added in
 * the constructor needs its value added at the same place in Query.
 */
#include "TLedgerSet.h"

#include "core/TDisplaySettings.h"

namespace {
// An absent number becomes a null variant and shows empty rather than 0.
template <class T> QVariant Optional(const std::optional<T>& value) { return value ? QVariant(*value) : QVariant(); }
// A null string becomes a null variant, while an empty but non-null string is kept as an empty
// string.
QVariant Text(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }
} // namespace

template <TSide S, TPartnerLedger::TDetail D> TLedgerSet<S, D>::TLedgerSet() {
    const bool goods = D == TPartnerLedger::TDetail::ByGoods;
    const QString money = S == TSide::Receivable ? QStringLiteral("应收款|") : QStringLiteral("应付款|");
    auto text = [this](const char* name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    // Both branches return TField* so the lambda has a single return type. Only the money columns
    // pass Currency; the rest default to Float.
    auto number = [this](const char* name, const QString& label, TFieldType type = TFieldType::Float) {
        if (type == TFieldType::Currency)
            return static_cast<TField*>(AddFieldDef<TCurrencyField>(QString::fromLatin1(name), label, type));
        return static_cast<TField*>(AddFieldDef<TFloatField>(QString::fromLatin1(name), label, type));
    };
    auto hidden = [this](const char* name, const QString& label = {}) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), label, TFieldType::Integer, false);
    };
    BizDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"), TFieldType::DateTime);
    BriefFld = text("Brief", QStringLiteral("摘要"), 30);
    if (goods) {
        // Name, spec, brand and package take their captions from the display settings instead of
        // fixed text.
        const TDisplaySettings& captions = DisplaySettings;
        hidden("WareId");
        text("WareLookId", QStringLiteral("助查码"), 30);
        text("WareCode", QStringLiteral("货号"), 50);
        text("WareName", captions.NameCaption, 150);
        text("WarePartNo", captions.SpecCaption, 250);
        text("WareBrand", captions.BrandCaption, 50);
        text("WarePackage", captions.PackageCaption, 30);
        // The unit column is 30 characters for customers and 20 for suppliers.
        text("WareUnit", QStringLiteral("单位"), S == TSide::Receivable ? 30 : 20);
        text("WareBarCode", QStringLiteral("条形码"), 50);
        number("WareMinQty", QStringLiteral("库存下限"));
        number("WareMaxQty", QStringLiteral("库存上限"));
        number("Qty", QStringLiteral("数量"));
        number("Price", QStringLiteral("单价"));
    }
    InFundFld = number("InFund", money + QStringLiteral("增加"), TFieldType::Currency);
    OutFundFld = number("OutFund", money + QStringLiteral("减少"), TFieldType::Currency);
    BalanceFld = number("BalanceFund", money + QStringLiteral("结余"), TFieldType::Currency);
    // BillId and TypeId stay hidden in both variants and get a caption only in the goods variant.
    BillIdFld = hidden("BillId", goods ? QStringLiteral("单号") : QString());
    TypeIdFld = hidden("TypeId", goods ? QStringLiteral("类型") : QString());
    BillCodeFld = text("BillCode", QStringLiteral("单号"), 30);
    BillNoteFld = text("BillNote", QStringLiteral("备注"), goods ? 150 : 50);
    HouseNameFld = text("HouseName", QStringLiteral("仓库及店铺"), goods ? 50 : 30);
    if (goods) text("dlNote", QStringLiteral("明细备注"), 250);
    CreateDataSet();
}

template <TSide S, TPartnerLedger::TDetail D>
double TLedgerSet<S, D>::Query(int partnerId, const QDate& first, const QDate& last) {
    const bool goods = D == TPartnerLedger::TDetail::ByGoods;
    TPartnerLedger ledger(S, D);
    const QList<TLedgerLine> lines = ledger.Query(partnerId, first, last);
    TDataSet* set = m_dataSet.get();
    set->DisableControls();
    set->EmptyDataSet();
    for (const TLedgerLine& l : lines) {
        // The line's date is stored as the start of its day, filling a DateTime field.
        QVariantList values{l.BizDate.startOfDay(), l.Brief};
        // The thirteen values follow the goods fields in order: the id, eight texts, then minimum
        // and maximum stock, quantity and price.
        if (goods)
            values << Optional(l.WareId) << Text(l.WareLookId) << Text(l.WareCode) << Text(l.WareName)
                   << Text(l.WarePartNo) << Text(l.WareBrand) << Text(l.WarePackage) << Text(l.WareUnit)
                   << Text(l.WareBarCode) << Optional(l.WareMinQty) << Optional(l.WareMaxQty) << Optional(l.Qty)
                   << Optional(l.Price);
        // Money in and out may be empty. The balance and the bill columns are appended as they
        // come, in field order.
        values << Optional(l.InFund) << Optional(l.OutFund) << l.BalanceFund << l.BillId << l.TypeId << l.BillCode
               << l.BillNote << l.HouseName;
        // dlNote is appended last, matching the constructor's last goods field.
        if (goods) values << l.dlNote;
        set->AppendRecord(values);
    }
    set->First();
    set->EnableControls();
    // The time is that of the ledger read, not of filling the grid.
    m_lostTime = double(ledger.LostTime);
    return m_lostTime;
}

// One instantiation for each side and detail level, matching the four aliases in the header.
template class TLedgerSet<TSide::Receivable, TPartnerLedger::TDetail::ByDocument>;
template class TLedgerSet<TSide::Receivable, TPartnerLedger::TDetail::ByGoods>;
template class TLedgerSet<TSide::Payable, TPartnerLedger::TDetail::ByDocument>;
template class TLedgerSet<TSide::Payable, TPartnerLedger::TDetail::ByGoods>;
