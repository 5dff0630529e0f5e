#pragma once
// Lays a template out into pages with the data of a scope.
//
// Per template page: the report title and page header open the first page, the page header and
// column header every later one, the page footer closes every page at its bottom. A master data
// band prints once per row of its data set (once when it has none), with its group headers and
// footers around it when a group condition changes, its detail bands (all rows of their data
// sets) after each row, and its footer after the last. The report summary follows the data.
// Bands that do not fit move to the next page.

#include "TPreparedReport.h"
#include "TReportScope.h"

class TReportRenderer {
public:
    // Neither is owned; both must outlive Run.
    TReportRenderer(const TReportTemplate& report, TReportScope& scope);
    // Throws Exception for expressions that fail (unknown data set, syntax).
    TPreparedReport Run();

private:
    struct Section;
    void RunPass(TPreparedReport& out);
    void RunPage(const TReportPage& page);
    void StartPage();
    void EndPage();
    // Places the band, on a new page when it does not fit; a data band names its data set and row.
    void PrintBand(const TReportBand* band, TDataSet* dataSet = nullptr, int row = -1);
    void PrintSection(const Section& section);
    void PrintRows(const TReportBand* header, const TReportBand* band, const TReportBand* footer);
    double MeasureBand(const TReportBand& band, QList<TPreparedItem>& items);
    const QList<TReportObject>& ObjectsOf(const TReportBand& band);
    TDataSet* DataSetOf(const TReportBand* band) const;

    const TReportTemplate& m_template;
    TReportScope& m_scope;
    TPreparedReport* m_out = nullptr;
    const TReportPage* m_page = nullptr;
    const TReportBand* m_title = nullptr;
    const TReportBand* m_pageHeader = nullptr;
    const TReportBand* m_columnHeader = nullptr;
    const TReportBand* m_pageFooter = nullptr;
    double m_y = 0;
    bool m_pageHasData = false;
    bool m_firstPage = true;
    QHash<const TDataSet*, std::pair<int, int>> m_pageRows;   // first and last row printed on the page
    QHash<const TReportBand*, QList<TReportObject>> m_autoObjects;
};

// Lays the template out with the scope's data (two passes when a text uses TotalPages).
TPreparedReport RenderReport(const TReportTemplate& report, TReportScope& scope);
