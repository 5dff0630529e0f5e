#pragma once
// The window of one purchase or sale document at a time: header above, detail lines in the
// middle, totals and settlement below, preparer and approver in the status line. This base
// holds the controls, the five states with their enable table and colours, the messages and
// the keyboard; TTradeBillFrm adds what depends on the document kind's record and service.
//
// States: 0 new, 1 modified, 2 browsed (saved, not approved), 3 closed (nothing shown),
// 4 approved.

#include "TWarePickerFrm.h"
#include "TWinFrm.h"

#include "core/TDataSet.h"
#include "data/MasterRecords.h"

#include <QPointer>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;
class TqyBillGrid;
class TComboBox;
class TqyComboBox;
class TqyDateTimePicker;
class TqyEdit;
class TQyClientDataSet;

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
    int ReportGroup;       // 1 / 2
};

// What became of a save: refused by the document's checks (nothing was written), refused by the
// service, or saved.
enum class TSaveOutcome { Invalid, Failed, Saved };

class TBillwmFrm : public TWinFrm, private TDataSetObserver {
    Q_OBJECT
public:
    enum TState { New = 0, Modified = 1, Browse = 2, Closed = 3, Approved = 4 };

    ~TBillwmFrm() override;

    int State() const { return m_state; }
    // The state word of the caption: "新建", "修改", "浏览", "关闭", "审核".
    static QString StateWord(int state);

    // Loads a document by Id into the window; false (after the not-found message) when it is
    // not there.
    virtual bool LoadBill(int id) = 0;
    // Appends a line for a goods item chosen in the goods picker; false (nothing added) in
    // states 3 and 4.
    bool PickWare(const RWare& ware);

    // The goods picker shown by "增加明细": created once and kept while the window lives.
    TWarePickerFrm* WarePicker() const { return m_warePicker; }

    // Components, by their designer names.
    QLabel *lblTitle1, *lblCode1, *lblBillman1, *lblBillTime1, *lblCheckman1, *lblCheckTime1;
    QLabel *lblPartner1, *lblHouse1, *lblType1, *lblPerson1;
    TqyDateTimePicker* dtpDate1;
    TComboBox *lkpPartner1, *lkpHouse1, *lkpType1, *lkpPerson1, *lkpBizhong1, *lkpBank1;
    TqyComboBox* cmbRate1;
    QToolButton *btnPartner1, *btnPerson1, *btnCheck1, *btnSetting1;
    TqyEdit *edtBizhongRate1, *edtNote1, *edtShldFund1, *edtRecpFund1;
    QWidget *pnlHeader1, *pnlBottom1;
    TqyBillGrid* DBGrid1;
    QAction *NewAction1, *CopyAction1, *SaveAction1, *CancelAction1, *DropAction1, *HelpAction1, *PrintAction1,
        *FindAction1, *PriorAction1, *NextAction1, *ExitAction1, *CheckAction1, *UnChkAction1, *DetailsAddAction1,
        *DetailsDeleteAction1, *PriceHistoryAction1, *WarePropAction1;

public Q_SLOTS:
    void NewClick();
    void CopyClick();
    void SaveClick();
    void CancelClick();
    void DropClick();
    void CheckClick();
    void UnChkClick();
    void PrintClick();
    void FindClick();
    void PriorClick();
    void NextClick();
    void DetailsAddClick();
    void DetailsDeleteClick();
    void PriceHistoryClick();
    void WarePropClick();

protected:
    TBillwmFrm(const TBillWindowInfo& info, TQyClientDataSet* lines, QWidget* parent);
    // Fills the lists: suppliers and purchase types, or customers and sale types; warehouses,
    // employees, currencies and accounts.
    void FillLists();

    // --- what the kind supplies
    virtual int CurrentId() const = 0;
    virtual bool CurrentApproved() const = 0;
    virtual QString CurrentBillman() const = 0;
    virtual QString CurrentCode() const = 0;
    // Shows the current document record in the controls.
    virtual void ShowCurrent() = 0;
    // Shows an empty document (New) or a copy of the current one (Copy), not made current.
    virtual void ShowNewRecord(bool copy) = 0;
    // Shows an empty record: controls cleared, no lines.
    virtual void ShowEmpty() = 0;
    // Builds the record from the controls, checks it and saves it; the message tells why not.
    virtual TSaveOutcome SaveRecord(QString& message) = 0;
    virtual bool DeleteCurrent(QString& message) = 0;
    virtual bool CheckCurrent() = 0;
    virtual int PriorIdOfCurrent() const = 0;
    virtual int NextIdOfCurrent() const = 0;
    virtual void PrintCurrent() = 0;
    // Shows the finder (created once); its prior/next answer false when its list is empty.
    virtual void ShowFinder() = 0;
    virtual bool FinderStep(bool forward, int& id) = 0;
    // The last unit price of the item from the partner (price option 2); 0 without one.
    virtual double LastPrice(int wareId, int partnerId) = 0;
    virtual void ShowPriceHistory(int wareId, int partnerId) = 0;
    // The goods property window of an item (stock by warehouse, colour and size, cost layers).
    virtual void ShowWareProperties(int wareId) = 0;

    // --- helpers for the kinds
    // Goes to a state: caption, enable table, colours, approve button.
    void SetState(int state);
    // After a document became current: state 0 for Id <= 0, 2 unapproved, 4 approved.
    void TakeCurrent();
    // Runs fn with the change tracking and the line-post hook detached.
    void Showing(const std::function<void()>& fn);
    // The combo's selected Id (item data); nullopt when none.
    static std::optional<int> SelectedId(const TComboBox* combo);
    static void SelectId(TComboBox* combo, const std::optional<int>& id);
    // Shows the four status labels.
    void ShowStatus(const QString& billman, const QDateTime& billTime, const QString& checkman,
                    const QDateTime& checkTime);
    // The rate of the selected currency.
    double SelectedRate() const;
    void NotFound(int id);

    const TBillWindowInfo m_info;
    TQyClientDataSet* m_lines;
    int m_priceOption = 0;

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildActions();
    void BuildGrid();
    void ControlChanged();
    // Turns the captions of the missing required lists red (the others back) and focuses the
    // first missing one.
    void MarkRequiredFields();
    void RunAction(const std::function<void()>& fn);
    void PickFromList(TComboBox* combo);

    // TDataSetObserver over the lines
    void RowChanged(int row) override;
    void RowsInserted(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void LinePosted(int row);

    int m_state = -1;
    int m_showing = 0;
    bool m_inPostHook = false;
    QPointer<TWarePickerFrm> m_warePicker;
};
