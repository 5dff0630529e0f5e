#pragma once
// The purchase and sale window's own part, over the document window (TDocumentFrm): partner,
// warehouse, type, tax rate, person, currency and note in the header; total, cash settled and
// account below; goods lines picked with the goods picker, their amounts computed as they are
// posted; the price history and the goods properties of a line. TTradeBillFrm binds it to the
// kind's record and service.

#include "ui/documents/TColorSizeLines.h"
#include "ui/documents/TDocumentFrm.h"
#include "ui/masterdata/TWarePickerFrm.h"

#include "data/MasterRecords.h"

#include <QPointer>
#include <optional>

class QComboBox;
class QToolButton;
class TComboBox;
class TqyComboBox;
class TqyDateTimePicker;
class TqyEdit;

// What tells the purchase window from the sale window.
struct TBillWindowInfo {
    QString Name;          // object name: "BuyBillwmFrm"
    QString Title;         // title label: "采购单" / "销货单"
    QString CaptionFormat; // "采购单 - %1" / "销售单 - %1"
    QString PartnerLabel;  // "供货" / "客户"
    QString PersonLabel;   // "采购" / "销售"
    QString PartnerName;   // object name of the partner list
    QString PersonName;    // object name of the person list
    QString PersonButton;  // "...." / "..."
    QString PriceHistory;  // "历史进价信息" / "历史售价信息"
    int LayoutKey;         // 289 / 290
    int CreateRight;       // Right::BuyCreate / Right::SaleCreate
    int TaxRateKey;        // SettingKey::BuyTaxRate / SettingKey::SaleTaxRate
    int PriceOptionKey;    // SettingKey::BuyPriceOption / SettingKey::SalePriceOption
    int HouseKey;          // SettingKey::BuyDefaultHouse / SettingKey::SaleDefaultHouse
    int ReportGroup;       // 1 / 2
};

class TBillwmFrm : public TDocumentFrm {
    Q_OBJECT
public:
    ~TBillwmFrm() override;

    // Appends a line for a goods item chosen in the goods picker; false (nothing added) in
    // states 3 and 4.
    bool PickWare(const RWare& ware);

    // "颜色尺码" (F6): the current line's goods item as a grid of colours by sizes, with the
    // colours it has in the warehouse; what is entered there replaces the item's lines of those
    // colours and sizes, and the current line when it has no colour and size of the grid.
    void ColorSizeClick();
    // The item's grid with the quantities of its lines.
    TColorSizeGrid ColorSizesOf(int wareId);
    // Writes the grid's quantities into the lines of the goods item (TColorSizeLines::Apply);
    // source: the row the grid was opened on, -1 for none.
    void ApplyColorSizes(int wareId, const TColorSizeGrid& grid, int source = -1);

    // The goods picker shown by "增加明细": created once and kept while the window lives.
    TWarePickerFrm* WarePicker() const { return m_warePicker; }

    // Components, by their designer names.
    QLabel *lblPartner1, *lblHouse1, *lblType1, *lblPerson1;
    TqyDateTimePicker* dtpDate1;
    TComboBox *lkpPartner1, *lkpHouse1, *lkpType1, *lkpPerson1, *lkpBizhong1, *lkpBank1;
    TqyComboBox* cmbRate1;
    QToolButton *btnPartner1, *btnPerson1;
    TqyEdit *edtBizhongRate1, *edtNote1, *edtShldFund1, *edtRecpFund1;
    QAction *PriceHistoryAction1, *WarePropAction1, *ColorSizeAction1;

public Q_SLOTS:
    void PriceHistoryClick();
    void WarePropClick();

protected:
    TBillwmFrm(const TBillWindowInfo& info, TQyClientDataSet* lines, QWidget* parent);
    // Fills the lists: suppliers and purchase types, or customers and sale types; warehouses,
    // employees, currencies and accounts.
    void FillLists();

    // --- what the kind supplies
    // The last unit price of the item from the partner (price option 2); 0 without one.
    virtual double LastPrice(int wareId, int partnerId) = 0;
    virtual void ShowPriceHistory(int wareId, int partnerId) = 0;
    // The goods property window of an item (stock by warehouse, colour and size, cost layers).
    virtual void ShowWareProperties(int wareId) = 0;

    // --- helpers for the kinds
    // The rate of the selected currency.
    double SelectedRate() const;

    const TBillWindowInfo m_info;
    int m_priceOption = 0;

    // "增加明细" opens the goods picker.
    void AddLine() override;
    // A posted line gets its amounts: quantity times price, in both currencies.
    void LinePosted(int row) override;
    // Turns the captions of the missing required lists red (the others back) and focuses the
    // first missing one.
    void MarkRequiredFields() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildBottom();
    void SetupGrid();
    void PickFromList(TComboBox* combo);

    QPointer<TWarePickerFrm> m_warePicker;
};
