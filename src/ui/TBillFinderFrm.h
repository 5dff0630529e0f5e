#pragma once
// The finder of purchase or sale documents: conditions (partner, warehouse, period, goods,
// code, person, type, note), "查询", "重置", "打开", "取消" and the list of documents found. The
// bill window opens the chosen document through OnOpen and walks the list with Prior and Next.

#include "TaFrm.h"

#include <QVariant>

#include <functional>

class QPushButton;
class TDataSet;
class TComboBox;
class TqyDBGrid;
class TqyDateTimePicker;
class TqyEdit;

class TBillFinderFrm : public TaFrm {
    Q_OBJECT
public:
    ~TBillFinderFrm() override;

    // Loads a document into the bill window; true closes the finder.
    std::function<bool(int id)> OnOpen;

    // False when the list is empty; else moves one row back (forward), staying at the first
    // (last) row, and gives the Id of the row then current.
    bool Prior(int& id);
    bool Next(int& id);

    TComboBox *lkpPartner1, *lkpHouse1, *lkpPerson1, *lkpType1;
    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TqyEdit *edtWareCode1, *edtLookId1, *edtWareName1, *edtBillCode1, *edtNote1;
    QPushButton *btnQuery1, *btnReset1, *btnOpen1, *btnCancel1;
    TqyDBGrid* DBGrid1;

public Q_SLOTS:
    void Query();
    void Reset();
    void Open();

protected:
    // caption: "采购查找"; partnerLabel: "供货商"; personLabel: "采购员".
    TBillFinderFrm(const QString& caption, const QString& partnerLabel, const QString& personLabel, QWidget* parent);
    // Binds the kind's list, fills the lists, resets, starts the period at the first day of the
    // month and queries. The kind calls it from its constructor.
    // sale: customers and sale types, else suppliers and purchase types.
    void Start(TDataSet* list, int layoutKey, bool sale);

    // The conditions the kind's list takes from the controls.
    struct TFinderConditions {
        QVariant BeginDate, EndDate;
        int TypeId, PartnerId, HouseId, PersonId;
        QString BillCode, WareCode, WareLookId, WareName, Note;
    };
    // Writes the conditions both kinds name alike into a fresh condition record.
    template <class W> static void SetSharedConditions(W& w, const TFinderConditions& c) {
        w.Reset();
        w.xBeginDateFld->SetValue(c.BeginDate);
        w.xEndDateFld->SetValue(c.EndDate);
        w.xTypeIdFld->SetValue(c.TypeId);
        w.xBillCodeFld->SetValue(c.BillCode);
        w.xWareCodeFld->SetValue(c.WareCode);
        w.xWareLookIdFld->SetValue(c.WareLookId);
        w.xWareNameFld->SetValue(c.WareName);
        w.xHouseIdFld->SetValue(c.HouseId);
        w.xNoteFld->SetValue(c.Note);
    }
    // Runs the kind's list with the conditions.
    virtual void OpenList(const TFinderConditions& c) = 0;
    virtual int CurrentListId() const = 0;

private:
    TDataSet* m_list = nullptr;
};
