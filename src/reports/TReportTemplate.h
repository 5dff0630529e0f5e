#pragma once
// A report template: pages of bands holding printable objects. Stored as versioned XML in
// report.Fr3File. All lengths are millimetres; fonts are in points.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

enum class TBandKind {
    ReportTitle,
    PageHeader,
    ColumnHeader,  // under the page header on every page: the column titles of a list
    GroupHeader,
    MasterData,
    DetailHeader,  // before the rows of a detail band: its column titles
    DetailData,
    DetailFooter,
    MasterFooter,
    GroupFooter,
    ReportSummary,
    PageFooter,
};

enum class TObjectKind { Text, Line, Rect, Picture, Barcode };

// Which sides of a text or rectangle have a frame line.
enum TFrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct TReportFont {
    QString Family = QStringLiteral("Noto Sans CJK SC");
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TReportFont&) const = default;
};

struct TReportObject {
    TObjectKind Kind = TObjectKind::Text;
    QString Name;
    double Left = 0, Top = 0, Width = 30, Height = 6;
    // Text: literal text with [expression] parts. Bar code: the data (may hold expressions).
    QString Text;
    // Applied to the value of an object whose text is one [expression]: ",0.00", "yyyy-mm-dd".
    QString Format;
    TReportFont Font;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
    int Frame = 0;               // TFrameSide bits
    double FrameWidth = 0.2;     // mm; also the width of lines
    QColor Color = Qt::black;
    QColor Fill;                 // invalid: transparent
    bool WordWrap = true;
    bool Stretch = false;        // grows downwards to fit its text, taking its band along
    QByteArray Picture;          // PNG/JPEG bytes
    int BarcodeType = 20;        // zint symbology (20 = Code 128)
    bool operator==(const TReportObject&) const = default;
};

struct TReportBand {
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Height = 8;
    QString DataSet;             // data bands: "d0", "d1"...; empty prints once
    QString Condition;           // group header: the expression whose change starts a group
    bool Stretch = false;
    // Data bands, column headers: one column per visible field of DataSet, added at print time,
    // so one template prints any list.
    bool AutoColumns = false;
    // Data bands: every visible field of DataSet as "label: value", three to a line.
    bool AutoForm = false;
    QList<TReportObject> Objects;
    bool operator==(const TReportBand&) const = default;
};

struct TReportPage {
    QString Name = QStringLiteral("Page1");
    double Width = 210, Height = 297;
    bool Landscape = false;      // Width and Height are swapped when printing
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    QList<TReportBand> Bands;
    double PaperWidth() const { return Landscape ? Height : Width; }
    double PaperHeight() const { return Landscape ? Width : Height; }
    bool operator==(const TReportPage&) const = default;
};

class TReportTemplate {
public:
    static constexpr int FormatVersion = 1;

    QList<TReportPage> Pages;
    QString Title;

    bool IsEmpty() const;
    void Clear();

    QByteArray ToXml() const;
    // Reads a template; an empty text gives an empty template. Throws Exception with
    // "报表模板格式错误" and the reader's message when the text is not a template, or was written
    // by a newer program.
    static TReportTemplate FromXml(const QByteArray& xml);

    bool operator==(const TReportTemplate&) const = default;
};

QString BandKindName(TBandKind kind);
// The caption the designer shows for a band kind.
QString BandKindCaption(TBandKind kind);
bool IsDataBand(TBandKind kind);

// Standard paper sizes offered for templates: name and size in millimetres.
struct TPaperSize {
    QString Name;
    double Width, Height;
};
QList<TPaperSize> PaperSizes();
