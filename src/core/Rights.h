#pragma once
// The numbered rights an operator may hold, in the order the administration list offers them,
// and the rights list format ",16,,55,".

#include <QList>
#include <QString>

struct TRightEntry {
    QString Text; // what the administration list shows
    int Right;    // the number the guarded functions ask for
};

// The administration list, in its order. Two entries share 55 (purchase and stock-count approval).
const QList<TRightEntry>& RightsList();

// The rights list text of the ticked entries (indexes into RightsList), in list order.
QString FormatRights(const QList<int>& tickedEntries);
// True when ",n," occurs in the rights list text.
bool RightsContain(const QString& rights, int right);

namespace Right {
// Rights asked for by name in more than one place.
constexpr int Company = 10000;
constexpr int Operators = 100001;
constexpr int Print = 10002;
constexpr int PrintDesign = 10003;
constexpr int Export = 10004;
constexpr int BackupSettings = 10005;
constexpr int SaveGridLayout = 10006;
constexpr int ToolsMenu = 10007;
constexpr int ChooseColumns = 10008;
constexpr int SeeCostPrices = 48;
constexpr int ClearData = -9;
} // namespace Right
