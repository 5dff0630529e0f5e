/*
 * Builds small in-memory data sets for the report tests and reads text back from PDFs. A
 * DocumentData header row starts with a Total of 0, and each AddLine adds to it. ListData's Kind
 * column switches between "A" and "B" every blockSize rows. PdfText runs the external pdftotext
 * tool and returns its standard output.
 */
#include "ReportFixtures.h"

#include <QProcess>

DocumentData::DocumentData() {
    head->Add<TStringField>("Code")->DisplayLabel = "单号";
    head->Add<TDateTimeField>("BizDate")->DisplayLabel = "日期";
    head->Add<TWideStringField>("ClientName")->DisplayLabel = "客户";
    head->Add<TCurrencyField>("Total")->DisplayLabel = "金额";
    head->Open();
    head->AppendRecord({"XS13090001", QDateTime(QDate(2013, 9, 3), QTime(0, 0)), "上海华联商厦", 0.0});
    lines->Add<TWideStringField>("WareName")->DisplayLabel = "商品";
    lines->Add<TFloatField>("Qty")->DisplayLabel = "数量";
    lines->Add<TCurrencyField>("Price")->DisplayLabel = "单价";
    lines->Add<TCurrencyField>("Amount")->DisplayLabel = "金额";
    lines->Open();
}

void DocumentData::AddLine(const QString& ware, double qty, double price) {
    // Amount is stored as qty * price, and the same product is added to the single header row's
    // Total. For example, AddLine("x", 2, 15.5) appends a line of 31 and raises Total from 0 to
    // 31.
    lines->AppendRecord({ware, qty, price, qty * price});
    head->First();
    head->Edit();
    head->FieldByName("Total")->SetAsFloat(head->FieldByName("Total")->AsFloat() + qty * price);
    head->Post();
}

std::unique_ptr<TDataSet> ListData(int rows, int blockSize) {
    auto ds = std::make_unique<TDataSet>();
    ds->Add<TStringField>("Code")->DisplayLabel = "编码";
    ds->Add<TWideStringField>("Name")->DisplayLabel = "名称";
    ds->Add<TStringField>("Kind")->DisplayLabel = "类别";
    ds->Add<TFloatField>("Qty")->DisplayLabel = "数量";
    ds->Open();
    for (int i = 1; i <= rows; ++i)
        ds->AppendRecord({QString("W%1").arg(i, 4, 10, QChar('0')), QString("商品%1号").arg(i),
                          ((i - 1) / blockSize) % 2 ? "B" : "A", double(i)});
    ds->First();
    return ds;
}

QString PdfText(const QString& pdfFile) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdfFile, "-"});
    // waitForFinished also returns false when the process never started, so a missing tool gives
    // an empty string rather than an error.
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
