#pragma once
// Makes the bill windows' Print write the first template of the report group, with the
// window's data, to a PDF file instead of showing the report window.

#include "reports/TProjRep.h"
#include "reports/TReportExport.h"
#include "ui/documents/BillPrinting.h"
#include "core/TDatabase.h"

#include <QSqlQuery>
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
