#pragma once
// The window of one document at a time, whatever its kind: a toolbar, the title with the
// document code, a header panel the kind fills, the grid of lines, a bottom panel the kind
// fills and the status line with preparer and approver. It holds the five states with their
// enable table and colours, the actions, the close question and the keyboard walk (Enter goes
// from one header field to the next and from the last into the grid). A kind's window derives
// from TDocumentBillFrm<Bill, ...>, which binds these hooks to the kind's TDocumentBill service.
//
// States: 0 new, 1 modified, 2 browsed (saved, not approved), 3 closed (nothing shown),
// 4 approved.

#include "ui/base/TWinFrm.h"

#include "core/TDataSet.h"

#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;
class TComboBox;
class TqyBillGrid;
class TQyClientDataSet;
class TDocumentFinderFrm;

// What every document window states about its kind.
struct TDocumentWindowInfo {
    QString Name;          // object name: "BuyBillwmFrm"
    QString Title;         // title label: "采购单"
    QString CaptionFormat; // "采购单 - %1", %1 the state word
    int LayoutKey;         // the grid layout's key
    int CreateRight;       // the right to make a new document
};

// What became of a save: refused by the document's checks (nothing was written), refused by the
// service, left unsaved by the user's answer, or saved.
enum class TSaveOutcome { Invalid, Failed, Declined, Saved };

class TDocumentFrm : public TWinFrm, private TDataSetObserver {
    Q_OBJECT
public:
    enum TState { New = 0, Modified = 1, Browse = 2, Closed = 3, Approved = 4 };

    ~TDocumentFrm() override;

    int State() const { return m_state; }
    // The state word of the caption: "新建", "修改", "浏览", "关闭", "审核".
    static QString StateWord(int state);

    // Loads a document by Id into the window; false (after the not-found message) when it is
    // not there.
    virtual bool LoadBill(int id) = 0;

    // The list's selected Id (item data); nullopt when none.
    static std::optional<int> SelectedId(const TComboBox* combo);
    static void SelectId(TComboBox* combo, const std::optional<int>& id);

    // The finder of this window, created on first use; null before.
    TDocumentFinderFrm* FinderWindow() const;
    TDocumentFinderFrm* EnsureFinderWindow();

    // Components, by their designer names.
    QLabel *lblTitle1, *lblCode1, *lblBillman1, *lblBillTime1, *lblCheckman1, *lblCheckTime1;
    QToolButton *btnCheck1, *btnSetting1;
    QWidget *pnlHeader1, *pnlBottom1;
    TqyBillGrid* DBGrid1;
    QAction *NewAction1, *CopyAction1, *SaveAction1, *CancelAction1, *DropAction1, *HelpAction1, *PrintAction1,
        *FindAction1, *PriorAction1, *NextAction1, *ExitAction1, *CheckAction1, *UnChkAction1, *DetailsAddAction1,
        *DetailsDeleteAction1;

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

protected:
    // lines: the document's line set, owned by the kind and alive as long as the window.
    TDocumentFrm(const TDocumentWindowInfo& info, TQyClientDataSet* lines, QWidget* parent);

    // --- what the kind supplies (TDocumentBillFrm supplies the record-bound ones)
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
    // The kind's finder, a new window owned by this one.
    virtual TDocumentFinderFrm* CreateFinder() = 0;
    // Adds a line ("增加明细"); by default an empty row in the grid.
    virtual void AddLine();
    // A line was posted in the grid: the kind computes what follows from it.
    virtual void LinePosted(int row);
    // After a refused save: marks what is missing and puts the caret there.
    virtual void MarkRequiredFields() {}
    // Why the current document cannot be saved (deleting: deleted) as it now stands in the
    // database: gone, approved, or another operator's; empty when none of these. For a save or
    // delete that failed without telling why.
    virtual QString Diagnosis(bool deleting) const { Q_UNUSED(deleting); return {}; }

    // --- helpers for the kinds
    // Registers a header or bottom field: its changes make a browsed document "修改", it takes
    // the state's colour and Enter walks on from it. The first registered field is where New
    // and Copy put the caret.
    void AddField(QWidget* field);
    // Adds a caption and a field to the header panel's grid at (row, column pair).
    QLabel* AddHeaderField(const QString& caption, QWidget* field, int row, int pair);
    // The same with the field in a row of its own (the field and its "..." button).
    QLabel* AddHeaderField(const QString& caption, QLayout* fields, QWidget* field, int row, int pair);
    QHBoxLayout* BottomLayout() const;
    // Goes to a state: caption, enable table, colours, approve button.
    void SetState(int state);
    // After a document became current: state 0 for Id <= 0, 2 unapproved, 4 approved.
    void TakeCurrent();
    // Runs fn with the change tracking and the line-post hook detached.
    void Showing(const std::function<void()>& fn);
    // Whether a record is being shown (inside Showing).
    bool IsShowing() const { return m_showing > 0; }
    // Shows the four status labels.
    void ShowStatus(const QString& billman, const QDateTime& billTime, const QString& checkman,
                    const QDateTime& checkTime);
    void NotFound(int id);
    // Turns the captions of the missing required lists red (the others back) and focuses the
    // first missing one; false when none is missing.
    bool MarkMissingLists(const QList<std::pair<QLabel*, TComboBox*>>& required);
    // A document dated more than a month after the server's today is saved only when the user
    // confirms the date; true when it is not that far ahead or was confirmed.
    bool DateConfirmed(const QDate& date);
    // Marks a browsed document "修改" (unless a record is being shown).
    void ControlChanged();
    // Runs an action; a refused right (EAbort) ends it quietly.
    void RunAction(const std::function<void()>& fn);
    // Makes an action with its caption and slot, added to the window.
    QAction* MakeAction(const char* name, const QString& caption, const std::function<void()>& slot);

    const TDocumentWindowInfo m_docInfo;
    TQyClientDataSet* m_lines;

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildControls();
    void FocusFirstField();

    // TDataSetObserver over the lines
    void RowChanged(int row) override;
    void RowsInserted(int first, int last) override;
    void RowsRemoved(int first, int last) override;

    int m_state = -1;
    int m_showing = 0;
    bool m_inPostHook = false;
    QList<QWidget*> m_fields;
    QGridLayout* m_header = nullptr;
    QPointer<TDocumentFinderFrm> m_finder;
};
