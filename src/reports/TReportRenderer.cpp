/*
 * Lays a report template out into prepared pages. RunPage sorts a page's bands into sections of
 * group headers, a master band with its details, and footers. PrintSection walks the master rows,
 * opening and closing groups as their condition values change, and prints every detail band's rows
 * for each master row. PrintBand measures a band through MeasureBand, which expands texts against
 * the shared TReportScope, and starts a new page when the band would cross the page footer. Rows,
 * Ranges, Line and Page are set in the scope before each band, and RenderReport runs a second pass
 * when TotalPages is used.
 */
#include "TReportRenderer.h"

#include "TReportExpression.h"
#include "TReportPainter.h"
#include "core/Errors.h"
#include "core/TDataSet.h"

// A master band and the bands that hang on it, collected by RunPage from the order of the page's
// bands.
struct TReportRenderer::Section {
    QList<const TReportBand*> groupHeaders;   // outermost first
    QList<const TReportBand*> groupFooters;   // innermost first, as they follow the data
    const TReportBand* master = nullptr;
    // A detail data band with the header and footer around its rows; the whole detail prints once
    // per master row.
    struct Detail {
        const TReportBand* header = nullptr;
        const TReportBand* band = nullptr;
        const TReportBand* footer = nullptr;
    };
    QList<Detail> details;
    const TReportBand* masterFooter = nullptr;
};

namespace {

// A framed, bold, grey-filled, centred 9-point title cell that may stretch.
TReportObject TitleCell(const QString& text, double left, double top, double width, double height) {
    TReportObject o;
    o.Text = text;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    o.Frame = FrameAll;
    o.Font.Size = 9;
    o.Font.Bold = true;
    o.Fill = QColor(0xE8, 0xE8, 0xE8);
    o.Align = Qt::AlignCenter;
    o.Stretch = true;
    return o;
}

// The column titles of a list, one per label over the columns at lefts/widths. A label
// "期初结存|数量" titles its column in two rows, as the grids do: the upper part once over the
// adjacent columns that share it, the lower part under it; any other label then takes both rows.
// With no such label the titles are one row, as they always were.
QList<TReportObject> ColumnTitles(const QStringList& labels, const QList<double>& lefts, const QList<double>& widths,
                                  double rowHeight) {
    // A single label with '|' switches every title of the list to two rows.
    const bool twoRows = std::any_of(labels.begin(), labels.end(), [](const QString& l) { return l.contains(u'|'); });
    QList<TReportObject> out;
    int upperCell = -1;   // the upper cell the next column may share, while one is open
    for (int i = 0; i < labels.size(); ++i) {
        // When there are two rows, a plain label spans both of them and closes any open upper
        // cell.
        if (!twoRows || !labels[i].contains(u'|')) {
            out << TitleCell(labels[i], lefts[i], 0, widths[i], twoRows ? 2 * rowHeight : rowHeight);
            upperCell = -1;
            continue;
        }
        const QString upper = labels[i].section(u'|', 0, 0);
        // Adjacent columns with the same upper text widen the open upper cell to this column's
        // right edge. Lefts 0 and 30 with widths 30 and 25 give an upper cell 55 wide.
        if (upperCell >= 0 && out[upperCell].Text == upper) {
            out[upperCell].Width = lefts[i] + widths[i] - out[upperCell].Left;
        } else {
            upperCell = int(out.size());
            out << TitleCell(upper, lefts[i], 0, widths[i], rowHeight);
            // Growing would cover the row below; a shared caption has the room of its columns.
            out.last().Stretch = false;
        }
        // section(u'|', -1) takes the text after the last '|'.
        out << TitleCell(labels[i].section(u'|', -1), lefts[i], rowHeight, widths[i], rowHeight);
    }
    return out;
}

} // namespace

QStringList TPreparedReport::Texts() const {
    QStringList out;
    for (const TPreparedPage& page : Pages)
        for (const TPreparedBand& band : page.Bands)
            for (const TPreparedItem& item : band.Items)
                if (item.Object.Kind == TObjectKind::Text && !item.Object.Text.isEmpty()) out << item.Object.Text;
    return out;
}

TReportRenderer::TReportRenderer(const TReportTemplate& report, TReportScope& scope)
    : m_template(report), m_scope(scope) {}

// Each call prepares a fresh report; RenderReport calls it twice when TotalPages is needed.
TPreparedReport TReportRenderer::Run() {
    TPreparedReport out;
    RunPass(out);
    return out;
}

void TReportRenderer::RunPass(TPreparedReport& out) {
    m_out = &out;
    // Page restarts at 0 so that a second pass numbers its pages the same way.
    m_scope.Page = 0;
    m_firstPage = true;
    for (const TReportPage& page : m_template.Pages) RunPage(page);
    m_out = nullptr;
}

TDataSet* TReportRenderer::DataSetOf(const TReportBand* band) const {
    // A band with no data set prints once, and a named but unknown set throws.
    if (!band || band->DataSet.isEmpty()) return nullptr;
    TDataSet* ds = m_scope.FindDataSet(band->DataSet);
    if (!ds) throw Exception(QStringLiteral("报表引用了不存在的数据集 %1").arg(band->DataSet));
    return ds;
}

void TReportRenderer::RunPage(const TReportPage& page) {
    m_page = &page;
    m_title = m_pageHeader = m_columnHeader = m_pageFooter = nullptr;
    m_firstPage = true;   // each page of a template opens with its own title
    QList<Section> sections;
    QList<const TReportBand*> pendingGroups;
    const TReportBand* summary = nullptr;
    const TReportBand* pendingDetailHeader = nullptr;
    for (const TReportBand& band : page.Bands) {
        switch (band.Kind) {
        case TBandKind::ReportTitle: m_title = &band; break;
        case TBandKind::PageHeader: m_pageHeader = &band; break;
        case TBandKind::ColumnHeader: m_columnHeader = &band; break;
        case TBandKind::PageFooter: m_pageFooter = &band; break;
        case TBandKind::ReportSummary: summary = &band; break;
        // Group headers wait for the next master band and become its groups, outermost first.
        case TBandKind::GroupHeader: pendingGroups << &band; break;
        case TBandKind::MasterData:
            sections.append(Section{});
            sections.last().groupHeaders = pendingGroups;
            sections.last().master = &band;
            pendingGroups.clear();
            break;
        case TBandKind::DetailHeader:
            pendingDetailHeader = &band;
            break;
        case TBandKind::DetailData:
            if (sections.isEmpty()) {   // a detail band with no master prints as a master
                sections.append(Section{});
                sections.last().master = &band;
            } else {
                // A detail takes the last detail header seen since the previous detail band.
                sections.last().details.append({pendingDetailHeader, &band, nullptr});
            }
            pendingDetailHeader = nullptr;
            break;
        case TBandKind::DetailFooter:
            // Footers attach to the latest section or detail; when there is none they are dropped.
            if (!sections.isEmpty() && !sections.last().details.isEmpty()) sections.last().details.last().footer = &band;
            break;
        case TBandKind::MasterFooter:
            if (!sections.isEmpty()) sections.last().masterFooter = &band;
            break;
        case TBandKind::GroupFooter:
            if (!sections.isEmpty()) sections.last().groupFooters << &band;
            break;
        }
    }
    // The first page of each template page starts here; PrintBand adds further pages as rows
    // overflow.
    StartPage();
    for (const Section& s : sections) PrintSection(s);
    if (summary) {
        // Clearing the ranges leaves SUM in the summary with no group or page range.
        m_scope.Ranges.clear();
        PrintBand(summary);
    }
    EndPage();
}

void TReportRenderer::StartPage() {
    m_out->Pages.append(TPreparedPage{m_page->PaperWidth(), m_page->PaperHeight(), {}});
    // Page is counted up here, so it is 1 on the first page.
    ++m_scope.Page;
    m_y = m_page->TopMargin;
    m_pageHasData = false;
    m_pageRows.clear();
    // The report title prints only on the first page of each template page, above the page header
    // and column header.
    if (m_firstPage && m_title) PrintBand(m_title);
    m_firstPage = false;
    if (m_pageHeader) PrintBand(m_pageHeader);
    if (m_columnHeader) PrintBand(m_columnHeader);
    // The flag is cleared again after the headers, so a page holding only headers accepts the next
    // band even when it does not fit. This keeps PrintBand from breaking pages without end.
    m_pageHasData = false;
}

void TReportRenderer::EndPage() {
    if (!m_pageFooter) return;
    // Sums in the page footer add up the rows printed on this page.
    const auto savedRanges = m_scope.Ranges;
    // Each data set's range becomes the rows printed on this page, or the empty {0, -1} when none
    // were printed.
    for (auto it = m_scope.DataSets.begin(); it != m_scope.DataSets.end(); ++it)
        m_scope.Ranges[it.value()] = m_pageRows.value(it.value(), {0, -1});
    // The footer is placed against the bottom margin, wherever the content ended.
    m_y = m_page->PaperHeight() - m_page->BottomMargin - m_pageFooter->Height;
    const bool had = m_pageHasData;
    m_pageHasData = false;   // the footer never breaks the page
    QList<TPreparedItem> items;
    const double h = MeasureBand(*m_pageFooter, items);
    m_out->Pages.last().Bands.append({m_pageFooter->Kind, m_y, h, items});
    // The flag and the ranges are restored for the band that caused the break.
    m_pageHasData = had;
    m_scope.Ranges = savedRanges;
}

const QList<TReportObject>& TReportRenderer::ObjectsOf(const TReportBand& band) {
    // Bands without AutoColumns or AutoForm use their own objects. Generated objects are cached
    // for each band, so later calls return the same list.
    if (!band.AutoColumns && !band.AutoForm) return band.Objects;
    auto it = m_autoObjects.find(&band);
    if (it != m_autoObjects.end()) return it.value();
    QList<TReportObject> objects = band.Objects;
    TDataSet* ds = DataSetOf(&band);
    QList<TField*> fields;
    if (ds)
        for (TField* f : ds->Fields())
            if (f->Visible && f->Kind() != TStorageKind::Blob) fields << f;
    double total = 0;
    auto weight = [](const TField* f) {
        // A field's weight is its display width, else its size capped at 40, else 12. It is raised
        // to at least twice the label's length and at least 6; size 100 with a 4-character label
        // weighs 40.
        const int w = f->DisplayWidth > 0 ? f->DisplayWidth : f->Size() > 0 ? std::min(f->Size(), 40) : 12;
        return double(std::max({w, int(f->DisplayLabel.size()) * 2, 6}));
    };
    for (const TField* f : fields) total += weight(f);
    // Columns share the printable width in proportion to their weights: weights 40 and 20 on 180
    // mm give 120 mm and 60 mm.
    const double width = m_page->PaperWidth() - m_page->LeftMargin - m_page->RightMargin;
    // Bands that are not data bands, such as column headers, get titles; data bands get field
    // cells.
    const bool header = !IsDataBand(band.Kind);
    if (band.AutoForm) {
        // label: value, three pairs to a line
        const double cell = width / 3, line = 6;
        for (int i = 0; i < fields.size(); ++i) {
            TReportObject o;
            o.Left = (i % 3) * cell;
            o.Top = (i / 3) * line;
            o.Width = cell;
            o.Height = line;
            o.Font.Size = 9;
            o.WordWrap = false;
            o.Text = QStringLiteral("%1: [%2.\"%3\"]").arg(fields[i]->DisplayLabel, band.DataSet, fields[i]->FieldName);
            objects << o;
        }
        return m_autoObjects.insert(&band, objects).value();
    }
    double x = 0;
    QStringList labels;
    QList<double> lefts, widths;
    for (const TField* f : fields) {
        const double w = width * weight(f) / total;
        labels << (f->DisplayLabel.isEmpty() ? f->FieldName : f->DisplayLabel);
        lefts << x;
        widths << w;
        x += w;
    }
    if (header) {
        // The band's height is the height of one title row, so two-row titles are twice as tall.
        objects << ColumnTitles(labels, lefts, widths, band.Height);
        return m_autoObjects.insert(&band, objects).value();
    }
    for (int i = 0; i < fields.size(); ++i) {
        TReportObject o;
        o.Left = lefts[i];
        o.Top = 0;
        o.Width = widths[i];
        o.Height = band.Height;
        o.Frame = FrameAll;
        o.Font.Size = 9;
        o.Stretch = true;
        o.Text = QStringLiteral("[%1.\"%2\"]").arg(band.DataSet, fields[i]->FieldName);
        // Numeric fields align right and others left, all centred vertically.
        o.Align = (fields[i]->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        objects << o;
    }
    return m_autoObjects.insert(&band, objects).value();
}

double TReportRenderer::MeasureBand(const TReportBand& band, QList<TPreparedItem>& items) {
    const QList<TReportObject>& objects = ObjectsOf(band);
    // The band as designed reaches its lowest object (laid-out forms may pass the height given).
    double designed = band.Height;
    // A band 5 mm high with an object at top 4 and height 3 is treated as 7 mm.
    for (const TReportObject& o : objects) designed = std::max(designed, o.Top + o.Height);
    double height = designed;
    items.reserve(objects.size());
    for (const TReportObject& o : objects) {
        // Rects start at the band's top with the page's left margin added; they are moved down to
        // m_y at the end.
        TPreparedItem item{o, QRectF(m_page->LeftMargin + o.Left, o.Top, o.Width, o.Height), {}};
        if (o.Kind == TObjectKind::Text || o.Kind == TObjectKind::Barcode)
            item.Object.Text = ExpandReportText(o.Text, o.Format, m_scope, &item.Value);
        // A stretching band lets every text grow, so a long name never runs into the next row.
        if (o.Kind == TObjectKind::Text && (o.Stretch || band.Stretch)) {
            const double need = TextHeight(o, item.Object.Text, o.Width);
            // A text only grows; it never becomes shorter than designed.
            if (need > o.Height) item.Rect.setHeight(need);
        }
        height = std::max(height, item.Rect.bottom());
        items << item;
    }
    // A stretched band takes the objects that reach its bottom along, so table cells stay even.
    if (height > designed)
        for (TPreparedItem& item : items)
            if (item.Object.Kind != TObjectKind::Line && item.Object.Top + item.Object.Height >= designed - 0.01)
                item.Rect.setBottom(height);
    for (TPreparedItem& item : items) item.Rect.translate(0, m_y);
    return height;
}

void TReportRenderer::PrintBand(const TReportBand* band, TDataSet* dataSet, int row) {
    QList<TPreparedItem> items;
    double h = MeasureBand(*band, items);
    // The printable bottom leaves room for the page footer.
    const double limit = m_page->PaperHeight() - m_page->BottomMargin - (m_pageFooter ? m_pageFooter->Height : 0);
    // A band that does not fit starts a new page unless the page holds only headers. It is
    // measured again because the new page changes m_y and Page.
    if (m_y + h > limit + 0.001 && m_pageHasData) {
        EndPage();
        StartPage();
        items.clear();
        h = MeasureBand(*band, items);
    }
    m_out->Pages.last().Bands.append({band->Kind, m_y, h, items});
    m_y += h;
    m_pageHasData = true;
    // For each data set, the first and last rows printed on the page are kept for the SUMs of the
    // page footer.
    if (dataSet) {
        auto it = m_pageRows.find(dataSet);
        if (it == m_pageRows.end()) m_pageRows.insert(dataSet, {row, row});
        else it->second = row;
    }
}

void TReportRenderer::PrintRows(const TReportBand* header, const TReportBand* band, const TReportBand* footer) {
    TDataSet* ds = DataSetOf(band);
    // Without a data set the band prints once.
    const int count = ds ? ds->RecordCount() : 1;
    if (header) PrintBand(header);
    const QString name = band->DataSet;
    for (int row = 0; row < count; ++row) {
        // The detail set's row is chosen by its name, and Line counts from 1 within each run of
        // detail rows.
        if (ds) m_scope.Rows[name] = row;
        m_scope.Line = row + 1;
        PrintBand(band, ds, row);
    }
    if (footer) {
        // No range is left set for this data set, so SUM in the footer sees no range from a group
        // or page.
        if (ds) m_scope.Ranges.remove(ds);
        PrintBand(footer);
    }
}

void TReportRenderer::PrintSection(const Section& s) {
    TDataSet* ds = DataSetOf(s.master);
    const int count = ds ? ds->RecordCount() : 1;
    // A master set with no rows prints nothing, not even its group or master footers.
    if (count == 0) return;
    const QString name = s.master->DataSet;
    const int levels = int(s.groupHeaders.size());
    QStringList groupValues(levels);
    QList<int> groupStart(levels, 0);
    // Footers are stored innermost first, so level L's footer sits at index levels-1-L; with 3
    // levels, level 0 takes the last footer. Missing footers are allowed.
    auto footerOf = [&](int level) -> const TReportBand* {
        const int i = levels - 1 - level;
        return i < s.groupFooters.size() ? s.groupFooters[i] : nullptr;
    };
    // Closes the groups from the innermost level out to level from. Each footer prints with the
    // current row at the group's last row and Ranges set to the group's rows for SUM.
    auto closeGroups = [&](int from, int lastRow) {
        for (int level = levels - 1; level >= from; --level) {
            if (const TReportBand* f = footerOf(level)) {
                if (ds) {
                    m_scope.Rows[name] = lastRow;
                    m_scope.Ranges[ds] = {groupStart[level], lastRow};
                }
                PrintBand(f);
                if (ds) m_scope.Ranges.remove(ds);
            }
        }
    };
    for (int row = 0; row < count; ++row) {
        if (ds) m_scope.Rows[name] = row;
        int changed = levels;
        QStringList values(levels);
        for (int level = 0; level < levels; ++level) {
            // Each level's condition is evaluated at the current row and compared as printed text.
            values[level] = FormatReportValue(EvaluateExpression(s.groupHeaders[level]->Condition, m_scope), {});
            // changed becomes the outermost level whose value differs, and row 0 opens every
            // level. Values (A,X) followed by (A,Y) give changed 1.
            if (changed == levels && (row == 0 || values[level] != groupValues[level])) changed = level;
        }
        if (row > 0 && changed < levels) {
            // Footers print with the previous row current, then the current row is set again for
            // the new headers.
            closeGroups(changed, row - 1);
            if (ds) m_scope.Rows[name] = row;
        }
        for (int level = changed; level < levels; ++level) {
            groupStart[level] = row;
            PrintBand(s.groupHeaders[level]);
        }
        groupValues = values;
        m_scope.Line = row + 1;
        PrintBand(s.master, ds, row);
        // Every detail band prints all of its rows for each master row.
        for (const Section::Detail& d : s.details) PrintRows(d.header, d.band, d.footer);
    }
    // When there are no levels, closeGroups prints nothing.
    closeGroups(0, count - 1);
    if (s.masterFooter) {
        if (ds) m_scope.Ranges.remove(ds);
        PrintBand(s.masterFooter);
    }
}

TPreparedReport RenderReport(const TReportTemplate& report, TReportScope& scope) {
    TReportRenderer renderer(report, scope);
    TPreparedReport out = renderer.Run();
    // Any text containing TotalPages, in any case, triggers a second run, because the count is
    // known only after the first.
    bool usesTotal = false;
    for (const TReportPage& p : report.Pages)
        for (const TReportBand& b : p.Bands)
            for (const TReportObject& o : b.Objects) usesTotal |= o.Text.contains("TotalPages", Qt::CaseInsensitive);
    if (out.Pages.isEmpty()) out.Pages.append(TPreparedPage{});   // an empty template is one blank page
    if (usesTotal) {
        // The count is taken after any blank page has been added.
        scope.TotalPages = int(out.Pages.size());
        out = renderer.Run();
    }
    // Either way, scope.TotalPages holds the final page count afterwards.
    scope.TotalPages = int(out.Pages.size());
    return out;
}
