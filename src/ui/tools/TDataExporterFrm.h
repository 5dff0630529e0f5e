#pragma once
// The export wizard "导出...": page "选择数据列" moves field labels from "可选项" to
// "已选项" and orders them; page "输出" chooses the format (text, Excel workbook, HTML page,
// CSV) and the file. OK writes every record of the data set with the chosen columns and
// offers to open the file.

#include "ui/base/TaFrm.h"
#include "core/TTableExport.h"

class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class TDataSet;

class TDataExporterFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TDataExporterFrm(TDataSet* dataSet, QWidget* parent = nullptr);

    QListWidget* AvailableList() const { return m_available; }
    QListWidget* ChosenList() const { return m_chosen; }
    QLineEdit* FileEdit() const { return m_file; }
    QPushButton* NextBtn() const { return m_nextBtn; }
    QPushButton* BackBtn() const { return m_backBtn; }
    int Page() const;

    // Moves the current label of one list to the other.
    void ChooseCurrent();
    void UnchooseCurrent();
    // Chooses the field with that display label; false when it is not available.
    bool Choose(const QString& label);
    void MoveChosen(int from, int to);
    // -1 while no format is chosen.
    int Format() const;
    void SetFormat(TExportFormat format);
    // Save-dialog filter and default extension of a format.
    static QString FileFilter(TExportFormat format);
    static QString Extension(TExportFormat format);

    // "下一步(&N)" on the first page, OK ("确定(&N)") on the last.
    void Next();
    void Back();
    // Checks, writes and reports; true when the file was written.
    bool Finish();

private:
    void MoveItem(QListWidget* from, QListWidget* to);
    void ShowPage(int page);
    void Browse();

    TDataSet* m_dataSet;
    QStackedWidget* m_pages;
    QListWidget* m_available;
    QListWidget* m_chosen;
    QList<QRadioButton*> m_formats;
    QLineEdit* m_file;
    QPushButton* m_nextBtn;
    QPushButton* m_backBtn;
};
