#pragma once
// The goods lines of one purchase or sale document as the bill grid edits them. AsDatas reads
// the rows into line records; SetAsDatas replaces the rows by the records' lines. Size lines
// are not part of the grid's rows.

#include "documents/TGoodsLineFields.h"

#include "core/TDisplaySettings.h"
#include "core/TQyClientDataSet.h"

#include <QList>
#include <optional>

template <class Line> class TTradeLineSet : public TQyClientDataSet, public TGoodsLineFields {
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
            Line l;
            ReadGoods(ds, row, l);
            l.Price1 = TGoodsLineFields::Real(ds->CellValue(row, Price1Fld->Index()));
            l.Fund1 = TGoodsLineFields::Real(ds->CellValue(row, Fund1Fld->Index()));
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

    TField *Price1Fld, *Fund1Fld;
};
