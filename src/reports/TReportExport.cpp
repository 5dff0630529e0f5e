/*
 * Turns a prepared report into files. PDF and images are made by painting each page through the
 * report painter. XLSX and RTF are made by reading each band's text items back as lines, ordered
 * top to bottom and left to right. ReportRows maps those lines to spreadsheet cells and aligns
 * two-line column titles by the distinct left edges of the band's items. Every writer reports a
 * failure by throwing Exception through CannotWrite with the file name.
 */
#include "TReportExport.h"

#include "TReportPainter.h"
#include "core/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

[[noreturn]] void CannotWrite(const QString& fileName) {
    throw Exception(QStringLiteral("无法写入文件 %1").arg(fileName));
}

// Collects only text items and orders them by top, then by left. Tops less than 1 mm apart count
// as the same line, so items a fraction out of line still read left to right. stable_sort keeps
// band order for equal keys.
QList<const TPreparedItem*> TextsLeftToRight(const TPreparedBand& band) {
    QList<const TPreparedItem*> items;
    for (const TPreparedItem& item : band.Items)
        if (item.Object.Kind == TObjectKind::Text) items << &item;
    std::stable_sort(items.begin(), items.end(), [](auto a, auto b) {
        return qFuzzyCompare(a->Rect.top(), b->Rect.top()) || std::abs(a->Rect.top() - b->Rect.top()) < 1
                   ? a->Rect.left() < b->Rect.left()
                   : a->Rect.top() < b->Rect.top();
    });
    return items;
}

// The texts of a band line by line, each left to right. Column titles may take two lines (a
// shared upper part over its columns); any other band reads as one line, however it is laid out.
QList<QList<const TPreparedItem*>> TextLines(const TPreparedBand& band) {
    const QList<const TPreparedItem*> items = TextsLeftToRight(band);
    if (band.Kind != TBandKind::ColumnHeader && band.Kind != TBandKind::DetailHeader) return {items};
    QList<QList<const TPreparedItem*>> lines;
    for (const TPreparedItem* item : items) {
        // A new line starts when an item's top is 1 mm or more from the first item of the current
        // line; for example, tops 0, 0.4 and 5 make two lines.
        if (lines.isEmpty() || std::abs(item->Rect.top() - lines.last().first()->Rect.top()) >= 1) lines.emplaceBack();
        lines.last() << item;
    }
    return lines;
}

QByteArray RtfText(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == '\\' || c == '{' || c == '}') out += '\\', out += char(u);
        else if (c == '\n') out += "\\line ";
        else if (c == '\r') continue;
        else if (u < 128) out += char(u);
        else out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

}  // namespace

void ExportPdf(const TPreparedReport& report, const QString& fileName, const QString& title) {
    QPdfWriter writer(fileName);
    // This resolution is also passed to PaintReportPage, so one millimetre becomes 600 / 25.4
    // device units.
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("TradeBook"));
    auto pageSize = [](const TPreparedPage& p) { return QPageSize(QSizeF(p.Width, p.Height), QPageSize::Millimeter); };
    const QMarginsF none(0, 0, 0, 0);
    // The first page's size must be set before begin(); only later pages change it before
    // newPage().
    if (!report.Pages.isEmpty()) writer.setPageLayout(QPageLayout(pageSize(report.Pages.first()), QPageLayout::Portrait, none));
    QPainter painter;
    if (!painter.begin(&writer)) CannotWrite(fileName);
    for (int i = 0; i < report.Pages.size(); ++i) {
        if (i > 0) {
            // The layout is changed before newPage() so that the new page takes its own paper
            // size.
            writer.setPageLayout(QPageLayout(pageSize(report.Pages[i]), QPageLayout::Portrait, none));
            writer.newPage();
        }
        PaintReportPage(painter, report.Pages[i], writer.resolution());
    }
    // end() finishes the PDF file, so a failure here means the file was not written.
    if (!painter.end()) CannotWrite(fileName);
}

QStringList ExportImages(const TPreparedReport& report, const QString& fileName, double dotsPerInch) {
    QStringList files;
    const QFileInfo info(fileName);
    // Names for several pages are built from the directory, the name up to its last dot and the
    // suffix (png when there is none). For example, out/list.jpg with three pages gives
    // out/list_1.jpg, out/list_2.jpg and out/list_3.jpg.
    const QString base = info.path() + '/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    for (int i = 0; i < report.Pages.size(); ++i) {
        const QString name = report.Pages.size() == 1 ? fileName : QStringLiteral("%1_%2.%3").arg(base).arg(i + 1).arg(suffix);
        // The format comes from the suffix of the name; 92 is the quality passed to the encoder.
        if (!ReportPageImage(report.Pages[i], dotsPerInch).save(name, nullptr, 92)) CannotWrite(name);
        files << name;
    }
    return files;
}

QList<QVariantList> ReportRows(const TPreparedReport& report) {
    QList<QVariantList> rows;
    for (int p = 0; p < report.Pages.size(); ++p) {
        for (const TPreparedBand& band : report.Pages[p].Bands) {
            // Page headers and column titles are kept only from the first page and page footers
            // never, so the rows of later pages continue one table.
            const bool repeated = band.Kind == TBandKind::PageHeader || band.Kind == TBandKind::ColumnHeader;
            if (band.Kind == TBandKind::PageFooter || (p > 0 && repeated)) continue;
            const QList<QList<const TPreparedItem*>> lines = TextLines(band);
            // Titles in two lines keep each text in the column it stands over, so they head the figures.
            QList<double> lefts;
            // Column slots are the distinct left edges of all the band's items, within 0.01 mm,
            // sorted. Only bands of more than one line use them; other bands fill their cells in
            // reading order.
            if (lines.size() > 1)
                for (const TPreparedItem& item : band.Items)
                    if (!std::any_of(lefts.begin(), lefts.end(), [&](double l) { return std::abs(l - item.Rect.left()) < 0.01; }))
                        lefts << item.Rect.left();
            std::sort(lefts.begin(), lefts.end());
            for (const QList<const TPreparedItem*>& line : lines) {
                QVariantList row;
                for (const TPreparedItem* item : line) {
                    const QVariant& v = item->Value;
                    const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                                        v.typeId() == QMetaType::LongLong;
                    // A value stays a number only when the object has no format; otherwise the
                    // expanded, formatted text is written.
                    const QVariant cell = number && item->Object.Format.isEmpty() ? v : QVariant(item->Object.Text);
                    if (lefts.isEmpty()) {
                        row << cell;
                        continue;
                    }
                    // The slot is the first left edge not below the item's left minus 0.01. With
                    // lefts 0, 20 and 45, an item at 20 lands in column 1. Skipped slots are
                    // padded with invalid values.
                    const auto column = std::lower_bound(lefts.begin(), lefts.end(), item->Rect.left() - 0.01) - lefts.begin();
                    while (row.size() <= column) row << QVariant();
                    row[column] = cell;
                }
                if (!row.isEmpty()) rows << row;
            }
        }
    }
    return rows;
}

void ExportXlsx(const TPreparedReport& report, const QString& fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    // The path is passed in the local file-system encoding.
    lxw_workbook* book = workbook_new(path.constData());
    if (!book) CannotWrite(fileName);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const QList<QVariantList> rows = ReportRows(report);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            // Invalid cells are padding and stay blank. Strings are written as UTF-8 text and
            // anything else as a number.
            if (!v.isValid()) continue;
            if (v.typeId() == QMetaType::QString)
                worksheet_write_string(sheet, r, c, v.toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(sheet, r, c, v.toDouble(), nullptr);
        }
    }
    // The workbook is written when it is closed, so write errors show up here.
    if (workbook_close(book) != LXW_NO_ERROR) CannotWrite(fileName);
}

void ExportRtf(const TPreparedReport& report, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) CannotWrite(fileName);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n";
    // An inch is 1440 twips and 25.4 mm, giving about 56.7 twips per millimetre.
    constexpr double twipsPerMm = 1440 / 25.4;
    for (int p = 0; p < report.Pages.size(); ++p) {
        const TPreparedPage& page = report.Pages[p];
        // Paper size and 567-twip margins (about 10 mm) are written once, from the first page;
        // later pages only add a page break.
        if (p == 0)
            out += "\\paperw" + QByteArray::number(qRound(page.Width * twipsPerMm)) + "\\paperh" +
                   QByteArray::number(qRound(page.Height * twipsPerMm)) + "\\margl567\\margr567\\margt567\\margb567\n";
        else
            out += "\\page\n";
        for (const TPreparedBand& band : page.Bands) {
            const QList<QList<const TPreparedItem*>> lines = TextLines(band);
            // bandLeft becomes the leftmost text of the band. It starts at the page width, the
            // largest left any item on the page can have.
            double bandLeft = page.Width;
            for (const auto& line : lines)
                for (const TPreparedItem* item : line) bandLeft = std::min(bandLeft, item->Rect.left());
            for (const QList<const TPreparedItem*>& items : lines) {
                if (items.isEmpty()) continue;
                // A lower title line may start past the first column: tab to it.
                const int first = lines.size() > 1 && items[0]->Rect.left() > bandLeft + 0.5 ? 0 : 1;
                out += "\\pard\\plain\\f0";
                for (int i = first; i < items.size(); ++i)
                    out += "\\tx" + QByteArray::number(qMax(0, qRound((items[i]->Rect.left() - 10) * twipsPerMm)));
                out += ' ';
                for (int i = 0; i < items.size(); ++i) {
                    const TReportObject& o = items[i]->Object;
                    if (i >= first) out += "\\tab ";
                    // RTF sizes are in half points, so 9 pt becomes \fs18. Bold is switched on or
                    // off for each item.
                    out += "\\fs" + QByteArray::number(qRound(o.Font.Size * 2)) + (o.Font.Bold ? "\\b " : "\\b0 ");
                    out += RtfText(o.Text);
                }
                out += "\\par\n";
            }
        }
    }
    out += "}\n";
    // A short write counts as a failure.
    if (file.write(out) != out.size()) CannotWrite(fileName);
}
