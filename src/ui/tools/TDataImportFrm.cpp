/*
 * Runs a modal four-page wizard on the Pages stack. The first page takes a workbook path and shows
 * the example workbook. The second reads the file into m_book and previews the chosen sheet
 * (m_sheet). The third lets each importer field pick a source column. The fourth shows the
 * importer's prepared target data set in an editable grid, next to a list of problems. Each Next
 * handler checks its own page before switching, so m_book and m_sheet are set before the later
 * pages use them. BackFromCheck discards the prepared rows. Confirm checks again, saves and
 * accepts.
 */
#include "ui/tools/TDataImportFrm.h"

#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/base/WaitCursor.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TConfiger.h"
#include "core/TField.h"
#include "core/TGridLayout.h"
#include "tools/ExampleWorkbook.h"
#include "tools/TImporter.h"
#include "tools/TWorkbook.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The check grid takes typed corrections.
class TCheckGrid : public TqyDBGrid {
public:
    // Cells are editable so that rows with problems can be corrected in place before Confirm
    // checks them again.
    TCheckGrid(int key, TDataSet* ds, QWidget* panel) : TqyDBGrid(key, ds, panel) { SetCellsEditable(true); }
};

// Creates a button as a child of the page and appends it to the row. Every caller gives a distinct
// object name, such as NextBtn1 and NextBtn2 for the Next button on pages one and two.
QPushButton* Button(QWidget* page, QHBoxLayout* row, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

// The leading stretch pushes every button added after it to the right edge of the page.
QHBoxLayout* ButtonRow(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    layout->addLayout(row);
    return row;
}

} // namespace

// The pages are added in the order of the Page enum. Navigation passes the enum values
// (WorkbookPage 0 to CheckPage 3) straight to setCurrentIndex, so changing this order would send
// each button to the wrong page.
TDataImportFrm::TDataImportFrm(TImporter& importer, const QString& exampleFolder, QWidget* parent)
    : TaFrm(parent), m_importer(importer) {
    setObjectName(QStringLiteral("DataImportFrm"));
    setWindowTitle(QStringLiteral("导入"));
    resize(680, 480);
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);
    Pages->addWidget(BuildWorkbookPage());
    Pages->addWidget(BuildSheetPage());
    Pages->addWidget(BuildMappingPage());
    Pages->addWidget(BuildCheckPage());
    QString example;
    // This runs after the pages are built because ExampleEdit is created in BuildWorkbookPage. If
    // the first attempt throws, the temp folder is tried once; a second Exception leaves the
    // constructor.
    try {
        example = ExampleWorkbookPath(importer, exampleFolder);
    } catch (const Exception&) {
        example = ExampleWorkbookPath(importer, QDir::tempPath()); // the program folder may be read-only
    }
    ExampleEdit->setText(QDir::toNativeSeparators(example));
}

TDataImportFrm::~TDataImportFrm() = default;

// Uses the active window as parent when none is given. The result is true only when accept() ran,
// and only Confirm calls it, after a successful save.
bool TDataImportFrm::Execute(TImporter& importer, QWidget* parent) {
    TDataImportFrm frm(importer, TConfiger::ProgramFolder(), parent ? parent : QApplication::activeWindow());
    return frm.exec() == QDialog::Accepted;
}

// The returned index equals a Page enum value because of the order in which the constructor adds
// the pages.
int TDataImportFrm::CurrentPage() const {
    return Pages->currentIndex();
}

// The file dialog opens at the current FileEdit text. Next runs NextFromWorkbook, which validates
// the path before leaving the page.
QWidget* TDataImportFrm::BuildWorkbookPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("欢迎使用数据导入向导。"), page));
    layout->addWidget(new QLabel(QStringLiteral("请选择将要导入的 Excel 文件"), page));
    auto* fileRow = new QHBoxLayout;
    FileEdit = new QLineEdit(page);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    fileRow->addWidget(FileEdit, 1);
    BrowseBtn = Button(page, fileRow, QStringLiteral("..."), QStringLiteral("BrowseBtn"));
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel(QStringLiteral("您可以参照此 Excel 模版来制作源文件"), page));
    auto* exampleRow = new QHBoxLayout;
    ExampleEdit = new QLineEdit(page);
    ExampleEdit->setObjectName(QStringLiteral("ExampleEdit"));
    ExampleEdit->setReadOnly(true);
    exampleRow->addWidget(ExampleEdit, 1);
    OpenExampleBtn = Button(page, exampleRow, QStringLiteral("打开"), QStringLiteral("OpenExampleBtn"));
    layout->addLayout(exampleRow);
    layout->addStretch(1);
    QHBoxLayout* buttons = ButtonRow(layout);
    QPushButton* next = Button(page, buttons, QStringLiteral("下一步"), QStringLiteral("NextBtn1"));
    QPushButton* cancel = Button(page, buttons, QStringLiteral("取消"), QStringLiteral("CancelBtn1"));

    connect(BrowseBtn, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("导入"), FileEdit->text(),
                                                          QStringLiteral("Excel文件(*.xlsx *.xls)"));
        // An empty result means the dialog was cancelled, and the typed path is kept.
        if (!file.isEmpty()) FileEdit->setText(QDir::toNativeSeparators(file));
    });
    connect(OpenExampleBtn, &QPushButton::clicked, this, [this] {
        // The edit holds native separators, so they are converted back before the file URL is
        // built.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(ExampleEdit->text())));
    });
    connect(next, &QPushButton::clicked, this, &TDataImportFrm::NextFromWorkbook);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// Each change of the current sheet row runs ShowSheet, which records m_sheet and refills the
// read-only preview.
QWidget* TDataImportFrm::BuildSheetPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("请选择一个表名："), page));
    SheetList = new QListWidget(page);
    SheetList->setObjectName(QStringLiteral("SheetList"));
    SheetList->setMaximumHeight(90);
    layout->addWidget(SheetList);
    SheetGrid = new QTableWidget(page);
    SheetGrid->setObjectName(QStringLiteral("SheetGrid"));
    SheetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(SheetGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("提示：以上是将要导入的数据，请检查是否有误。"), page));
    QHBoxLayout* buttons = ButtonRow(layout);
    QPushButton* back = Button(page, buttons, QStringLiteral("上一步(&P)"), QStringLiteral("BackBtn2"));
    QPushButton* next = Button(page, buttons, QStringLiteral("下一步(&N)"), QStringLiteral("NextBtn2"));
    QPushButton* cancel = Button(page, buttons, QStringLiteral("取消"), QStringLiteral("CancelBtn2"));
    connect(SheetList, &QListWidget::currentRowChanged, this, &TDataImportFrm::ShowSheet);
    connect(back, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(WorkbookPage); });
    connect(next, &QPushButton::clicked, this, &TDataImportFrm::NextFromSheet);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// NextFromSheet fills the rows, one per importer field, each with a combo box in column 1.
// ProgressBar1 is driven by the callback that NextFromMapping passes to Prepare.
QWidget* TDataImportFrm::BuildMappingPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("指定对应关系"), page));
    layout->addWidget(new QLabel(QStringLiteral("目标字段 是指本系统中该资料的项目名称(中文)\n"
                                                "源字段 是指源文件中各列的标题名称\n"
                                                "请从源字段列表中选择相应的项目来匹配目标字段\n"
                                                "但是有些目标字段是必须的\n"
                                                "若没有对应的源字段,则将该源字段设为空白即可"),
                                 page));
    MappingGrid = new QTableWidget(page);
    MappingGrid->setObjectName(QStringLiteral("MappingGrid"));
    MappingGrid->setColumnCount(2);
    MappingGrid->setHorizontalHeaderLabels({QStringLiteral("目标字段"), QStringLiteral("源字段")});
    MappingGrid->horizontalHeader()->setStretchLastSection(true);
    MappingGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(MappingGrid, 1);
    ProgressBar1 = new QProgressBar(page);
    layout->addWidget(ProgressBar1);
    QHBoxLayout* buttons = ButtonRow(layout);
    QPushButton* back = Button(page, buttons, QStringLiteral("上一步"), QStringLiteral("BackBtn3"));
    QPushButton* next = Button(page, buttons, QStringLiteral("下一步"), QStringLiteral("NextBtn3"));
    QPushButton* cancel = Button(page, buttons, QStringLiteral("取消"), QStringLiteral("CancelBtn3"));
    connect(back, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(SheetPage); });
    connect(next, &QPushButton::clicked, this, &TDataImportFrm::NextFromMapping);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// The grid is bound to the importer's target data set under CheckGridKey. That same key is used to
// look up a stored column layout.
QWidget* TDataImportFrm::BuildCheckPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("确认导入以下数据:"), page));
    auto* gridPanel = new QWidget(page);
    CheckGrid = new TCheckGrid(m_importer.CheckGridKey(), m_importer.TargetDataSet(), gridPanel);
    CheckGrid->setObjectName(QStringLiteral("CheckGrid"));
    CheckGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without a stored layout every column starts 100 pixels wide under its field's label.
    if (LoadGridLayout(m_importer.CheckGridKey()).isEmpty())
        for (int position = 0; position < CheckGrid->ColumnCount(); ++position)
            CheckGrid->SetColumnWidth(position, 100);
    layout->addWidget(gridPanel, 3);
    TqyPopupMenu* menu = CheckGrid->PopupMenuQy;
    menu->AddSeparator(0);
    menu->AddCaptionItem(
        QStringLiteral("删除"), [this] { DeleteSelectedRows(); }, true);
    menu->AddCaptionItem(
        QStringLiteral("批量修改选中行的该栏值"),
        [this] {
            // EAbort is swallowed so that a batch update cancelled by the user ends quietly. Any
            // other exception still propagates.
            try {
                CheckGrid->BatchUpdateClick();
            } catch (const EAbort&) {
            }
        },
        true);
    ProblemLbl = new QLabel(page);
    ProblemLbl->setObjectName(QStringLiteral("ProblemLbl"));
    layout->addWidget(ProblemLbl);
    ProblemList = new QListWidget(page);
    ProblemList->setObjectName(QStringLiteral("ProblemList"));
    layout->addWidget(ProblemList, 1);
    QHBoxLayout* buttons = ButtonRow(layout);
    QPushButton* ok = Button(page, buttons, QStringLiteral("确定"), QStringLiteral("OKBtn4"));
    QPushButton* cancel = Button(page, buttons, QStringLiteral("取消"), QStringLiteral("CancelBtn4"));
    QPushButton* back = Button(page, buttons, QStringLiteral("上一步"), QStringLiteral("BackBtn4"));
    connect(ok, &QPushButton::clicked, this, &TDataImportFrm::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, this, &TDataImportFrm::BackFromCheck);
    // A problem row in the list moves the grid to that row.
    connect(ProblemList, &QListWidget::currentRowChanged, this, [this](int index) {
        // Clearing the list reports index -1, which must not be used to look up an item.
        if (index < 0) return;
        // The stored row is p.Row from ShowProblems, and SetRecNo gets row - 1. For example, a
        // problem on row 3 moves the grid to record number 2. Rows outside 1 to RecordCount are
        // ignored.
        const int row = ProblemList->item(index)->data(Qt::UserRole).toInt();
        if (row >= 1 && row <= m_importer.TargetDataSet()->RecordCount())
            m_importer.TargetDataSet()->SetRecNo(row - 1);
    });
    return page;
}

// The path is trimmed and its separators converted, then it must name an existing regular file, so
// a folder or a blank entry is refused. Every failure warns, refocuses FileEdit and stays on the
// first page.
void TDataImportFrm::NextFromWorkbook() {
    const QString file = QDir::fromNativeSeparators(FileEdit->text().trimmed());
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        MessageBox(QStringLiteral("\r\n源文件%1不存在,请检查.").arg(FileEdit->text()), {}, TMsgIcon::Warning);
        FileEdit->setFocus();
        return;
    }
    try {
        WaitCursor busy;
        // m_book is replaced only after ReadWorkbook returns. A read that throws therefore leaves
        // any previously loaded workbook in place. WaitCursor ends with the try block, before any
        // warning is shown.
        m_book = std::make_unique<TWorkbook>(ReadWorkbook(file));
    } catch (const Exception& e) {
        MessageBox(e.Message(), {}, TMsgIcon::Warning);
        FileEdit->setFocus();
        return;
    } catch (const std::bad_alloc&) {
        // Whatever the reader could not hold is gone with its stack; the window stays usable.
        MessageBox(QStringLiteral("\r\n内存不足,无法读取%1.\t").arg(QFileInfo(file).fileName()), {}, TMsgIcon::Warning);
        FileEdit->setFocus();
        return;
    } catch (const std::exception& e) {
        MessageBox(QStringLiteral("\r\n无法读取%1: %2\t").arg(QFileInfo(file).fileName(), QString::fromLocal8Bit(e.what())),
                   {}, TMsgIcon::Warning);
        FileEdit->setFocus();
        return;
    }
    // The sheet list is rebuilt for each workbook read, in the order of m_book->Sheets, so list
    // rows and sheet indexes match.
    SheetList->clear();
    for (const TSheet& sheet : m_book->Sheets)
        SheetList->addItem(sheet.Name);
    Pages->setCurrentIndex(SheetPage);
    // Selecting row 0 emits currentRowChanged when the row changes, which runs ShowSheet for the
    // first sheet.
    SheetList->setCurrentRow(0);
}

// Row 0 of a sheet supplies the column titles, and data starts at row 1. rows is capped at
// PreviewRows + 1, so at most 200 data rows appear, each cell cut to 200 characters. For example,
// a title row plus 500 data rows gives rows = 201 and a grid showing sheet rows 1 to 200. A sheet
// with only a title row gives an empty grid.
void TDataImportFrm::ShowSheet(int index) {
    // m_sheet is recorded even for an invalid index, so NextFromSheet sees -1 when no sheet is
    // selected.
    m_sheet = index;
    // clear() removes the items and headers but not the row and column counts, which are set again
    // below.
    SheetGrid->clear();
    if (!m_book || index < 0 || index >= m_book->Sheets.size()) return;
    const TSheet& sheet = m_book->Sheets[index];
    constexpr int PreviewRows = 200; // a preview; every row is imported
    const int rows = std::min<int>(int(sheet.Rows.size()), PreviewRows + 1);
    const int columns = sheet.ColumnCount();
    SheetGrid->setColumnCount(columns);
    SheetGrid->setRowCount(std::max(rows - 1, 0));
    SheetGrid->setHorizontalHeaderLabels(sheet.Titles());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < sheet.Rows[r].size(); ++c)
            SheetGrid->setItem(r - 1, c, new QTableWidgetItem(CellText(sheet.Rows[r][c]).left(200)));
}

// A sheet needs its title row plus at least one data row. Otherwise the warning keeps the wizard
// on the sheet page.
void TDataImportFrm::NextFromSheet() {
    if (!m_book || m_sheet < 0) return;
    const TSheet& sheet = m_book->Sheets[m_sheet];
    if (sheet.Rows.size() < 2) {
        MessageBox(QStringLiteral("\r\n工作表%1中没有可以导入的数据.\t").arg(sheet.Name), {},
                   TMsgIcon::Warning);
        return;
    }
    const QStringList titles = sheet.Titles();
    // AutoMapping returns one column index per importer field, in the order of Fields(); -1 stands
    // for no column.
    const QList<int> mapping = m_importer.AutoMapping(titles);
    const QList<TImportField>& fields = m_importer.Fields();
    MappingGrid->setRowCount(int(fields.size()));
    for (int f = 0; f < fields.size(); ++f) {
        // The label is the field label followed by "=", with " *" added for a required field.
        const QString label =
            fields[f].Label + QStringLiteral("=") + (fields[f].Required ? QStringLiteral(" *") : QString());
        MappingGrid->setItem(f, 0, new QTableWidgetItem(label));
        // Each combo starts with a blank entry whose data is -1, followed by one entry per title
        // whose data is its column index. findData(mapping[f]) therefore selects the guessed
        // column, or the blank entry for -1. Each visit from the sheet page rebuilds the combos,
        // so earlier manual choices are replaced by AutoMapping again.
        auto* choice = new QComboBox(MappingGrid);
        choice->addItem(QString(), -1);
        for (int c = 0; c < titles.size(); ++c)
            choice->addItem(titles[c], c);
        choice->setCurrentIndex(choice->findData(mapping[f]));
        MappingGrid->setCellWidget(f, 1, choice);
    }
    MappingGrid->resizeColumnToContents(0);
    Pages->setCurrentIndex(MappingPage);
}

// Reads one column index per field row, in field order, with -1 for a blank choice, and hands them
// to Prepare together with the chosen sheet.
void TDataImportFrm::NextFromMapping() {
    QList<int> columns;
    for (int f = 0; f < MappingGrid->rowCount(); ++f)
        columns << qobject_cast<QComboBox*>(MappingGrid->cellWidget(f, 1))->currentData().toInt();
    {
        WaitCursor busy;
        m_importer.Prepare(m_book->Sheets[m_sheet], columns, [this](int count, int row) {
            ProgressBar1->setMaximum(count);
            // The bar is updated only every 500 rows and at the last row. For example, with count
            // 1200 it takes the values 500, 1000 and 1200.
            if (row % 500 == 0 || row == count) ProgressBar1->setValue(row);
        });
    }
    Pages->setCurrentIndex(CheckPage);
    // ShowProblems runs Check on the freshly prepared rows, so the check page always opens with a
    // current problem list.
    ShowProblems();
}

// Each problem's row number is stored under Qt::UserRole for the list's navigation handler. The
// label shows the record count when there are no problems and the problem count otherwise. Confirm
// uses the returned count to block saving.
int TDataImportFrm::ShowProblems() {
    ProblemList->clear();
    const QList<TImportProblem> problems = m_importer.Check();
    for (const TImportProblem& p : problems) {
        auto* item = new QListWidgetItem(QStringLiteral("第%1行: %2").arg(p.Row).arg(p.Text), ProblemList);
        item->setData(Qt::UserRole, p.Row);
    }
    ProblemLbl->setText(
        problems.isEmpty()
            ? QStringLiteral("检查通过: %1行数据可以导入.").arg(m_importer.TargetDataSet()->RecordCount())
            : QStringLiteral("发现%1处问题,请修改或删除有问题的行:").arg(problems.size()));
    return int(problems.size());
}

void TDataImportFrm::BackFromCheck() {
    // Discarding drops the prepared rows, so the next NextFromMapping prepares them again from the
    // current mapping.
    m_importer.Discard();
    ProblemList->clear();
    Pages->setCurrentIndex(MappingPage);
}

// When nothing is selected, the current record is used, provided the data set is not empty.
void TDataImportFrm::DeleteSelectedRows() {
    QList<int> rows = CheckGrid->SelectedRows();
    TDataSet* ds = m_importer.TargetDataSet();
    if (rows.isEmpty() && !ds->IsEmpty()) rows << ds->RecNo();
    if (rows.isEmpty() || !::Confirm(QStringLiteral("确定要删除所选中的行吗?"))) return;
    // Rows are deleted from the highest number down, so earlier deletions do not shift the rows
    // still to be deleted. For example, rows 2 and 5 are deleted as 5, then 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        ds->SetRecNo(row);
        ds->Delete();
    }
    // The problem list is refreshed because deleting rows can remove problems and change the
    // record count.
    ShowProblems();
}

void TDataImportFrm::Confirm() {
    // Taking focus from the grid ends any cell edit, and UpdateRecord then posts the current
    // record, so Check sees the typed value.
    CheckGrid->clearFocus(); // a cell still being typed goes into its row first
    m_importer.TargetDataSet()->UpdateRecord();
    if (ShowProblems() > 0) {
        MessageBox(QStringLiteral("\r\n数据有问题,请按下面的提示修改或删除有问题的行后再导入.\t"), {},
                   TMsgIcon::Warning);
        return;
    }
    // If every row has been deleted there is nothing to save, and the wizard stays open without a
    // message.
    if (m_importer.TargetDataSet()->IsEmpty()) return;
    bool saved = false;
    {
        WaitCursor busy;
        saved = m_importer.Save();
    }
    // A failed save keeps the wizard open on the check page.
    if (!saved) return;
    ShowInfo(QStringLiteral("恭喜,数据导入成功.\t"));
    accept();
}
