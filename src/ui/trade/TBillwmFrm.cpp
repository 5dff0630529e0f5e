/*
 * The purchase or sale bill window on TDocumentFrm, configured by a TBillWindowInfo whose
 * ReportGroup 2 means sale. The constructor reads the price option and creates the three line
 * actions before building the header, the grid and the bottom panel, because the grid's pop-up
 * menu adds those actions. Goods are added through a non-modal TWarePickerFrm, created on first
 * use, whose OnPick appends a line through PickWare. LinePosted recomputes a line's two amounts,
 * and the colour/size dialog rewrites one item's quantities through TColorSizeLines.
 */
#include "ui/trade/TBillwmFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/stock/TColorSizeFrm.h"
#include "ui/trade/TradeLookups.h"
#include "core/Format.h"
#include "core/Messages.h"
#include "core/TDisplaySettings.h"
#include "core/TGridLayout.h"
#include "core/TKeyValue.h"
#include "core/TQyClientDataSet.h"
#include "core/TSetModel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TBillwmFrm::TBillwmFrm(const TBillWindowInfo& info, TQyClientDataSet* lines, QWidget* parent)
    : TDocumentFrm({.Name = info.Name,
                    .Title = info.Title,
                    .CaptionFormat = info.CaptionFormat,
                    .LayoutKey = info.LayoutKey,
                    .CreateRight = info.CreateRight},
                   lines, parent),
      m_info(info) {
    // The option defaults to 0. PickWare fills a price only for 1 (the item's own in or out price)
    // and 2 (LastPrice for the chosen partner).
    m_priceOption = TKeyValue::GetInteger(info.PriceOptionKey, 0);
    PriceHistoryAction1 = MakeAction("PriceHistoryAction1", m_info.PriceHistory, [this] { PriceHistoryClick(); });
    WarePropAction1 = MakeAction("WarePropAction1", QStringLiteral("库存信息"), [this] { WarePropClick(); });
    ColorSizeAction1 = MakeAction("ColorSizeAction1", QStringLiteral("颜色尺码"), [this] { ColorSizeClick(); });
    ColorSizeAction1->setShortcut(QKeySequence(Qt::Key_F6));
    BuildHeader();
    SetupGrid();
    BuildBottom();
}

TBillwmFrm::~TBillwmFrm() {
    // The picker was created with this window as its parent; it is deleted here only while the
    // guarded pointer still refers to it.
    if (m_warePicker) delete m_warePicker.data();
}

void TBillwmFrm::BuildHeader() {
    auto combo = [this](const QString& name) {
        auto* c = new TComboBox(pnlHeader1);
        c->setObjectName(name);
        return c;
    };
    // The field and its "..." button share one row. The button takes no focus, so Tab moves
    // between fields only.
    auto withButton = [this](QWidget* field, QToolButton*& button, const QString& caption) {
        button = new QToolButton(pnlHeader1);
        button->setText(caption);
        button->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };
    dtpDate1 = new TqyDateTimePicker(pnlHeader1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AddHeaderField(QStringLiteral("日期"), dtpDate1, 0, 0);
    lkpPartner1 = combo(m_info.PartnerName);
    lblPartner1 = AddHeaderField(m_info.PartnerLabel, withButton(lkpPartner1, btnPartner1, QStringLiteral("...")),
                                 lkpPartner1, 0, 1);
    lkpHouse1 = combo(QStringLiteral("lkpHouse1"));
    lblHouse1 = AddHeaderField(QStringLiteral("仓库"), lkpHouse1, 0, 2);

    lkpType1 = combo(QStringLiteral("lkpType1"));
    lblType1 = AddHeaderField(QStringLiteral("类型"), lkpType1, 1, 0);
    cmbRate1 = new TqyComboBox(pnlHeader1);
    cmbRate1->setObjectName(QStringLiteral("cmbRate1"));
    cmbRate1->setEditable(true);
    // The rate list is editable, so rates outside the preset values can be typed.
    cmbRate1->addItems({QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("10"),
                        QStringLiteral("17")});
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(cmbRate1, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("%"), pnlHeader1));
    AddHeaderField(QStringLiteral("含税"), rateRow, cmbRate1, 1, 1);
    lkpPerson1 = combo(m_info.PersonName);
    lblPerson1 = AddHeaderField(m_info.PersonLabel, withButton(lkpPerson1, btnPerson1, m_info.PersonButton),
                                lkpPerson1, 1, 2);

    lkpBizhong1 = combo(QStringLiteral("lkpBizhong1"));
    AddHeaderField(QStringLiteral("币种"), lkpBizhong1, 2, 0);
    edtBizhongRate1 = new TqyEdit(pnlHeader1);
    edtBizhongRate1->setObjectName(QStringLiteral("edtBizhongRate1"));
    edtBizhongRate1->SetEditType(TqyEdit::etNumber);
    AddHeaderField(QStringLiteral("汇率"), edtBizhongRate1, 2, 1);
    edtNote1 = new TqyEdit(pnlHeader1);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    AddHeaderField(QStringLiteral("备注"), edtNote1, 2, 2);

    // Both pickers run through RunAction, and PickFromList does nothing on a closed or approved
    // bill.
    connect(btnPartner1, &QToolButton::clicked, this, [this] { RunAction([this] { PickFromList(lkpPartner1); }); });
    connect(btnPerson1, &QToolButton::clicked, this, [this] { RunAction([this] { PickFromList(lkpPerson1); }); });
    // Choosing a currency copies its rate into the rate edit; with no currency selected
    // SelectedRate gives 0.
    connect(lkpBizhong1, &QComboBox::activated, this, [this] { edtBizhongRate1->SetAsDouble(SelectedRate()); });
}

void TBillwmFrm::SetupGrid() {
    TDataSet* ds = m_lines->DataSet();
    // Without a stored layout the columns start narrow enough for quantities and amounts to show.
    if (LoadGridLayout(m_info.LayoutKey).isEmpty()) {
        const QList<std::pair<const char*, int>> widths{
            {"WareCode", 80}, {"WareName", 120}, {"WarePartNo", 90}, {"WareBrand", 60}, {"WarePackage", 50},
            {"WareUnit", 40}, {"WareInPrice", 60}, {"WareOutPrice", 60}, {"Color", 50}, {"Size", 50},
            {"Qty", 60}, {"Price", 70}, {"Fund", 80}, {"Price1", 70}, {"Fund1", 80}, {"dlNote", 120}};
        for (const auto& [name, width] : widths)
            DBGrid1->SetColumnWidth(DBGrid1->ColumnOf(QString::fromLatin1(name)), width);
    }
    // The goods columns and the amount columns are read-only; Fund and Fund1 are recomputed by
    // LinePosted from the quantity and the two prices.
    for (const char* name : {"WareCode", "WareName", "WarePartNo", "WareBrand", "WarePackage", "WareUnit",
                             "WareInPrice", "WareOutPrice", "Price", "Fund", "Fund1"})
        DBGrid1->SetColumnReadOnly(ds->FieldByName(QString::fromLatin1(name)), true);
    // Qty, Fund and Fund1 get footer sums; the Fund1 footer also feeds the bottom total.
    for (const char* name : {"Qty", "Fund", "Fund1"}) DBGrid1->SetFooterSum(ds->FieldByName(QString::fromLatin1(name)));
    // The colour and size pick lists of the settings.
    DBGrid1->SetColumnPickList(ds->FieldByName(QStringLiteral("Color")),
                               DisplaySettings.ColorPickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    DBGrid1->SetColumnPickList(ds->FieldByName(QStringLiteral("Size")),
                               DisplaySettings.SizePickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    DBGrid1->SetFooterVisible(true);

    // The grid's pop-up menu (also the drop-down of "设置") offers the line's price history and
    // goods properties.
    TqyPopupMenu* menu = DBGrid1->PopupMenuQy;
    menu->AddSeparator();
    menu->AddActionItem(PriceHistoryAction1);
    menu->AddActionItem(WarePropAction1);
    menu->AddActionItem(ColorSizeAction1);
}

void TBillwmFrm::BuildBottom() {
    QHBoxLayout* bottom = BottomLayout();
    bottom->addWidget(new QLabel(QStringLiteral("合计"), pnlBottom1));
    edtShldFund1 = new TqyEdit(pnlBottom1);
    edtShldFund1->setObjectName(QStringLiteral("edtShldFund1"));
    edtShldFund1->setReadOnly(true);
    edtShldFund1->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(edtShldFund1);
    AddField(edtShldFund1);
    bottom->addWidget(new QLabel(QStringLiteral("现结"), pnlBottom1));
    edtRecpFund1 = new TqyEdit(pnlBottom1);
    edtRecpFund1->setObjectName(QStringLiteral("edtRecpFund1"));
    edtRecpFund1->SetEditType(TqyEdit::etNumber);
    bottom->addWidget(edtRecpFund1);
    AddField(edtRecpFund1);
    bottom->addWidget(new QLabel(QStringLiteral("帐户"), pnlBottom1));
    lkpBank1 = new TComboBox(pnlBottom1);
    lkpBank1->setObjectName(QStringLiteral("lkpBank1"));
    bottom->addWidget(lkpBank1, 1);
    AddField(lkpBank1);

    // The total follows the grid footer of the document-currency amount.
    connect(DBGrid1, &TqyDBGrid::FooterChanged, this,
            [this] { edtShldFund1->setText(DBGrid1->FooterText(m_lines->DataSet()->FieldByName(QStringLiteral("Fund1")))); });
}

bool TBillwmFrm::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on "现结" settles the whole total.
    if (watched == edtRecpFund1 && event->type() == QEvent::MouseButtonDblClick && !edtRecpFund1->isReadOnly()) {
        // The event is consumed so the edit does not handle the double-click itself; a read-only
        // edit is left to the base handler.
        edtRecpFund1->setText(edtShldFund1->text());
        return true;
    }
    return TDocumentFrm::eventFilter(watched, event);
}

void TBillwmFrm::FillLists() {
    // Any ReportGroup other than 2 is treated as a purchase.
    const bool sale = m_info.ReportGroup == 2;
    Showing([&] {
        // All lookups are loaded again, and the header and bottom edits are cleared.
        LoadTradeLookups(sale, lkpPartner1, lkpType1, lkpHouse1, lkpPerson1);
        lkpBizhong1->LoadBizhongs();
        lkpBank1->LoadBanks();
        edtBizhongRate1->clear();
        edtShldFund1->clear();
        edtRecpFund1->clear();
        edtNote1->clear();
    });
}

double TBillwmFrm::SelectedRate() const {
    return lkpBizhong1->currentIndex() < 0 ? 0 : lkpBizhong1->SelectedRecord<RBizhong>().Rate;
}

void TBillwmFrm::PickFromList(TComboBox* combo) {
    // Picks are ignored on closed or approved bills.
    if (State() == Closed || State() == Approved) return;
    combo->Pick();
}

void TBillwmFrm::LinePosted(int row) {
    TDataSet* ds = m_lines->DataSet();
    // A row outside the dataset is ignored.
    if (row < 0 || row >= ds->RecordCount()) return;
    auto cell = [&](const char* name) { return ds->CellValue(row, ds->FieldByName(QString::fromLatin1(name))->Index()); };
    // An amount is null when either factor is null; otherwise it is rounded to two places, for
    // example 2 × 1.333 gives 2.67.
    auto amount = [](const QVariant& qty, const QVariant& price) {
        if (qty.isNull() || price.isNull()) return QVariant();
        return QVariant(RoundFloat(qty.toDouble() * price.toDouble(), 2));
    };
    const QVariant fund1 = amount(cell("Qty"), cell("Price1"));
    const QVariant fund = amount(cell("Qty"), cell("Price"));
    // The current record is saved and restored in case writing cells moves it. Cells are written
    // only when the value differs, so an unchanged line is left alone.
    const int keep = ds->RecNo();
    if (cell("Fund1") != fund1) ds->SetCellValue(row, ds->FieldByName(QStringLiteral("Fund1"))->Index(), fund1);
    if (cell("Fund") != fund) ds->SetCellValue(row, ds->FieldByName(QStringLiteral("Fund"))->Index(), fund);
    if (ds->RecNo() != keep) ds->SetRecNo(keep);
}

bool TBillwmFrm::PickWare(const RWare& ware) {
    if (State() == Approved || State() == Closed) return false;
    TDataSet* ds = m_lines->DataSet();
    const bool sale = m_info.ReportGroup == 2;
    std::optional<double> price;
    if (m_priceOption == 1) price = sale ? ware.OutPrice : ware.InPrice;
    // With no partner chosen, LastPrice is asked for partner 0.
    if (m_priceOption == 2) price = LastPrice(ware.Id, SelectedId(lkpPartner1).value_or(0));
    auto value = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    ds->Append();
    auto set = [&](const char* name, const QVariant& v) { ds->FieldByName(QString::fromLatin1(name))->SetValue(v); };
    set("dlId", 0);
    set("WareId", ware.Id);
    set("WareCode", ware.Code);
    set("WareName", ware.Name);
    set("WarePartNo", ware.PartNo);
    set("WareBrand", ware.Brand);
    set("WarePackage", ware.Package);
    set("WareUnit", ware.Unit);
    set("WareInPrice", value(ware.InPrice));
    set("WareOutPrice", value(ware.OutPrice));
    set("WareCostId", ware.CostId);
    set("dlNote", QString());
    // With no price found, Price1 is left unset on the new line.
    if (price) set("Price1", *price);
    ds->Post();
    const int column = DBGrid1->SetModel()->ColumnOf(ds->FieldByName(QStringLiteral("Qty")));
    // The cursor goes to the Qty cell of the appended line, so the next keys type the quantity.
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(ds->RecNo(), column));
    // The keyboard comes back from the picker to the quantity.
    activateWindow();
    DBGrid1->setFocus();
    // OnPick passes this result back to the picker; false means the bill was closed or approved
    // and nothing was added.
    return true;
}

void TBillwmFrm::MarkRequiredFields() {
    // When MarkMissingLists returns false and no currency is chosen, focus moves to the currency
    // list.
    if (!MarkMissingLists({{lblType1, lkpType1}, {lblPartner1, lkpPartner1}, {lblHouse1, lkpHouse1},
                           {lblPerson1, lkpPerson1}}) &&
        lkpBizhong1->currentIndex() < 0)
        lkpBizhong1->setFocus();
}

void TBillwmFrm::AddLine() {
    // A warehouse must be chosen before any line can be added.
    if (lkpHouse1->currentIndex() < 0) {
        MessageBox(QStringLiteral("\r\n请先选择仓库.\t"), {}, TMsgIcon::Warning);
        lkpHouse1->setFocus();
        return;
    }
    // The picker is created once and reused; later calls only show, raise and focus it.
    if (!m_warePicker) {
        m_warePicker = new TWarePickerFrm(this);
        m_warePicker->OnPick = [this](const RWare& ware) { return PickWare(ware); };
    }
    m_warePicker->show();
    m_warePicker->raise();
    m_warePicker->activateWindow();
    m_warePicker->FocusSearch();
}

void TBillwmFrm::PriceHistoryClick() {
    TDataSet* ds = m_lines->DataSet();
    // With no lines the history opens for item 0 rather than being refused.
    const int ware = ds->IsEmpty() ? 0 : ds->FieldByName(QStringLiteral("WareId"))->AsInteger();
    ShowPriceHistory(ware, SelectedId(lkpPartner1).value_or(0));
}

void TBillwmFrm::WarePropClick() {
    TDataSet* ds = m_lines->DataSet();
    if (ds->IsEmpty()) return;
    ShowWareProperties(ds->FieldByName(QStringLiteral("WareId"))->AsInteger());
}

TColorSizeGrid TBillwmFrm::ColorSizesOf(int wareId) {
    const TColorSizeLines lines(m_lines->DataSet(), QStringLiteral("Qty"));
    const QDate date = dtpDate1->AsDate().toDate();
    TColorSizeGrid grid;
    // An invalid document date falls back to today.
    grid.Load(wareId, SelectedId(lkpHouse1).value_or(0), date.isValid() ? date : QDate::currentDate(), 0, false,
              lines.Colors(wareId), DisplaySettings.ColorPickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    lines.Fill(grid, wareId);
    return grid;
}

void TBillwmFrm::ColorSizeClick() {
    TDataSet* ds = m_lines->DataSet();
    // Runs only when State() is not past Browse and there is a current line. Pending grid edits
    // are posted first so the quantities read are current.
    if (State() > Browse || ds->IsEmpty()) return;
    m_lines->PostEdits();
    const int wareId = ds->FieldByName(QStringLiteral("WareId"))->AsInteger();
    const QString ware = ds->FieldByName(QStringLiteral("WareCode"))->AsString() + u' ' +
                         ds->FieldByName(QStringLiteral("WareName"))->AsString();
    TColorSizeFrm dialog(ware, ColorSizesOf(wareId), false, this);
    dialog.GoTo(ds->FieldByName(QStringLiteral("Color"))->AsString(), ds->FieldByName(QStringLiteral("Size"))->AsString());
    // The grid is applied only on OK, with the current record number passed as the source line.
    if (dialog.exec() == QDialog::Accepted) ApplyColorSizes(wareId, dialog.Result(), ds->RecNo());
}

void TBillwmFrm::ApplyColorSizes(int wareId, const TColorSizeGrid& grid, int source) {
    TColorSizeLines(m_lines->DataSet(), QStringLiteral("Qty")).Apply(wareId, grid, source, {});
}

void TBillwmFrm::closeEvent(QCloseEvent* event) {
    TDocumentFrm::closeEvent(event);
    // The picker is closed only when the window's own close was accepted; a refused close leaves
    // it open.
    if (event->isAccepted() && m_warePicker) m_warePicker->close();
}
