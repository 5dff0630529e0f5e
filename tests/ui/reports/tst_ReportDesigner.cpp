/*
 * Drives the report designer, preview and report window the way a user would, and checks the
 * template, the saved row and the printed result. Helpers find toolbar actions and band-menu
 * entries by caption and property-panel widgets by object name. They emit the signals
 * (editingFinished, activated) that programmatic setters leave out. The fixture builds a sale
 * bill's header d0 and lines d1, installs the firm's details, and creates and loads a new template
 * in group 2. Stored() reads the XML saved in that template's row. Pictures are written only when
 * REPORT_SCREENSHOTS names a folder, and the PDF checks are skipped when poppler's tools do not
 * run.
 */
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
#include "reports/TReportPainter.h"
#include "support/SchemaTest.h"
#include "ui/reports/TReportPropertyPanel.h"
#include "core/Routines.h"
#include "PopplerTools.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QToolButton>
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
    // A pixel counts as dark below gray level 96. For a 900×760 preview (684000 pixels), the 0.002
    // floor used below means more than 1368 dark pixels.
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    return double(dark) / (qint64(image.width()) * image.height());
}

// What a user does in the designer: toolbar buttons, the band menu, the property panel.
QAction* ActionOf(QWidget& frm, const QString& caption) {
    // Returns the first toolbar action whose text matches, or nullptr when none does, so Press can
    // report the missing caption.
    for (QToolBar* bar : frm.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text() == caption) return a;
    return nullptr;
}
void Press(QWidget& frm, const QString& caption) {
    QAction* a = ActionOf(frm, caption);
    ASSERT_NE(a, nullptr) << caption.toStdString();
    a->trigger();
}
void AddBandFromMenu(QWidget& frm, const QString& caption) {
    // Band kinds are reached through the "添加区域" tool button's menu. The test fails with the
    // caption when no entry matches.
    for (QToolButton* b : frm.findChildren<QToolButton*>())
        if (b->text() == "添加区域")
            for (QAction* a : b->menu()->actions())
                if (a->text() == caption) return a->trigger();
    FAIL() << caption.toStdString();
}
template <class W>
W* Property(TReportDesignerFrm& frm, const QString& name) {
    // Property widgets are found by object name, and their names are the panel's captions, such as
    // "文本" or "左".
    return frm.Properties()->findChild<W*>(name);
}
void Type(TReportDesignerFrm& frm, const QString& name, const QString& text) {
    auto* edit = Property<QLineEdit>(frm, name);
    ASSERT_NE(edit, nullptr) << name.toStdString();
    // setText() alone does not emit editingFinished, and the panel applies a value only on that
    // signal, so it is emitted by hand.
    edit->setText(text);
    Q_EMIT edit->editingFinished();
}
void Enter(TReportDesignerFrm& frm, const QString& name, double value) {
    auto* box = Property<QDoubleSpinBox>(frm, name);
    ASSERT_NE(box, nullptr) << name.toStdString();
    // Like the line edit, setValue() does not emit editingFinished, so the panel would not take
    // the number without the manual signal.
    box->setValue(value);
    Q_EMIT box->editingFinished();
}
void Choose(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr) << text.toStdString();
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    // setCurrentIndex() emits only currentIndexChanged. The panel listens to activated, which Qt
    // sends only for user choices, so the signal is emitted here.
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}
void TypeFormat(TReportDesignerFrm& frm, const QString& format) {
    auto* box = Property<QComboBox>(frm, "格式");
    ASSERT_NE(box, nullptr);
    // The format box is editable: the typed text is taken when its line edit finishes editing, not
    // through activated.
    box->setCurrentText(format);
    Q_EMIT box->lineEdit()->editingFinished();
}
// Adds a text object to the selected band with the toolbar and places it from the panel.
void AddText(TReportDesignerFrm& frm, const QString& text, double left, double top, double width, const QString& format = {}) {
    // Press("文本") adds a text object and leaves it selected, so each later panel entry changes
    // that new object.
    Press(frm, "文本");
    Type(frm, "文本", text);
    Enter(frm, "左", left);
    Enter(frm, "上", top);
    Enter(frm, "宽", width);
    if (!format.isEmpty()) TypeFormat(frm, format);
}
void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(w, key, modifiers); }
void Click(TReportDesignCanvas* canvas, QPointF at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(canvas, Qt::LeftButton, modifiers, at.toPoint());
}
void DragMouse(TReportDesignCanvas* canvas, QPointF from, QPointF to) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, from.toPoint());
    // The drag is sent in four equal steps, e.g. from (0,0) to (40,20) through (10,5), (20,10),
    // (30,15) and (40,20). Each move event carries the held left button, so the canvas treats it
    // as a drag.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = (from + (to - from) * step / 4).toPoint();
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to.toPoint());
}
// A designer shown and active, so its shortcuts answer the keys.
void ShowActive(QWidget& frm) {
    frm.show();
    // Window-level shortcuts such as Ctrl+A and Ctrl+Z answer only in the active window. The
    // helper waits until the window manager reports it active.
    frm.activateWindow();
    QApplication::setActiveWindow(&frm);
    QTest::qWaitForWindowActive(&frm);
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
        // The header total 2501.0 equals the two line amounts: 2×1234.5 = 2469.0 plus 10×3.2 =
        // 32.0.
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
        // The firm's details come from this callback; the name is what "[u_Company]" prints.
        SetCompanyVariablesSource([] { return TCompanyVariables{"华联贸易有限公司", "021-6666", "", "上海市南京路1号", "200001", "sa"}; });
    }
    // The source is removed again so that later tests do not see this firm.
    ~CompanySource() { SetCompanyVariablesSource(nullptr); }
};

class ReportDesignerTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        if (IsSkipped()) return;
        // The datasets are added in order, giving the header d0 and the lines d1.
        rep.AddDataSets({&data.head, &data.lines});
        // Each test gets a fresh template in group 2. The report window test later lists that
        // group.
        id = rep.NewTemplate("销售单", 2);
        rep.Load(id);
    }
    QByteArray Stored() {
        // Returns an empty array when the row is missing, so FromXml then compares against
        // whatever an empty input gives.
        QSqlQuery q = Database.OpenQuery("select Fr3File from report where Id=:Id", {DBParam("Id", id)});
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }

    // Members are built in declaration order: the data and the company source exist before rep,
    // and rep is destroyed first.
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
    // The three top-level items are d0, d1 and the variables. Each field item keeps its insertable
    // expression under Qt::UserRole.
    EXPECT_EQ(frm.FieldList()->topLevelItemCount(), 3);   // d0, d1, variables
    EXPECT_EQ(frm.FieldList()->topLevelItem(0)->child(0)->data(0, Qt::UserRole).toString(), "[d0.\"Code\"]");
}

TEST_P(ReportDesignerTest, BuildsATemplateWithUndoAndSavesItToItsRow) {
    TReportDesignerFrm frm(rep);
    frm.AddBand(TBandKind::MasterData);
    // A report title is placed before the existing data band and becomes the selected band 0.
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

    // Each panel edit and each object addition is a separate undo step. Two undos take back the
    // text and then the object itself.
    frm.UndoStack().undo();
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Objects[0].Text, "文本");
    frm.UndoStack().undo();
    EXPECT_TRUE(rep.Template().Pages[0].Bands[0].Objects.isEmpty());
    frm.UndoStack().redo();
    frm.UndoStack().redo();
    EXPECT_EQ(rep.Template().Pages[0].Bands[0].Objects[0].Text, "[u_Company]");

    frm.SaveToDatabase();
    // Saving marks the undo stack clean, and the stored XML reads back equal to the template in
    // memory.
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
    // Scale() converts template units to canvas pixels, so a 10-unit move ends with Left ≈ 10 from
    // the starting 0.
    const QPoint to = from + QPoint(qRound(10 * canvas->Scale()), 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    EXPECT_EQ(canvas->SelectedBand(), 0);
    EXPECT_EQ(canvas->SelectedObject(), 0);
    EXPECT_NEAR(rep.Template().Pages[0].Bands[0].Objects[0].Left, 10, 0.5);
    // Press, move and release together make one undo step, which a single undo takes back.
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
    // Opening a file replaces the layout but keeps the template's database id, so the next save
    // writes to this row.
    frm.OpenFile(file);
    EXPECT_EQ(rep.TemplateId(), id);
    frm.SaveToDatabase();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // the file's layout under the template's own name
    EXPECT_EQ(TReportTemplate::FromXml(Stored()).Pages, TReportTemplate::FromXml(f.readAll()).Pages);
    // The row takes the file's pages but keeps the template's own title.
    EXPECT_EQ(TReportTemplate::FromXml(Stored()).Title, "销售单");
    // save as writes the file only
    frm.AddBand(TBandKind::PageFooter);
    // Save As writes only the new file. The row still lacks the page footer added just before.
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
    // 120 rows do not fit on two pages of the list template.
    ASSERT_GT(frm.PageCount(), 2);
    EXPECT_EQ(frm.findChild<QLabel*>("PageLabel")->text(), QString(" 第 1 页 / 共 %1 页 ").arg(frm.PageCount()));
    // A page number past the end shows the last page.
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
    // At zoom 2 the page picture is twice as wide as at zoom 1, within two pixels of rounding.
    EXPECT_NEAR(frm.findChild<QLabel*>("PageView")->pixmap().width() * 2, wide, 2);
    QTemporaryDir dir;
    // Exporting to PNG returns one file per page. Exporting to PDF returns a list whose first file
    // exists.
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
    // The bounds reject both an empty sheet and a page that is mostly dark.
    EXPECT_GT(printed, 0.002);
    EXPECT_LT(printed, 0.5);
    TReportDesignerFrm designer(rep);
    designer.resize(1280, 800);
    designer.show();
    // Selecting band 1 with object -1 selects the band itself, so the screenshot shows a selected
    // band.
    designer.Canvas()->Select(1, -1);
    Screenshot(designer, "report-designer-sale-bill");
    // With the template made in SetUp, group 2 now holds three templates, which the report window
    // must list.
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

// A firm draws its delivery note on thirds of continuous paper from an empty template, as a
// clerk would: the paper from the box, bands from the menu, texts placed from the panel, the
// sum in figures and in capitals; it prints on its own paper.
TEST_P(ReportDesignerTest, DrawsADeliveryNoteOnContinuousPaperThatPrintsOnThatPaper) {
    TReportDesignerFrm frm(rep);
    ShowActive(frm);
    Type(frm, "标题", "送货单");
    // The paper box sets the page to 241×93.1 mm, portrait. This test checks that size on the
    // saved page and in the PDF.
    Choose(frm.PaperBox(), "连续纸三等分 241×93.1 纵向");
    Enter(frm, "上边距", 6);
    AddBandFromMenu(frm, "主数据");
    Enter(frm, "高度", 17);
    AddText(frm, "[u_Company] 送货单", 0, 0, 221);
    Enter(frm, "字号", 14);
    Property<QCheckBox>(frm, "粗体")->click();
    Choose(Property<QComboBox>(frm, "水平对齐"), "居中");
    AddText(frm, "客户: [d0.\"ClientName\"]", 0, 10, 100);
    AddText(frm, "单号: [d0.\"Code\"]", 100, 10, 65);
    // The date format turns 2013-09-03's stored date time into "2013-09-03" in the print.
    AddText(frm, "[d0.\"BizDate\"]", 165, 10, 56, "yyyy-mm-dd");
    AddBandFromMenu(frm, "明细数据");
    Enter(frm, "高度", 7);
    AddText(frm, "[d1.\"WareName\"]", 0, 0, 100);
    AddText(frm, "[d1.\"Qty\"]", 100, 0, 30);
    // The ",0.00" format groups thousands, so the price 1234.5 prints as "1,234.50".
    AddText(frm, "[d1.\"Price\"]", 130, 0, 40, ",0.00");
    AddText(frm, "[d1.\"Amount\"]", 170, 0, 51, ",0.00");
    // the four cells framed at once: Ctrl+A selects the band's objects
    Key(frm.Canvas(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(frm.Canvas()->Selection().size(), 4);
    // Each side box is toggled once for the whole selection, which gives all four cells a full
    // frame.
    for (const char* side : {"边框左", "边框上", "边框右", "边框下"}) Property<QCheckBox>(frm, side)->click();
    Enter(frm, "高", 7);   // the rows' cells touch
    AddBandFromMenu(frm, "明细页脚");
    // MoneyInCapitals over the sum of d1's Amount prints 2501 in capitals. The PDF check below
    // compares with MoneyInCapitals(2501).
    AddText(frm, "金额大写: [MoneyInCapitals(SUM(d1.\"Amount\"))]", 0, 1, 130);
    AddText(frm, "合计", 130, 1, 40);
    AddText(frm, "[SUM(d1.\"Amount\")]", 170, 1, 51, ",0.00");
    Choose(Property<QComboBox>(frm, "水平对齐"), "右");
    // Saving through the toolbar writes the row read back by Stored() below.
    Press(frm, "保存");
    frm.resize(1280, 760);
    Choose(frm.ZoomBox(), "75%");
    Click(frm.Canvas(), frm.Canvas()->ObjectRect(1, 3).center());
    // A Shift+click adds a second cell to the selection, so the screenshot shows a multiple
    // selection.
    Click(frm.Canvas(), frm.Canvas()->ObjectRect(1, 2).center(), Qt::ShiftModifier);
    Screenshot(frm, "report-designer-delivery-note");

    // The saved template, as the designer left it.
    const TReportTemplate stored = TReportTemplate::FromXml(Stored());
    EXPECT_EQ(stored, rep.Template());
    EXPECT_EQ(stored.Title, "送货单");
    ASSERT_EQ(stored.Pages.size(), 1);
    const TReportPage& page = stored.Pages[0];
    // The page size is stored in millimetres, and Landscape stays false for this portrait paper.
    EXPECT_EQ(std::tuple(page.Width, page.Height, page.Landscape), std::tuple(241.0, 93.1, false));
    ASSERT_EQ(page.Bands.size(), 3);
    EXPECT_EQ(page.Bands[0].Kind, TBandKind::MasterData);
    EXPECT_EQ(page.Bands[1].Kind, TBandKind::DetailData);
    EXPECT_EQ(page.Bands[2].Kind, TBandKind::DetailFooter);
    EXPECT_EQ(page.Bands[1].Objects[3].Frame, FrameAll);
    EXPECT_TRUE(page.Bands[0].Objects[0].Font.Bold);

    // Opened again it shows its paper; printed it fills one sheet of that paper.
    TProjRep again;
    again.AddDataSets({&data.head, &data.lines});
    again.Load(id);
    TReportDesignerFrm reopened(again);
    // Reopening finds the paper name again from the page's stored size.
    EXPECT_EQ(reopened.PaperBox()->currentText(), "连续纸三等分 241×93.1 纵向");
    const TPreparedReport printed = again.Prepare();
    if (const QString shots = qEnvironmentVariable("REPORT_SCREENSHOTS"); !shots.isEmpty())
        ReportPageImage(printed.Pages[0], 150).save(QDir(shots).filePath("delivery-note-printed.png"));
    TReportPreviewFrm preview(printed, again.Template().Title);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("delivery.pdf");
    preview.ExportTo(pdf);
    // An empty "Pages" line means pdfinfo did not run, so the rest of the test is skipped rather
    // than failed.
    if (PdfInfo(pdf, "Pages").isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "送货单");
    // pdfinfo gives points, and PdfPageSizeMm converts them with 25.4/72 mm per point. 241 mm is
    // about 683.1 pt, and the 0.2 mm tolerance absorbs that rounding.
    const QSizeF size = PdfPageSizeMm(pdf);
    EXPECT_NEAR(size.width(), 241, 0.2);
    EXPECT_NEAR(size.height(), 93.1, 0.2);
    const QString text = PdfText(pdf);
    for (const QString& expected : {QString("华联贸易有限公司 送货单"), QString("上海华联商厦"), QString("XS13090001"),
                                    QString("2013-09-03"), QString("纯棉毛巾"), QString("竹炭牙刷"), QString("1,234.50"),
                                    QString("2,501.00"), MoneyInCapitals(2501)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST_P(ReportDesignerTest, KeepsTheBandOrderAUserChoseAfterSaveAndReopen) {
    TReportDesignerFrm frm(rep);
    ShowActive(frm);
    AddBandFromMenu(frm, "主数据");
    AddText(frm, "单号 [d0.\"Code\"]", 0, 0, 60);
    AddBandFromMenu(frm, "明细数据");
    AddText(frm, "甲 [d1.\"WareName\"]", 0, 0, 80);
    AddBandFromMenu(frm, "明细数据");
    AddText(frm, "乙 [d1.\"Unit\"]", 0, 0, 80);
    AddBandFromMenu(frm, "明细页脚");   // follows the second detail band, which is selected
    AddText(frm, "乙合计", 0, 0, 40);
    const auto& bands = rep.Template().Pages[0].Bands;
    ASSERT_EQ(bands.size(), 4);
    EXPECT_EQ(bands[3].Kind, TBandKind::DetailFooter);
    // A click on the second detail band's caption, Ctrl+Up: it moves above the first, its footer with it.
    TReportDesignCanvas* canvas = frm.Canvas();
    // The point 8 pixels above the band's top left lies in the band's caption strip, and a click
    // there selects the band.
    Click(canvas, canvas->BandRect(2).topLeft() + QPointF(40, -8));
    ASSERT_EQ(canvas->SelectedBand(), 2);
    // Ctrl+Up swaps the second detail section with the first: its detail band and its footer go
    // together above 甲.
    Key(canvas, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(canvas->SelectedBand(), 1);
    EXPECT_EQ(bands[1].Objects[0].Text, "乙 [d1.\"Unit\"]");
    EXPECT_EQ(bands[2].Kind, TBandKind::DetailFooter);
    EXPECT_EQ(bands[3].Objects[0].Text, "甲 [d1.\"WareName\"]");
    // A detail band cannot move above the master, so band 1 stays selected.
    Key(canvas, Qt::Key_Up, Qt::ControlModifier);   // the master stays first
    EXPECT_EQ(canvas->SelectedBand(), 1);
    Press(frm, "保存");

    TProjRep again;
    again.AddDataSets({&data.head, &data.lines});
    again.Load(id);
    // Pages compare equal after the save and reload, so the swapped order was stored.
    EXPECT_EQ(again.Template().Pages, rep.Template().Pages);
    // The print follows the band order: 乙's two rows and its footer come before 甲's two rows.
    EXPECT_EQ(again.Prepare().Texts(),
              QStringList({"单号 XS13090001", "乙 条", "乙 支", "乙合计", "甲 纯棉毛巾 70×140", "甲 竹炭牙刷"}));
}

TEST_P(ReportDesignerTest, ASecondSectionAddedAfterTheFirstKeepsEachDetailWithItsMaster) {
    TDataSet notes;
    notes.Add<TWideStringField>("Note");
    notes.Open();
    notes.AppendRecord({"送货上门"});
    notes.AppendRecord({"月结30天"});
    rep.AddDataSet("d2", &notes);
    TReportDesignerFrm frm(rep);
    AddBandFromMenu(frm, "主数据");
    AddText(frm, "客户 [d0.\"ClientName\"]", 0, 0, 80);
    AddBandFromMenu(frm, "明细数据");
    AddText(frm, "[d1.\"WareName\"]", 0, 0, 80);
    // A master band added after a detail band starts a second section.
    AddBandFromMenu(frm, "主数据");   // a second section, after the first one's detail band
    // An empty dataset choice leaves the second master without data, and its text "附注" prints
    // once.
    Choose(Property<QComboBox>(frm, "数据集"), "");
    AddText(frm, "附注", 0, 0, 40);
    // With the second master selected, the detail band joins that section rather than the first.
    AddBandFromMenu(frm, "明细数据");   // joins the selected second section
    Choose(Property<QComboBox>(frm, "数据集"), "d2");
    AddText(frm, "[d2.\"Note\"]", 0, 0, 80);
    const auto& bands = rep.Template().Pages[0].Bands;
    ASSERT_EQ(bands.size(), 4);
    EXPECT_EQ(bands[2].Kind, TBandKind::MasterData);
    EXPECT_EQ(bands[3].DataSet, "d2");
    // Each detail prints under its own master: d1's two wares after the client, then d2's two
    // notes after "附注".
    EXPECT_EQ(rep.Prepare().Texts(), QStringList({"客户 上海华联商厦", "纯棉毛巾 70×140", "竹炭牙刷", "附注", "送货上门", "月结30天"}));
}

TEST_P(ReportDesignerTest, SelectsSeveralObjectsWithTheMouseAndLinesThemUp) {
    TReportDesignerFrm frm(rep);
    ShowActive(frm);
    AddBandFromMenu(frm, "主数据");
    Enter(frm, "高度", 40);
    AddText(frm, "甲", 10, 2, 30);
    AddText(frm, "乙", 25, 12, 50);
    AddText(frm, "丙", 40, 24, 20);
    // read afresh: an undo replaces the template
    auto objects = [&] { return rep.Template().Pages[0].Bands[0].Objects; };
    const QList<TReportObject> before = objects();
    TReportDesignCanvas* canvas = frm.Canvas();
    const QRectF first = canvas->ObjectRect(0, 0), second = canvas->ObjectRect(0, 1);
    // a rubber band round the first two, Shift+click on the third
    DragMouse(canvas, first.topLeft() - QPointF(5, 5), second.bottomRight() + QPointF(5, 3));
    EXPECT_EQ(canvas->Selection(), (QList<TDesignItem>{{0, 0}, {0, 1}}));
    Click(canvas, canvas->ObjectRect(0, 2).center(), Qt::ShiftModifier);
    ASSERT_EQ(canvas->Selection().size(), 3);
    // dragged together by one of them
    DragMouse(canvas, first.center(), first.center() + QPointF(5 * canvas->Scale(), 0));
    // Dragging by one selected object moves all three by 5 units: 10→15, 25→30, 40→45.
    EXPECT_EQ(std::tuple(objects()[0].Left, objects()[1].Left, objects()[2].Left), std::tuple(15.0, 30.0, 45.0));
    Press(frm, "左对齐");
    Press(frm, "同宽");
    // Left alignment puts all three at 15, and equal width gives each 甲's width of 30.
    for (const TReportObject& o : objects()) EXPECT_EQ(std::pair(o.Left, o.Width), std::pair(15.0, 30.0)) << o.Text.toStdString();
    Press(frm, "底端对齐");
    // After bottom alignment, 丙's top is 2, the same as 甲's.
    EXPECT_EQ(objects()[2].Top, 2);
    // the arrow keys move the selection a grid step, Shift and an arrow resize it
    Key(canvas, Qt::Key_Right);
    Key(canvas, Qt::Key_Down, Qt::ShiftModifier);
    // One grid step is 0.5: Left goes 15→15.5 and the height 6→6.5.
    for (const TReportObject& o : objects()) EXPECT_EQ(std::pair(o.Left, o.Height), std::pair(15.5, 6.5)) << o.Text.toStdString();
    // a Shift+click on the one on top takes it out of the selection
    Click(canvas, canvas->ObjectRect(0, 2).center(), Qt::ShiftModifier);
    EXPECT_EQ(canvas->Selection(), (QList<TDesignItem>{{0, 0}, {0, 1}}));
    // Six undos take back the drag, the three toolbar changes, the arrow move and the resize.
    // Selection changes do not count as steps.
    for (int i = 0; i < 6; ++i) Key(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(objects(), before);
    Key(canvas, Qt::Key_Y, Qt::ControlModifier);
    // Redo replays the first step, the drag, so 丙's Left returns to 45.
    EXPECT_EQ(objects()[2].Left, 45);
}

TEST_P(ReportDesignerTest, CopiesCutsAndDragsObjectsIntoAnotherBand) {
    TReportDesignerFrm frm(rep);
    ShowActive(frm);
    AddBandFromMenu(frm, "主数据");
    AddText(frm, "单号 [d0.\"Code\"]", 5, 1, 60);
    AddBandFromMenu(frm, "明细数据");
    AddText(frm, "[d1.\"WareName\"]", 5, 1, 60);
    AddBandFromMenu(frm, "明细页脚");
    auto bands = [&] { return rep.Template().Pages[0].Bands; };   // afresh: an undo replaces the template
    TReportDesignCanvas* canvas = frm.Canvas();
    // The point 60 pixels in and 8 above a band's top left lies on its caption and selects the
    // band, not an object.
    auto caption = [&](int band) { return canvas->BandRect(band).topLeft() + QPointF(60, -8); };
    // Ctrl+C on the master's text, Ctrl+V into the footer: a copy at the same place
    Click(canvas, canvas->ObjectRect(0, 0).center());
    Key(canvas, Qt::Key_C, Qt::ControlModifier);
    Click(canvas, caption(2));
    Key(canvas, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(bands()[2].Objects.size(), 1);
    // A paste into an empty band keeps the copied object's position, so both objects compare
    // equal.
    EXPECT_EQ(bands()[2].Objects[0], bands()[0].Objects[0]);
    EXPECT_EQ(canvas->Selection(), (QList<TDesignItem>{{2, 0}}));
    // Ctrl+X in the detail band, Ctrl+V in the master band: moved, beside the text there
    Click(canvas, canvas->ObjectRect(1, 0).center());
    Key(canvas, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(bands()[1].Objects.isEmpty());
    Click(canvas, caption(0));
    Key(canvas, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(bands()[0].Objects.size(), 2);
    EXPECT_EQ(bands()[0].Objects[1].Text, "[d1.\"WareName\"]");
    // The master band already holds a text at (5,1), so the pasted object is placed 2 units
    // further on each axis, at (7,3).
    EXPECT_EQ(std::pair(bands()[0].Objects[1].Left, bands()[0].Objects[1].Top), std::pair(7.0, 3.0));
    // dragged from the footer into the detail band, the copy keeps its place on the page
    const QRectF from = canvas->ObjectRect(2, 0);
    // The drop point keeps the object's horizontal page position and lands 12 pixels below the
    // detail band's top.
    const QPointF to = canvas->BandRect(1).topLeft() + QPointF(from.center().x() - canvas->BandRect(1).left(), 12);
    DragMouse(canvas, from.center(), to);
    EXPECT_TRUE(bands()[2].Objects.isEmpty());
    ASSERT_EQ(bands()[1].Objects.size(), 1);
    EXPECT_EQ(bands()[1].Objects[0].Text, "单号 [d0.\"Code\"]");
    // The new Top is the drop point's offset from the grabbed centre, added to the object's old
    // top edge and measured from the band's top, converted back to units by Scale().
    EXPECT_NEAR(bands()[1].Objects[0].Top, (to.y() - from.center().y() + from.top() - canvas->BandRect(1).top()) / canvas->Scale(), 0.5);
    EXPECT_EQ(canvas->Selection(), (QList<TDesignItem>{{1, 0}}));
    // Delete removes it; undo brings it back in its band
    Key(canvas, Qt::Key_Delete);
    EXPECT_TRUE(bands()[1].Objects.isEmpty());
    Key(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bands()[1].Objects.size(), 1);
}

TEST_P(ReportDesignerTest, SetsEveryTextPropertyFromThePanelAndUndoesBackToTheSavedTemplate) {
    rep.Template() = DocumentTemplate("销售单", true);
    rep.SaveTemplate();
    // The saved template is read back from the XML, so comparisons use lengths as rounded there
    // rather than the in-memory values.
    const TReportTemplate saved = TReportTemplate::FromXml(Stored());   // lengths to ten digits
    TReportDesignerFrm frm(rep);
    ShowActive(frm);
    TReportDesignCanvas* canvas = frm.Canvas();
    Click(canvas, canvas->ObjectRect(0, 0).center());
    // o is a reference into the template. The panel edits below change it in place, and these
    // checks run before any undo replaces the template.
    const TReportObject& o = rep.Template().Pages[0].Bands[0].Objects[0];
    const TReportObject old = o;
    Property<QCheckBox>(frm, "下划线")->click();
    Property<QCheckBox>(frm, "斜体")->click();
    Choose(Property<QComboBox>(frm, "文字颜色"), "红色");
    Choose(Property<QComboBox>(frm, "填充颜色"), "浅灰");
    Choose(Property<QComboBox>(frm, "水平对齐"), "右");
    Choose(Property<QComboBox>(frm, "垂直对齐"), "下");
    Property<QCheckBox>(frm, "边框下")->click();
    Enter(frm, "线宽", 0.5);
    Property<QCheckBox>(frm, "自动换行")->click();
    Property<QCheckBox>(frm, "伸展")->click();
    Enter(frm, "字号", 16);
    TypeFormat(frm, "yyyy-mm-dd");
    EXPECT_TRUE(o.Font.Underline);
    EXPECT_TRUE(o.Font.Italic);
    EXPECT_EQ(o.Color, QColor(0xC00000));
    EXPECT_EQ(o.Fill, QColor(0xE8E8E8));
    EXPECT_EQ(o.Align, Qt::AlignRight | Qt::AlignBottom);
    // The bottom frame box toggles a single side bit, so the frame differs from the old one only
    // in FrameBottom.
    EXPECT_EQ(o.Frame, old.Frame ^ FrameBottom);
    EXPECT_EQ(o.FrameWidth, 0.5);
    EXPECT_EQ(o.WordWrap, !old.WordWrap);
    EXPECT_EQ(o.Stretch, !old.Stretch);
    EXPECT_EQ(o.Font.Size, 16);
    EXPECT_EQ(o.Format, "yyyy-mm-dd");
    Choose(Property<QComboBox>(frm, "填充颜色"), "无");
    // "无" clears the fill to an invalid QColor, which means no fill.
    EXPECT_FALSE(o.Fill.isValid());
    // a band's own properties: a click on its caption
    Click(canvas, canvas->BandRect(1).topLeft() + QPointF(60, -8));
    Property<QCheckBox>(frm, "伸展")->click();
    EXPECT_TRUE(rep.Template().Pages[0].Bands[1].Stretch);
    Press(frm, "保存");
    // The saved row equals the template after the same XML round trip, which removes rounding
    // differences.
    EXPECT_EQ(TReportTemplate::FromXml(Stored()), TReportTemplate::FromXml(rep.Template().ToXml()));
    // Tab picks the objects in turn without the mouse
    canvas->setFocus();
    Key(canvas, Qt::Key_Tab);
    Key(canvas, Qt::Key_Tab);
    // From the selected band, the first Tab picks object (0,0) and the second picks (0,1).
    // Shift+Tab steps back.
    EXPECT_EQ(canvas->Selection(), (QList<TDesignItem>{{0, 1}}));
    Key(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(canvas->Selection(), (QList<TDesignItem>{{0, 0}}));
    EXPECT_EQ(canvas->SelectedBand(), 0);
    // the object picked is scrolled into sight
    for (int i = 0; i < 40 && canvas->Selection().first().Band < 8; ++i) Key(canvas, Qt::Key_Tab);
    const QRect picked = canvas->ObjectRect(canvas->Selection().first().Band, canvas->Selection().first().Object).toRect();
    // The picked object's rectangle must meet the canvas's visible region, so the canvas scrolled
    // to it.
    EXPECT_TRUE(canvas->visibleRegion().boundingRect().intersects(picked));
    // Ctrl+Z, step by step, back to the template as it was saved before
    for (int i = 0; i < 40 && frm.UndoStack().canUndo(); ++i) Key(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rep.Template(), saved);
    // The stack's clean point is at the save, which lies after the undone steps, so undoing past
    // it leaves the stack not clean.
    EXPECT_FALSE(frm.UndoStack().isClean());
}

TEST_P(ReportDesignerTest, ShowsThePapersOwnSizeZoomsAndEditsEveryPage) {
    rep.Template() = DocumentTemplate("销售单", true);
    rep.Template().Pages[0].Width = 241;
    rep.Template().Pages[0].Height = 139.7;
    TReportDesignerFrm frm(rep);
    // A page of 241×139.7 mm is recognized as the matching named paper.
    EXPECT_EQ(frm.PaperBox()->currentText(), "连续纸二等分 241×139.7 纵向");
    TReportDesignCanvas* canvas = frm.Canvas();
    const int width = canvas->width();
    // One wheel notch (120) with Ctrl raises the zoom from 100% to 110%.
    QWheelEvent wheel(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_DOUBLE_EQ(canvas->Zoom(), 1.1);
    EXPECT_EQ(frm.ZoomBox()->currentText(), "110%");
    Choose(frm.ZoomBox(), "200%");
    // The canvas keeps a fixed 32-pixel margin, so only the page part doubles at 200%.
    EXPECT_NEAR(canvas->width() - 32, (width - 32) * 2, 2);
    frm.ZoomBox()->setCurrentText("30");
    Q_EMIT frm.ZoomBox()->lineEdit()->editingFinished();
    // A typed 30 is raised to 50%, and the box shows the value actually used.
    EXPECT_DOUBLE_EQ(canvas->Zoom(), 0.5);
    EXPECT_EQ(frm.ZoomBox()->currentText(), "50%");
    // a size of its own, typed in millimetres
    Choose(frm.PaperBox(), "自定义");
    Enter(frm, "纸宽", 200);
    Enter(frm, "纸高", 100);
    // A custom size is shown with the typed millimetres: 200×100.
    EXPECT_EQ(frm.PaperBox()->currentText(), "自定义 200×100 mm");
    // a second page, with the paper of the first
    Press(frm, "添加页");
    // A new page becomes the current page, and it takes the first page's paper.
    EXPECT_EQ(frm.PageIndex(), 1);
    EXPECT_EQ(frm.PageBox()->currentText(), "第 2 页");
    AddBandFromMenu(frm, "报表标题");
    AddText(frm, "第二页", 0, 0, 50);
    Choose(frm.PageBox(), "第 1 页");
    // Choosing page 1 points the canvas back at the template's first page.
    EXPECT_EQ(canvas->Page(), &rep.Template().Pages[0]);
    Choose(frm.PaperBox(), "A5 横向");
    Press(frm, "保存");

    TProjRep again;
    again.AddDataSets({&data.head, &data.lines});
    again.Load(id);
    ASSERT_EQ(again.Template().Pages.size(), 2);
    EXPECT_EQ(again.Template().Pages[1].Bands[0].Objects[0].Text, "第二页");
    TReportDesignerFrm reopened(again);
    EXPECT_EQ(reopened.PaperBox()->currentText(), "A5 横向");
    reopened.SetPageIndex(1);
    // Each page keeps its own paper: page 1 is A5 landscape, page 2 the custom size.
    EXPECT_EQ(reopened.PaperBox()->currentText(), "自定义 200×100 mm");
    const TPreparedReport printed = again.Prepare();
    // A5 landscape prints as 210×148 mm and the custom page as 200×100 mm.
    EXPECT_EQ(std::pair(printed.Pages.first().Width, printed.Pages.first().Height), std::pair(210.0, 148.0));
    EXPECT_EQ(std::pair(printed.Pages.last().Width, printed.Pages.last().Height), std::pair(200.0, 100.0));
    EXPECT_TRUE(printed.Texts().contains("第二页"));
}
