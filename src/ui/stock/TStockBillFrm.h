#pragma once
// The transfer and stock-count windows' own part, over the document window (TDocumentFrm): date,
// warehouse, handler and note in the header (the transfer adds its receiving warehouse); goods
// added through a keyword box as well as the goods picker, at their unit cost in the warehouse;
// no currency, tax, settlement or total fields: the grid's footer shows the sums. TStockDocFrm
// binds it to the kind's record and service.

#include "ui/documents/TDocumentFrm.h"
#include "ui/documents/TColorSizeLines.h"
#include "ui/masterdata/TWarePickerFrm.h"

#include "data/MasterRecords.h"
#include "stock/TColorSizeGrid.h"

#include <QPointer>
#include <optional>

class QToolButton;
class TComboBox;
class TqyDateTimePicker;
class TqyEdit;

// What tells the transfer window from the stock-count window.
struct TStockBillWindowInfo {
    QString Name;          // object name: "MoveBillFrm"
    QString Title;         // "调拨单" / "盘点单"
    QString CaptionFormat; // "调拨单 - %1"
    QString DateLabel;     // "调拨日期" / "盘点日期"
    QString HouseLabel;    // the warehouse goods are added from: "调出仓库" / "盘点仓库"
    QString InHouseLabel;  // "调入仓库"; empty: no second warehouse
    QString QtyField;      // where the caret goes on a new line: "Qty" / "ReguQty"
    int LayoutKey;         // 13 / 15
    int CreateRight;       // Right::MoveCreate / Right::RegulateCreate
    int ReportGroup;       // 3 / 4
};

class TStockBillFrm : public TDocumentFrm {
    Q_OBJECT
public:
    ~TStockBillFrm() override;

    // Appends a line for a goods item at its unit cost in the warehouse; false (nothing added) in
    // states 3 and 4 or without a warehouse.
    bool PickWare(const RWare& ware);
    // Enter in the keyword box: adds the only goods item the text finds, beeps when it finds
    // none, opens the goods picker on several. An empty box does nothing.
    void KeywordEntered();

    // "颜色尺码": the current line's goods item as a grid of colours by sizes; what is entered
    // there replaces the item's lines of those colours and sizes, and the current line.
    void ColorSizeClick();
    // Writes the grid's quantities into the lines of the goods item (TColorSizeLines::Apply);
    // source: the row the grid was opened on, -1 for none.
    void ApplyColorSizes(int wareId, const TColorSizeGrid& grid, int source = -1);
    // The item's grid with the quantities of its lines (book quantities for a count).
    TColorSizeGrid ColorSizesOf(int wareId);

    // The goods picker: created on first use and kept while the window lives.
    TWarePickerFrm* WarePicker() const { return m_warePicker; }

    // Components, by their designer names; lkpInHouse1 is null in the stock-count window.
    QLabel *lblHouse1, *lblInHouse1 = nullptr, *lblHandman1;
    TqyDateTimePicker* dtpDate1;
    TComboBox *lkpHouse1, *lkpInHouse1 = nullptr, *lkpHandman1;
    TqyEdit *edtNote1, *edtKeyword1;
    QToolButton* btnRelated1;
    QAction* ColorSizeAction1;

protected:
    TStockBillFrm(const TStockBillWindowInfo& info, TQyClientDataSet* lines, QWidget* parent);

    // --- what the kind supplies
    // Appends the goods item to the line set at its unit cost in the warehouse, left unposted.
    virtual bool AppendWare(int wareId, int houseId) = 0;

    // --- helpers for the kinds
    // The business date shown; today when none.
    QDate BizDate() const;

    const TStockBillWindowInfo m_info;

    // "增加明细": the goods picker over every goods item (or the only one).
    void AddLine() override;
    void MarkRequiredFields() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildBottom();
    void SetupGrid();
    // Adds goods by a text as the keyword box and "增加明细" do.
    void AddByText(const QString& text);
    bool HouseChosen();
    TWarePickerFrm* Picker();
    TColorSizeLines ColorSizeLines() const;

    QPointer<TWarePickerFrm> m_warePicker;
};
