#pragma once
// The print preview: the laid-out pages at their true size with zoom and page navigation,
// printing through the printer dialog and exports to PDF, pictures, XLSX and RTF. There is no
// edit button: templates change only in the designer.

#include "reports/TPreparedReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class QAction;

class TReportPreviewFrm : public QDialog {
    Q_OBJECT
public:
    TReportPreviewFrm(TPreparedReport report, const QString& title, QWidget* parent = nullptr);

    int PageIndex() const { return m_page; }
    int PageCount() const { return int(m_report.Pages.size()); }
    void ShowPage(int index);
    // Zoom as a factor of the true size (1 = 100%).
    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }
    // Writes the report in the format of the extension (pdf, png, jpg, xlsx, rtf); throws
    // Exception when it cannot. Returns the files written.
    QStringList ExportTo(const QString& fileName);
    QToolBar* ToolBar() const { return m_toolBar; }

public Q_SLOTS:
    void Print();
    void ExportWithDialog();

private:
    void Render();
    TPreparedReport m_report;
    QString m_title;
    int m_page = 0;
    double m_zoom = 1;
    QToolBar* m_toolBar;
    QScrollArea* m_scroll;
    QLabel* m_pageView;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QAction *m_first, *m_prior, *m_next, *m_last;
};
