#include "ui/finance/TOutlayListFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "core/TGridLayout.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace {

// The width of a column that shows a time of the field whole: its text with the font's widest
// digit everywhere, in bold as the selected row draws it, within the cell's margins and the
// grid line, as the grid's style lays a cell out.
int WholeTimeWidth(const TqyDBGrid* grid, const TField* field) {
    QStyleOptionViewItem cell;
    cell.initFrom(grid);
    cell.font = grid->font();
    cell.font.setBold(true);
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.features = QStyleOptionViewItem::HasDisplay;
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (cell.fontMetrics.horizontalAdvance(QChar(d)) > cell.fontMetrics.horizontalAdvance(widest)) widest = QChar(d);
    cell.text = field->FormatValue(QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1)));
    for (QChar& c : cell.text)
        if (c.isDigit()) c = widest;
    const int gridLine = grid->showGrid() ? 1 : 0;
    return grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), grid).width() + gridLine;
}

} // namespace

TOutlayListFrm::TOutlayListFrm(QWidget* parent, TShowBill showBill)
    : TFinanceReportFrm(QStringLiteral("费用查询"), parent), m_showBill(std::move(showBill)) {
    setObjectName(QStringLiteral("OutlayListFrm"));
    dtpBegin1 = AddDateCondition(QStringLiteral("时段"), "dtpBegin1", 0, 0);
    dtpEnd1 = AddDateCondition(QStringLiteral("至"), "dtpEnd1", 0, 1);
    // A cleared date sets no bound.
    for (TqyDateTimePicker* d : {dtpBegin1, dtpEnd1}) d->SetShowCheckbox(true);
    lkpItem1 = AddPickCondition(QStringLiteral("费用项目"), "lkpItem1", 0, 2);
    lkpItem1->LoadOutlayItems();
    lkpHandman1 = AddPickCondition(QStringLiteral("经手人"), "lkpHandman1", 1, 0);
    lkpHandman1->LoadEmployees();
    lkpClient1 = AddPickCondition(QStringLiteral("供货商"), "lkpClient1", 1, 1);
    lkpClient1->LoadClients();

    m_list.FundFld->DisplayFormat = QStringLiteral(",0.00");
    DBGrid1 = AddResultGrid(m_list.DataSet(), Layout, {m_list.FundFld}, [this] { OpenBillClick(); });
    // The times whole, seconds included, unless the user has laid the grid out.
    if (LoadGridLayout(DBGrid1->LayoutKey()).isEmpty())
        for (const TField* f : {m_list.BillTimeFld, m_list.CheckTimeFld})
            DBGrid1->SetColumnWidth(DBGrid1->ColumnOf(f), WholeTimeWidth(DBGrid1, f));
    AddMenuItems(DBGrid1, {{QStringLiteral("调出单据"), [this] { OpenBillClick(); }},
                           {QStringLiteral("打印..."), [this] { PrintClick(); }},
                           {}});
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->SetAsDate(QDate::currentDate());
    ResetLists();
    resize(1000, 600);
}

void TOutlayListFrm::ResetLists() {
    for (TComboBox* list : {lkpItem1, lkpHandman1, lkpClient1}) list->setCurrentIndex(-1);
}

void TOutlayListFrm::ResetConditions() {
    dtpBegin1->SetAsDate(QVariant());
    dtpEnd1->SetAsDate(QVariant());
    ResetLists();
}

void TOutlayListFrm::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    QElapsedTimer timer;
    timer.start();
    TOutlayWhere& w = m_list.Where();
    w.Reset();
    w.BizDate1Fld->SetValue(DayOf(dtpBegin1));
    w.BizDate2Fld->SetValue(DayOf(dtpEnd1));
    // 0 (nothing chosen) adds no condition; the names go to the printout.
    w.ItemIdFld->SetAsInteger(IdOf(lkpItem1));
    w.ItemNameFld->SetAsString(lkpItem1->currentText());
    w.HandmanIdFld->SetAsInteger(IdOf(lkpHandman1));
    w.HandmanNameFld->SetAsString(lkpHandman1->currentText());
    w.ClientIdFld->SetAsInteger(IdOf(lkpClient1));
    w.ClientNameFld->SetAsString(lkpClient1->currentText());
    m_list.Query();
    DBGrid1->SetFooterVisible(true);
    ShowDuration(double(timer.elapsed()) / 1000);
}

void TOutlayListFrm::OpenBillClick() {
    if (m_list.DataSet()->IsEmpty() || !m_showBill) return;
    m_showBill(OutlayBillType, this, m_list.IdFld->AsInteger());
}

void TOutlayListFrm::PrintClick() {
    // The printed list shares a portrait page by these widths: codes, days, amounts and times
    // whole, names narrower than they may grow. The grid has built its columns already.
    const QList<std::pair<const char*, int>> widths{
        {"Code", 15},       {"BizDate", 15},  {"ItemName", 8},  {"BankName", 12},  {"Fund", 12},      {"ClientName", 12},
        {"HandmanName", 6}, {"Billman", 6},   {"BillTime", 19}, {"Checkman", 6},   {"CheckTime", 19}, {"Note", 8}};
    for (const auto& [name, width] : widths) m_list.DataSet()->FieldByName(QString::fromLatin1(name))->DisplayWidth = width;
    TReporterFrm::Execute({m_list.DataSet(), m_list.Where().DataSet()}, ReportGroup);
}

TOutlayListFrm* TOutlayListFrm::ShowNew(QWidget* owner, TShowBill showBill) {
    auto* frm = new TOutlayListFrm(owner, std::move(showBill));
    frm->show();
    return frm;
}
