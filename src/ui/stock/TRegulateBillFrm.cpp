/*
 * Defines the stock-count kind for the shared stock document window, with one warehouse and
 * ReguQty as the quantity field. The window adds a "属性" action to the grid menu. Changing the
 * warehouse or the date rewrites every line's counted quantity, so each line is posted again.
 * LinePosted then recomputes that line against the selected warehouse, the document date and the
 * current document's Id.
 */
#include "ui/stock/TRegulateBillFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Rights.h"

TStockBillWindowInfo TRegulateWindowKind::Info() {
    return {.Name = QStringLiteral("RegulateBillFrm"),
            .Title = QStringLiteral("盘点单"),
            .CaptionFormat = QStringLiteral("盘点单 - %1"),
            .DateLabel = QStringLiteral("盘点日期"),
            .HouseLabel = QStringLiteral("盘点仓库"),
            .InHouseLabel = {},
            .QtyField = QStringLiteral("ReguQty"),
            .LayoutKey = 15,
            .CreateRight = Right::RegulateCreate,
            .ReportGroup = 4};
}

TRegulateBillFrm::TRegulateBillFrm(QWidget* parent) : TStockDocFrm(parent) {
    // "属性": the line's goods item in every warehouse.
    WarePropAction1 = MakeAction("WarePropAction1", QStringLiteral("属性"), [this] {
        // With no line there is no goods item to show.
        if (!m_lineSet.IsEmpty()) OpenWareProperties(this, m_lineSet.WareIdFld->AsInteger());
    });
    DBGrid1->PopupMenuQy->AddActionItem(WarePropAction1);
    connect(lkpHouse1, &QComboBox::currentIndexChanged, this, &TRegulateBillFrm::RecountLines);
    connect(dtpDate1, &QDateTimeEdit::dateChanged, this, &TRegulateBillFrm::RecountLines);
}

void TRegulateBillFrm::RecountLines() {
    // Recounting is skipped while IsShowing is true, while the document is being edited (state
    // above Browse) and while no warehouse is selected.
    if (IsShowing() || State() > Browse || lkpHouse1->currentIndex() < 0) return;
    // Writing a line's counted quantity again posts it, which computes its values.
    TDataSet* ds = m_lineSet.DataSet();
    for (int row = 0; row < ds->RecordCount(); ++row)
        ds->SetCellValue(row, m_lineSet.ReguQtyFld->Index(), ds->CellValue(row, m_lineSet.ReguQtyFld->Index()));
}

bool TRegulateBillFrm::Open(QWidget* owner, int id, TRegulateBillFrm** window) {
    return OpenWindow(owner, id, window);
}

void TRegulateWindowKind::ShowHouses(TStockBillFrm& frm, const RRegulate& r) {
    TDocumentFrm::SelectId(frm.lkpHouse1, r.HouseId);
}

void TRegulateWindowKind::ReadHouses(TStockBillFrm& frm, RRegulate& r) {
    r.HouseId = TDocumentFrm::SelectedId(frm.lkpHouse1);
    r.HouseName = frm.lkpHouse1->currentText();
}

void TRegulateBillFrm::LinePosted(int row) {
    TDataSet* ds = m_lineSet.DataSet();
    if (row < 0 || row >= ds->RecordCount()) return;
    const int keep = ds->RecNo();
    ds->SetRecNo(row);
    // With no warehouse selected, 0 is passed as the warehouse Id.
    m_lineSet.ComputeLine(SelectedId(lkpHouse1).value_or(0), BizDate(), m_current.Id);
    ds->Post();
    if (ds->RecNo() != keep) ds->SetRecNo(keep);
}
