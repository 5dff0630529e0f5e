// The lookup controls, the pick dialog, the goods picker and the import wizard, driven as a
// user would; the goods list and the import check page are saved as screenshots where
// TRADEBOOK_SCREENSHOT_DIR points.

#include "ui/support/MasterDataFixture.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "tools/TImporter.h"
#include "ui/masterdata/MasterEditors.h"
#include "ui/base/TComboBox.h"
#include "ui/tools/TDataImportFrm.h"
#include "ui/base/TEdit.h"
#include "ui/masterdata/TPickerFrm.h"
#include "ui/masterdata/TWareListFrm.h"
#include "ui/masterdata/TWarePickerFrm.h"
#include "ui/masterdata/TWarecataTree.h"
#include "ui/grid/TqyDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Inserts goods with CostId 0; a classId of 0 or less stores a null ClassId.
void AddWare(int id, const QString& name, const QString& barcode, const QString& look, int classId = 0) {
    Database.Execute(
        QStringLiteral("insert into ware(Id,ClassId,Name,Barcode,LookId,CostId) values(%1,:C,:N,:B,:L,0)")
            .arg(id),
        {DBParam("C", classId > 0 ? QVariant(classId) : QVariant()), DBParam("N", name),
         DBParam("B", barcode), DBParam("L", look)});
}

QString ScreenshotPath(const QString& name, const QTemporaryDir& temp) {
    // Uses the environment folder when it is set, otherwise the temporary one, and creates it
    // before returning the file path.
    const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

} // namespace

class PickerTest : public MasterDataTest {};
INSTANTIATE_TEST_SUITE_P(SQLite, PickerTest, ::testing::Values(TEngine::SQLite), EngineName);

// With no current item, the record Id is -1 and the variant Id is null; a null Id clears the
// selection, and an unknown Id (9) leaves the index at -1.
TEST_P(PickerTest, ComboBoxWithoutSelectionGivesIdMinusOneAndNull) {
    Database.Execute("insert into employee(Id,Name) values(1,'张三'),(2,'李四')");
    TComboBox box;
    box.LoadEmployees();
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.SelectedRecord<REmployee>().Id, -1);
    EXPECT_TRUE(box.SelectedId().isNull());
    box.SelectByVariantId(2);
    EXPECT_EQ(box.SelectedRecord<REmployee>().Name, "李四");
    box.SelectByVariantId(QVariant());
    EXPECT_TRUE(box.SelectedId().isNull());
    box.SelectById(9);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_P(PickerTest, WarehousesWithTheAllEntryPutItLastAndSelectTheFirstWarehouse) {
    Database.Execute("insert into warehouse(Id,Name) values(3,'总仓'),(5,'门店')");
    TComboBox box;
    // Passing true adds the "all" entry after the warehouses; the first warehouse is selected, and
    // choosing the "all" entry gives Id -1.
    box.LoadHouses(true);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), "(全部)");
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_GT(box.SelectedRecord<RHouse>().Id, 0);
    box.setCurrentIndex(2);
    EXPECT_EQ(box.SelectedRecord<RHouse>().Id, -1);
}

TEST_P(PickerTest, SupplierAddedInsideThePickDialogIsAddedToTheComboAndSelected) {
    Database.Execute("insert into supplier(Id,Name) values(1,'老供应商')");
    TComboBox box;
    box.LoadSuppliers();
    bool changed = false;
    QObject::connect(&box, &TComboBox::RecordPicked, [&changed] { changed = true; });
    WhenModal([](QDialog* dialog) {
        auto* picker = qobject_cast<TPickerFrm*>(dialog);
        ASSERT_NE(picker, nullptr);
        // The inner handler serves the editor that AddBtn opens inside the picker, so it must be
        // set before the click.
        WhenModal([](QDialog* editor) {
            editor->findChild<QLineEdit*>("NameEdit")->setText("新供应商");
            editor->accept();
        });
        picker->AddBtn->click(); // the new row becomes current
        picker->accept();
    });
    // Pick returns true and emits RecordPicked; the combo is reloaded, so it holds both suppliers
    // with the new one current.
    ASSERT_TRUE(box.Pick());
    EXPECT_TRUE(changed);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), "新供应商");
    EXPECT_EQ(box.SelectedRecord<RSupplier>().Id,
              Scalar("select Id from supplier where Name='新供应商'").toInt());
}

TEST_P(PickerTest, LookupEditPicksACustomerAndClearsAgain) {
    Database.Execute("insert into client(Id,Name) values(1,'东方'),(2,'西方')");
    TEdit edit;
    edit.SetKind(TLookupKind::Client);
    EXPECT_TRUE(edit.IdAsVariant().isNull());
    EXPECT_EQ(edit.ClientRecord().Name, "");
    WhenModal([](QDialog* dialog) {
        auto* picker = qobject_cast<TPickerFrm*>(dialog);
        // Searching narrows the list to the one matching client, which accept then picks.
        picker->SearchEdit->setText("西");
        picker->accept();
    });
    ASSERT_TRUE(edit.Pick());
    EXPECT_EQ(edit.text(), "西方");
    EXPECT_EQ(edit.IdAsVariant(), QVariant(2));
    edit.ClearRecord();
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(edit.IdAsVariant().isNull());
    edit.SetKind(TLookupKind::Category);
    edit.SetCategory(4, "01", "五金");
    EXPECT_EQ(edit.text(), "五金");
    // A category with a null Id and empty code and name leaves the edit without a record.
    edit.SetCategory(QVariant(), "", "");
    EXPECT_FALSE(edit.HasRecord());
}

TEST_P(PickerTest, GoodsPickerFindsByBarcodeOrByTextInAnyColumn) {
    AddWare(1, "螺丝", "6901", "LS");
    AddWare(2, "螺母", "6902", "LM");
    AddWare(3, "扳手", "6903", "BS");
    TWarePickerFrm picker;
    // FindByText returns how many rows are shown. A barcode keeps all three rows and makes that
    // item current, while text filters by any column: "扳" leaves 1, "螺" 2, and "" all 3.
    EXPECT_EQ(picker.FindByText("6902"), 3); // a barcode: all rows stay, that item is current
    EXPECT_EQ(picker.Wares().AsData().Name, "螺母");
    RWare found;
    EXPECT_EQ(picker.FindByText("扳", &found), 1);
    EXPECT_EQ(found.Name, "扳手");
    EXPECT_EQ(picker.FindByText("螺"), 2);
    EXPECT_EQ(picker.FindByText(""), 3);

    QStringList picked;
    picker.OnPick = [&picked](const RWare& r) {
        picked << r.Name;
        return true;
    };
    // PickCurrent passes the current record, found here by barcode 6903, to OnPick.
    picker.FindByText("6903");
    picker.PickCurrent();
    EXPECT_EQ(picked, QStringList{"扳手"});
}

TEST_P(PickerTest, PanelTicksAreRememberedForTheNextPicker) {
    AddWare(1, "螺丝", "6901", "LS");
    {
        TWarePickerFrm picker; // a new database shows neither panel
        EXPECT_FALSE(picker.ShowCataBox->isChecked());
        EXPECT_FALSE(picker.Tree->isVisibleTo(&picker));
        ASSERT_FALSE(picker.ShowStockBox->isChecked());
        // Stock is ticked then unticked, and the category panel is ticked once; the next picker
        // must show exactly that final state.
        picker.ShowStockBox->click();
        picker.ShowCataBox->click();
        EXPECT_TRUE(picker.StockPanel->isVisibleTo(&picker));
        picker.ShowStockBox->click();
    }
    TWarePickerFrm again;
    EXPECT_FALSE(again.ShowStockBox->isChecked());
    EXPECT_FALSE(again.StockPanel->isVisibleTo(&again));
    EXPECT_TRUE(again.ShowCataBox->isChecked());
    EXPECT_TRUE(again.Tree->isVisibleTo(&again));
}

TEST_P(PickerTest, GoodsPickerShowsStockAndPurchasePricesOfTheCurrentItem) {
    AddWare(1, "螺丝", "6901", "LS");
    TKeyValue::SetValue(4, true);
    TWarePickerFrm picker;
    // The prices are shown with four decimals, and zero for an item with no purchases.
    EXPECT_EQ(picker.LowestLbl->text(), "最低进价 0.0000");
    EXPECT_EQ(picker.AvgLbl->text(), "平均进价 0.0000");
}

TEST_P(PickerTest, GoodsListWithItsCategoryTreeScreenshot) {
    QTemporaryDir temp;
    Database.Execute("insert into wareclass(Id,Code,Name,SlfId,PrtId) values(1,'01','五金工具',1,0),"
                     "(2,'0101','手动工具',2,1),(3,'02','电工电料',3,0)");
    const QStringList names = {"十字螺丝刀", "一字螺丝刀", "活动扳手", "尖嘴钳", "电工胶布", "插座"};
    for (int i = 0; i < names.size(); ++i)
        AddWare(i + 1, names[i], QStringLiteral("69012345%1").arg(i), "", i < 4 ? 2 : 3);
    // For example, Id 3 gets code A-003, InPrice 10.5 and OutPrice 15.
    Database.Execute("update ware set Code='A-00'||Id, Unit='把', InPrice=Id*3.5, OutPrice=Id*5");
    TWareListFrm frm;
    frm.show();
    frm.Tree->expandAll();
    const QString path = ScreenshotPath("goods-list-with-category-tree.png", temp);
    ASSERT_TRUE(frm.grab().save(path));
    EXPECT_GT(QImage(path).width(), 700);
    frm.close();
}

class ImportWizardTest : public PickerTest {};
INSTANTIATE_TEST_SUITE_P(SQLite, ImportWizardTest, ::testing::Values(TEngine::SQLite), EngineName);

TEST_P(ImportWizardTest, MissingWorkbookIsNamedAndTheWizardStaysOnItsFirstPage) {
    QTemporaryDir dir;
    auto importer = TImporter::ForEmployees();
    TDataImportFrm frm(*importer, dir.path());
    frm.FileEdit->setText(dir.filePath("none.xlsx"));
    // A missing workbook keeps the wizard on its first page, names the file in the message, and
    // writes the example workbook into the folder.
    frm.NextFromWorkbook();
    EXPECT_EQ(frm.CurrentPage(), TDataImportFrm::WorkbookPage);
    EXPECT_TRUE(messages.Last().contains("源文件")) << messages.Last().toStdString();
    EXPECT_TRUE(messages.Last().contains("不存在,请检查."));
    EXPECT_TRUE(QFile::exists(dir.filePath("employee.xlsx"))); // the example is offered
}

TEST_P(ImportWizardTest, ExampleWorkbookGoesThroughEveryPageAndIsSaved) {
    QTemporaryDir dir;
    Database.Execute("insert into wareclass(Id,Code,Name,SlfId,PrtId) values(1,'01','五金',1,0)");
    auto importer = TImporter::ForWares();
    TDataImportFrm frm(*importer, dir.path());
    frm.FileEdit->setText(frm.ExampleEdit->text());
    frm.NextFromWorkbook();
    ASSERT_EQ(frm.CurrentPage(), TDataImportFrm::SheetPage);
    EXPECT_EQ(frm.SheetList->count(), 1);
    EXPECT_EQ(frm.SheetGrid->rowCount(), 1);
    frm.NextFromSheet();
    ASSERT_EQ(frm.CurrentPage(), TDataImportFrm::MappingPage);
    // Every title of the example equals a label: each field is mapped without a choice.
    for (int f = 0; f < frm.MappingGrid->rowCount(); ++f)
        EXPECT_FALSE(qobject_cast<QComboBox*>(frm.MappingGrid->cellWidget(f, 1))->currentText().isEmpty())
            << f;
    frm.NextFromMapping();
    ASSERT_EQ(frm.CurrentPage(), TDataImportFrm::CheckPage);
    EXPECT_EQ(frm.ProblemList->count(), 0);
    // Going back from the check page leaves the target set empty, so the checked rows are built
    // again by the next NextFromMapping and nothing is written before Confirm.
    frm.BackFromCheck();
    EXPECT_EQ(importer->TargetDataSet()->RecordCount(), 0);
    frm.NextFromMapping();
    frm.Confirm();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Last(), "\r\n恭喜,数据导入成功.\t\t");
    EXPECT_EQ(Scalar("select Name from ware").toString(), "十字螺丝");
}

TEST_P(ImportWizardTest, CheckPageListsTheProblemsAndSavesNothingUntilTheyAreGone) {
    QTemporaryDir dir;
    auto importer = TImporter::ForWares();
    TSheet sheet;
    // The first row holds titles that AutoMapping matches to fields; five data rows follow, three
    // of them bad.
    sheet.Rows = {{"货号", "品名", "入库价", "类别"},    {"A-01", "十字螺丝刀", 12.5, QVariant()},
                  {"A-02", QVariant(), 3.0, QVariant()}, {"A-01", "活动扳手", "八元", QVariant()},
                  {"A-04", "电工胶布", 2.0, "电器"},     {"A-05", "尖嘴钳", 15.0, QVariant()}};
    importer->Prepare(sheet, importer->AutoMapping(sheet.Titles()));
    TDataImportFrm frm(*importer, dir.path());
    // The rows were prepared outside the wizard, so the wizard is put straight on the check page.
    frm.Pages->setCurrentIndex(TDataImportFrm::CheckPage);
    frm.resize(760, 520);
    frm.Confirm();
    EXPECT_NE(frm.result(), QDialog::Accepted);
    // The problems found are counted on the check page; the first is the missing name of data row
    // 2. Nothing is written while any problem remains.
    EXPECT_EQ(frm.ProblemList->count(), 4);
    EXPECT_EQ(frm.ProblemList->item(0)->text(), "第2行: 品名必须填写");
    EXPECT_EQ(Scalar("select count(*) from ware").toInt(), 0);
    frm.show();
    const QString path = ScreenshotPath("import-check-page.png", dir);
    ASSERT_TRUE(frm.grab().save(path));

    // Deleting the three bad rows leaves rows that import.
    messages.answers = {TMsgResult::Yes, TMsgResult::Yes, TMsgResult::Yes};
    // Deleting from the highest record number down keeps each earlier number pointing at the same
    // row; the two rows left import.
    for (int row : {3, 2, 1}) {
        frm.CheckGrid->clearSelection();
        importer->TargetDataSet()->SetRecNo(row);
        frm.DeleteSelectedRows();
    }
    EXPECT_EQ(frm.ProblemList->count(), 0);
    frm.Confirm();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("select count(*) from ware").toInt(), 2);
    frm.close();
}
