/*
 * Defines the transfer kind for the shared stock document window: its captions, the Qty field, its
 * layout key, its create right and its report group. ShowHouses and ReadHouses carry the issuing
 * and receiving warehouses between the record and the two pickers. The window itself only adds
 * recalculation of a posted line.
 */
#include "ui/stock/TMoveBillFrm.h"

#include "core/Rights.h"

TStockBillWindowInfo TMoveWindowKind::Info() {
    return {.Name = QStringLiteral("MoveBillFrm"),
            .Title = QStringLiteral("调拨单"),
            .CaptionFormat = QStringLiteral("调拨单 - %1"),
            .DateLabel = QStringLiteral("调拨日期"),
            .HouseLabel = QStringLiteral("调出仓库"),
            .InHouseLabel = QStringLiteral("调入仓库"),
            .QtyField = QStringLiteral("Qty"),
            .LayoutKey = 13,
            .CreateRight = Right::MoveCreate,
            .ReportGroup = 3};
}

bool TMoveBillFrm::Open(QWidget* owner, int id, TMoveBillFrm** window) { return OpenWindow(owner, id, window); }

void TMoveWindowKind::ShowHouses(TStockBillFrm& frm, const RMove& r) {
    TDocumentFrm::SelectId(frm.lkpHouse1, r.OutId);
    TDocumentFrm::SelectId(frm.lkpInHouse1, r.InId);
}

void TMoveWindowKind::ReadHouses(TStockBillFrm& frm, RMove& r) {
    r.OutId = TDocumentFrm::SelectedId(frm.lkpHouse1);
    r.OutName = frm.lkpHouse1->currentText();
    r.InId = TDocumentFrm::SelectedId(frm.lkpInHouse1);
    r.InName = frm.lkpInHouse1->currentText();
}

// Rows out of range are ignored. The line is made current, computed and posted, and then the
// previously current row is restored so that the cursor does not jump.
void TMoveBillFrm::LinePosted(int row) {
    TDataSet* ds = m_lineSet.DataSet();
    if (row < 0 || row >= ds->RecordCount()) return;
    const int keep = ds->RecNo();
    ds->SetRecNo(row);
    m_lineSet.ComputeLine();
    ds->Post();
    if (ds->RecNo() != keep) ds->SetRecNo(keep);
}
