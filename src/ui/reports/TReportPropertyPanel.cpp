/*
 * Builds a form of editors for whatever the designer has selected and writes each edit straight
 * into the template. Rebuild picks the form from m_targets: the selected objects if there are any,
 * else the selected band, else the page with the template title. Each editor's handler fetches its
 * targets again when it fires, changes them, and emits changed with the property's caption, once
 * per edit. The form is thrown away and rebuilt on each Rebuild, so its editors show the values
 * the targets had at that moment.
 */
#include "ui/reports/TReportPropertyPanel.h"

#include "reports/TReportBandOrder.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Named colours for the colour lists; each item carries its QColor as data so that ColourBox can
// find the current colour among them.
const struct {
    const char* name;
    QRgb rgb;
} kColours[] = {{"黑色", 0x000000}, {"深灰", 0x404040}, {"灰色", 0x808080}, {"浅灰", 0xE8E8E8}, {"白色", 0xFFFFFF},
                {"红色", 0xC00000}, {"蓝色", 0x0040C0}, {"绿色", 0x008000}, {"黄色", 0xFFF2B0}, {"浅蓝", 0xDDEBF7}};

QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter p(&pixmap);
    // A one-pixel rectangle from 0 to 13 covers pixels 0 through 13, so the grey frame lies on the
    // outer edge of the 14-pixel swatch.
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

TReportPropertyPanel::TReportPropertyPanel(TTargets targets, QWidget* parent)
    : QWidget(parent), m_targets(std::move(targets)) {
    setObjectName("Properties");
}

// The empty first entry stands for no format; the format box is editable, so other format text can
// be typed as well.
QStringList TReportPropertyPanel::Formats() {
    return {QString(), ",0.00", "0.00", ",0", "0", "yyyy-mm-dd", QStringLiteral("yyyy年m月d日"), "yyyy-mm-dd hh:nn"};
}

// Applies one edit to each object targeted at the time it fires, then emits changed once rather
// than once per object.
void TReportPropertyPanel::ForObjects(const QString& what, const std::function<void(TReportObject&)>& set) {
    for (TReportObject* o : m_targets.Objects()) set(*o);
    Q_EMIT changed(what);
}

void TReportPropertyPanel::Rebuild() {
    // Signals are blocked before the editors are destroyed, so nothing they emit while going away
    // reaches the handlers that write to the targets.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->blockSignals(true);
    // A widget holds only one layout, so the old one is deleted before the new one is installed;
    // deleting a layout leaves its widgets, which the next line removes.
    delete m_form;
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_form = new QFormLayout(this);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const QList<TReportObject*> objects = m_targets.Objects();
    // Objects take precedence over the band, and the band over the page.
    if (!objects.isEmpty()) BuildObjects(objects);
    else if (const TReportBand* band = m_targets.Band()) BuildBand(*band);
    else if (const TReportPage* page = m_targets.Page()) BuildPage(*page, m_targets.Template()->Title);
}

namespace {

// Small editor factories: each names its widget after its caption, so tests and the help can
// find it.
template <class W>
W* Named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QDoubleSpinBox* NumberBox(QWidget* parent, const QString& name, double value, double min, double max,
                          const QString& suffix = QStringLiteral(" mm")) {
    auto* box = Named(new QDoubleSpinBox(parent), name);
    // The range is set before the value; otherwise a value such as a 210 mm paper width would be
    // clipped to the spin box's default maximum of 99.99.
    box->setRange(min, max);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(suffix);
    box->setValue(value);
    return box;
}

// A colour list: the usual colours, "无" first when none is allowed, "其他..." for any other.
QComboBox* ColourBox(QWidget* parent, const QString& name, const QColor& value, bool allowNone) {
    auto* box = Named(new QComboBox(parent), name);
    if (allowNone) box->addItem(QStringLiteral("无"), QColor());
    for (const auto& c : kColours) box->addItem(Swatch(QColor(c.rgb)), QString::fromUtf8(c.name), QColor(c.rgb));
    // An invalid colour selects entry 0, which is "无" when that is allowed and otherwise the first
    // named colour. A valid colour missing from the list gets its own entry so that the box still
    // shows it.
    int at = value.isValid() ? box->findData(value) : 0;
    if (at < 0) {
        box->addItem(Swatch(value), value.name(), value);
        at = box->count() - 1;
    }
    // "其他..." is always the last item and carries no data; the handler in BuildObjects recognises
    // it by its index.
    box->addItem(QStringLiteral("其他..."));
    box->setCurrentIndex(at);
    return box;
}

}  // namespace

void TReportPropertyPanel::BuildObjects(const QList<TReportObject*>& objects) {
    const TReportObject& o = *objects.first();
    const bool text = o.Kind == TObjectKind::Text, barcode = o.Kind == TObjectKind::Barcode;
    // With several objects selected, the form shows the first one's values and every edit goes to
    // all of them.
    if (objects.size() > 1) m_form->addRow(new QLabel(QStringLiteral("已选 %1 个对象,修改对全部有效").arg(objects.size()), this));
    // The helpers copy the caption and setter into their handlers, because the handlers run long
    // after BuildObjects has returned.
    auto lineEdit = [&](const QString& name, const QString& value, std::function<void(TReportObject&, const QString&)> set) {
        auto* edit = Named(new QLineEdit(value, this), name);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, name, set] {
            ForObjects(name, [&](TReportObject& x) { set(x, edit->text()); });
        });
        m_form->addRow(name, edit);
    };
    auto number = [&](const QString& name, double value, double min, double max, std::function<void(TReportObject&, double)> set) {
        auto* box = NumberBox(this, name, value, min, max);
        connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, name, set] {
            ForObjects(name, [&](TReportObject& x) { set(x, box->value()); });
        });
        m_form->addRow(name, box);
    };
    auto check = [&](const QString& name, bool value, std::function<void(TReportObject&, bool)> set, QBoxLayout* row = nullptr,
                     const QString& caption = {}) {
        auto* box = Named(new QCheckBox(caption, this), name);
        box->setChecked(value);
        connect(box, &QCheckBox::toggled, this, [this, name, set](bool on) {
            ForObjects(name, [&](TReportObject& x) { set(x, on); });
        });
        if (row) row->addWidget(box);
        else m_form->addRow(name, box);
    };
    auto colour = [&](const QString& name, const QColor& value, bool allowNone, std::function<void(TReportObject&, QColor)> set) {
        auto* box = ColourBox(this, name, value, allowNone);
        connect(box, &QComboBox::activated, this, [this, box, name, set, value](int i) {
            QColor c = box->itemData(i).value<QColor>();
            if (i == box->count() - 1) {   // 其他...
                // The dialog starts from the colour the form was built with. Cancelling it returns
                // an invalid colour and changes nothing.
                c = QColorDialog::getColor(value.isValid() ? value : Qt::white, this, name);
                if (!c.isValid()) return;
            }
            ForObjects(name, [&](TReportObject& x) { set(x, c); });
        });
        m_form->addRow(name, box);
    };

    // The text editor appears for a single object only, since each object keeps its own text.
    if (objects.size() == 1 && (text || barcode))
        lineEdit(QStringLiteral("文本"), o.Text, [](TReportObject& x, const QString& v) { x.Text = v; });
    if (text) {
        auto* format = Named(new QComboBox(this), QStringLiteral("格式"));
        format->setEditable(true);
        format->addItems(Formats());
        format->setCurrentText(o.Format);
        format->setToolTip(QStringLiteral("数字: ,0.00 两位小数带千分位; 日期: yyyy-mm-dd"));
        // Picking a list entry (activated) and finishing typed text (editingFinished) both apply
        // the box's current text in the same way.
        auto apply = [this, format] {
            ForObjects(QStringLiteral("格式"), [&](TReportObject& x) { x.Format = format->currentText(); });
        };
        connect(format, &QComboBox::activated, this, apply);
        connect(format->lineEdit(), &QLineEdit::editingFinished, this, apply);
        m_form->addRow(QStringLiteral("格式"), format);
    }
    // Position and size in millimetres, from 0 to 1000.
    number(QStringLiteral("左"), o.Left, 0, 1000, [](TReportObject& x, double v) { x.Left = v; });
    number(QStringLiteral("上"), o.Top, 0, 1000, [](TReportObject& x, double v) { x.Top = v; });
    number(QStringLiteral("宽"), o.Width, 0, 1000, [](TReportObject& x, double v) { x.Width = v; });
    number(QStringLiteral("高"), o.Height, 0, 1000, [](TReportObject& x, double v) { x.Height = v; });
    if (text || barcode) {
        auto* font = Named(new QFontComboBox(this), QStringLiteral("字体"));
        font->setCurrentFont(QFont(o.Font.Family));
        // This fires on every font change in the box, not only when editing finishes.
        connect(font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
            ForObjects(QStringLiteral("字体"), [&](TReportObject& x) { x.Font.Family = f.family(); });
        });
        m_form->addRow(QStringLiteral("字体"), font);
        // The font size runs from 4 to 96 and has no unit suffix.
        auto* size = NumberBox(this, QStringLiteral("字号"), o.Font.Size, 4, 96, QString());
        connect(size, &QDoubleSpinBox::editingFinished, this, [this, size] {
            ForObjects(QStringLiteral("字号"), [&](TReportObject& x) { x.Font.Size = size->value(); });
        });
        m_form->addRow(QStringLiteral("字号"), size);
    }
    if (text) {
        auto* style = new QHBoxLayout;
        check(QStringLiteral("粗体"), o.Font.Bold, [](TReportObject& x, bool v) { x.Font.Bold = v; }, style, QStringLiteral("粗体"));
        check(QStringLiteral("斜体"), o.Font.Italic, [](TReportObject& x, bool v) { x.Font.Italic = v; }, style, QStringLiteral("斜体"));
        check(QStringLiteral("下划线"), o.Font.Underline, [](TReportObject& x, bool v) { x.Font.Underline = v; }, style,
              QStringLiteral("下划线"));
        m_form->addRow(QStringLiteral("字形"), style);
        colour(QStringLiteral("文字颜色"), o.Color, false, [](TReportObject& x, QColor c) { x.Color = c; });
        colour(QStringLiteral("填充颜色"), o.Fill, true, [](TReportObject& x, QColor c) { x.Fill = c; });
        auto alignBox = [&](const QString& name, const QStringList& captions, const QList<Qt::Alignment>& values,
                            Qt::Alignment mask) {
            auto* box = Named(new QComboBox(this), name);
            box->addItems(captions);
            for (int i = 0; i < values.size(); ++i)
                if (o.Align & values[i]) box->setCurrentIndex(i);
            connect(box, &QComboBox::activated, this, [this, name, values, mask](int i) {
                // Only this axis's bits are replaced: with AlignRight|AlignBottom, choosing the
                // centre in the horizontal box gives AlignHCenter|AlignBottom.
                ForObjects(name, [&](TReportObject& x) { x.Align = values[i] | (x.Align & ~mask); });
            });
            m_form->addRow(name, box);
        };
        alignBox(QStringLiteral("水平对齐"), {QStringLiteral("左"), QStringLiteral("居中"), QStringLiteral("右")},
                 {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}, Qt::AlignHorizontal_Mask);
        alignBox(QStringLiteral("垂直对齐"), {QStringLiteral("上"), QStringLiteral("居中"), QStringLiteral("下")},
                 {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom}, Qt::AlignVertical_Mask);
        check(QStringLiteral("自动换行"), o.WordWrap, [](TReportObject& x, bool v) { x.WordWrap = v; });
        check(QStringLiteral("伸展"), o.Stretch, [](TReportObject& x, bool v) { x.Stretch = v; });
    }
    // Rectangles get their fill here because the fill editor above is for text objects only; for
    // lines and rectangles, Color is the line colour.
    if (o.Kind == TObjectKind::Rect)
        colour(QStringLiteral("填充颜色"), o.Fill, true, [](TReportObject& x, QColor c) { x.Fill = c; });
    if (o.Kind == TObjectKind::Line || o.Kind == TObjectKind::Rect)
        colour(QStringLiteral("线条颜色"), o.Color, false, [](TReportObject& x, QColor c) { x.Color = c; });
    if (text || o.Kind == TObjectKind::Picture) {
        // Each side on its own: a table's cells share their inner lines.
        auto* sides = new QHBoxLayout;
        const struct {
            const char* name;
            const char* caption;
            TFrameSide side;
        } kSides[] = {{"边框左", "左", FrameLeft}, {"边框上", "上", FrameTop}, {"边框右", "右", FrameRight}, {"边框下", "下", FrameBottom}};
        // Each box sets or clears only its own bit of Frame: with left and top set, unticking top
        // leaves left set.
        for (const auto& s : kSides)
            check(QString::fromUtf8(s.name), o.Frame & s.side,
                  [side = s.side](TReportObject& x, bool v) { x.Frame = v ? x.Frame | side : x.Frame & ~side; }, sides,
                  QString::fromUtf8(s.caption));
        m_form->addRow(QStringLiteral("边框"), sides);
    }
    // Every kind except barcode gets a line width from 0 to 5.
    if (o.Kind != TObjectKind::Barcode)
        number(QStringLiteral("线宽"), o.FrameWidth, 0, 5, [](TReportObject& x, double v) { x.FrameWidth = v; });
    if (barcode) {
        auto* type = Named(new QComboBox(this), QStringLiteral("条码类型"));
        const QList<QPair<QString, int>> types = {{"Code 128", 20}, {"EAN-13", 13}, {"Code 39", 8}, {"QR Code", 58}};
        for (const auto& [name, id] : types) type->addItem(name, id);
        // An unknown BarcodeType finds no entry (-1), so the first type is shown, and the object
        // keeps its value until a type is picked.
        type->setCurrentIndex(std::max(0, type->findData(o.BarcodeType)));
        connect(type, &QComboBox::activated, this, [this, type](int i) {
            ForObjects(QStringLiteral("条码类型"), [&](TReportObject& x) { x.BarcodeType = type->itemData(i).toInt(); });
        });
        m_form->addRow(QStringLiteral("条码类型"), type);
    }
    if (o.Kind == TObjectKind::Picture) {
        auto* choose = new QPushButton(QStringLiteral("选择图片..."), this);
        connect(choose, &QPushButton::clicked, this, [this] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择图片"), {},
                                                              QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
            QFile f(file);
            // Cancelling gives an empty name and leaves the pictures as they are; otherwise the
            // whole file is read and the same bytes go to every selected object.
            if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return;
            const QByteArray bytes = f.readAll();
            ForObjects(QStringLiteral("图片"), [&](TReportObject& x) { x.Picture = bytes; });
        });
        m_form->addRow(QString(), choose);
    }
}

void TReportPropertyPanel::BuildBand(const TReportBand& b) {
    // Band edits look up the selected band when they fire, not the band the form was built from;
    // changed is emitted either way.
    auto set = [this](const QString& name, std::function<void(TReportBand&)> change) {
        if (TReportBand* band = m_targets.Band()) change(*band);
        Q_EMIT changed(name);
    };
    m_form->addRow(QStringLiteral("区域"), new QLabel(BandKindCaption(b.Kind), this));
    auto* height = NumberBox(this, QStringLiteral("高度"), b.Height, 1, 1000);
    connect(height, &QDoubleSpinBox::editingFinished, this, [set, height] {
        set(QStringLiteral("高度"), [&](TReportBand& band) { band.Height = height->value(); });
    });
    m_form->addRow(QStringLiteral("高度"), height);
    // The data set editor is shown for bands that are not page bands, and for the column header as
    // well.
    if (!IsPageBand(b.Kind) || b.Kind == TBandKind::ColumnHeader) {
        auto* ds = Named(new QComboBox(this), QStringLiteral("数据集"));
        ds->setEditable(true);
        // The empty first entry stands for no data set; the box is editable, so a name not in the
        // list can be typed.
        ds->addItem(QString());
        ds->addItems(m_targets.DataSets());
        ds->setCurrentText(b.DataSet);
        // In the editable box, currentTextChanged fires on each keystroke, so each keystroke
        // writes the band and emits changed.
        connect(ds, &QComboBox::currentTextChanged, this, [set](const QString& v) {
            set(QStringLiteral("数据集"), [&](TReportBand& band) { band.DataSet = v; });
        });
        m_form->addRow(QStringLiteral("数据集"), ds);
    }
    auto check = [&](const QString& name, bool value, std::function<void(TReportBand&, bool)> change) {
        auto* box = Named(new QCheckBox(this), name);
        box->setChecked(value);
        connect(box, &QCheckBox::toggled, this, [set, name, change](bool on) {
            set(name, [&](TReportBand& band) { change(band, on); });
        });
        m_form->addRow(name, box);
    };
    if (b.Kind == TBandKind::GroupHeader) {
        auto* edit = Named(new QLineEdit(b.Condition, this), QStringLiteral("分组条件"));
        connect(edit, &QLineEdit::editingFinished, this, [set, edit] {
            set(QStringLiteral("分组条件"), [&](TReportBand& band) { band.Condition = edit->text(); });
        });
        m_form->addRow(QStringLiteral("分组条件"), edit);
    }
    check(QStringLiteral("伸展"), b.Stretch, [](TReportBand& band, bool v) { band.Stretch = v; });
    // Automatic columns apply to data bands and to the column and detail headers; automatic form
    // applies only to data bands.
    if (IsDataBand(b.Kind) || b.Kind == TBandKind::ColumnHeader || b.Kind == TBandKind::DetailHeader)
        check(QStringLiteral("自动列"), b.AutoColumns, [](TReportBand& band, bool v) { band.AutoColumns = v; });
    if (IsDataBand(b.Kind)) check(QStringLiteral("自动表单"), b.AutoForm, [](TReportBand& band, bool v) { band.AutoForm = v; });
}

void TReportPropertyPanel::BuildPage(const TReportPage& page, const QString& title) {
    auto* titleEdit = Named(new QLineEdit(title, this), QStringLiteral("标题"));
    connect(titleEdit, &QLineEdit::editingFinished, this, [this, titleEdit] {
        // The title is trimmed before it is stored in the template.
        m_targets.Template()->Title = titleEdit->text().trimmed();
        Q_EMIT changed(QStringLiteral("标题"));
    });
    m_form->addRow(QStringLiteral("标题"), titleEdit);
    auto number = [&](const QString& name, double value, double max, std::function<void(TReportPage&, double)> change) {
        // Captions ending in 距 are the margins, which may be 0, while the paper width and height
        // start at 10 mm. Paper goes up to 2000 mm and margins up to 100.
        auto* box = NumberBox(this, name, value, name.endsWith(u'距') ? 0 : 10, max);
        connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, name, change] {
            // The page is fetched when the edit finishes, not when the form was built.
            change(*m_targets.Page(), box->value());
            Q_EMIT changed(name);
        });
        m_form->addRow(name, box);
    };
    number(QStringLiteral("纸宽"), page.Width, 2000, [](TReportPage& p, double v) { p.Width = v; });
    number(QStringLiteral("纸高"), page.Height, 2000, [](TReportPage& p, double v) { p.Height = v; });
    auto* landscape = Named(new QCheckBox(this), QStringLiteral("横向"));
    landscape->setChecked(page.Landscape);
    connect(landscape, &QCheckBox::toggled, this, [this](bool on) {
        m_targets.Page()->Landscape = on;
        Q_EMIT changed(QStringLiteral("横向"));
    });
    m_form->addRow(QStringLiteral("横向"), landscape);
    number(QStringLiteral("左边距"), page.LeftMargin, 100, [](TReportPage& p, double v) { p.LeftMargin = v; });
    number(QStringLiteral("上边距"), page.TopMargin, 100, [](TReportPage& p, double v) { p.TopMargin = v; });
    number(QStringLiteral("右边距"), page.RightMargin, 100, [](TReportPage& p, double v) { p.RightMargin = v; });
    number(QStringLiteral("下边距"), page.BottomMargin, 100, [](TReportPage& p, double v) { p.BottomMargin = v; });
}
