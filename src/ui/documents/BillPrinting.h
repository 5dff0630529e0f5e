#pragma once
// The hooks every document window prints and shows goods properties through: the program
// installs the report window and the goods property window, tests print to a file.

#include <QList>
#include <functional>

class QWidget;
class TDataSet;

// Prints the data sets (header row first, lines second) with the templates of a report group;
// the program shows the report window, tests print to a file.
using TBillPrinter = std::function<void(const QList<TDataSet*>& dataSets, int group)>;
void SetBillPrinter(TBillPrinter printer);
void PrintBill(const QList<TDataSet*>& dataSets, int group);

// Opens the goods property window of an item; installed by the program once it exists.
using TWarePropOpener = std::function<void(QWidget* owner, int wareId)>;
void SetWarePropOpener(TWarePropOpener opener);
void OpenWareProperties(QWidget* owner, int wareId);
