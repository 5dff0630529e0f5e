/*
 * Builds the window shared by transfers and stock counts, and the ways goods reach its lines. The
 * constructor builds the header, then the grid, then the keyword bar. Enter in the keyword box and
 * "增加明细" both go through AddByText. AddByText takes an exact code or barcode match first, then a
 * text search, and opens the goods picker only when the search finds several items. The picker is
 * created on first use, and its picks go through PickWare like every other path: AppendWare from
 * the kind, then Post, then the caret moves to the quantity column. m_info.QtyField differing from
 * "Qty" marks a stock count; it makes the derived columns read-only and turns on book quantities
 * in the colour-size grid.
 */
#include "ui/stock/TStockBillFrm.h"

#include "ui/stock/TColorSizeFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Messages.h"
#include "core/TDisplaySettings.h"
#include "core/TGridLayout.h"
#include "core/TQyClientDataSet.h"
#include "core/TSetModel.h"
#include "data/TMasterLists.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

TStockBillFrm::TStockBillFrm(const TStockBillWindowInfo& info, TQyClientDataSet* lines, QWidget* parent)
    : TDocumentFrm({.Name = info.Name,
                    .Title = info.Title,
                    .CaptionFormat = info.CaptionFormat,
                    .LayoutKey = info.LayoutKey,
                    .CreateRight = info.CreateRight},
                   lines, parent),
      m_info(info) {
    // The action must exist before SetupGrid, which adds it to the grid's popup menu; that menu
    // also serves as btnRelated1's drop-down.
    ColorSizeAction1 = MakeAction("ColorSizeAction1", QStringLiteral("颜色尺码"), [this] { ColorSizeClick(); });
    ColorSizeAction1->setShortcut(QKeySequence(Qt::Key_F6));
    BuildHeader();
    SetupGrid();
    BuildBottom();
    // The lists are loaded through Showing rather than here; lkpInHouse1 exists only for a kind
    // whose info has an InHouseLabel.
    Showing([this] {
        lkpHouse1->LoadHouses();
        if (lkpInHouse1) lkpInHouse1->LoadHouses();
        lkpHandman1->LoadEmployees();
    });
}

TStockBillFrm::~TStockBillFrm() {
    // Being a QPointer, m_warePicker is null once the picker has been destroyed, so only a picker
    // that still exists is deleted.
    if (m_warePicker) delete m_warePicker.data();
}

void TStockBillFrm::BuildHeader() {
    auto combo = [this](const char* name) {
        auto* c = new TComboBox(pnlHeader1);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    dtpDate1 = new TqyDateTimePicker(pnlHeader1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AddHeaderField(m_info.DateLabel, dtpDate1, 0, 0);
    lkpHouse1 = combo("lkpHouse1");
    lblHouse1 = AddHeaderField(m_info.HouseLabel, lkpHouse1, 0, 1);
    // An empty InHouseLabel leaves lkpInHouse1 and lblInHouse1 null; MarkRequiredFields checks for
    // that.
    if (!m_info.InHouseLabel.isEmpty()) {
        lkpInHouse1 = combo("lkpInHouse1");
        lblInHouse1 = AddHeaderField(m_info.InHouseLabel, lkpInHouse1, 0, 2);
    }
    lkpHandman1 = combo("lkpHandman1");
    lblHandman1 = AddHeaderField(QStringLiteral("经手人"), lkpHandman1, 1, 0);
    edtNote1 = new TqyEdit(pnlHeader1);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    AddHeaderField(QStringLiteral("备注"), edtNote1, 1, 1);
}

void TStockBillFrm::SetupGrid() {
    TDataSet* ds = m_lines->DataSet();
    auto field = [ds](const char* name) { return ds->FieldByName(QString::fromLatin1(name)); };
    // Without a stored layout the columns start narrow enough for the quantities to show.
    if (LoadGridLayout(m_info.LayoutKey).isEmpty()) {
        // Names without a grid column (ColumnOf below 0) are skipped, so one list can serve both
        // kinds.
        const QList<std::pair<const char*, int>> widths{
            {"WareId", 40},      {"WareCode", 80},  {"WareName", 120}, {"WarePartNo", 90}, {"WareBrand", 60},
            {"WarePackage", 50}, {"WareUnit", 40},  {"WareLocation", 50}, {"WareInPrice", 60},
            {"WareOutPrice", 60}, {"Color", 50},    {"Size", 50},      {"BookQty", 70},    {"ReguQty", 70},
            {"Qty", 70},         {"Price", 70},     {"Fund", 80},      {"dlNote", 120}};
        for (const auto& [name, width] : widths)
            if (const int column = DBGrid1->ColumnOf(QString::fromLatin1(name)); column >= 0)
                DBGrid1->SetColumnWidth(column, width);
    }
    // Goods attributes and Fund are never typed in the grid.
    for (const char* name : {"WareId", "WareCode", "WareName", "WarePartNo", "WareBrand", "WarePackage", "WareUnit",
                             "WareLocation", "WareInPrice", "WareOutPrice", "Fund"})
        DBGrid1->SetColumnReadOnly(field(name), true);
    // A count's gain or loss and book quantity follow from the counted quantity.
    if (m_info.QtyField != QStringLiteral("Qty")) {
        // In a count QtyField is "ReguQty", so only the counted quantity stays editable; in a
        // transfer "Qty" stays editable.
        DBGrid1->SetColumnReadOnly(field("Qty"), true);
        DBGrid1->SetColumnReadOnly(field("BookQty"), true);
    }
    // Only Qty and Fund get footer sums; these replace the total fields this window lacks.
    for (const char* name : {"Qty", "Fund"}) DBGrid1->SetFooterSum(field(name));
    // The pick lists come from comma-separated settings with empty entries dropped: "红,,蓝" gives
    // two colours.
    DBGrid1->SetColumnPickList(field("Color"), DisplaySettings.ColorPickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    DBGrid1->SetColumnPickList(field("Size"), DisplaySettings.SizePickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    DBGrid1->SetFooterVisible(true);
    DBGrid1->PopupMenuQy->AddSeparator();
    DBGrid1->PopupMenuQy->AddActionItem(ColorSizeAction1);
    // Enter past the last cell of the last line goes to the keyword box, not to the picker.
    DBGrid1->OnAppend = [this] {
        if (edtKeyword1->isEnabled()) {
            edtKeyword1->setFocus(Qt::OtherFocusReason);
            edtKeyword1->selectAll();
        }
    };
}

void TStockBillFrm::BuildBottom() {
    QHBoxLayout* bottom = BottomLayout();
    bottom->addWidget(new QLabel(QStringLiteral("货品"), pnlBottom1));
    edtKeyword1 = new TqyEdit(pnlBottom1);
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    edtKeyword1->setPlaceholderText(QStringLiteral("货号、条码或品名, 回车加入"));
    // The filter lets eventFilter catch Enter before the edit handles it.
    edtKeyword1->installEventFilter(this);
    bottom->addWidget(edtKeyword1, 1);
    btnRelated1 = new QToolButton(pnlBottom1);
    btnRelated1->setObjectName(QStringLiteral("btnRelated1"));
    btnRelated1->setText(QStringLiteral("相关▼"));
    btnRelated1->setPopupMode(QToolButton::InstantPopup);
    btnRelated1->setMenu(DBGrid1->PopupMenuQy);
    // With NoFocus, opening the menu does not take the caret from the grid or the keyword box.
    btnRelated1->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(btnRelated1);
    bottom->addStretch(2);
}

bool TStockBillFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtKeyword1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed (true) and never reach the edit; other keys and objects
        // fall through to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunAction([this] { KeywordEntered(); });
            return true;
        }
    }
    return TDocumentFrm::eventFilter(watched, event);
}

QDate TStockBillFrm::BizDate() const {
    const QDate date = dtpDate1->AsDate().toDate();
    // An empty or invalid picker date counts as today, both for new records and for colour-size
    // book quantities.
    return date.isValid() ? date : QDate::currentDate();
}

bool TStockBillFrm::HouseChosen() {
    // An index of -1 means no warehouse; the warning is shown and the caret goes to the list.
    if (lkpHouse1->currentIndex() >= 0) return true;
    MessageBox(QStringLiteral("\r\n请先选择仓库.\t"), {}, TMsgIcon::Warning);
    lkpHouse1->setFocus();
    return false;
}

TWarePickerFrm* TStockBillFrm::Picker() {
    if (!m_warePicker) {
        m_warePicker = new TWarePickerFrm(this);
        // Picks made in the picker use the same PickWare path as the keyword box, so state and
        // warehouse checks apply to both.
        m_warePicker->OnPick = [this](const RWare& ware) { return PickWare(ware); };
    }
    return m_warePicker;
}

// Unlike KeywordEntered, empty text is passed on: it skips the exact lookup and leaves the outcome
// to FindByText's count.
void TStockBillFrm::AddLine() { AddByText(edtKeyword1->text().trimmed()); }

void TStockBillFrm::KeywordEntered() {
    const QString text = edtKeyword1->text().trimmed();
    if (!text.isEmpty()) AddByText(text);
}

void TStockBillFrm::AddByText(const QString& text) {
    if (!HouseChosen()) return;
    TWarePickerFrm* picker = Picker();
    // A scanned or typed code is the item itself, however many others hold the same text.
    TDataSet* wares = picker->Wares().DataSet();
    if (!text.isEmpty()) {
        // The filter is cleared first so the exact lookup is not limited by a filter left on the
        // picker's set.
        wares->SetFilter(QString());
        // Code is tried before Barcode. On any match the method returns, so a matched code never
        // opens the picker; the box is cleared only if the line was added.
        if (wares->Locate(QStringLiteral("Code"), text) || wares->Locate(QStringLiteral("Barcode"), text)) {
            if (PickWare(picker->Wares().AsData())) edtKeyword1->clear();
            return;
        }
    }
    RWare found;
    const int count = picker->FindByText(text, &found);
    // No match beeps and selects the text for retyping; exactly one match is added at once.
    if (count == 0) {
        QApplication::beep();
        edtKeyword1->setFocus();
        edtKeyword1->selectAll();
        return;
    }
    if (count == 1) {
        if (PickWare(found)) edtKeyword1->clear();
        return;
    }
    // Several matches: the picker is shown and brought to the front, even if it was already open.
    picker->show();
    picker->raise();
    picker->activateWindow();
}

bool TStockBillFrm::PickWare(const RWare& ware) {
    // Refused in the Approved and Closed states and without a warehouse; the false result means
    // nothing was appended.
    if (State() == Approved || State() == Closed) return false;
    const std::optional<int> house = SelectedId(lkpHouse1);
    if (!house) return false;
    TDataSet* ds = m_lines->DataSet();
    if (!AppendWare(ware.Id, *house)) return false;
    // AppendWare leaves the line unposted, so it is posted here before RecNo and the model index
    // are used.
    ds->Post();
    // The caret lands on the new row's QtyField column, for example ReguQty in a count.
    const int column = DBGrid1->SetModel()->ColumnOf(ds->FieldByName(m_info.QtyField));
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(ds->RecNo(), column));
    // The keyboard comes back from the picker or the keyword box to the quantity.
    activateWindow();
    DBGrid1->setFocus();
    return true;
}

void TStockBillFrm::MarkRequiredFields() {
    // Warehouse, then the receiving warehouse when present, then handler.
    QList<std::pair<QLabel*, TComboBox*>> required{{lblHouse1, lkpHouse1}};
    if (lkpInHouse1) required.append({lblInHouse1, lkpInHouse1});
    required.append({lblHandman1, lkpHandman1});
    MarkMissingLists(required);
}

void TStockBillFrm::closeEvent(QCloseEvent* event) {
    TDocumentFrm::closeEvent(event);
    // The picker is closed only when the base accepted the close, so a cancelled close keeps it
    // open.
    if (event->isAccepted() && m_warePicker) m_warePicker->close();
}

TColorSizeLines TStockBillFrm::ColorSizeLines() const { return {m_lines->DataSet(), m_info.QtyField}; }

TColorSizeGrid TStockBillFrm::ColorSizesOf(int wareId) {
    // For a count, Load receives the document's own id and the count flag; a transfer passes 0 and
    // false. With no warehouse chosen, 0 is passed.
    const bool count = m_info.QtyField != QStringLiteral("Qty");
    TColorSizeGrid grid;
    grid.Load(wareId, SelectedId(lkpHouse1).value_or(0), BizDate(), count ? CurrentId() : 0, count,
              ColorSizeLines().Colors(wareId), DisplaySettings.ColorPickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    // Load fills the grid's frame first; Fill then writes the quantities of the existing lines
    // into it.
    ColorSizeLines().Fill(grid, wareId);
    return grid;
}

void TStockBillFrm::ColorSizeClick() {
    TDataSet* ds = m_lines->DataSet();
    // Returns while the state is past Browse in the state order, when there are no lines, or when
    // no warehouse is chosen.
    if (State() > Browse || ds->IsEmpty() || !HouseChosen()) return;
    // Pending edits are posted first so the current line's latest quantity is in the set that
    // ColorSizesOf reads.
    m_lines->PostEdits();
    const int wareId = ds->FieldByName(QStringLiteral("WareId"))->AsInteger();
    const QString ware = ds->FieldByName(QStringLiteral("WareCode"))->AsString() + u' ' +
                         ds->FieldByName(QStringLiteral("WareName"))->AsString();
    TColorSizeFrm dialog(ware, ColorSizesOf(wareId), m_info.QtyField != QStringLiteral("Qty"), this);
    // The dialog opens on the current line's colour and size.
    dialog.GoTo(ds->FieldByName(QStringLiteral("Color"))->AsString(), ds->FieldByName(QStringLiteral("Size"))->AsString());
    // The current row is passed as the source, so Apply can treat the line the grid was opened on.
    if (dialog.exec() == QDialog::Accepted) ApplyColorSizes(wareId, dialog.Result(), ds->RecNo());
}

void TStockBillFrm::ApplyColorSizes(int wareId, const TColorSizeGrid& grid, int source) {
    const int house = SelectedId(lkpHouse1).value_or(0);
    // Apply is given a callback that appends a line for the item in the selected warehouse (0 when
    // none) whenever it needs a new one.
    ColorSizeLines().Apply(wareId, grid, source, [&] { return AppendWare(wareId, house); });
}
