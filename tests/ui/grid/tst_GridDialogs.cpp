// The grid's dialogs: sort, column choice, filter, batch update and the export wizard.

#include "ui/support/GridFixture.h"
#include "ui/shell/DesktopFiles.h"
#include "ui/grid/TBatchUpdateFrm.h"
#include "ui/tools/TDataExporterFrm.h"
#include "ui/grid/TFltrDlgFrm.h"
#include "ui/grid/TSortFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TxVisibleFrm.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

QString ReadFile(const QString& name) {
    QFile f(name);
    // A missing or unreadable file yields an empty string, so a failed export fails the comparison
    // instead of the test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList Labels(const QTreeWidget* list) {
    QStringList out;
    // Each item is shown as its first and second columns joined by ":", a caption and its
    // direction or mark.
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0) + ":" + list->topLevelItem(i)->text(1);
    return out;
}

} // namespace

TEST(SortDialog, ShowsTheCurrentSortFirstAndBuildsBothTexts) {
    GoodsData goods;
    goods.data.SetSort("Qty DESC, Code");
    TSortFrm dialog(&goods.data);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("排序"));
    // Fields of the current sort come first with their directions, then the other fields in field
    // order with an empty direction.
    EXPECT_EQ(Labels(dialog.List()), QStringList({QStringLiteral("数量:降序"), QStringLiteral("编号:升序"),
                                                  QStringLiteral("品名:"), QStringLiteral("金额:")}));
    dialog.CycleDirection(1); // ASC -> DESC
    dialog.CycleDirection(3); // empty -> ASC
    // Directions cycle ascending, descending, empty, ascending: Code becomes descending, Fund
    // ascending, and Qty passes through empty back to ascending. MoveRow then puts Fund first, and
    // Name, left empty, is omitted from both texts.
    dialog.CycleDirection(0);
    dialog.CycleDirection(0); // DESC -> empty -> ASC
    dialog.MoveRow(3, 0);
    EXPECT_EQ(dialog.SortText(), "Fund ASC,Qty ASC,Code DESC");
    EXPECT_EQ(dialog.SortCaption(), QStringLiteral("金额 升序,数量 升序,编号 降序"));
    dialog.accept();
    EXPECT_EQ(goods.data.Sort(), "Fund ASC,Qty ASC,Code DESC");
    // Sorting by fund first gives A003 (50), A002 (70.50), A001 (300), so the later keys never
    // decide.
    EXPECT_EQ(goods.Column(goods.code), QStringList({"A003", "A002", "A001"}));
}

TEST(SortDialog, LeavesOutMemoAndBlobFields) {
    TDataSet data;
    data.Add<TStringField>("Code");
    data.Add<TMemoField>("Note");
    data.Add<TBlobField>("Pic");
    data.Open();
    TSortFrm dialog(&data);
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 1);
}

TEST(ColumnChoiceDialog, TogglesVisibilityOnlyOnConfirm) {
    GoodsData goods;
    MessagesAndOperator login;
    TqyDBGrid grid;
    grid.SetDataSet(&goods.data);
    grid.SetColumnVisible(1, false);
    TxVisibleFrm dialog(&grid);
    EXPECT_EQ(dialog.OKBtn()->text(), QStringLiteral("确定(&Y)"));
    EXPECT_EQ(Labels(dialog.List()), QStringList({QStringLiteral("编号:√"), QStringLiteral("品名:"), QStringLiteral("数量:√"),
                                                  QStringLiteral("金额:√")}));
    // Toggle only marks the list; the grid keeps its columns until accept applies both changes.
    dialog.Toggle(0);
    dialog.Toggle(1);
    EXPECT_TRUE(grid.ColumnVisible(0));
    dialog.accept();
    EXPECT_FALSE(grid.ColumnVisible(0));
    EXPECT_TRUE(grid.ColumnVisible(1));
}

TEST(FilterDialog, ChoosesATextFieldThenFiltersByTheKeyword) {
    GoodsData goods;
    goods.code->Visible = false;
    TFltrDlgFrm dialog(&goods.data);
    // With Code hidden, only Name is offered. Next stays disabled until a field is chosen, and it
    // leads to the keyword step.
    ASSERT_EQ(dialog.FieldList()->count(), 1); // visible text fields only
    EXPECT_FALSE(dialog.NextBtn()->isEnabled());
    dialog.FieldList()->setCurrentRow(0);
    EXPECT_TRUE(dialog.NextBtn()->isEnabled());
    dialog.Next();
    EXPECT_EQ(dialog.Step(), 2);
    dialog.KeywordEdit()->setText(QStringLiteral("布"));
    dialog.accept();
    // The filter uses only the chosen field, unlike the grid's quick filter over every text field.
    EXPECT_EQ(goods.data.Filter(), QStringLiteral("Name like '%布%'"));
    EXPECT_EQ(goods.data.RecordCount(), 2);
}

TEST(FilterDialog, EmptyKeywordShowsEveryRow) {
    GoodsData goods;
    goods.data.SetFilter("Qty > 100");
    TFltrDlgFrm dialog(&goods.data);
    dialog.FieldList()->setCurrentRow(0);
    dialog.Next();
    // An empty keyword replaces the earlier Qty > 100 filter, which hid every row, so all three
    // come back.
    dialog.accept();
    EXPECT_EQ(goods.data.RecordCount(), 3);
}

TEST(BatchUpdateDialog, RefusesOkUntilAnItemIsChosen) {
    GoodsData goods;
    // The item box lists the fields in the order given, so index 1 is Qty. OK stays disabled and
    // accept() leaves the dialog rejected until an item is chosen.
    TBatchUpdateFrm dialog({goods.name, goods.qty});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改"));
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.ItemBox()->setCurrentIndex(1);
    dialog.ValueEdit()->setText("4");
    EXPECT_TRUE(dialog.OKBtn()->isEnabled());
    EXPECT_EQ(dialog.Field(), goods.qty);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

namespace {

struct ExportWizard : ::testing::Test {
    GoodsData goods;
    MessagesAndOperator login;
    QTemporaryDir dir;
    QStringList opened;
    void SetUp() override {
        SetFileOpener([this](const QString& f) {
            opened << f;
            return true;
        });
    }
    void TearDown() override { SetFileOpener({}); }
};

} // namespace

TEST_F(ExportWizard, RefusesWithoutColumnsFormatOrFile) {
    TDataExporterFrm wizard(&goods.data);
    // Finish checks columns, then format, then file, and stops at the first missing one with its
    // own message.
    EXPECT_FALSE(wizard.Finish());
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n没有选择任何要导出的列,请返回上一步并选择.\t"));
    wizard.Choose(QStringLiteral("品名"));
    EXPECT_FALSE(wizard.Finish());
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n必须指定要导出的格式.\t"));
    wizard.SetFormat(TExportFormat::Csv);
    EXPECT_FALSE(wizard.Finish());
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n必须指定要导出的文件位置.\t"));
}

TEST_F(ExportWizard, WritesChosenColumnsInChosenOrderAndReportsTheCount) {
    TDataExporterFrm wizard(&goods.data);
    EXPECT_EQ(wizard.NextBtn()->text(), QStringLiteral("下一步(&N)"));
    wizard.Choose(QStringLiteral("数量"));
    wizard.Choose(QStringLiteral("编号"));
    // MoveChosen(1, 0) puts Code before Qty, so the header reads Code then Qty, while the rows
    // keep the dataset's order.
    wizard.MoveChosen(1, 0);
    wizard.Next();
    EXPECT_EQ(wizard.NextBtn()->text(), QStringLiteral("确定(&N)"));
    wizard.FileEdit()->setText(dir.filePath("goods.txt"));
    wizard.SetFormat(TExportFormat::Csv); // the typed name takes the format's extension
    EXPECT_EQ(wizard.FileEdit()->text(), dir.filePath("goods.csv"));
    // On the last step Next finishes and accepts the dialog, and the CSV lines end in CRLF.
    wizard.Next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(dir.filePath("goods.csv")), QStringLiteral("编号,数量\r\nA003,5\r\nA001,2\r\nA002,7\r\n"));
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n数据导出成功,共 3条记录,是否现在就打开?"));
    EXPECT_EQ(opened, QStringList({dir.filePath("goods.csv")}));
}

TEST_F(ExportWizard, ZeroRecordsWriteOnlyTheHeaderLine) {
    goods.data.EmptyDataSet();
    TDataExporterFrm wizard(&goods.data);
    wizard.Choose(QStringLiteral("品名"));
    wizard.SetFormat(TExportFormat::Text);
    wizard.FileEdit()->setText(dir.filePath("none.txt"));
    // The Cancel answer to the open question means the file is written but not opened, and Finish
    // still returns true.
    login.messages.answers << TMsgResult::Cancel;
    EXPECT_TRUE(wizard.Finish());
    // The text format ends each field, even the last, with a tab before the CRLF.
    EXPECT_EQ(ReadFile(dir.filePath("none.txt")), QStringLiteral("品名\t\r\n"));
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n数据导出成功,共 0条记录,是否现在就打开?"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExportWizard, KeepsAnExistingFileWhenTheUserSaysNo) {
    const QString file = dir.filePath("old.html");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    TDataExporterFrm wizard(&goods.data);
    wizard.Choose(QStringLiteral("品名"));
    wizard.SetFormat(TExportFormat::Html);
    wizard.FileEdit()->setText(file);
    // Answering No to the overwrite question makes Finish return false and leaves the old content
    // in place.
    login.messages.answers << TMsgResult::No;
    EXPECT_FALSE(wizard.Finish());
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?"));
    EXPECT_EQ(ReadFile(file), "old");
}

TEST_F(ExportWizard, ExcelChoiceWritesAnXlsxWorkbook) {
    TDataExporterFrm wizard(&goods.data);
    wizard.Choose(QStringLiteral("品名"));
    wizard.SetFormat(TExportFormat::Excel);
    EXPECT_EQ(TDataExporterFrm::FileFilter(TExportFormat::Excel), QStringLiteral("Microsoft Excel 电子表格 (*.xlsx)|*.xlsx"));
    // A name without an extension gets .xlsx when the format is set again, and the written file
    // begins with the zip signature.
    wizard.FileEdit()->setText(dir.filePath("goods"));
    wizard.SetFormat(TExportFormat::Excel);
    EXPECT_EQ(wizard.FileEdit()->text(), dir.filePath("goods.xlsx"));
    EXPECT_TRUE(wizard.Finish());
    EXPECT_TRUE(ReadFile(dir.filePath("goods.xlsx")).startsWith("PK"));
}
