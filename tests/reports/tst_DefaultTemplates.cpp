// The default templates of the finance and stock reports, printed with the data sets and variables their
// windows pass: what a reader of the paper needs (the period, the conditions and the totals)
// is on the page, and nothing reaches past the paper. A page of each is saved where
// TRADEBOOK_SCREENSHOT_DIR points (docs/screenshots when refreshing them), else in a
// temporary folder.

#include "ReportFixtures.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TReportPainter.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Every date is in 2026 at midnight.
QDateTime Day(int month, int day) { return QDateTime(QDate(2026, month, day), QTime(0, 0)); }

// The operating profit summary and its conditions record: sales only, one warehouse chosen.
void ProfitData(TProjRep& rep, std::vector<std::unique_ptr<TDataSet>>& sets) {
    auto rows = std::make_unique<TDataSet>();
    rows->Add<TWideStringField>("TypeName")->DisplayLabel = "类别";
    rows->Add<TWideStringField>("ItemName")->DisplayLabel = "项目";
    rows->Add<TCurrencyField>("Fund")->DisplayLabel = "收入";
    rows->Add<TCurrencyField>("Cost")->DisplayLabel = "成本";
    rows->Add<TCurrencyField>("Profit")->DisplayLabel = "利润";
    rows->Open();
    rows->AppendRecord({"销售", "销售收入", 12500.0, 9800.5, 2699.5});
    rows->AppendRecord({"其他收入", "租金收入", 1000.0, 0.0, 1000.0});
    rows->AppendRecord({"费用", "运费", 0.0, 350.0, -350.0});
    rows->First();
    auto where = std::make_unique<TDataSet>();
    where->Add<TDateTimeField>("BeginDate");
    where->Add<TDateTimeField>("EndDate");
    for (const char* key : {"ClientId", "HouseId", "SalemanId", "TypeId"}) where->Add<TIntegerField>(key);
    where->Open();
    where->AppendRecord({Day(11, 1), Day(11, 30), QVariant(), 2, QVariant(), 1});
    rep.AddDataSets({rows.get(), where.get()});
    sets.push_back(std::move(rows));
    sets.push_back(std::move(where));
}

// The cost-rate rows with the rate columns first, as the sets declare them.
std::unique_ptr<TDataSet> RateRows(const QStringList& fields, const QStringList& labels) {
    auto rows = std::make_unique<TDataSet>();
    rows->Add<TFloatField>("BuyFund")->DisplayLabel = "采购金额";
    rows->Add<TFloatField>("CostRate")->DisplayLabel = "成本率";
    rows->Add<TWideStringField>("CostRateCalc")->DisplayLabel = "成本率(%)";
    rows->Add<TWideStringField>("Percent")->DisplayLabel = "比例(%)";
    // Labels are paired with fields by index. Record values come in the same order: the four rate
    // columns first, then the given fields.
    for (int i = 0; i < fields.size(); ++i) rows->Add<TWideStringField>(fields[i])->DisplayLabel = labels[i];
    rows->Open();
    return rows;
}

void CostRateVariables(TProjRep& rep) {
    rep.AddVariable("BeginDate", "2026-11-01");
    rep.AddVariable("EndDate", "2026-11-30");
    rep.AddVariable("HouseName", "总仓");
    rep.AddVariable("BuymanName", "李采购");
    rep.AddVariable("SalemanName", "");
    rep.AddVariable("WareClassName", "服装");
    // The 'f' format with its default precision gives "20000.000000", and the template is expected
    // to print it as "20,000.00".
    rep.AddVariable("SaleFund", QString::number(20000.0, 'f'));
    rep.AddVariable("TotalBuyFund", QString::number(12345.6, 'f'));
    rep.AddVariable("TotalCostRate", "61.73%");
}

void CategoryRateData(TProjRep& rep, std::vector<std::unique_ptr<TDataSet>>& sets) {
    auto rows = RateRows({"WareClassId", "WareClassPath"}, {"类别编码", "货品类别"});
    rows->AppendRecord({8000.0, 40.0, "40.00%", "64.80%", "01", "服装"});
    rows->AppendRecord({4345.6, 21.73, "21.73%", "35.20%", "0101", "服装/男装"});
    rows->First();
    rep.AddDataSet("d0", rows.get());
    CostRateVariables(rep);
    sets.push_back(std::move(rows));
}

void GoodsRateData(TProjRep& rep, std::vector<std::unique_ptr<TDataSet>>& sets) {
    auto rows = RateRows({"WareCode", "WareName", "WarePartNo", "WareBrand", "WareUnit"},
                         {"货号", "品名", "规格", "品牌", "单位"});
    rows->AppendRecord({8000.0, 40.0, "40.00%", "64.80%", "A1001", "纯棉男式衬衫", "XL 白色 长袖", "雅戈尔", "件"});
    rows->AppendRecord({4345.6, 21.73, "21.73%", "35.20%", "A1002", "休闲西裤", "32码", "七匹狼", "条"});
    rows->First();
    rep.AddDataSet("d0", rows.get());
    CostRateVariables(rep);
    sets.push_back(std::move(rows));
}

void BankBookData(TProjRep& rep, std::vector<std::unique_ptr<TDataSet>>& sets) {
    auto rows = std::make_unique<TDataSet>();
    rows->Add<TDateTimeField>("BizDate")->DisplayLabel = "日期";
    rows->Add<TStringField>("Code")->DisplayLabel = "单号";
    rows->Add<TCurrencyField>("InFund")->DisplayLabel = "收入";
    rows->Add<TCurrencyField>("OutFund")->DisplayLabel = "支出";
    rows->Open();
    rows->AppendRecord({Day(11, 3), "SK2611030001", 5000.0, 0.0});
    rows->First();
    rep.AddDataSet("d0", rows.get());
    rep.AddVariable("BankName", "现金");
    rep.AddVariable("BeginDate", "2026-11-01");
    rep.AddVariable("EndDate", "2026-11-30");
    sets.push_back(std::move(rows));
}

// A movement summary of three goods items (large amounts among them) and its conditions
// record, as the stock summary window passes them; movements are the kinds' field prefixes.
void StockSummaryData(TProjRep& rep, std::vector<std::unique_ptr<TDataSet>>& sets, const QStringList& movements) {
    auto rows = std::make_unique<TDataSet>();
    // The columns are four texts, then StockA and FundA, a Qty/Fund pair per movement, and finally
    // StockZ, FundZ and PingHeng.
    for (const char* text : {"WareCode", "WareName", "WarePartNo", "WareUnit"}) rows->Add<TWideStringField>(text);
    QStringList figures{"StockA", "FundA"};
    for (const QString& m : movements) figures << m + "Qty" << m + "Fund";
    figures << "StockZ" << "FundZ" << "PingHeng";
    for (const QString& f : figures) rows->Add<TFloatField>(f);
    rows->Open();
    for (int i = 1; i <= 3; ++i) {
        QVariantList row{QString("A10%1").arg(i), QString("纯棉男式衬衫%1号").arg(i), "XL 白色", "件"};
        for (const QString& f : figures)
            row << (f == "PingHeng" ? 0.0 : f.startsWith("Fund") || f.endsWith("Fund") ? 123456.78 * i : 1250.0 * i);
        rows->AppendRecord(row);
    }
    rows->First();
    auto where = std::make_unique<TDataSet>();
    where->Add<TWideStringField>("HouseNameLkp");
    where->Add<TDateTimeField>("BeginDate");
    where->Add<TDateTimeField>("EndDate");
    where->Open();
    where->AppendRecord({"总仓", Day(11, 1), Day(11, 30)});
    rep.AddDataSets({rows.get(), where.get()});
    sets.push_back(std::move(rows));
    sets.push_back(std::move(where));
}

TReportTemplate DefaultOfGroup(int group) {
    for (const TDefaultTemplate& t : DefaultTemplates())
        if (t.GrpId == group) return TReportTemplate::FromXml(t.Xml);
    return {};
}

struct TemplateCase {
    const char* Name;
    std::function<TReportTemplate()> Template;
    std::function<void(TProjRep&, std::vector<std::unique_ptr<TDataSet>>&)> Data;
    QStringList Printed; // texts that must be on the page
    QString Screenshot;
    // Zero skips the figure-size check.
    double FiguresAtLeast = 0; // every figure drawn at this share of its size or more (its cell wide enough)
};

// The two stock summaries come from template groups 23 and 24. The one by type has six movements
// in the same page width, so its figures may shrink to 80% rather than not at all.
const TemplateCase Cases[] = {
    {"ProfitSummary", ProfitSummaryTemplate, ProfitData,
     {"经营利润汇总表", "时段: 2026-11-01 至 2026-11-30", "类型: 销货", "仓库: 指定", "客户: 全部", "业务员: 全部",
      "13,500.00", "10,150.50", "3,349.50", "本期经营利润: 3,349.50"},
     "profit-summary-printed-with-period-and-totals.png"},
    {"CostRateByCategory", [] { return CostRateTemplate(false); }, CategoryRateData,
     {"成本率货品类别报表", "时段: 2026-11-01 至 2026-11-30", "仓库: 总仓", "采购员: 李采购", "销售员: 全部", "货品类别: 服装", "服装/男装", "12,345.60", "61.73%",
      "销售额: 20,000.00    采购金额: 12,345.60    成本率: 61.73%"},
     "cost-rate-by-category-printed-with-totals.png"},
    {"CostRateByGoods", [] { return CostRateTemplate(true); }, GoodsRateData,
     {"成本率货品报表", "时段: 2026-11-01 至 2026-11-30", "仓库: 总仓", "采购员: 李采购", "货品类别: 服装", "纯棉男式衬衫", "12,345.60", "61.73%",
      "销售额: 20,000.00    采购金额: 12,345.60    成本率: 61.73%"},
     "cost-rate-by-goods-printed-landscape.png"},
    {"AccountLedger", BankBookTemplate, BankBookData,
     {"现金银行对账单", "帐户: 现金    时段: 2026-11-01 至 2026-11-30", "SK2611030001"}, {}},
    {"StockSummary", [] { return DefaultOfGroup(23); },
     [](TProjRep& rep, auto& sets) { StockSummaryData(rep, sets, {"In", "Out"}); },
     {"收发存汇总表", "仓库: 总仓    时段: 2026-11-01 至 2026-11-30", "期初金额", "期末金额", "纯棉男式衬衫3号", "370,370.34",
      "740,740.68"},
     "stock-summary-printed-landscape.png", 1.0},
    {"StockSummaryByType", [] { return DefaultOfGroup(24); },
     [](TProjRep& rep, auto& sets) {
         StockSummaryData(rep, sets, {"In", "Out", "MoveIn", "MoveOut", "RegulatedIn", "RegulatedOut"});
     },
     {"收发类型汇总表", "仓库: 总仓", "拨入金额", "盘亏金额", "370,370.34"}, "stock-summary-by-type-printed-landscape.png", 0.8},
};

class DefaultTemplatePrint : public testing::TestWithParam<TemplateCase> {};

} // namespace

TEST_P(DefaultTemplatePrint, ShowsThePeriodTheConditionsAndTheTotalsInsideThePage) {
    const TemplateCase& c = GetParam();
    // The source is cleared right after rep is built, yet the company name is expected on the
    // page, so rep takes the company variables when it is constructed.
    SetCompanyVariablesSource([] {
        return TCompanyVariables{.Company = "上海华联商贸有限公司", .Operator = "sa"};
    });
    TProjRep rep;
    SetCompanyVariablesSource({});
    std::vector<std::unique_ptr<TDataSet>> sets;
    // The data sets and variables are attached before the template is set.
    c.Data(rep, sets);
    rep.Template() = c.Template();
    const TPreparedReport r = rep.Prepare();
    ASSERT_EQ(r.Pages.size(), 1);
    const QStringList texts = r.Texts();
    EXPECT_TRUE(texts.contains("上海华联商贸有限公司"));
    for (const QString& expected : c.Printed)
        EXPECT_TRUE(texts.filter(expected).size() > 0) << expected.toStdString() << "\n"
                                                        << texts.join('\n').toStdString();
    const TPreparedPage& page = r.Pages[0];
    for (const TPreparedBand& b : page.Bands)
        for (const TPreparedItem& i : b.Items) {
            // Sizes are in millimetres, so each item must end at least 10 mm inside the right and
            // bottom edges. The 0.001 allows for rounding.
            EXPECT_LE(i.Rect.right(), page.Width - 9.999) << i.Object.Text.toStdString();
            EXPECT_LE(i.Rect.bottom(), page.Height - 9.999) << i.Object.Text.toStdString();
        }
    if (c.FiguresAtLeast > 0) {
        QImage device(10, 10, QImage::Format_RGB32);
        // 11811 dots per metre is 300 dpi, the same resolution the width conversion below uses.
        device.setDotsPerMeterX(11811);
        device.setDotsPerMeterY(11811);
        for (const TPreparedBand& b : page.Bands)
            for (const TPreparedItem& i : b.Items) {
                // Only right-aligned, non-empty items are checked, which are the figures.
                if (!(i.Object.Align & Qt::AlignRight) || i.Object.Text.isEmpty()) continue;
                QFont font(i.Object.Font.Family);
                font.setPointSizeF(i.Object.Font.Size);
                // The cell width minus padding on both sides is converted from millimetres to
                // pixels at 300 dpi. For example, 25.4 mm of usable width gives 300 pixels.
                const double pixels = (i.Rect.width() - 2 * TextPaddingX) * 300 / 25.4;
                // The size FittedFont picks for the text in that width must be at least the case's
                // share of the configured size.
                EXPECT_GE(FittedFont(font, i.Object.Text, pixels, &device).pointSizeF(), c.FiguresAtLeast * font.pointSizeF())
                    << i.Object.Text.toStdString();
            }
    }
    if (c.Screenshot.isEmpty()) return;
    QTemporaryDir temp;
    // Without the environment variable, the image goes into a temporary folder that is removed
    // when temp goes out of scope.
    const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
    QDir().mkpath(folder);
    // The image format follows the file's .png suffix.
    EXPECT_TRUE(ReportPageImage(page, 110).save(QDir(folder).filePath(c.Screenshot)));
}

// Each case's Name becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(Finance, DefaultTemplatePrint, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.Name); });
