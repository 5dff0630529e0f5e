/*
 * Shows a prepared report one page at a time as an image in a scroll area, with a toolbar for
 * zoom, page navigation, printing and export. Page and zoom changes go through ShowPage or
 * SetZoom, which clamp their input and then call Render to redraw the page shown. Print and
 * ExportTo work on the whole prepared report, not on the page shown, unless the print dialog asks
 * for the current page.
 */
#include "ui/reports/TReportPreviewFrm.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "reports/TReportExport.h"
#include "reports/TReportPainter.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

TReportPreviewFrm::TReportPreviewFrm(TPreparedReport report, const QString& title, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_title(title) {
    setWindowTitle(QStringLiteral("预览 - ") + title);
    setObjectName("TReportPreviewFrm");
    resize(900, 700);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);

    QAction* print = m_toolBar->addAction(QStringLiteral("打印"), this, &TReportPreviewFrm::Print);
    print->setObjectName("PrintAction");
    QAction* exportAction = m_toolBar->addAction(QStringLiteral("导出"), this, &TReportPreviewFrm::ExportWithDialog);
    exportAction->setObjectName("ExportAction");
    m_toolBar->addSeparator();
    m_zoomBox = new QComboBox(this);
    // Each item's data is its zoom factor; the two fitting entries carry -1 (page width) and -2
    // (whole page), which the activated handler tells apart from real factors.
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_zoomBox->addItem(QStringLiteral("页宽"), -1.0);
    m_zoomBox->addItem(QStringLiteral("整页"), -2.0);
    // Index 2 is 100%, matching the initial m_zoom of 1.
    m_zoomBox->setCurrentIndex(2);
    m_toolBar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        // A positive factor is applied as it is; a fitting choice with no pages has nothing to
        // measure and falls back to 100%.
        if (z > 0 || m_report.Pages.isEmpty()) return SetZoom(z > 0 ? z : 1);
        const TPreparedPage& p = m_report.Pages[m_page];
        const double dpmm = logicalDpiX() / 25.4;
        // The 24 pixels are the label's 12-pixel margins on both sides. At 96 dpi a 210 mm page is
        // about 794 px at 100%; an 876 px viewport leaves 852, so fitting the width gives about
        // 1.07.
        const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
        const double byWidth = room.width() / (p.Width * dpmm), byHeight = room.height() / (p.Height * dpmm);
        // Whole page takes the smaller factor so that both width and height fit.
        SetZoom(z == -1.0 ? byWidth : std::min(byWidth, byHeight));
    });
    m_toolBar->addSeparator();
    m_first = m_toolBar->addAction(QStringLiteral("首页"), this, [this] { ShowPage(0); });
    m_prior = m_toolBar->addAction(QStringLiteral("上页"), this, [this] { ShowPage(m_page - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName("PageLabel");
    m_toolBar->addWidget(m_pageLabel);
    m_next = m_toolBar->addAction(QStringLiteral("下页"), this, [this] { ShowPage(m_page + 1); });
    m_last = m_toolBar->addAction(QStringLiteral("末页"), this, [this] { ShowPage(PageCount() - 1); });
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("关闭"), this, &QDialog::reject);

    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pageView = new QLabel;
    m_pageView->setObjectName("PageView");
    m_pageView->setContentsMargins(12, 12, 12, 12);
    m_scroll->setWidget(m_pageView);
    layout->addWidget(m_scroll, 1);
    ShowPage(0);
}

void TReportPreviewFrm::ShowPage(int index) {
    // The upper bound never drops below 0, so an empty report clamps to page 0.
    m_page = std::clamp(index, 0, std::max(0, PageCount() - 1));
    m_pageLabel->setText(QStringLiteral(" 第 %1 页 / 共 %2 页 ").arg(m_page + 1).arg(PageCount()));
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < PageCount() - 1);
    m_last->setEnabled(m_page < PageCount() - 1);
    Render();
}

void TReportPreviewFrm::SetZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    Render();
}

void TReportPreviewFrm::Render() {
    if (m_report.Pages.isEmpty()) return;
    // The screen's own resolution makes 100% the paper's true size.
    const double dpi = logicalDpiX() * m_zoom * devicePixelRatioF();
    // The image is made at device pixels: at 96 dpi, zoom 1.5 and a pixel ratio of 2 it is
    // rendered at 288 dpi, and the ratio set on it shows it at 144 logical dpi.
    QImage img = ReportPageImage(m_report.Pages[m_page], dpi);
    img.setDevicePixelRatio(devicePixelRatioF());
    m_pageView->setPixmap(QPixmap::fromImage(img));
    // The label is resized to the new pixmap so the scroll area can scroll over it.
    m_pageView->adjustSize();
}

void TReportPreviewFrm::Print() {
    if (m_report.Pages.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    // The painter's origin is the paper corner, and the paper size comes from the first page only.
    printer.setFullPage(true);
    const TPreparedPage& first = m_report.Pages.first();
    printer.setPageSize(QPageSize(QSizeF(first.Width, first.Height), QPageSize::Millimeter));
    printer.setFromTo(1, PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return;
    int from = 1, to = PageCount();
    // A page range is clipped to the pages that exist, and a To of 0 means the last page: 3 to 99
    // on a 10-page report prints pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(1, printer.fromPage());
        to = std::min(PageCount(), printer.toPage() > 0 ? printer.toPage() : PageCount());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    QPainter painter(&printer);
    for (int i = from; i <= to; ++i) {
        // A new sheet comes before every page but the first; pages count from 1 in the dialog and
        // from 0 in the list.
        if (i > from) printer.newPage();
        PaintReportPage(painter, m_report.Pages[i - 1], printer.resolution());
    }
}

QStringList TReportPreviewFrm::ExportTo(const QString& fileName) {
    // The extension is lower-cased, so a name ending in .PDF also gives a PDF.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == "pdf") {
        ExportPdf(m_report, fileName, m_title);
        return {fileName};
    }
    if (ext == "xlsx") {
        ExportXlsx(m_report, fileName);
        return {fileName};
    }
    if (ext == "rtf") {
        ExportRtf(m_report, fileName);
        return {fileName};
    }
    // Only the picture export can write several files, so it returns ExportImages' list; the other
    // formats return the single file named.
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return ExportImages(m_report, fileName);
    throw Exception(QStringLiteral("不支持的导出格式 %1").arg(ext));
}

void TReportPreviewFrm::ExportWithDialog() {
    QString filter;
    const QString name = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出"), m_title,
        QStringLiteral("PDF文件 (*.pdf);;PNG图片 (*.png);;JPEG图片 (*.jpg);;Excel文件 (*.xlsx);;RTF文件 (*.rtf)"), &filter);
    if (name.isEmpty()) return;
    QString file = name;
    // With no extension typed, the chosen filter's is appended: for "PDF文件 (*.pdf)" the text after
    // the star up to ')' gives ".pdf".
    if (QFileInfo(file).suffix().isEmpty()) {
        const int star = filter.indexOf("*.");
        file += filter.mid(star + 1, filter.indexOf(')', star) - star - 1);
    }
    ExportTo(file);
}
