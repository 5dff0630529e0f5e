#pragma once
// The report designer: edits the template of one report (it cannot start a new report), every
// page of it. Bands and objects are placed with the mouse and the keys, their properties edited
// in the panel on the right, data fields and variables dragged from the list on the left. Every
// change is one undo step. Save writes the template to its row of the report table; Open and
// Save As read and write template files.

#include <QDialog>
#include <QUndoStack>

class QComboBox;
class QScrollArea;
class QToolBar;
class QTreeWidget;
class TRep;
class TReportDesignCanvas;
class TReportPropertyPanel;
class TReportTemplate;
struct TReportObject;
struct TReportBand;
struct TReportPage;
enum class TBandKind;
enum class TObjectKind;

class TReportDesignerFrm : public QDialog {
    Q_OBJECT
public:
    // How the selected objects are lined up with the first one selected.
    enum class TAlign { Left, Right, Top, Bottom, HCenter, VCenter, SameWidth, SameHeight };

    // The report is not owned; its template is edited in place.
    TReportDesignerFrm(TRep& report, QWidget* parent = nullptr);

    static QString FileFilter();
    // The clipboard format of copied objects.
    static QString ObjectsMimeType();

    // The actions of the toolbars, callable directly. They work on the page shown.
    void AddBand(TBandKind kind);
    void AddObject(TObjectKind kind);
    // Deletes the selected objects, else the selected band.
    void DeleteSelection();
    void Copy();
    void Cut();
    // Pastes copied objects into the selected band (the first band when none is).
    void Paste();
    // Moves the selected band (its section, for a master band) one place up (-1) or down (+1).
    void MoveSelectedBand(int step);
    void AlignSelection(TAlign how);
    void SetPageIndex(int page);
    int PageIndex() const;
    // Adds a page with the paper and margins of the page shown, and shows it.
    void AddPage();
    void DeletePage();
    void SetZoom(double zoom);
    void OpenFile(const QString& fileName);
    void SaveAsFile(const QString& fileName);
    void SaveToDatabase();
    void SetPaper(double width, double height, bool landscape);

    TReportDesignCanvas* Canvas() const { return m_canvas; }
    QTreeWidget* FieldList() const { return m_fields; }
    TReportPropertyPanel* Properties() const { return m_properties; }
    QUndoStack& UndoStack() { return m_undo; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QComboBox* PaperBox() const { return m_paper; }
    QComboBox* ZoomBox() const { return m_zoom; }
    QComboBox* PageBox() const { return m_pages; }
    // Records the change just made to the template as one undo step.
    void Commit(const QString& what);
    // The first selected object, or the selected band; nullptr when none.
    TReportObject* SelectedObject() const;
    TReportBand* SelectedBand() const;
    QList<TReportObject*> SelectedObjects() const;
    TReportPage& CurrentPage() const;

public Q_SLOTS:
    void ShowPreview();

protected:
    void reject() override;

private:
    void BuildToolBars();
    void BuildFieldList();
    void TemplateReplaced();
    void EnsurePage();
    void SyncPageBox();
    void SyncPaperBox();
    void SyncTitle();
    TReportTemplate& Template() const;

    TRep& m_rep;
    QUndoStack m_undo;
    QByteArray m_snapshot;   // the template after the last undo step
    QToolBar* m_toolBar;
    QToolBar* m_layoutBar;
    QComboBox* m_paper;
    QComboBox* m_zoom;
    QComboBox* m_pages;
    QTreeWidget* m_fields;
    TReportDesignCanvas* m_canvas;
    QScrollArea* m_scroll;
    TReportPropertyPanel* m_properties;
};
