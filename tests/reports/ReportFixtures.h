#pragma once
// Small data sets and helpers shared by the report tests.

#include "core/TDataSet.h"
#include "reports/TPreparedReport.h"

#include <QString>
#include <memory>

// A document header (one row: Code, BizDate, ClientName, Total) and its lines
// (WareName, Qty, Price, Amount), as a sale window would pass them.
struct DocumentData {
    std::unique_ptr<TDataSet> head = std::make_unique<TDataSet>();
    std::unique_ptr<TDataSet> lines = std::make_unique<TDataSet>();
    DocumentData();
    void AddLine(const QString& ware, double qty, double price);
};

// n rows of (Code "W0001"..., Name, Kind "A"/"B" alternating in blocks, Qty = row number).
std::unique_ptr<TDataSet> ListData(int rows, int blockSize = 5);

// Text of a PDF file by pdftotext (layout kept); empty when the tool is missing.
QString PdfText(const QString& pdfFile);
