#include "ui/reports/TReportDesignCanvas.h"
#include "ui/reports/TReportDesignerFrm.h"
#include "ui/reports/TReportPreviewFrm.h"
#include "ui/reports/TReporterFrm.h"
#include "core/TDataSet.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TReportExport.h"
#include "support/SchemaTest.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Saves a picture of the widget when REPORT_SCREENSHOTS names a folder.
// The window as a user sees it; saved under REPORT_SCREENSHOTS when that is set.
QImage Screenshot(QWidget& w, const QString& name) {
    QCoreApplication::processEvents();   // widgets added to a shown window appear on the next turn
    const QImage image = w.grab().toImage();
    const QString dir = qEnvironmentVariable("REPORT_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + ".png"));
    }
    return image;
}

// The share of the picture's pixels that are dark: printed text and lines.
double DarkShare(const QImage& image) {
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    return double(dark) / (qint64(image.width()) * image.height());
}

// A sale bill's data: header d0 and lines d1.
struct SaleData {
    TDataSet head, lines;
    SaleData() {
        head.Add<TStringField>("Code")->DisplayLabel = "单号";
        head.Add<TDateTimeField>("BizDate")->DisplayLabel = "日期";
        head.Add<TWideStringField>("ClientName")->DisplayLabel = "客户";
        head.Add<TWideStringField>("HouseName")->DisplayLabel = "仓库";
        head.Add<TCurrencyField>("ShldFund")->DisplayLabel = "金额";
        head.Add<TWideStringField>("Billman")->DisplayLabel = "制单人";
        head.Open();
        head.AppendRecord({"XS13090001", QDateTime(QDate(2013, 9, 3), QTime()), "上海华联商厦", "总仓", 2501.0, "张三"});
        lines.Add<TWideStringField>("WareName")->DisplayLabel = "商品名称";
        lines.Add<TStringField>("Unit")->DisplayLabel = "单位";
        lines.Add<TFloatField>("Qty")->DisplayLabel = "数量";
        lines.Add<TCurrencyField>("Price")->DisplayLabel = "单价";
        lines.Add<TCurrencyField>("Amount")->DisplayLabel = "金额";
        lines.Open();
        lines.AppendRecord({"纯棉毛巾 70×140", "条", 2.0, 1234.5, 2469.0});
        lines.AppendRecord({"竹炭牙刷", "支", 10.0, 3.2, 32.0});
    }
};

// Installs the firm's details before the report object of the fixture is made.
struct CompanySource {
    CompanySource() {
        SetCompanyVariablesSource([] { return TCompanyVariables{"华联贸易有限公司", "021-6666", "", "上海市南京路1号", "200001", "sa"}; });
    }
    ~CompanySource() { SetCompanyVariablesSource(nullptr); }
};

class ReportDesignerTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        if (IsSkipped()) return;
        rep.AddDataSets({&data.head, &data.lines});
        id = rep.NewTemplate("销售单", 2);
        rep.Load(id);
    }
    QByteArray Stored() {
        QSqlQuery q = Database.OpenQuery("select Fr3File from report where Id=:Id", {DBParam("Id", id)});
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }

    SaleData data;
    CompanySource company;
    TProjRep rep;
    int id = 0;
};
INSTANTIATE_DB_TEST(ReportDesignerTest);

}  // namespace

TEST_P(ReportDesignerTest, DesignsAnEmptyTemplateAsOneEmptyPage) {
    TReportDesignerFrm frm(rep);
    ASSERT_EQ(rep.Template().Pages.size(), 1);
    EXPECT_TRUE(rep.Template().Pages[0].Bands.isEmpty());
    EXPECT_EQ(frm.FieldList()->topLevelItemCount(), 3);   // d0, d1, variables
    EXPECT_EQ(frm.FieldList()->topLevelItem(0)->child(0)->data(0, Qt::UserRole).toString(), "[d0.\"Code\"]");
}

TEST_P(ReportDesignerTest, BuildsATemplateWithUndoAndSavesItToItsRow) {
    TReportDesignerFrm frm(rep);
    frm.AddBand(TBandKind::MasterData);
    frm.AddBand(TBandKind::ReportTitle);   // goes before the data band
    ASSERT_EQ(rep.Template().Pages[0].Bands.size(), 2);
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Kind, TBandKind::ReportTitle);
    EXPECT_EQ(frm.Canvas()->SelectedBand(), 0);
    frm.AddObject(TObjectKind::Text);
    ASSERT_NE(frm.SelectedObject(), nullptr);
    // edit the text in the panel as a user would
    auto* textEdit = frm.findChild<QLineEdit*>("文本");
    ASSERT_NE(textEdit, nullptr);
    textEdit->setText("[u_Company]");
    Q_EMIT textEdit->editingFinished();
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Objects[0].Text, "[u_Company]");

    frm.UndoStack().undo();
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Objects[0].Text, "文本");
    frm.UndoStack().undo();
    EXPECT_TRUE(rep.Template().Pages[0].Bands[0].Objects.isEmpty());
    frm.UndoStack().redo();
    frm.UndoStack().redo();
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Objects[0].Text, "[u_Company]");

    frm.SaveToDatabase();
    EXPECT_TRUE(frm.UndoStack().isClean());
    EXPECT_EQ(TReportTemplate::FromXml(Stored()), rep.Template());
}

TEST_P(ReportDesignerTest, MovesAnObjectWithTheMouseAsOneUndoStep) {
    rep.Template() = DocumentTemplate("销售单", true);
    TReportDesignerFrm frm(rep);
    frm.show();
    TReportDesignCanvas* canvas = frm.Canvas();
    const QRectF before = canvas->ObjectRect(0, 0);
    const QPoint from = before.center().toPoint();
    const QPoint to = from + QPoint(qRound(10 * canvas->Scale()), 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    EXPECT_EQ(canvas->SelectedBand(), 0);
    EXPECT_EQ(canvas->SelectedObject(), 0);
    EXPECT_NEAR(rep.Template().Pages[0].Bands[0].Objects[0].Left, 10, 0.5);
    EXPECT_EQ(frm.UndoStack().count(), 1);
    frm.UndoStack().undo();
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Objects[0].Left, 0);
}

TEST_P(ReportDesignerTest, SavingAfterOpeningAFileWritesThatFileIntoTheTemplatesRow) {
    QTemporaryDir dir;
    const QString file = dir.filePath("bill.Fr3");
    {
        TRep other;
        other.Template() = DocumentTemplate("文件中的销售单", true);
        other.SaveToFile(file);
    }
    TReportDesignerFrm frm(rep);
    frm.OpenFile(file);
    EXPECT_EQ(rep.TemplateId(), id);
    frm.SaveToDatabase();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(TReportTemplate::FromXml(Stored()), TReportTemplate::FromXml(f.readAll()));
    // save as writes the file only
    frm.AddBand(TBandKind::PageFooter);
    frm.SaveAsFile(dir.filePath("copy.fr3"));
    EXPECT_NE(TReportTemplate::FromXml(Stored()), rep.Template());
    EXPECT_EQ(TReportDesignerFrm::FileFilter(), "Fr3文件 (*.Fr3);;所有文件 (*.*)");
}

TEST_P(ReportDesignerTest, PreviewShowsPagesWithNavigationAndNoEditButton) {
    TProjRep list;
    auto rows = std::make_unique<TDataSet>();
    rows->Add<TStringField>("Code")->DisplayLabel = "编码";
    rows->Add<TWideStringField>("Name")->DisplayLabel = "名称";
    rows->Open();
    for (int i = 1; i <= 120; ++i) rows->AppendRecord({QString("W%1").arg(i), QString("商品%1").arg(i)});
    list.AddDataSets({rows.get()});
    list.Template() = ListTemplate("商品列表");
    TReportPreviewFrm frm(list.Prepare(), "商品列表");
    ASSERT_GT(frm.PageCount(), 2);
    EXPECT_EQ(frm.findChild<QLabel*>("PageLabel")->text(), QString(" 第 1 页 / 共 %1 页 ").arg(frm.PageCount()));
    frm.ShowPage(99);
    EXPECT_EQ(frm.PageIndex(), frm.PageCount() - 1);
    QStringList captions;
    for (QAction* a : frm.ToolBar()->actions()) captions << a->text();
    EXPECT_TRUE(captions.contains("打印"));
    EXPECT_TRUE(captions.contains("导出"));
    EXPECT_FALSE(captions.contains("编辑"));
    frm.SetZoom(2);
    const int wide = frm.findChild<QLabel*>("PageView")->pixmap().width();
    frm.SetZoom(1);
    EXPECT_NEAR(frm.findChild<QLabel*>("PageView")->pixmap().width() * 2, wide, 2);
    QTemporaryDir dir;
    EXPECT_EQ(frm.ExportTo(dir.filePath("a.png")).size(), frm.PageCount());
    EXPECT_TRUE(QFile::exists(frm.ExportTo(dir.filePath("a.pdf")).first()));
}

TEST_P(ReportDesignerTest, LooksRightAsAUserSeesIt) {
    rep.Template() = DocumentTemplate("销售单", true);
    TReportPreviewFrm preview(rep.Prepare(), "销售单");
    preview.resize(900, 760);
    preview.show();
    EXPECT_GE(preview.PageCount(), 1);
    // The page shows its printing: dark text and lines on white, not an empty sheet.
    const double printed = DarkShare(Screenshot(preview, "report-preview-sale-bill"));
    EXPECT_GT(printed, 0.002);
    EXPECT_LT(printed, 0.5);
    TReportDesignerFrm designer(rep);
    designer.resize(1280, 800);
    designer.show();
    designer.Canvas()->Select(1, -1);
    Screenshot(designer, "report-designer-sale-bill");
    rep.NewTemplate("销售单(连续纸三等分)", 2);
    rep.NewTemplate("销售单(A5)", 2);
    TReporterFrm reporter;
    reporter.SetReport(&rep);
    reporter.SetDesignEnabled(true);
    reporter.SetGroupId(2);
    reporter.show();
    Screenshot(reporter, "report-window-sale-templates");
    // The report window offers the group's three templates by name.
    QStringList names;
    for (int row = 0; row < reporter.List()->model()->rowCount(); ++row)
        names << reporter.List()->model()->index(row, reporter.List()->modelColumn()).data().toString();
    EXPECT_EQ(names.size(), 3) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("销售单(A5)")) << names.join(", ").toStdString();
    if (!qEnvironmentVariableIsEmpty("REPORT_SCREENSHOTS"))
        ExportPdf(rep.Prepare(), QDir(qEnvironmentVariable("REPORT_SCREENSHOTS")).filePath("../sale-bill-sample.pdf"));
}
