#pragma once
// The import wizard ("导入"): choose the workbook, choose the sheet, map the sheet's columns
// to the list's fields, then check the prepared rows and confirm. The importer of the list
// says which fields exist, how a value goes into a field and how the rows are saved.

#include "ui/base/TaFrm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TImporter;
class TqyDBGrid;
struct TWorkbook;

class TDataImportFrm : public TaFrm {
    Q_OBJECT
public:
    // The example workbook is written to (or found in) exampleFolder.
    TDataImportFrm(TImporter& importer, const QString& exampleFolder, QWidget* parent = nullptr);
    ~TDataImportFrm() override;
    // Runs the wizard modally; true when it closed after a successful save.
    static bool Execute(TImporter& importer, QWidget* parent = nullptr);

    enum Page { WorkbookPage, SheetPage, MappingPage, CheckPage };
    int CurrentPage() const;

    // Page steps, as the buttons run them.
    void NextFromWorkbook();
    void NextFromSheet();
    void NextFromMapping();
    void BackFromCheck();
    void Confirm();
    // The check page's menu: "删除" the selected rows (after asking).
    void DeleteSelectedRows();

    QStackedWidget* Pages;
    QLineEdit* FileEdit;
    QPushButton* BrowseBtn;
    QLineEdit* ExampleEdit;
    QPushButton* OpenExampleBtn;
    QListWidget* SheetList;
    QTableWidget* SheetGrid;
    QTableWidget* MappingGrid; // field label "=" | column choice
    QProgressBar* ProgressBar1;
    TqyDBGrid* CheckGrid;
    QListWidget* ProblemList;
    QLabel* ProblemLbl;

private:
    QWidget* BuildWorkbookPage();
    QWidget* BuildSheetPage();
    QWidget* BuildMappingPage();
    QWidget* BuildCheckPage();
    void ShowSheet(int index);
    // Fills the problem list; returns the number of problems.
    int ShowProblems();

    TImporter& m_importer;
    std::unique_ptr<TWorkbook> m_book;
    int m_sheet = -1;
};
