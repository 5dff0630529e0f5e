#include "DocumentStockCheck.h"

#include "core/Format.h"
#include "core/Messages.h"
#include "core/TKeyValue.h"

namespace {

TNegativeStockView& View() {
    static TNegativeStockView view;
    return view;
}

// Until a dialog is installed (command line, services): one message listing the goods.
void ShowAsMessage(TStockCheckSet& rows, bool refused) {
    QStringList lines;
    TDataSet* ds = rows.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        lines << QStringLiteral("%1 %2: %3")
                     .arg(rows.WareCodeFld->AsString(), rows.WareNameFld->AsString(),
                          FormatFloat(QStringLiteral("0.####"), rows.StockQtyFld->AsFloat()));
    ShowInfo(QStringLiteral("以下货品出现负库存%1:\n%2").arg(refused ? QStringLiteral(",不允许保存") : QString(),
                                                           lines.join(u'\n')));
}

} // namespace

void SetNegativeStockView(TNegativeStockView view) { View() = std::move(view); }

bool DocumentStockCheck(int houseId, const QList<int>& wareIds) {
    // Read now, not from the settings loaded at start: another workstation may have changed it.
    const int control = TKeyValue::GetInteger(15, 0);
    if (control != 1 && control != 2) return true;
    TStockCheckSet rows;
    rows.AddWares(wareIds);
    if (rows.Check(houseId)) return true;
    const bool refused = control == 2;
    if (View())
        View()(rows, refused);
    else
        ShowAsMessage(rows, refused);
    return !refused;
}
