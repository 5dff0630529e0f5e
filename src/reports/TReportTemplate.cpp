/*
 * Converts report templates to and from XML and names the band kinds and paper sizes. ToXml writes
 * report, page, band and object elements; each object element is named by its kind, holds its text
 * as character data and a picture as base64 in a child picture element. FromXml reads the same
 * shape: absent attributes keep the struct defaults, unknown elements are skipped, and a wrong
 * root, a version outside 1..FormatVersion, an unknown band kind or a reader error throw through
 * Bad.
 */
#include "TReportTemplate.h"

#include "core/Errors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct KindName {
    TBandKind kind;
    const char* name;
    const char* caption;
};
// Kept in TBandKind's order because BandKindName and BandKindCaption index it with int(kind);
// FromXml searches it by name instead.
const KindName kBandKinds[] = {
    {TBandKind::ReportTitle, "ReportTitle", "报表标题"},   {TBandKind::PageHeader, "PageHeader", "页眉"},
    {TBandKind::ColumnHeader, "ColumnHeader", "栏目标题"}, {TBandKind::GroupHeader, "GroupHeader", "分组页眉"},
    {TBandKind::MasterData, "MasterData", "主数据"},       {TBandKind::DetailHeader, "DetailHeader", "明细标题"},
    {TBandKind::DetailData, "DetailData", "明细数据"},
    {TBandKind::DetailFooter, "DetailFooter", "明细页脚"}, {TBandKind::MasterFooter, "MasterFooter", "主数据页脚"},
    {TBandKind::GroupFooter, "GroupFooter", "分组页脚"},   {TBandKind::ReportSummary, "ReportSummary", "报表合计"},
    {TBandKind::PageFooter, "PageFooter", "页脚"},
};

// Same order as TObjectKind: WriteObject indexes it with int(o.Kind), and FromXml turns the
// matched index back into the kind.
const char* kObjectKinds[] = {"Text", "Line", "Rect", "Picture", "Barcode"};

// Up to 10 significant digits without trailing zeros, so 210 becomes "210" and 279.4 stays
// "279.4".
QString Num(double v) { return QString::number(v, 'g', 10); }

// HCenter is tested before Right, and Top before Bottom, so any other horizontal flag such as
// AlignJustify is written as Left and a vertical centre as Middle; the default alignment gives
// "Left,Middle".
QString AlignName(Qt::Alignment a) {
    QString h = a & Qt::AlignHCenter ? "Center" : a & Qt::AlignRight ? "Right" : "Left";
    QString v = a & Qt::AlignTop ? "Top" : a & Qt::AlignBottom ? "Bottom" : "Middle";
    return h + "," + v;
}

// Matches substrings, so any text without Top or Bottom reads as AlignVCenter, and "Center,Middle"
// gives AlignHCenter | AlignVCenter.
Qt::Alignment AlignFromName(const QString& s) {
    Qt::Alignment a;
    a |= s.contains("Center") ? Qt::AlignHCenter : s.contains("Right") ? Qt::AlignRight : Qt::AlignLeft;
    a |= s.contains("Top") ? Qt::AlignTop : s.contains("Bottom") ? Qt::AlignBottom : Qt::AlignVCenter;
    return a;
}

// Being noreturn, it lets FromXml's checks stand without a return after them; every message starts
// with the same prefix.
[[noreturn]] void Bad(const QString& why) {
    throw Exception(QStringLiteral("报表模板格式错误: ") + why);
}

// FrameWidth and Color are written only when they differ from a default object's, so ReadObject,
// which starts from the same defaults, restores them. Every attribute goes out before the text or
// picture element, since the writer can only add attributes before content.
void WriteObject(QXmlStreamWriter& w, const TReportObject& o) {
    static const TReportObject d;
    w.writeStartElement(kObjectKinds[int(o.Kind)]);
    if (!o.Name.isEmpty()) w.writeAttribute("name", o.Name);
    w.writeAttribute("left", Num(o.Left));
    w.writeAttribute("top", Num(o.Top));
    w.writeAttribute("width", Num(o.Width));
    w.writeAttribute("height", Num(o.Height));
    if (!o.Format.isEmpty()) w.writeAttribute("format", o.Format);
    // Font, alignment, wrap and stretch are written only for texts and bar codes, as only those
    // print text.
    if (o.Kind == TObjectKind::Text || o.Kind == TObjectKind::Barcode) {
        w.writeAttribute("font", o.Font.Family);
        w.writeAttribute("size", Num(o.Font.Size));
        if (o.Font.Bold) w.writeAttribute("bold", "1");
        if (o.Font.Italic) w.writeAttribute("italic", "1");
        if (o.Font.Underline) w.writeAttribute("underline", "1");
        w.writeAttribute("align", AlignName(o.Align));
        w.writeAttribute("wordwrap", o.WordWrap ? "1" : "0");
        if (o.Stretch) w.writeAttribute("stretch", "1");
    }
    if (o.Frame) w.writeAttribute("frame", QString::number(o.Frame));
    if (o.FrameWidth != d.FrameWidth) w.writeAttribute("framewidth", Num(o.FrameWidth));
    if (o.Color != d.Color) w.writeAttribute("color", o.Color.name());
    if (o.Fill.isValid()) w.writeAttribute("fill", o.Fill.name());
    if (o.Kind == TObjectKind::Barcode) w.writeAttribute("symbology", QString::number(o.BarcodeType));
    if (o.Kind == TObjectKind::Picture) {
        // A picture gets a child element rather than character data, and its Text is not written.
        w.writeTextElement("picture", QString::fromLatin1(o.Picture.toBase64()));
    } else if (!o.Text.isEmpty()) {
        w.writeCharacters(o.Text);
    }
    w.writeEndElement();
}

double Attr(const QXmlStreamAttributes& a, const char* name, double def) {
    return a.hasAttribute(name) ? a.value(name).toDouble() : def;
}
bool Flag(const QXmlStreamAttributes& a, const char* name, bool def) {
    // Only the exact value "1" is true, so "true" reads as false when present.
    return a.hasAttribute(name) ? a.value(name) == QLatin1String("1") : def;
}

// Called with the reader on the object's start element; the loop collects character data until the
// object's own end element, because readElementText consumes the picture element's end tag.
// Wordwrap defaults to true and the other flags to false, matching what WriteObject leaves out.
TReportObject ReadObject(QXmlStreamReader& r, TObjectKind kind) {
    TReportObject o;
    o.Kind = kind;
    const auto a = r.attributes();
    o.Name = a.value("name").toString();
    o.Left = Attr(a, "left", 0);
    o.Top = Attr(a, "top", 0);
    o.Width = Attr(a, "width", o.Width);
    o.Height = Attr(a, "height", o.Height);
    o.Format = a.value("format").toString();
    if (a.hasAttribute("font")) o.Font.Family = a.value("font").toString();
    o.Font.Size = Attr(a, "size", o.Font.Size);
    o.Font.Bold = Flag(a, "bold", false);
    o.Font.Italic = Flag(a, "italic", false);
    o.Font.Underline = Flag(a, "underline", false);
    if (a.hasAttribute("align")) o.Align = AlignFromName(a.value("align").toString());
    o.WordWrap = Flag(a, "wordwrap", true);
    o.Stretch = Flag(a, "stretch", false);
    // Read as a double and cast, so "15" gives all four frame sides.
    o.Frame = int(Attr(a, "frame", 0));
    o.FrameWidth = Attr(a, "framewidth", o.FrameWidth);
    if (a.hasAttribute("color")) o.Color = QColor(a.value("color").toString());
    if (a.hasAttribute("fill")) o.Fill = QColor(a.value("fill").toString());
    o.BarcodeType = int(Attr(a, "symbology", o.BarcodeType));
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters()) text += r.text();
        else if (r.isStartElement() && r.name() == QLatin1String("picture"))
            o.Picture = QByteArray::fromBase64(r.readElementText().toLatin1());
        else if (r.isEndElement()) break;
    }
    if (kind != TObjectKind::Picture) o.Text = text;   // a picture's text is the layout's whitespace
    return o;
}

}  // namespace

// Looked up by position in kBandKinds, relying on its order matching the enum.
QString BandKindName(TBandKind kind) { return QString::fromLatin1(kBandKinds[int(kind)].name); }
QString BandKindCaption(TBandKind kind) { return QString::fromUtf8(kBandKinds[int(kind)].caption); }
bool IsDataBand(TBandKind kind) { return kind == TBandKind::MasterData || kind == TBandKind::DetailData; }

QList<TPaperSize> PaperSizes() {
    return {{"A4", 210, 297},
            {"A5", 148, 210},
            {QStringLiteral("连续纸 241×279.4"), 241, 279.4},
            {QStringLiteral("连续纸二等分 241×139.7"), 241, 139.7},
            {QStringLiteral("连续纸三等分 241×93.1"), 241, 93.1}};
}

// True when there are no pages or no page has bands; pages without bands do not count.
bool TReportTemplate::IsEmpty() const {
    for (const TReportPage& p : Pages)
        if (!p.Bands.isEmpty()) return false;
    return true;
}

void TReportTemplate::Clear() {
    Pages.clear();
    Title.clear();
}

// Pretty-printed with one-space indent; the version attribute is what FromXml checks against
// FormatVersion.
QByteArray TReportTemplate::ToXml() const {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement("report");
    w.writeAttribute("version", QString::number(FormatVersion));
    if (!Title.isEmpty()) w.writeAttribute("title", Title);
    for (const TReportPage& p : Pages) {
        w.writeStartElement("page");
        w.writeAttribute("name", p.Name);
        w.writeAttribute("width", Num(p.Width));
        w.writeAttribute("height", Num(p.Height));
        w.writeAttribute("orientation", p.Landscape ? "landscape" : "portrait");
        // Written as one list in the order left, top, right, bottom, e.g. "10,10,10,10" for the
        // defaults; FromXml needs exactly four parts.
        w.writeAttribute("margins",
                         QStringList{Num(p.LeftMargin), Num(p.TopMargin), Num(p.RightMargin), Num(p.BottomMargin)}.join(','));
        for (const TReportBand& b : p.Bands) {
            w.writeStartElement("band");
            w.writeAttribute("kind", BandKindName(b.Kind));
            if (!b.Name.isEmpty()) w.writeAttribute("name", b.Name);
            w.writeAttribute("height", Num(b.Height));
            if (!b.DataSet.isEmpty()) w.writeAttribute("dataset", b.DataSet);
            if (!b.Condition.isEmpty()) w.writeAttribute("condition", b.Condition);
            if (b.Stretch) w.writeAttribute("stretch", "1");
            if (b.AutoColumns) w.writeAttribute("autocolumns", "1");
            if (b.AutoForm) w.writeAttribute("autoform", "1");
            for (const TReportObject& o : b.Objects) WriteObject(w, o);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

TReportTemplate TReportTemplate::FromXml(const QByteArray& xml) {
    TReportTemplate t;
    // Empty or whitespace-only input gives an empty template without touching the reader.
    if (xml.trimmed().isEmpty()) return t;
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != QLatin1String("report")) Bad(QStringLiteral("不是报表模板"));
    // A missing version reads as 0 and is rejected like a newer one.
    const int version = r.attributes().value("version").toInt();
    if (version < 1 || version > FormatVersion) Bad(QStringLiteral("不支持的版本 %1").arg(version));
    t.Title = r.attributes().value("title").toString();
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("page")) {
            r.skipCurrentElement();
            continue;
        }
        TReportPage p;
        auto a = r.attributes();
        p.Name = a.value("name").toString();
        p.Width = Attr(a, "width", p.Width);
        p.Height = Attr(a, "height", p.Height);
        // Any value other than "landscape", including none, means portrait.
        p.Landscape = a.value("orientation") == QLatin1String("landscape");
        const QStringList m = a.value("margins").toString().split(',');
        if (m.size() == 4) {
            p.LeftMargin = m[0].toDouble();
            p.TopMargin = m[1].toDouble();
            p.RightMargin = m[2].toDouble();
            p.BottomMargin = m[3].toDouble();
        }
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("band")) {
                r.skipCurrentElement();
                continue;
            }
            TReportBand b;
            a = r.attributes();
            const QString kind = a.value("kind").toString();
            bool known = false;
            for (const KindName& k : kBandKinds)
                if (kind == QLatin1String(k.name)) b.Kind = k.kind, known = true;
            if (!known) Bad(QStringLiteral("未知的区域 %1").arg(kind));
            b.Name = a.value("name").toString();
            b.Height = Attr(a, "height", b.Height);
            b.DataSet = a.value("dataset").toString();
            b.Condition = a.value("condition").toString();
            b.Stretch = Flag(a, "stretch", false);
            b.AutoColumns = Flag(a, "autocolumns", false);
            b.AutoForm = Flag(a, "autoform", false);
            while (r.readNextStartElement()) {
                int kindIndex = -1;
                // Object element names are checked against all five kinds; elements that match
                // none are skipped, unlike an unknown band kind, which throws.
                for (int i = 0; i < 5; ++i)
                    if (r.name() == QLatin1String(kObjectKinds[i])) kindIndex = i;
                if (kindIndex < 0) {
                    r.skipCurrentElement();
                    continue;
                }
                b.Objects.append(ReadObject(r, TObjectKind(kindIndex)));
            }
            p.Bands.append(b);
        }
        t.Pages.append(p);
    }
    // A malformed document ends the readNextStartElement loops early, so the error is only seen
    // here and the partial template is dropped by throwing.
    if (r.hasError()) Bad(r.errorString());
    return t;
}
