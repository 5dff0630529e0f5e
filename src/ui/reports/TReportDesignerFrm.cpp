#include "ui/reports/TReportDesignerFrm.h"

#include "ui/reports/TReportDesignCanvas.h"
#include "ui/reports/TReportPreviewFrm.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TDataSet.h"
#include "reports/TRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One undo step: the template before and after, as XML.
class TemplateChange : public QUndoCommand {
public:
    TemplateChange(std::function<void(const QByteArray&)> apply, QByteArray before, QByteArray after, const QString& text)
        : QUndoCommand(text), m_apply(std::move(apply)), m_before(std::move(before)), m_after(std::move(after)) {}
    void undo() override { m_apply(m_before); }
    void redo() override {
        if (m_first) m_first = false;   // the change is already made
        else m_apply(m_after);
    }

private:
    std::function<void(const QByteArray&)> m_apply;
    QByteArray m_before, m_after;
    bool m_first = true;
};

const struct {
    TBandKind kind;
} kBandMenu[] = {{TBandKind::ReportTitle},  {TBandKind::PageHeader},   {TBandKind::ColumnHeader},
                 {TBandKind::GroupHeader},  {TBandKind::MasterData},   {TBandKind::DetailHeader},
                 {TBandKind::DetailData},   {TBandKind::DetailFooter}, {TBandKind::MasterFooter},
                 {TBandKind::GroupFooter},  {TBandKind::ReportSummary}, {TBandKind::PageFooter}};

}  // namespace

QString TReportDesignerFrm::FileFilter() { return QStringLiteral("Fr3文件 (*.Fr3);;所有文件 (*.*)"); }

TReportDesignerFrm::TReportDesignerFrm(TRep& report, QWidget* parent) : QDialog(parent), m_rep(report) {
    setObjectName("TReportDesignerFrm");
    setWindowTitle(QStringLiteral("报表设计 - ") + report.Template().Title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 800);
    EnsurePage();
    m_snapshot = m_rep.Template().ToXml();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    m_toolBar->addAction(QStringLiteral("打开"), this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("打开"), {}, FileFilter());
        if (!file.isEmpty()) OpenFile(file);
    });
    m_toolBar->addAction(QStringLiteral("保存"), this, &TReportDesignerFrm::SaveToDatabase)->setObjectName("SaveAction");
    m_toolBar->addAction(QStringLiteral("另存为"), this, [this] {
        QFileDialog dialog(this, QStringLiteral("另存为"), {}, FileFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("fr3");
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) SaveAsFile(dialog.selectedFiles().first());
    });
    m_toolBar->addSeparator();
    QAction* undo = m_undo.createUndoAction(this, QStringLiteral("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo.createRedoAction(this, QStringLiteral("重做"));
    redo->setShortcut(QKeySequence::Redo);
    m_toolBar->addAction(undo);
    m_toolBar->addAction(redo);
    m_toolBar->addSeparator();
    auto* bandMenu = new QMenu(this);
    for (const auto& b : kBandMenu) bandMenu->addAction(BandKindCaption(b.kind), this, [this, k = b.kind] { AddBand(k); });
    auto* bandButton = new QToolButton(this);
    bandButton->setText(QStringLiteral("添加区域"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(bandButton);
    m_toolBar->addAction(QStringLiteral("文本"), this, [this] { AddObject(TObjectKind::Text); });
    m_toolBar->addAction(QStringLiteral("线条"), this, [this] { AddObject(TObjectKind::Line); });
    m_toolBar->addAction(QStringLiteral("矩形"), this, [this] { AddObject(TObjectKind::Rect); });
    m_toolBar->addAction(QStringLiteral("图片"), this, [this] { AddObject(TObjectKind::Picture); });
    m_toolBar->addAction(QStringLiteral("条码"), this, [this] { AddObject(TObjectKind::Barcode); });
    QAction* del = m_toolBar->addAction(QStringLiteral("删除"), this, &TReportDesignerFrm::DeleteSelection);
    del->setShortcut(QKeySequence::Delete);
    m_toolBar->addSeparator();
    m_paper = new QComboBox(this);
    for (const TPaperSize& p : PaperSizes()) {
        m_paper->addItem(p.Name + QStringLiteral(" 纵向"), QVariantList{p.Width, p.Height, false});
        m_paper->addItem(p.Name + QStringLiteral(" 横向"), QVariantList{p.Width, p.Height, true});
    }
    m_paper->addItem(QStringLiteral("自定义"));
    m_toolBar->addWidget(m_paper);
    connect(m_paper, &QComboBox::activated, this, [this](int i) {
        const QVariantList v = m_paper->itemData(i).toList();
        if (v.size() == 3) SetPaper(v[0].toDouble(), v[1].toDouble(), v[2].toBool());
    });
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("预览"), this, &TReportDesignerFrm::ShowPreview);

    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);
    m_fields = new QTreeWidget(splitter);
    m_fields->setObjectName("FieldList");
    m_fields->setHeaderLabel(QStringLiteral("数据字段与变量"));
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    m_scroll = new QScrollArea(splitter);
    m_canvas = new TReportDesignCanvas;
    m_canvas->SetTemplate(&m_rep.Template());
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* propertyScroll = new QScrollArea(splitter);
    propertyScroll->setWidgetResizable(true);
    m_properties = new QWidget;
    m_properties->setObjectName("Properties");
    propertyScroll->setWidget(m_properties);
    splitter->setSizes({220, 760, 280});
    splitter->setStretchFactor(1, 1);

    connect(m_canvas, &TReportDesignCanvas::selectionChanged, this, &TReportDesignerFrm::BuildProperties);
    connect(m_canvas, &TReportDesignCanvas::edited, this, [this] { Commit(QStringLiteral("移动")); });
    connect(m_canvas, &TReportDesignCanvas::fieldDropped, this, [this](int band, const QString& text, QPointF at) {
        TReportObject o;
        o.Text = text;
        o.Left = at.x();
        o.Top = at.y();
        o.Width = 35;
        o.Height = std::min(6.0, m_rep.Template().Pages[0].Bands[band].Height);
        m_rep.Template().Pages[0].Bands[band].Objects << o;
        Commit(QStringLiteral("添加字段"));
        m_canvas->Select(band, int(m_rep.Template().Pages[0].Bands[band].Objects.size()) - 1);
    });
    BuildFieldList();
    BuildProperties();
}

void TReportDesignerFrm::EnsurePage() {
    // An empty template designs as one empty A4 page.
    if (m_rep.Template().Pages.isEmpty()) m_rep.Template().Pages << TReportPage{};
}

void TReportDesignerFrm::BuildFieldList() {
    m_fields->clear();
    for (const auto& [name, ds] : m_rep.DataSets()) {
        auto* top = new QTreeWidgetItem(m_fields, {name});
        top->setFlags(Qt::ItemIsEnabled);
        for (const TField* f : ds->Fields()) {
            const QString label = f->DisplayLabel.isEmpty() || f->DisplayLabel == f->FieldName
                                      ? f->FieldName
                                      : f->FieldName + QStringLiteral(" - ") + f->DisplayLabel;
            auto* item = new QTreeWidgetItem(top, {label});
            item->setData(0, Qt::UserRole, QStringLiteral("[%1.\"%2\"]").arg(name, f->FieldName));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
    }
    auto* vars = new QTreeWidgetItem(m_fields, {QStringLiteral("变量")});
    vars->setFlags(Qt::ItemIsEnabled);
    QStringList names;
    for (const auto& v : m_rep.Variables()) names << v.first;
    names << "Page" << "TotalPages" << "Date" << "Line";
    for (const QString& n : names) {
        auto* item = new QTreeWidgetItem(vars, {n});
        item->setData(0, Qt::UserRole, QStringLiteral("[%1]").arg(n));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    m_fields->expandAll();
}

TReportBand* TReportDesignerFrm::SelectedBand() const {
    auto& bands = m_rep.Template().Pages[0].Bands;
    const int b = m_canvas->SelectedBand();
    return b >= 0 && b < bands.size() ? &bands[b] : nullptr;
}

TReportObject* TReportDesignerFrm::SelectedObject() const {
    TReportBand* band = SelectedBand();
    const int o = m_canvas->SelectedObject();
    return band && o >= 0 && o < band->Objects.size() ? &band->Objects[o] : nullptr;
}

void TReportDesignerFrm::Commit(const QString& what) {
    const QByteArray after = m_rep.Template().ToXml();
    if (after == m_snapshot) return;
    auto apply = [this](const QByteArray& xml) {
        const int band = m_canvas->SelectedBand(), object = m_canvas->SelectedObject();
        m_rep.Template() = TReportTemplate::FromXml(xml);
        m_snapshot = xml;
        TemplateReplaced();
        const auto& bands = m_rep.Template().Pages[0].Bands;
        if (band < bands.size() && object < int(band >= 0 ? bands[band].Objects.size() : 0)) m_canvas->Select(band, object);
    };
    m_undo.push(new TemplateChange(apply, m_snapshot, after, what));
    m_snapshot = after;
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
}

void TReportDesignerFrm::TemplateReplaced() {
    EnsurePage();
    m_canvas->SetTemplate(&m_rep.Template());
    BuildProperties();
}

void TReportDesignerFrm::AddBand(TBandKind kind) {
    auto& bands = m_rep.Template().Pages[0].Bands;
    TReportBand band;
    band.Kind = kind;
    band.Height = 10;
    if (IsDataBand(kind) || kind == TBandKind::DetailHeader || kind == TBandKind::ColumnHeader)
        band.DataSet = kind == TBandKind::MasterData ? QStringLiteral("d0") : QStringLiteral("d1");
    if (kind == TBandKind::ColumnHeader) band.DataSet = QStringLiteral("d0");
    // Bands keep the order in which they print.
    int at = 0;
    while (at < bands.size() && int(bands[at].Kind) <= int(kind)) ++at;
    bands.insert(at, band);
    Commit(QStringLiteral("添加区域"));
    m_canvas->Select(at, -1);
}

void TReportDesignerFrm::AddObject(TObjectKind kind) {
    auto& bands = m_rep.Template().Pages[0].Bands;
    int b = m_canvas->SelectedBand();
    if (b < 0) {
        if (bands.isEmpty()) {
            ShowInfo(QStringLiteral("请先添加一个区域."));
            return;
        }
        b = 0;
    }
    TReportObject o;
    o.Kind = kind;
    o.Left = 2;
    o.Top = 1;
    o.Height = std::min(6.0, bands[b].Height);
    if (kind == TObjectKind::Text) o.Text = QStringLiteral("文本");
    if (kind == TObjectKind::Line) o.Height = 0, o.Width = 60;
    if (kind == TObjectKind::Barcode) o.Text = QStringLiteral("123456789012"), o.Width = 50, o.Height = std::min(15.0, bands[b].Height);
    if (kind == TObjectKind::Picture) o.Width = o.Height = std::min(20.0, bands[b].Height);
    bands[b].Objects << o;
    Commit(QStringLiteral("添加对象"));
    m_canvas->Select(b, int(bands[b].Objects.size()) - 1);
}

void TReportDesignerFrm::DeleteSelection() {
    auto& bands = m_rep.Template().Pages[0].Bands;
    const int b = m_canvas->SelectedBand(), o = m_canvas->SelectedObject();
    if (b < 0) return;
    if (o >= 0) bands[b].Objects.removeAt(o);
    else bands.removeAt(b);
    m_canvas->Select(-1, -1);
    Commit(QStringLiteral("删除"));
}

void TReportDesignerFrm::SetPaper(double width, double height, bool landscape) {
    TReportPage& page = m_rep.Template().Pages[0];
    page.Width = width;
    page.Height = height;
    page.Landscape = landscape;
    Commit(QStringLiteral("纸张"));
    m_canvas->resize(m_canvas->sizeHint());
}

void TReportDesignerFrm::OpenFile(const QString& fileName) {
    // The template keeps its identifier: a later save writes the file's content to this row.
    m_rep.LoadFromFile(fileName);
    EnsurePage();
    Commit(QStringLiteral("打开"));
    TemplateReplaced();
}

void TReportDesignerFrm::SaveAsFile(const QString& fileName) { m_rep.SaveToFile(fileName); }

void TReportDesignerFrm::SaveToDatabase() {
    m_rep.SaveTemplate();
    m_undo.setClean();
}

void TReportDesignerFrm::ShowPreview() {
    try {
        TReportPreviewFrm frm(m_rep.Prepare(), m_rep.Template().Title, this);
        frm.exec();
    } catch (const Exception& e) {
        // A template being written may still name something unknown: say so and keep designing.
        MessageBox(e.Message(), windowTitle(), TMsgIcon::Warning);
    }
}

void TReportDesignerFrm::reject() {
    if (!m_undo.isClean() && Confirm(QStringLiteral("报表已修改,是否保存到数据库?"))) SaveToDatabase();
    QDialog::reject();
}

void TReportDesignerFrm::BuildProperties() {
    delete m_properties->layout();
    qDeleteAll(m_properties->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_form = new QFormLayout(m_properties);
    auto commitLater = [this](const QString& what) { Commit(what); };
    auto number = [&](const QString& label, double value, double max, std::function<void(double)> set) {
        auto* box = new QDoubleSpinBox(m_properties);
        box->setRange(0, max);
        box->setDecimals(1);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(value);
        connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, set, label, commitLater] {
            set(box->value());
            commitLater(label);
        });
        m_form->addRow(label, box);
        return box;
    };
    auto text = [&](const QString& label, const QString& value, std::function<void(const QString&)> set) {
        auto* edit = new QLineEdit(value, m_properties);
        edit->setObjectName(label);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, set, label, commitLater] {
            set(edit->text());
            commitLater(label);
        });
        m_form->addRow(label, edit);
        return edit;
    };
    auto check = [&](const QString& label, bool value, std::function<void(bool)> set) {
        auto* box = new QCheckBox(m_properties);
        box->setChecked(value);
        connect(box, &QCheckBox::toggled, this, [set, label, commitLater](bool on) {
            set(on);
            commitLater(label);
        });
        m_form->addRow(label, box);
        return box;
    };

    if (TReportObject* o = SelectedObject()) {
        if (o->Kind == TObjectKind::Text || o->Kind == TObjectKind::Barcode)
            text(QStringLiteral("文本"), o->Text, [this](const QString& v) { SelectedObject()->Text = v; });
        if (o->Kind == TObjectKind::Text)
            text(QStringLiteral("格式"), o->Format, [this](const QString& v) { SelectedObject()->Format = v; });
        number(QStringLiteral("左"), o->Left, 1000, [this](double v) { SelectedObject()->Left = v; });
        number(QStringLiteral("上"), o->Top, 1000, [this](double v) { SelectedObject()->Top = v; });
        number(QStringLiteral("宽"), o->Width, 1000, [this](double v) { SelectedObject()->Width = v; });
        number(QStringLiteral("高"), o->Height, 1000, [this](double v) { SelectedObject()->Height = v; });
        if (o->Kind == TObjectKind::Text) {
            auto* font = new QFontComboBox(m_properties);
            font->setCurrentFont(QFont(o->Font.Family));
            connect(font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
                SelectedObject()->Font.Family = f.family();
                Commit(QStringLiteral("字体"));
            });
            m_form->addRow(QStringLiteral("字体"), font);
            auto* size = new QDoubleSpinBox(m_properties);
            size->setRange(4, 96);
            size->setDecimals(1);
            size->setValue(o->Font.Size);
            connect(size, &QDoubleSpinBox::editingFinished, this, [this, size] {
                SelectedObject()->Font.Size = size->value();
                Commit(QStringLiteral("字号"));
            });
            m_form->addRow(QStringLiteral("字号"), size);
            check(QStringLiteral("粗体"), o->Font.Bold, [this](bool v) { SelectedObject()->Font.Bold = v; });
            check(QStringLiteral("斜体"), o->Font.Italic, [this](bool v) { SelectedObject()->Font.Italic = v; });
            auto* align = new QComboBox(m_properties);
            align->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
            align->setCurrentIndex(o->Align & Qt::AlignHCenter ? 1 : o->Align & Qt::AlignRight ? 2 : 0);
            connect(align, &QComboBox::activated, this, [this](int i) {
                const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
                SelectedObject()->Align = h[i] | (SelectedObject()->Align & Qt::AlignVertical_Mask);
                Commit(QStringLiteral("对齐"));
            });
            m_form->addRow(QStringLiteral("对齐"), align);
            check(QStringLiteral("自动换行"), o->WordWrap, [this](bool v) { SelectedObject()->WordWrap = v; });
            check(QStringLiteral("伸展"), o->Stretch, [this](bool v) { SelectedObject()->Stretch = v; });
        }
        if (o->Kind == TObjectKind::Text || o->Kind == TObjectKind::Picture)
            check(QStringLiteral("边框"), o->Frame == FrameAll, [this](bool v) { SelectedObject()->Frame = v ? FrameAll : 0; });
        if (o->Kind != TObjectKind::Picture && o->Kind != TObjectKind::Barcode)
            number(QStringLiteral("线宽"), o->FrameWidth, 5, [this](double v) { SelectedObject()->FrameWidth = v; });
        if (o->Kind == TObjectKind::Barcode) {
            auto* type = new QComboBox(m_properties);
            const QList<QPair<QString, int>> types = {{"Code 128", 20}, {"EAN-13", 13}, {"Code 39", 8}, {"QR Code", 58}};
            for (const auto& [name, id] : types) type->addItem(name, id);
            type->setCurrentIndex(std::max(0, type->findData(o->BarcodeType)));
            connect(type, &QComboBox::activated, this, [this, type](int i) {
                SelectedObject()->BarcodeType = type->itemData(i).toInt();
                Commit(QStringLiteral("条码类型"));
            });
            m_form->addRow(QStringLiteral("条码类型"), type);
        }
        if (o->Kind == TObjectKind::Picture) {
            auto* choose = new QPushButton(QStringLiteral("选择图片..."), m_properties);
            connect(choose, &QPushButton::clicked, this, [this] {
                const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择图片"), {},
                                                                  QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
                QFile f(file);
                if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return;
                SelectedObject()->Picture = f.readAll();
                Commit(QStringLiteral("图片"));
            });
            m_form->addRow(QString(), choose);
        }
    } else if (TReportBand* b = SelectedBand()) {
        m_form->addRow(QStringLiteral("区域"), new QLabel(BandKindCaption(b->Kind), m_properties));
        number(QStringLiteral("高度"), b->Height, 1000, [this](double v) { SelectedBand()->Height = std::max(1.0, v); });
        if (b->Kind != TBandKind::ReportTitle && b->Kind != TBandKind::PageHeader && b->Kind != TBandKind::PageFooter &&
            b->Kind != TBandKind::ReportSummary) {
            auto* ds = new QComboBox(m_properties);
            ds->setEditable(true);
            ds->addItem(QString());
            for (const auto& d : m_rep.DataSets()) ds->addItem(d.first);
            ds->setCurrentText(b->DataSet);
            connect(ds, &QComboBox::currentTextChanged, this, [this](const QString& v) {
                SelectedBand()->DataSet = v;
                Commit(QStringLiteral("数据集"));
            });
            m_form->addRow(QStringLiteral("数据集"), ds);
        }
        if (b->Kind == TBandKind::GroupHeader)
            text(QStringLiteral("分组条件"), b->Condition, [this](const QString& v) { SelectedBand()->Condition = v; });
        if (IsDataBand(b->Kind) || b->Kind == TBandKind::ColumnHeader || b->Kind == TBandKind::DetailHeader)
            check(QStringLiteral("自动列"), b->AutoColumns, [this](bool v) { SelectedBand()->AutoColumns = v; });
        if (IsDataBand(b->Kind))
            check(QStringLiteral("自动表单"), b->AutoForm, [this](bool v) { SelectedBand()->AutoForm = v; });
    } else {
        TReportPage& page = m_rep.Template().Pages[0];
        text(QStringLiteral("标题"), m_rep.Template().Title, [this](const QString& v) { m_rep.Template().Title = v; });
        number(QStringLiteral("纸宽"), page.Width, 2000, [this](double v) { m_rep.Template().Pages[0].Width = v; });
        number(QStringLiteral("纸高"), page.Height, 2000, [this](double v) { m_rep.Template().Pages[0].Height = v; });
        check(QStringLiteral("横向"), page.Landscape, [this](bool v) { m_rep.Template().Pages[0].Landscape = v; });
        number(QStringLiteral("左边距"), page.LeftMargin, 100, [this](double v) { m_rep.Template().Pages[0].LeftMargin = v; });
        number(QStringLiteral("上边距"), page.TopMargin, 100, [this](double v) { m_rep.Template().Pages[0].TopMargin = v; });
        number(QStringLiteral("右边距"), page.RightMargin, 100, [this](double v) { m_rep.Template().Pages[0].RightMargin = v; });
        number(QStringLiteral("下边距"), page.BottomMargin, 100, [this](double v) { m_rep.Template().Pages[0].BottomMargin = v; });
    }
}
