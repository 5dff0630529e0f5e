#pragma once
// Writes a prepared report to files. Each function throws Exception with the file name when the
// file cannot be written.

#include "TPreparedReport.h"

#include <QString>
#include <QStringList>

// PDF with the fonts embedded, so Chinese text shows and can be selected and searched.
void ExportPdf(const TPreparedReport& report, const QString& fileName, const QString& title = {});

// One picture per page ("PNG" or "JPEG" by the extension). A one-page report writes fileName;
// longer ones add "_1", "_2"... before the extension. Returns the files written.
QStringList ExportImages(const TPreparedReport& report, const QString& fileName, double dotsPerInch = 150);

// A spreadsheet of the rows of the report: every band becomes a row, its texts the cells from
// left to right; values that were numbers stay numbers. Page headers and footers are left out
// after the first page so a list reads as one table.
void ExportXlsx(const TPreparedReport& report, const QString& fileName);

// An RTF document: every band a paragraph of its texts at their tab positions, pages separated
// by page breaks.
void ExportRtf(const TPreparedReport& report, const QString& fileName);

// The cells of the spreadsheet export (rows of texts or numbers), shared by XLSX and tests.
QList<QVariantList> ReportRows(const TPreparedReport& report);
