#pragma once
// The report designer: edits the template of one report (it cannot start a new report). Bands
// and objects are placed with the mouse, their properties edited in the panel on the right, data
// fields and variables dragged from the list on the left. Save writes the template to its row of
// the report table; Open and Save As read and write template files.

#include <QDialog>
#include <QUndoStack>

class QFormLayout;
class QTreeWidget;
class QWidget;
class QScrollArea;
class QComboBox;
class QToolBar;
class TRep;
class TReportDesignCanvas;
struct TReportObject;
struct TReportBand;
enum class TBandKind;
enum class TObjectKind;

class TReportDesignerFrm : public QDialog {
    Q_OBJECT
public:
    // The report is not owned; its template is edited in place.
    TReportDesignerFrm(TRep& report, QWidget* parent = nullptr);

    static QString FileFilter();

    // The actions of the toolbar, callable directly.
    void AddBand(TBandKind kind);
    void AddObject(TObjectKind kind);
    void DeleteSelection();
    void OpenFile(const QString& fileName);
    void SaveAsFile(const QString& fileName);
    void SaveToDatabase();
    void SetPaper(double width, double height, bool landscape);

    TReportDesignCanvas* Canvas() const { return m_canvas; }
    QTreeWidget* FieldList() const { return m_fields; }
    QUndoStack& UndoStack() { return m_undo; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // Records the change just made to the template as one undo step.
    void Commit(const QString& what);
    // The selected object or band; nullptr when none.
    TReportObject* SelectedObject() const;
    TReportBand* SelectedBand() const;

public Q_SLOTS:
    void ShowPreview();

protected:
    void reject() override;

private:
    void BuildFieldList();
    void BuildProperties();
    void TemplateReplaced();
    void EnsurePage();

    TRep& m_rep;
    QUndoStack m_undo;
    QByteArray m_snapshot;   // the template after the last undo step
    QToolBar* m_toolBar;
    QComboBox* m_paper;
    QTreeWidget* m_fields;
    TReportDesignCanvas* m_canvas;
    QScrollArea* m_scroll;
    QWidget* m_properties;
    QFormLayout* m_form = nullptr;
};
