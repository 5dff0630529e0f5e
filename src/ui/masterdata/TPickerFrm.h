#pragma once
// The pick dialog over any cached list ("选择"): a search box filtering the list by keyword,
// the list's rows, and "确定" handing the current row to the list's pick callback. Records
// can be added and edited from inside it with the list's own editors and rights.

#include "ui/base/TaFrm.h"
#include "core/TDataSet.h"

#include <optional>

class IViewList;
class QLineEdit;
class QPushButton;
class TqyDBGrid;

class TPickerFrm : public TaFrm {
    Q_OBJECT
public:
    // The list (not owned) must be loaded; the grid shows its data set with the layout key.
    TPickerFrm(IViewList& list, int gridKey, QWidget* parent = nullptr);
    // Shows the dialog modally; true when a row was picked.
    static bool Execute(IViewList& list, int gridKey, QWidget* parent = nullptr);

    QLineEdit* SearchEdit;
    TqyDBGrid* DBGrid1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* AddBtn;
    QPushButton* SetupBtn;

    // Closes with OK when the list's pick callback takes the current row.
    void accept() override;
    // "新增" / "增加" and "修改": the list's editor; a refused right ends quietly.
    void AddRecord();
    void EditRecord();

private:
    IViewList& m_list;
};

// Picks from a new cached list of type L (loaded whole, moved to the row with the id when
// one is given): `take` receives the picked record. True when a row was picked.
template <class L, class F> bool PickFromList(int gridKey, std::optional<int> positionOn, F take) {
    L list;
    list.OnPick = [&take](const typename L::R& r) {
        take(r);
        return true;
    };
    list.Load();
    if (positionOn) list.DataSet()->Locate(QStringLiteral("Id"), *positionOn);
    return TPickerFrm::Execute(list, gridKey);
}
