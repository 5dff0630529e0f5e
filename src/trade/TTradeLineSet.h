#pragma once
// The goods lines of one purchase or sale document as the bill grid edits them. AsDatas reads
// the rows into line records; SetAsDatas replaces the rows by the records' lines. Size lines
// are not part of the grid's rows.

#include "core/TDisplaySettings.h"
#include "core/TQyClientDataSet.h"

#include <QList>
#include <optional>

template <class Line> class TTradeLineSet : public TQyClientDataSet {
public:
    // fundLabel: the caption of the local-currency amount ("本币金额" or "本币额").
    explicit TTradeLineSet(const QString& fundLabel) {
        auto integer = [this](const char* name) {
            return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer, false);
        };
        auto text = [this](const char* name, const QString& label, int size) {
            return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
        };
        auto number = [this](const char* name, const QString& label) {
            return AddFieldDef<TFloatField>(QString::fromLatin1(name), label, TFieldType::Float);
        };
        dlIdFld = integer("dlId");
        MastIdFld = integer("MastId");
        WareIdFld = integer("WareId");
        WareCodeFld = text("WareCode", QStringLiteral("货号"), 30);
        WareNameFld = text("WareName", DisplaySettings.NameCaption, 50);
        WarePartNoFld = text("WarePartNo", DisplaySettings.SpecCaption, 200);
        WareBrandFld = text("WareBrand", DisplaySettings.BrandCaption, 30);
        WarePackageFld = text("WarePackage", DisplaySettings.PackageCaption, 20);
        WareUnitFld = text("WareUnit", QStringLiteral("单位"), 20);
        WareInPriceFld = number("WareInPrice", QStringLiteral("入库价"));
        WareOutPriceFld = number("WareOutPrice", QStringLiteral("出库价"));
        WareCostIdFld = integer("WareCostId");
        ColorFld = text("Color", QStringLiteral("颜色"), 10);
        SizeFld = text("Size", QStringLiteral("尺码"), 10);
        QtyFld = number("Qty", QStringLiteral("数量"));
        PriceFld = number("Price", QStringLiteral("本币价"));
        FundFld = number("Fund", fundLabel);
        Price1Fld = number("Price1", QStringLiteral("单价"));
        Fund1Fld = number("Fund1", QStringLiteral("金额"));
        dlNoteFld = text("dlNote", QStringLiteral("备注"), 50);
        CreateDataSet();
    }

    // Every row as a line record, in row order; a pending edit is posted first and the cursor
    // stays where it was.
    QList<Line> AsDatas() const {
        TDataSet* ds = m_dataSet.get();
        if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Post();
        QList<Line> lines;
        for (int row = 0; row < ds->RecordCount(); ++row) {
            auto cell = [&](TField* f) { return ds->CellValue(row, f->Index()); };
            auto real = [&](TField* f) -> std::optional<double> {
                const QVariant v = cell(f);
                return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
            };
            Line l;
            l.dlId = cell(dlIdFld).toInt();
            l.MastId = cell(MastIdFld).toInt();
            l.WareId = cell(WareIdFld).toInt();
            l.WareCode = cell(WareCodeFld).toString();
            l.WareName = cell(WareNameFld).toString();
            l.WarePartNo = cell(WarePartNoFld).toString();
            l.WareBrand = cell(WareBrandFld).toString();
            l.WarePackage = cell(WarePackageFld).toString();
            l.WareUnit = cell(WareUnitFld).toString();
            l.WareInPrice = real(WareInPriceFld);
            l.WareOutPrice = real(WareOutPriceFld);
            l.WareCostId = cell(WareCostIdFld).toInt();
            l.Color = cell(ColorFld).toString();
            l.Size = cell(SizeFld).toString();
            l.Qty = real(QtyFld);
            l.Price = real(PriceFld);
            l.Fund = real(FundFld);
            l.Price1 = real(Price1Fld);
            l.Fund1 = real(Fund1Fld);
            l.dlNote = cell(dlNoteFld).toString();
            lines.append(l);
        }
        return lines;
    }

    // Empties the set, appends one row per line and moves to the first row.
    void SetAsDatas(const QList<Line>& lines) {
        TDataSet* ds = m_dataSet.get();
        if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Cancel();
        ds->DisableControls();
        ds->EmptyDataSet();
        auto real = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
        for (const Line& l : lines)
            ds->AppendRecord({l.dlId, l.MastId, l.WareId, l.WareCode, l.WareName, l.WarePartNo, l.WareBrand,
                              l.WarePackage, l.WareUnit, real(l.WareInPrice), real(l.WareOutPrice), l.WareCostId,
                              l.Color, l.Size, real(l.Qty), real(l.Price), real(l.Fund), real(l.Price1),
                              real(l.Fund1), l.dlNote});
        ds->First();
        ds->EnableControls();
    }

    TField *dlIdFld, *MastIdFld, *WareIdFld, *WareCodeFld, *WareNameFld, *WarePartNoFld, *WareBrandFld,
        *WarePackageFld, *WareUnitFld, *WareInPriceFld, *WareOutPriceFld, *WareCostIdFld, *ColorFld, *SizeFld,
        *QtyFld, *PriceFld, *FundFld, *Price1Fld, *Fund1Fld, *dlNoteFld;
};
