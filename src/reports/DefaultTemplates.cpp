/*
 * Builds the built-in print templates in code and stores them. Small helpers make text, line, band
 * and framed-table objects, and these combine into list, document, bill and report layouts. Object
 * positions are relative to their band, and widths derive from the page size minus its margins.
 * Bracketed text such as [d0."Code"] or [u_Company] is left as-is for the report engine to fill.
 * DefaultTemplates pairs each template's XML with a group number and a title, and
 * InsertDefaultTemplates writes them to the report table.
 */
#include "DefaultTemplates.h"

#include "TReportTemplate.h"
#include "core/TDatabase.h"
#include "core/TransactionGuard.h"

namespace {

// Creates a positioned text object. By default it uses font size 10, is left-aligned and
// vertically centered, and is not bold.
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

// A horizontal rule has zero height, and its thickness is carried in FrameWidth.
TReportObject Line(double left, double top, double width, double thickness) {
    TReportObject o;
    o.Kind = TObjectKind::Line;
    o.Left = left, o.Top = top, o.Width = width, o.Height = 0;
    o.FrameWidth = thickness;
    return o;
}

// An empty dataSet leaves the band unbound, as with titles, footers and totals.
TReportBand Band(TBandKind kind, double height, const QString& dataSet = {}) {
    TReportBand b;
    b.Kind = kind;
    b.Height = height;
    b.DataSet = dataSet;
    return b;
}

// The title band is 22 high: the company at 0–9, the title at 9–17 and a 40-wide rule at 17.5. The
// rule starts at width/2 - 20 so that it is centered. For a width of 190 it runs from 75 to 115.
TReportBand TitleBand(const QString& title, double width) {
    TReportBand b = Band(TBandKind::ReportTitle, 22);
    b.Objects << Text(0, 0, width, 9, "[u_Company]", 16, Qt::AlignCenter, true)
              << Text(0, 9, width, 8, title, 13, Qt::AlignCenter, true) << Line(width / 2 - 20, 17.5, 40, 0.4);
    return b;
}

// The page footer is 8 high. A rule sits at its top, with the operator and print time in the left
// half and "page N of M" right-aligned in the right half.
TReportBand FooterBand(double width) {
    TReportBand b = Band(TBandKind::PageFooter, 8);
    b.Objects << Line(0, 1, width, 0.2)
              << Text(0, 1.5, width / 2, 6, QStringLiteral("打印: [u_Operator]  [FormatDateTime('yyyy-mm-dd hh:nn', Now)]"), 8)
              << Text(width / 2, 1.5, width / 2, 6, QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"), 8,
                      Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

// Serializes a template for the Fr3File column.
QByteArray Xml(const TReportTemplate& t) { return t.ToXml(); }

// A table cell: framed text, numbers right-aligned.
TReportObject Cell(double left, double width, double height, const QString& text, bool number = false,
                   const QString& format = {}) {
    // The font size is fixed at 9, and only the horizontal alignment depends on number.
    TReportObject o = Text(left, 0, width, height, text, 9,
                           (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    o.Frame = FrameAll;
    o.Format = format;
    o.WordWrap = false;
    return o;
}

// Aggregate order is Title, Value, Width, Number, Format, Sum, Total. A five-value initializer
// leaves Sum false and Total empty.
struct TBillColumn {
    QString Title;
    QString Value; // expression over d1, or [Line]
    double Width;
    bool Number;
    QString Format;
    bool Sum = false; // summed in the totals row
    QString Total = {}; // else this text in the totals row (a window's own total)
};

struct TLineBands {
    TReportBand Titles, Rows, Totals;
};

// Rows as a framed table: column titles, one row per record, and a totals row with "合计"
// under the first column and the sums (or given totals) of the others.
TLineBands TableBands(const QList<TBillColumn>& columns, const QString& dataSet, TBandKind titlesKind,
                      TBandKind rowsKind, TBandKind totalsKind) {
    // The titles and rows bands are bound to dataSet, but the totals band is not.
    TLineBands b{Band(titlesKind, 7, dataSet), Band(rowsKind, 6.5, dataSet), Band(totalsKind, 7)};
    double left = 0;
    for (const TBillColumn& c : columns) {
        TReportObject caption = Cell(left, c.Width, 7, c.Title);
        // Column titles are centered, bold and filled light grey, overriding Cell's number-based
        // alignment.
        caption.Align = Qt::AlignCenter;
        caption.Font.Bold = true;
        caption.Fill = QColor(0xee, 0xee, 0xee);
        b.Titles.Objects << caption;
        b.Rows.Objects << Cell(left, c.Width, 6.5, c.Value, c.Number, c.Format);
        QString total = c.Total;
        // The order matters here. The first column (left 0) gets 合计 in place of its Total, and a
        // Sum column overrides both.
        if (left == 0) total = QStringLiteral("合计");
        // This strips Value's outer brackets: [d1."Qty"] becomes [SUM(d1."Qty")]. A Sum column
        // therefore needs a bracketed Value.
        if (c.Sum) total = QStringLiteral("[SUM(%1)]").arg(c.Value.mid(1, c.Value.size() - 2));
        // Every totals cell is built as a number cell, so it is right-aligned, 合计 included, and
        // uses the column's format.
        TReportObject sum = Cell(left, c.Width, 7, total, true, c.Format);
        sum.Font.Bold = true;
        b.Totals.Objects << sum;
        // Columns are laid out left to right with no check against the page width.
        left += c.Width;
    }
    return b;
}

// The lines d1 of a bill.
TLineBands LineBands(const QList<TBillColumn>& columns) {
    // Bill lines print in the detail bands under the d0 master row, so the totals row closes each
    // document's lines.
    return TableBands(columns, QStringLiteral("d1"), TBandKind::DetailHeader, TBandKind::DetailData,
                      TBandKind::DetailFooter);
}

// A column of a field of the data set.
TBillColumn FieldColumn(const char* set, const char* title, const char* field, double width, bool number,
                        const QString& format, bool sum) {
    // A column's Value is [set."field"]. For example, ListColumn("货号", "WareCode", 30) gives
    // [d0."WareCode"].
    return TBillColumn{QString::fromUtf8(title),
                       QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(set), QLatin1String(field)), width, number,
                       format, sum};
}

// A column of the rows d0 of a list, or of the lines d1 of a bill.
TBillColumn ListColumn(const char* title, const char* field, double width, bool number = false,
                       const QString& format = {}, bool sum = false) {
    return FieldColumn("d0", title, field, width, number, format, sum);
}
TBillColumn LineColumn(const char* title, const char* field, double width, bool number = false,
                       const QString& format = {}, bool sum = false) {
    return FieldColumn("d1", title, field, width, number, format, sum);
}

// A report of the rows d0 as a table with totals: the title, the period and conditions one
// text line each under it, and lines below the totals (the report's own figures).
TReportTemplate ReportTableTemplate(const QString& title, bool landscape, const QStringList& conditions,
                                    const QList<TBillColumn>& columns, const QStringList& closing) {
    TReportTemplate t;
    t.Title = title;
    TReportPage page;
    page.Landscape = landscape;
    // In landscape the page's Height is the long side, so the printable width uses it.
    const double width = (landscape ? page.Height : page.Width) - page.LeftMargin - page.RightMargin;
    TReportBand head = TitleBand(title, width);
    // Each condition line goes at the band's current height, which then grows by 6.5. With two
    // lines the band is 22 + 13 + 1.5 = 36.5 high.
    for (const QString& line : conditions) {
        head.Objects << Text(0, head.Height, width, 6.5, line, 9);
        head.Height += 6.5;
    }
    head.Height += 1.5;
    // The rows are d0 as master data, and the totals become the report summary, printed once after
    // all rows.
    auto [titles, rows, totals] = TableBands(columns, QStringLiteral("d0"), TBandKind::ColumnHeader,
                                             TBandKind::MasterData, TBandKind::ReportSummary);
    for (const QString& line : closing) {
        // Each closing line starts 1 below the band's current height and is bold. The band grows
        // by 8 per line, so a 7-high line fits with room to spare.
        totals.Objects << Text(0, totals.Height + 1, width, 7, line, 10, Qt::AlignLeft | Qt::AlignVCenter, true);
        totals.Height += 8;
    }
    // The order of the bands here is their print order.
    page.Bands << head << titles << rows << totals << FooterBand(width);
    t.Pages << page;
    return t;
}

}  // namespace

// A generic list prints the d0 columns through AutoColumns rather than listed objects. The summary
// shows the row count through [Line]. Band order is title, header, rows, summary, footer, and the
// wider templates below edit that layout by position.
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

// The ledger switches to landscape and rebuilds the title at the landscape width. It then adds a
// conditions line at 22, which makes the title band 30 high.
TReportTemplate StockBookTemplate() {
    TReportTemplate t = ListTemplate(QStringLiteral("存货明细账"));
    TReportPage& page = t.Pages.first();
    page.Landscape = true;
    const double width = page.Height - page.LeftMargin - page.RightMargin;
    TReportBand& title = page.Bands.first();
    title = TitleBand(QStringLiteral("存货明细账"), width);
    title.Height = 30;
    title.Objects << Text(0, 22, width, 7,
                          QStringLiteral("仓库: [HouseName]    货品: [WareName]  [WarePartNo]  [WareBrand]    单位: [WareUnit]    "
                                         "核算: [WareCostName]"),
                          9);
    page.Bands.last() = FooterBand(width);
    // The second-to-last band is the summary. Its only object, the row-count text, is widened to
    // the landscape width.
    page.Bands[page.Bands.size() - 2].Objects.first().Width = width;
    return t;
}

// The bank statement stays portrait, so ListTemplate's title band is kept and only an account and
// period line is added below it.
TReportTemplate BankBookTemplate() {
    TReportTemplate t = ListTemplate(QStringLiteral("现金银行对账单"));
    TReportPage& page = t.Pages.first();
    const double width = page.Width - page.LeftMargin - page.RightMargin;
    TReportBand& title = page.Bands.first();
    title.Height = 30;
    title.Objects << Text(0, 22, width, 7, QStringLiteral("帐户: [BankName]    时段: [BeginDate] 至 [EndDate]"), 9);
    return t;
}

// The conditions come from d1 here. The sales type prints 销货 for TypeId 1, 退货 for 2, and 全部
// otherwise.
TReportTemplate ProfitSummaryTemplate() {
    // The conditions record keeps the customer, warehouse and salesman as keys only: the
    // printout says whether the sales row is narrowed by them.
    const QString chosen = QStringLiteral("[IIF(d1.\"%1\">0, '指定', '全部')]");
    // The ",0.00" format adds thousands separators and two decimals, so 1234.5 prints as 1,234.50.
    const QString money = QStringLiteral(",0.00");
    return ReportTableTemplate(
        QStringLiteral("经营利润汇总表"), false,
        {QStringLiteral("时段: [FormatDateTime('yyyy-mm-dd', d1.\"BeginDate\")] 至 [FormatDateTime('yyyy-mm-dd', d1.\"EndDate\")]"),
         QStringLiteral("销货条件  类型: [IIF(d1.\"TypeId\"=1, '销货', IIF(d1.\"TypeId\"=2, '退货', '全部'))]    仓库: %1    "
                        "客户: %2    业务员: %3")
             .arg(chosen.arg(QLatin1String("HouseId")), chosen.arg(QLatin1String("ClientId")),
                  chosen.arg(QLatin1String("SalemanId")))},
        {{QStringLiteral("序号"), QStringLiteral("[Line]"), 10, true, {}}, ListColumn("类别", "TypeName", 30),
         ListColumn("项目", "ItemName", 60), ListColumn("收入", "Fund", 30, true, money, true),
         ListColumn("成本", "Cost", 30, true, money, true), ListColumn("利润", "Profit", 30, true, money, true)},
        {QStringLiteral("本期经营利润: [FormatFloat(',0.00', SUM(d0.\"Profit\"))]")});
}

// byGoods picks both the goods columns and landscape paper, because it is passed as the landscape
// flag. Otherwise the report shows the category code and path.
TReportTemplate CostRateTemplate(bool byGoods) {
    const QString money = QStringLiteral(",0.00");
    QList<TBillColumn> columns{{QStringLiteral("序号"), QStringLiteral("[Line]"), 10, true, {}}};
    if (byGoods)
        columns << ListColumn("货号", "WareCode", 30) << ListColumn("品名", "WareName", 62)
                << ListColumn("规格", "WarePartNo", 52) << ListColumn("品牌", "WareBrand", 28)
                << ListColumn("单位", "WareUnit", 14);
    else
        columns << ListColumn("类别编码", "WareClassId", 28) << ListColumn("货品类别", "WareClassPath", 72);
    const double figure = byGoods ? 35 : 34, percent = 23;
    TBillColumn bought = ListColumn("采购金额", "BuyFund", figure, true, money);
    // The purchase-amount and rate totals print the report's own variables instead of SUM. The
    // overall rate is not a sum of row rates. The percent column has neither Sum nor Total, so its
    // totals cell is empty.
    bought.Total = QStringLiteral("[TotalBuyFund]");
    TBillColumn rate = ListColumn("成本率(%)", "CostRateCalc", percent, true);
    rate.Total = QStringLiteral("[TotalCostRate]");
    columns << bought << rate << ListColumn("比例(%)", "Percent", percent, true);
    const QString title = byGoods ? QStringLiteral("成本率货品报表") : QStringLiteral("成本率货品类别报表");
    // A condition left open comes as an empty variable, which prints as one space.
    auto condition = [](const char* label, const char* variable) {
        // For example, a HouseName of ' ' prints "仓库: 全部", and any other value prints the name.
        return QStringLiteral("%1: [IIF(%2=' ', '全部', %2)]").arg(QString::fromUtf8(label), QLatin1String(variable));
    };
    // The period and the four conditions are joined with four spaces into a single header line.
    return ReportTableTemplate(
        title, byGoods,
        {QStringList{QStringLiteral("时段: [BeginDate] 至 [EndDate]"), condition("仓库", "HouseName"),
                     condition("采购员", "BuymanName"),
                     condition("销售员", "SalemanName"), condition("货品类别", "WareClassName")}
             .join(QStringLiteral("    "))},
        columns,
        {QStringLiteral("销售额: [FormatFloat(',0.00', SaleFund)]    采购金额: [FormatFloat(',0.00', TotalBuyFund)]    "
                        "成本率: [TotalCostRate]")});
}

// The movement summaries on landscape paper: the goods item, then the quantity and amount of
// the opening balance, of each kind of movement and of the closing balance, amounts summed.
TReportTemplate StockSummaryTemplate(const QString& title, const QList<QPair<QString, QString>>& movements) {
    const QString money = QStringLiteral(",0.00");
    // For example, 收发存汇总表 has 2 movements and keeps the wide columns with 规格. 收发类型汇总表 has 6, so
    // its figure columns become narrower and 规格 is dropped.
    const bool many = movements.size() > 2; // by movement type: narrower figures, no specification
    const double qty = many ? 9 : 15, fund = many ? 17 : 24;
    QList<TBillColumn> columns{{QStringLiteral("序号"), QStringLiteral("[Line]"), 9, true, {}},
                               ListColumn("货号", "WareCode", many ? 18 : 22), ListColumn("品名", "WareName", many ? 23 : 28)};
    if (!many) columns << ListColumn("规格", "WarePartNo", 24);
    columns << ListColumn("单位", "WareUnit", 8);
    auto value = [](const QString& field) { return QStringLiteral("[d0.\"%1\"]").arg(field); };
    // Each pair adds a quantity column with no format and an amount column with ",0.00", and both
    // are summed in the totals row.
    auto pair = [&](const QString& caption, const QString& qtyField, const QString& fundField) {
        columns << TBillColumn{caption + QStringLiteral("数量"), value(qtyField), qty, true, {}, true}
                << TBillColumn{caption + QStringLiteral("金额"), value(fundField), fund, true, money, true};
    };
    pair(QStringLiteral("期初"), QStringLiteral("StockA"), QStringLiteral("FundA"));
    // Each movement's field name gets suffixes, so "In" reads InQty and InFund.
    for (const auto& [caption, field] : movements) pair(caption, field + QStringLiteral("Qty"), field + QStringLiteral("Fund"));
    pair(QStringLiteral("期末"), QStringLiteral("StockZ"), QStringLiteral("FundZ"));
    // PingHeng is numeric but not summed, so its totals cell stays empty.
    columns << ListColumn("平衡", "PingHeng", many ? 10 : 14, true);
    return ReportTableTemplate(
        title, true,
        {QStringLiteral("仓库: [d1.\"HouseNameLkp\"]    时段: [FormatDateTime('yyyy-mm-dd', d1.\"BeginDate\")] 至 "
                        "[FormatDateTime('yyyy-mm-dd', d1.\"EndDate\")]")},
        columns, {});
}

// Rebuilds the list's title and footer at the landscape width. The summary's row-count text keeps
// the portrait width.
TReportTemplate WideListTemplate(const QString& title) {
    TReportTemplate t = ListTemplate(title);
    TReportPage& page = t.Pages.first();
    page.Landscape = true;
    const double width = page.Height - page.LeftMargin - page.RightMargin;
    page.Bands.first() = TitleBand(title, width);
    page.Bands.last() = FooterBand(width);
    return t;
}

// A document template prints the d0 master as an AutoForm. withLines adds the d1 detail bands with
// AutoColumns, and a 12-high signature band closes each document.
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
    // The three signature texts split the width into thirds, and only 制单 is filled, from
    // u_Operator.
    sign.Objects << Text(0, 4, width / 3, 7, QStringLiteral("经手人:"), 10)
                 << Text(width / 3, 4, width / 3, 7, QStringLiteral("审核:"), 10)
                 << Text(2 * width / 3, 4, width / 3, 7, QStringLiteral("制单: [u_Operator]"), 10);
    page.Bands << sign << FooterBand(width);
    t.Pages << page;
    return t;
}

// The header band places partner and person fields by name from f. An empty PartnerContact or
// PartnerAddress leaves that slot blank, as in the purchase bill.
TReportTemplate TradeBillTemplate(const QString& title, const TTradeBillFields& f) {
    TReportTemplate t;
    t.Title = title;
    TReportPage page;
    const double width = page.Width - page.LeftMargin - page.RightMargin;
    const double half = width / 2;

    TReportBand head = Band(TBandKind::ReportTitle, 26);
    head.Objects << Text(0, 0, width, 9, "[u_Company]", 16, Qt::AlignCenter, true)
                 << Text(0, 9, width, 5, QStringLiteral("地址: [u_Address]    电话: [u_Tel]    传真: [u_Fax]"), 8,
                         Qt::AlignCenter)
                 << Text(0, 15, width, 9, f.Heading, 15, Qt::AlignCenter, true)
                 << Line(half - 22, 24, 44, 0.5);

    TReportBand header = Band(TBandKind::MasterData, 26, "d0");
    // The right-hand column starts at 62% of the width. For a width of 190 that is 117.8.
    const double right = width * 0.62;
    header.Objects << Text(0, 1, right, 6, QStringLiteral("%1: [d0.\"%2\"]").arg(f.PartnerLabel, f.PartnerField), 10)
                   << Text(right, 1, width - right, 6, QStringLiteral("单号: [d0.\"Code\"]"), 10)
                   << Text(0, 7, right, 6, f.PartnerContact, 9)
                   << Text(right, 7, width - right, 6, QStringLiteral("日期: [FormatDateTime('yyyy-mm-dd', d0.\"BizDate\")]"), 10)
                   << Text(0, 13, right, 6, f.PartnerAddress, 9)
                   << Text(right, 13, width - right, 6, QStringLiteral("仓库: [d0.\"HouseName\"]"), 10)
                   << Text(0, 19, right, 6,
                           QStringLiteral("%1: [d0.\"%2\"]    类型: [d0.\"TypeName\"]    币种: [d0.\"BizhongName\"]  汇率: [d0.\"BizhongRate\"]")
                               .arg(f.PersonLabel, f.PersonField),
                           9)
                   << Text(right, 19, width - right, 6, QStringLiteral("税率: [d0.\"TaxRate\"]%"), 10);

    // These widths add up to 190. Only quantity and amount are summed, and the first column's
    // totals cell shows 合计.
    const QList<TBillColumn> columns = {
        {QStringLiteral("序号"), QStringLiteral("[Line]"), 10, true, {}},
        {QStringLiteral("货号"), QStringLiteral("[d1.\"WareCode\"]"), 22, false, {}},
        {QStringLiteral("品名"), QStringLiteral("[d1.\"WareName\"]"), 36, false, {}},
        {QStringLiteral("规格"), QStringLiteral("[d1.\"WarePartNo\"]"), 22, false, {}},
        {QStringLiteral("颜色"), QStringLiteral("[d1.\"Color\"]"), 11, false, {}},
        {QStringLiteral("尺码"), QStringLiteral("[d1.\"Size\"]"), 11, false, {}},
        {QStringLiteral("单位"), QStringLiteral("[d1.\"WareUnit\"]"), 10, false, {}},
        {QStringLiteral("数量"), QStringLiteral("[d1.\"Qty\"]"), 16, true, QStringLiteral("0.###"), true},
        {QStringLiteral("单价"), QStringLiteral("[d1.\"Price1\"]"), 18, true, QStringLiteral(",0.00")},
        {QStringLiteral("金额"), QStringLiteral("[d1.\"Fund1\"]"), 22, true, QStringLiteral(",0.00"), true},
        {QStringLiteral("备注"), QStringLiteral("[d1.\"dlNote\"]"), 12, false, {}},
    };
    const auto [titles, rows, totals] = LineBands(columns);
    TReportBand foot = Band(TBandKind::MasterFooter, 30);
    // The amount in capitals comes from ShldFund1, while 本币金额 prints ShldFund.
    foot.Objects << Text(0, 2, width, 6, QStringLiteral("金额大写: [MoneyInCapitals(d0.\"ShldFund1\")]"), 10, Qt::AlignLeft | Qt::AlignVCenter, true)
                 << Text(0, 8, width, 6,
                         QStringLiteral("现结: [FormatFloat(',0.00', d0.\"RecpFund1\")]    账户: [d0.\"RecpBankName\"]    本币金额: [FormatFloat(',0.00', d0.\"ShldFund\")]"),
                         9)
                 << Text(0, 14, width, 6, QStringLiteral("备注: [d0.\"Note\"]"), 9)
                 << Text(0, 22, width / 4, 6, QStringLiteral("制单: [d0.\"Billman\"]"), 10)
                 << Text(width / 4, 22, width / 4, 6, QStringLiteral("审核: [d0.\"Checkman\"]"), 10)
                 << Text(width / 2, 22, width / 4, 6, QStringLiteral("经手人:"), 10)
                 << Text(3 * width / 4, 22, width / 4, 6, f.SignLabel, 10);
    page.Bands << head << header << titles << rows << totals << foot << FooterBand(width);
    t.Pages << page;
    return t;
}

TReportTemplate StockBillTemplate(const QString& title, const QString& heading, const QStringList& headerTexts,
                                  bool count) {
    TReportTemplate t;
    t.Title = title;
    TReportPage page;
    const double width = page.Width - page.LeftMargin - page.RightMargin;
    TReportBand head = TitleBand(heading, width);
    // Three header texts to a row.
    TReportBand header = Band(TBandKind::MasterData, 6.5 * ((headerTexts.size() + 2) / 3) + 1, "d0");
    for (int i = 0; i < headerTexts.size(); ++i)
        header.Objects << Text(width / 3 * (i % 3), 6.5 * (i / 3), width / 3, 6, headerTexts[i], 10);
    const QString qty = QStringLiteral("0.###"), money = QStringLiteral(",0.00");
    // The counting layout narrows the name, specification and note columns to fit three quantity
    // columns. Both layouts total 190 in width.
    QList<TBillColumn> columns{{QStringLiteral("序号"), QStringLiteral("[Line]"), 8, true, {}},
                               LineColumn("货号", "WareCode", 20), LineColumn("品名", "WareName", count ? 28 : 34),
                               LineColumn("规格", "WarePartNo", count ? 18 : 22), LineColumn("颜色", "Color", 10),
                               LineColumn("尺码", "Size", 10), LineColumn("单位", "WareUnit", 8)};
    if (count)
        columns << LineColumn("账面数量", "BookQty", 15, true, qty) << LineColumn("盘点数量", "ReguQty", 15, true, qty)
                << LineColumn("损溢数量", "Qty", 15, true, qty, true);
    else
        columns << LineColumn("数量", "Qty", 18, true, qty, true);
    columns << LineColumn("单价", "Price", 16, true, money) << LineColumn("金额", "Fund", count ? 19 : 22, true, money, true)
            << LineColumn("备注", "dlNote", count ? 8 : 22);
    const auto [titles, rows, totals] = LineBands(columns);
    TReportBand foot = Band(TBandKind::MasterFooter, 16);
    foot.Objects << Text(0, 8, width / 3, 6, QStringLiteral("制单: [d0.\"Billman\"]"), 10)
                 << Text(width / 3, 8, width / 3, 6, QStringLiteral("审核: [d0.\"Checkman\"]"), 10)
                 << Text(2 * width / 3, 8, width / 3, 6, QStringLiteral("经手人签字:"), 10);
    page.Bands << head << header << titles << rows << totals << foot << FooterBand(width);
    t.Pages << page;
    return t;
}

TReportTemplate DefaultTransferBill() {
    return StockBillTemplate(QStringLiteral("调拨单"), QStringLiteral("调 拨 单"),
                             {QStringLiteral("单号: [d0.\"Code\"]"),
                              QStringLiteral("日期: [FormatDateTime('yyyy-mm-dd', d0.\"BizDate\")]"),
                              QStringLiteral("经手人: [d0.\"HandmanName\"]"),
                              QStringLiteral("调出仓库: [d0.\"OutHouseName\"]"),
                              QStringLiteral("调入仓库: [d0.\"InHouseName\"]"), QStringLiteral("备注: [d0.\"Note\"]")},
                             false);
}

TReportTemplate DefaultStockCountBill() {
    return StockBillTemplate(QStringLiteral("盘点单"), QStringLiteral("盘 点 单"),
                             {QStringLiteral("单号: [d0.\"Code\"]"),
                              QStringLiteral("日期: [FormatDateTime('yyyy-mm-dd', d0.\"BizDate\")]"),
                              QStringLiteral("仓库: [d0.\"HouseName\"]"),
                              QStringLiteral("经办人: [d0.\"HandmanName\"]"), QStringLiteral("备注: [d0.\"Note\"]")},
                             true);
}

// One line per sale: its code, date, currency, quantity and amounts; the totals and the
// commission above the lines.
TReportTemplate DefaultCommissionBill() {
    TReportTemplate t;
    t.Title = QStringLiteral("业务员提成单");
    TReportPage page;
    const double width = page.Width - page.LeftMargin - page.RightMargin;
    TReportBand head = TitleBand(QStringLiteral("业务员提成单"), width);
    const QStringList headerTexts{
        QStringLiteral("单号: [d0.\"Code\"]"), QStringLiteral("日期: [FormatDateTime('yyyy-mm-dd', d0.\"BizDate\")]"),
        QStringLiteral("业务员: [d0.\"SalemanName\"]"), QStringLiteral("销售单数: [d0.\"Billt\"]"),
        QStringLiteral("总销售额: [FormatFloat(',0.00', d0.\"Fundt\")]"), QStringLiteral("总销售量: [d0.\"Qtyt\"]"),
        QStringLiteral("提成方案: [d0.\"FormulaName\"]"),
        QStringLiteral("提成金额: [FormatFloat(',0.00', d0.\"Cutfund\")]"), QStringLiteral("备注: [d0.\"Notex\"]")};
    // The height is fixed at 3 rows for the nine header texts: 6.5*3 + 1 = 20.5.
    TReportBand header = Band(TBandKind::MasterData, 6.5 * 3 + 1, "d0");
    for (int i = 0; i < headerTexts.size(); ++i)
        header.Objects << Text(width / 3 * (i % 3), 6.5 * (i / 3), width / 3, 6, headerTexts[i], 10);
    const QString money = QStringLiteral(",0.00");
    // The sale-date column is written out directly because its Value is a FormatDateTime
    // expression, not a plain field.
    const QList<TBillColumn> columns{{QStringLiteral("序号"), QStringLiteral("[Line]"), 8, true, {}},
                                     LineColumn("销货单号", "SaleCode", 26),
                                     {QStringLiteral("销货日期"), QStringLiteral("[FormatDateTime('yyyy-mm-dd', d1.\"SaleDate\")]"), 20, false, {}},
                                     LineColumn("币种", "BizhongName", 12),
                                     LineColumn("数量", "Qty", 14, true, QStringLiteral("0.###"), true),
                                     LineColumn("销售金额(本币)", "ShldFund", 24, true, money, true),
                                     LineColumn("现结金额(本币)", "RecpFund", 24, true, money, true),
                                     LineColumn("备注", "dlNote", 32)};
    const auto [titles, rows, totals] = LineBands(columns);
    TReportBand foot = Band(TBandKind::MasterFooter, 16);
    foot.Objects << Text(0, 8, width / 3, 6, QStringLiteral("制单: [d0.\"Billman\"]"), 10)
                 << Text(width / 3, 8, width / 3, 6, QStringLiteral("审核: [d0.\"Checkman\"]"), 10)
                 << Text(2 * width / 3, 8, width / 3, 6, QStringLiteral("业务员签字:"), 10);
    page.Bands << head << header << titles << rows << totals << foot << FooterBand(width);
    t.Pages << page;
    return t;
}

TReportTemplate DefaultPurchaseBill() {
    return TradeBillTemplate(QStringLiteral("采购单"),
                             {QStringLiteral("采 购 单"), QStringLiteral("供应商"), QStringLiteral("SupplierName"),
                              QStringLiteral("采购员"), QStringLiteral("BuymanName"), QString(), QString(),
                              QStringLiteral("供应商签字:")});
}

TReportTemplate DefaultSaleBill() {
    return TradeBillTemplate(
        QStringLiteral("销售单"),
        {QStringLiteral("销 货 单"), QStringLiteral("客户"), QStringLiteral("ClientName"), QStringLiteral("业务员"),
         QStringLiteral("SalemanName"),
         QStringLiteral("联系人: [d0.\"ClientLinkman\"]    电话: [d0.\"ClientTel\"]    税号: [d0.\"ClientTaxId\"]"),
         QStringLiteral("地址: [d0.\"ClientAddr\"]"), QStringLiteral("客户签收:")});
}

// Each entry is a group number, a title and the template's XML. The list order becomes the stored
// ids in InsertDefaultTemplates, so reordering entries changes the ids.
QList<TDefaultTemplate> DefaultTemplates() {
    QList<TDefaultTemplate> out;
    // Documents with lines, then those without.
    out.append({1, QStringLiteral("采购单"), Xml(DefaultPurchaseBill())});
    out.append({2, QStringLiteral("销售单"), Xml(DefaultSaleBill())});
    out.append({3, QStringLiteral("调拨单"), Xml(DefaultTransferBill())});
    out.append({4, QStringLiteral("盘点单"), Xml(DefaultStockCountBill())});
    out.append({96, QStringLiteral("业务员提成单"), Xml(DefaultCommissionBill())});
    const QList<QPair<int, QString>> documents = {
        {5, "付款单"}, {13, "收款单"}};
    const QList<QPair<int, QString>> plainDocuments = {
        {6, "其他应付单"}, {14, "其他应收单"}, {32, "其他收入单"}, {33, "费用单"}, {51, "转账单"}};
    // The payment and receipt documents get a lines section, while the plain documents print only
    // their master form.
    for (const auto& [group, title] : documents) out.append({group, title, Xml(DocumentTemplate(title, true))});
    for (const auto& [group, title] : plainDocuments) out.append({group, title, Xml(DocumentTemplate(title, false))});
    const QList<QPair<int, QString>> lists = {
        {12, "应付汇总表"},   {50, "应付明细账"},   {20, "应收汇总表"},
        {49, "应收明细账"},   {21, "库存表"},       {22, "库存状况表"},
        {54, "库存不足商品"}, {26, "客户列表"},     {27, "商品列表"},     {28, "供应商列表"},
        {29, "职员列表"},     {30, "列表"},         {31, "列表"},         {45, "列表"},         {58, "列表"},
        {95, "列表"},         {7, "采购报表"},
        {37, "采购报表"},     {40, "采购报表"},     {41, "采购报表"},     {47, "采购报表"},     {15, "销售报表"},
        {38, "销售报表"},     {39, "销售报表"},     {42, "销售报表"},     {46, "销售报表"},     {52, "账户余额表"},
        {56, "费用列表"}};
    for (const auto& [group, title] : lists) out.append({group, title, Xml(ListTemplate(title))});
    // The summary windows: one group per object and period (month, quarter, week).
    for (int group = 59; group <= 94; ++group) {
        // Groups 59–70 and 89–91 are purchase summaries, and the rest up to 94 are sales. For
        // example, 65 gives 采购汇总表, 75 gives 销售汇总表 and 90 gives 采购汇总表.
        const bool purchase = group <= 70 || (group >= 89 && group <= 91);
        const QString title = purchase ? QStringLiteral("采购汇总表") : QStringLiteral("销售汇总表");
        out.append({group, title, Xml(ListTemplate(title))});
    }
    // The stock summaries and the ledger are wide: landscape, the ledger with its goods item.
    out.append({23, QStringLiteral("收发存汇总表"),
                Xml(StockSummaryTemplate(QStringLiteral("收发存汇总表"), {{QStringLiteral("收入"), QStringLiteral("In")},
                                                                          {QStringLiteral("发出"), QStringLiteral("Out")}}))});
    out.append({24, QStringLiteral("收发类型汇总表"),
                Xml(StockSummaryTemplate(QStringLiteral("收发类型汇总表"),
                                         {{QStringLiteral("购入"), QStringLiteral("In")},
                                          {QStringLiteral("发出"), QStringLiteral("Out")},
                                          {QStringLiteral("拨入"), QStringLiteral("MoveIn")},
                                          {QStringLiteral("拨出"), QStringLiteral("MoveOut")},
                                          {QStringLiteral("盘盈"), QStringLiteral("RegulatedIn")},
                                          {QStringLiteral("盘亏"), QStringLiteral("RegulatedOut")}}))});
    out.append({25, QStringLiteral("存货明细账"), Xml(StockBookTemplate())});
    out.append({53, QStringLiteral("现金银行对账单"), Xml(BankBookTemplate())});
    // The profit and cost-rate reports with their conditions and the window's totals.
    out.append({34, QStringLiteral("经营利润汇总表"), Xml(ProfitSummaryTemplate())});
    out.append({43, QStringLiteral("成本率货品类别报表"), Xml(CostRateTemplate(false))});
    out.append({44, QStringLiteral("成本率货品报表"), Xml(CostRateTemplate(true))});
    // The payables and receivables summaries: a partner with the opening, six movements and closing.
    out.append({11, QStringLiteral("应付汇总表"), Xml(WideListTemplate(QStringLiteral("应付汇总表")))});
    out.append({19, QStringLiteral("应收汇总表"), Xml(WideListTemplate(QStringLiteral("应收汇总表")))});
    return out;
}

void InsertDefaultTemplates(TDatabase& db) {
    // All the inserts run inside one transaction, and commit is reached only after every insert
    // has run.
    TransactionGuard tx(db);
    auto cmd = db.CreateCommand(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GrpId,:Title,:Fr3File)"));
    // Ids are numbered from 1 in DefaultTemplates' order.
    int id = 0;
    // The template XML is passed as Fr3File in a separate argument from the scalar parameters.
    for (const TDefaultTemplate& t : DefaultTemplates())
        cmd->Execute({DBParam("Id", ++id), DBParam("GrpId", t.GrpId), DBParam("Title", t.Title)},
                     {{QStringLiteral("Fr3File"), t.Xml}});
    tx.commit();
}
