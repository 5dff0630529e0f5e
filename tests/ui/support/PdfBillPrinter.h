#pragma once
// Makes the bill windows' Print write the first template of the report group, with the
// window's data, to a PDF file instead of showing the report window.

#include "reports/TProjRep.h"
#include "reports/TReportExport.h"
#include "ui/documents/BillPrinting.h"
#include "core/TDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>

// group, when given, receives the report group printed.
inline void PrintBillsToPdf(const QString& pdf, int* group = nullptr) {
    SetBillPrinter([pdf, group](const QList<TDataSet*>& dataSets, int printed) {
        if (group) *group = printed;
        QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id from report where GrpId=:G order by Id"),
                                         {DBParam("G", printed)});
        ASSERT_TRUE(q.next());
        TProjRep report;
        report.AddDataSets(dataSets);
        report.Load(q.value(0).toInt());
        ExportPdf(report.Prepare(), pdf);
    });
}

// Whether the printed text can be read back (poppler's pdftotext is installed).
inline bool CanReadPdf() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
// The text of a PDF; empty when pdftotext is not installed.
inline QString PdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}
