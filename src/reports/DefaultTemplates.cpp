#include "DefaultTemplates.h"

#include "TReportTemplate.h"
#include "core/TDatabase.h"
#include "core/TransactionGuard.h"

namespace {

TReportObject Text(double left, double top, double width, double height, const QString& text, double size = 10,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
    TReportObject o;
    o.Left = left, o.Top = top, o.Width = width, o.Height = height;
    o.Text = text;
    o.Font.Size = size;
    o.Font.Bold = bold;
    o.Align = align;
    return o;
}

TReportObject Line(double left, double top, double width, double thickness) {
    TReportObject o;
    o.Kind = TObjectKind::Line;
    o.Left = left, o.Top = top, o.Width = width, o.Height = 0;
    o.FrameWidth = thickness;
    return o;
}

TReportBand Band(TBandKind kind, double height, const QString& dataSet = {}) {
    TReportBand b;
    b.Kind = kind;
    b.Height = height;
    b.DataSet = dataSet;
    return b;
}

TReportBand TitleBand(const QString& title, double width) {
    TReportBand b = Band(TBandKind::ReportTitle, 22);
    b.Objects << Text(0, 0, width, 9, "[u_Company]", 16, Qt::AlignCenter, true)
              << Text(0, 9, width, 8, title, 13, Qt::AlignCenter, true) << Line(width / 2 - 20, 17.5, 40, 0.4);
    return b;
}

TReportBand FooterBand(double width) {
    TReportBand b = Band(TBandKind::PageFooter, 8);
    b.Objects << Line(0, 1, width, 0.2)
              << Text(0, 1.5, width / 2, 6, QStringLiteral("打印: [u_Operator]  [FormatDateTime('yyyy-mm-dd hh:nn', Now)]"), 8)
              << Text(width / 2, 1.5, width / 2, 6, QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"), 8,
                      Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

QByteArray Xml(const TReportTemplate& t) { return t.ToXml(); }

}  // namespace

TReportTemplate ListTemplate(const QString& title) {
    TReportTemplate t;
    t.Title = title;
    TReportPage page;
    const double width = page.Width - page.LeftMargin - page.RightMargin;
    page.Bands << TitleBand(title, width);
    TReportBand header = Band(TBandKind::ColumnHeader, 7, "d0");
    header.AutoColumns = true;
    TReportBand rows = Band(TBandKind::MasterData, 6, "d0");
    rows.AutoColumns = true;
    TReportBand summary = Band(TBandKind::ReportSummary, 7);
    summary.Objects << Text(0, 1, width, 6, QStringLiteral("共 [Line] 行"), 9);
    page.Bands << header << rows << summary << FooterBand(width);
    t.Pages << page;
    return t;
}

TReportTemplate DocumentTemplate(const QString& title, bool withLines) {
    TReportTemplate t;
    t.Title = title;
    TReportPage page;
    const double width = page.Width - page.LeftMargin - page.RightMargin;
    page.Bands << TitleBand(title, width);
    TReportBand head = Band(TBandKind::MasterData, 6, "d0");
    head.AutoForm = true;
    page.Bands << head;
    if (withLines) {
        TReportBand linesHeader = Band(TBandKind::DetailHeader, 7, "d1");
        linesHeader.AutoColumns = true;
        TReportBand lines = Band(TBandKind::DetailData, 6, "d1");
        lines.AutoColumns = true;
        TReportBand linesFooter = Band(TBandKind::DetailFooter, 4);
        page.Bands << linesHeader << lines << linesFooter;
    }
    TReportBand sign = Band(TBandKind::MasterFooter, 12);
    sign.Objects << Text(0, 4, width / 3, 7, QStringLiteral("经手人:"), 10)
                 << Text(width / 3, 4, width / 3, 7, QStringLiteral("审核:"), 10)
                 << Text(2 * width / 3, 4, width / 3, 7, QStringLiteral("制单: [u_Operator]"), 10);
    page.Bands << sign << FooterBand(width);
    t.Pages << page;
    return t;
}

QList<TDefaultTemplate> DefaultTemplates() {
    QList<TDefaultTemplate> out;
    // Documents with lines, then those without.
    const QList<QPair<int, QString>> documents = {
        {1, "采购单"}, {2, "销售单"}, {3, "调拨单"}, {4, "盘点单"}, {5, "付款单"}, {13, "收款单"}, {96, "业务员提成单"}};
    const QList<QPair<int, QString>> plainDocuments = {
        {6, "其他应付单"}, {14, "其他应收单"}, {32, "其他收入单"}, {33, "费用单"}, {51, "转账单"}};
    for (const auto& [group, title] : documents) out.append({group, title, Xml(DocumentTemplate(title, true))});
    for (const auto& [group, title] : plainDocuments) out.append({group, title, Xml(DocumentTemplate(title, false))});
    const QList<QPair<int, QString>> lists = {
        {11, "应付汇总表"},   {12, "应付汇总表"},   {50, "应付明细账"},   {19, "应收汇总表"},   {20, "应收汇总表"},
        {49, "应收明细账"},   {21, "库存表"},       {22, "库存状况表"},   {23, "出入库汇总表"}, {24, "出入库汇总表"},
        {25, "商品明细账"},   {54, "库存不足商品"}, {26, "客户列表"},     {27, "商品列表"},     {28, "供应商列表"},
        {29, "职员列表"},     {30, "列表"},         {31, "列表"},         {45, "列表"},         {58, "列表"},
        {95, "列表"},         {34, "利润汇总表"},   {43, "成本率报表"},   {44, "成本率报表"},   {7, "采购报表"},
        {37, "采购报表"},     {40, "采购报表"},     {41, "采购报表"},     {47, "采购报表"},     {15, "销售报表"},
        {38, "销售报表"},     {39, "销售报表"},     {42, "销售报表"},     {46, "销售报表"},     {52, "账户余额表"},
        {56, "费用列表"}};
    for (const auto& [group, title] : lists) out.append({group, title, Xml(ListTemplate(title))});
    return out;
}

void InsertDefaultTemplates(TDatabase& db) {
    TransactionGuard tx(db);
    auto cmd = db.CreateCommand(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GrpId,:Title,:Fr3File)"));
    int id = 0;
    for (const TDefaultTemplate& t : DefaultTemplates())
        cmd->Execute({DBParam("Id", ++id), DBParam("GrpId", t.GrpId), DBParam("Title", t.Title)},
                     {{QStringLiteral("Fr3File"), t.Xml}});
    tx.commit();
}
