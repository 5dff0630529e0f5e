/*
 * A dialog that edits the template of a TRep through a field list, the design canvas and a
 * property panel, all working on one shared template. Each edit changes the template in place and
 * then calls Commit. Commit compares the template's XML with m_snapshot and pushes the before and
 * after XML as one undo step. Undo and redo rebuild the whole template from XML and repoint the
 * canvas, keeping the page and the selection that still exist. Saving to the database marks the
 * undo stack clean, which is what closing the dialog checks.
 */
#include "ui/reports/TReportDesignerFrm.h"

#include "ui/reports/TReportDesignCanvas.h"
#include "ui/reports/TReportPreviewFrm.h"
#include "ui/reports/TReportPropertyPanel.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TDataSet.h"
#include "reports/TRep.h"
#include "reports/TReportBandOrder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One undo step: the template before and after, as XML.
class TemplateChange : public QUndoCommand {
public:
    // apply is the designer's own function that replaces the template with the given XML and
    // refreshes the views.
    TemplateChange(std::function<void(const QByteArray&)> apply, QByteArray before, QByteArray after, const QString& text)
        : QUndoCommand(text), m_apply(std::move(apply)), m_before(std::move(before)), m_after(std::move(after)) {}
    void undo() override { m_apply(m_before); }
    void redo() override {
        // QUndoStack::push calls redo at once. Commit has already made the change, so the first
        // redo is skipped.
        if (m_first) m_first = false;   // the change is already made
        else m_apply(m_after);
    }

private:
    std::function<void(const QByteArray&)> m_apply;
    QByteArray m_before, m_after;
    bool m_first = true;
};

const TBandKind kBandMenu[] = {TBandKind::ReportTitle,  TBandKind::PageHeader,   TBandKind::ColumnHeader,
                               TBandKind::GroupHeader,  TBandKind::MasterData,   TBandKind::DetailHeader,
                               TBandKind::DetailData,   TBandKind::DetailFooter, TBandKind::MasterFooter,
                               TBandKind::GroupFooter,  TBandKind::ReportSummary, TBandKind::PageFooter};

// AlignSelection finds its undo caption as kAlignMenu[int(how)], so these entries must stay in the
// order of TAlign's values.
const struct {
    const char* caption;
    TReportDesignerFrm::TAlign how;
} kAlignMenu[] = {{"左对齐", TReportDesignerFrm::TAlign::Left},        {"右对齐", TReportDesignerFrm::TAlign::Right},
                  {"顶端对齐", TReportDesignerFrm::TAlign::Top},       {"底端对齐", TReportDesignerFrm::TAlign::Bottom},
                  {"水平居中", TReportDesignerFrm::TAlign::HCenter},   {"垂直居中", TReportDesignerFrm::TAlign::VCenter},
                  {"同宽", TReportDesignerFrm::TAlign::SameWidth},     {"同高", TReportDesignerFrm::TAlign::SameHeight}};

// Millimetre values within 0.05 count as equal, which absorbs rounding from XML and the spin
// boxes.
bool Near(double a, double b) { return std::abs(a - b) < 0.05; }

}  // namespace

QString TReportDesignerFrm::FileFilter() { return QStringLiteral("Fr3文件 (*.Fr3);;所有文件 (*.*)"); }
QString TReportDesignerFrm::ObjectsMimeType() { return QStringLiteral("application/x-tradebook-report-objects"); }

TReportDesignerFrm::TReportDesignerFrm(TRep& report, QWidget* parent) : QDialog(parent), m_rep(report) {
    setObjectName("ReportDesignerFrm");   // its help topic: ReportDesigner
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 800);
    EnsurePage();
    // Taken after EnsurePage, so the first undo step never returns to a template without pages.
    m_snapshot = Template().ToXml();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_layoutBar = new QToolBar(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_layoutBar);

    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);
    m_fields = new QTreeWidget(splitter);
    m_fields->setObjectName("FieldList");
    m_fields->setHeaderLabel(QStringLiteral("数据字段与变量"));
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    m_scroll = new QScrollArea(splitter);
    m_canvas = new TReportDesignCanvas;
    m_canvas->SetTemplate(&Template());
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* propertyScroll = new QScrollArea(splitter);
    propertyScroll->setWidgetResizable(true);
    // The panel reads everything through these callbacks. It therefore always sees the current
    // template, even after undo replaces its contents.
    m_properties = new TReportPropertyPanel({
        .Objects = [this] { return SelectedObjects(); },
        .Band = [this] { return SelectedBand(); },
        .Page = [this] { return &CurrentPage(); },
        .Template = [this] { return &Template(); },
        .DataSets = [this] {
            QStringList names;
            for (const auto& d : m_rep.DataSets()) names << d.first;
            return names;
        },
    });
    propertyScroll->setWidget(m_properties);
    splitter->setSizes({200, 740, 300});
    splitter->setStretchFactor(1, 1);
    BuildToolBars();

    connect(m_canvas, &TReportDesignCanvas::selectionChanged, m_properties, &TReportPropertyPanel::Rebuild);
    // An object picked by Tab or moved by the keys stays in sight.
    connect(m_canvas, &TReportDesignCanvas::selectionChanged, this, [this] {
        if (m_canvas->Selection().isEmpty()) return;
        const QRectF r = m_canvas->ObjectRect(m_canvas->Selection().first().Band, m_canvas->Selection().first().Object);
        // The margins are half the object's size plus 20 px, so the whole object and a little
        // border come into view.
        m_scroll->ensureVisible(int(r.center().x()), int(r.center().y()), int(r.width() / 2) + 20, int(r.height() / 2) + 20);
    });
    connect(m_canvas, &TReportDesignCanvas::edited, this, &TReportDesignerFrm::Commit);
    connect(m_properties, &TReportPropertyPanel::changed, this, &TReportDesignerFrm::Commit);
    connect(m_canvas, &TReportDesignCanvas::zoomChanged, this,
            [this](double z) { m_zoom->setCurrentText(QStringLiteral("%1%").arg(qRound(z * 100))); });
    connect(m_canvas, &TReportDesignCanvas::fieldDropped, this, [this](int band, const QString& text, QPointF at) {
        TReportObject o;
        o.Text = text;
        o.Left = at.x();
        o.Top = at.y();
        o.Width = 35;
        // The height is capped at 6 mm, or at the band's height when the band is lower.
        o.Height = std::min(6.0, CurrentPage().Bands[band].Height);
        CurrentPage().Bands[band].Objects << o;
        Commit(QStringLiteral("添加字段"));
        // Selecting after Commit leaves the new object selected with the panel rebuilt for it.
        m_canvas->Select(band, int(CurrentPage().Bands[band].Objects.size()) - 1);
    });
    BuildFieldList();
    SyncPageBox();
    SyncPaperBox();
    SyncTitle();
    m_properties->Rebuild();
}

void TReportDesignerFrm::BuildToolBars() {
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_layoutBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // When a key is given, the tooltip shows it in the platform's notation.
    auto add = [this](QToolBar* bar, const QString& caption, auto slot, QKeySequence key = {}) {
        QAction* a = bar->addAction(caption, this, slot);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setToolTip(caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + ")");
        }
        return a;
    };
    add(m_toolBar, QStringLiteral("打开"), [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("打开"), {}, FileFilter());
        if (!file.isEmpty()) OpenFile(file);
    });
    add(m_toolBar, QStringLiteral("保存"), &TReportDesignerFrm::SaveToDatabase, QKeySequence::Save)->setObjectName("SaveAction");
    add(m_toolBar, QStringLiteral("另存为"), [this] {
        QFileDialog dialog(this, QStringLiteral("另存为"), {}, FileFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("fr3");
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) SaveAsFile(dialog.selectedFiles().first());
    });
    m_toolBar->addSeparator();
    QAction* undo = m_undo.createUndoAction(this, QStringLiteral("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo.createRedoAction(this, QStringLiteral("重做"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Ctrl+Y is added as a redo key where the platform bindings lack it.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    redo->setShortcuts(redoKeys);
    m_toolBar->addAction(undo);
    m_toolBar->addAction(redo);
    m_toolBar->addSeparator();
    add(m_toolBar, QStringLiteral("剪切"), &TReportDesignerFrm::Cut, QKeySequence::Cut);
    add(m_toolBar, QStringLiteral("复制"), &TReportDesignerFrm::Copy, QKeySequence::Copy);
    add(m_toolBar, QStringLiteral("粘贴"), &TReportDesignerFrm::Paste, QKeySequence::Paste);
    add(m_toolBar, QStringLiteral("删除"), &TReportDesignerFrm::DeleteSelection, QKeySequence::Delete);
    // The action is added to the dialog rather than a toolbar, so the shortcut works without a
    // button.
    QAction* all = new QAction(this);   // Ctrl+A: every object of the selected band
    all->setShortcut(QKeySequence::SelectAll);
    connect(all, &QAction::triggered, this, [this] {
        QList<TDesignItem> items;
        if (TReportBand* band = SelectedBand())
            for (int i = 0; i < band->Objects.size(); ++i) items << TDesignItem{m_canvas->SelectedBand(), i};
        m_canvas->SetSelection(m_canvas->SelectedBand(), items);
    });
    addAction(all);
    m_toolBar->addSeparator();
    auto* bandMenu = new QMenu(this);
    for (TBandKind k : kBandMenu) bandMenu->addAction(BandKindCaption(k), this, [this, k] { AddBand(k); });
    auto* bandButton = new QToolButton(this);
    bandButton->setText(QStringLiteral("添加区域"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(bandButton);
    add(m_toolBar, QStringLiteral("区域上移"), [this] { MoveSelectedBand(-1); }, QKeySequence(Qt::CTRL | Qt::Key_Up));
    add(m_toolBar, QStringLiteral("区域下移"), [this] { MoveSelectedBand(1); }, QKeySequence(Qt::CTRL | Qt::Key_Down));
    m_toolBar->addSeparator();
    add(m_toolBar, QStringLiteral("文本"), [this] { AddObject(TObjectKind::Text); });
    add(m_toolBar, QStringLiteral("线条"), [this] { AddObject(TObjectKind::Line); });
    add(m_toolBar, QStringLiteral("矩形"), [this] { AddObject(TObjectKind::Rect); });
    add(m_toolBar, QStringLiteral("图片"), [this] { AddObject(TObjectKind::Picture); });
    add(m_toolBar, QStringLiteral("条码"), [this] { AddObject(TObjectKind::Barcode); });
    m_toolBar->addSeparator();
    add(m_toolBar, QStringLiteral("预览"), &TReportDesignerFrm::ShowPreview, QKeySequence(Qt::CTRL | Qt::Key_P));

    for (const auto& a : kAlignMenu)
        add(m_layoutBar, QString::fromUtf8(a.caption), [this, how = a.how] { AlignSelection(how); });
    m_layoutBar->addSeparator();
    m_pages = new QComboBox(this);
    m_pages->setObjectName("PageBox");
    connect(m_pages, &QComboBox::activated, this, &TReportDesignerFrm::SetPageIndex);
    m_layoutBar->addWidget(m_pages);
    add(m_layoutBar, QStringLiteral("添加页"), &TReportDesignerFrm::AddPage);
    add(m_layoutBar, QStringLiteral("删除页"), &TReportDesignerFrm::DeletePage);
    m_layoutBar->addSeparator();
    m_paper = new QComboBox(this);
    m_paper->setObjectName("PaperBox");
    for (const TPaperSize& p : PaperSizes()) {
        // Each paper size appears twice, portrait and landscape. The data [width, height,
        // landscape] is what SyncPaperBox compares against.
        m_paper->addItem(p.Name + QStringLiteral(" 纵向"), QVariantList{p.Width, p.Height, false});
        m_paper->addItem(p.Name + QStringLiteral(" 横向"), QVariantList{p.Width, p.Height, true});
    }
    m_paper->addItem(QStringLiteral("自定义"));
    m_layoutBar->addWidget(m_paper);
    connect(m_paper, &QComboBox::activated, this, [this](int i) {
        const QVariantList v = m_paper->itemData(i).toList();
        // The last entry carries no data, so its list is not of size 3 and falls through to the
        // custom-size path.
        if (v.size() == 3) return SetPaper(v[0].toDouble(), v[1].toDouble(), v[2].toBool());
        // A size of its own: typed in millimetres in the page's properties.
        m_canvas->Select(-1, -1);
        // The panel's spin box is looked up by its object name. If there is none, nothing takes
        // focus.
        if (auto* width = m_properties->findChild<QDoubleSpinBox*>(QStringLiteral("纸宽"))) {
            width->setFocus();
            width->selectAll();
        }
    });
    m_layoutBar->addSeparator();
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName("ZoomBox");
    m_zoom->setEditable(true);
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoom->addItem(QStringLiteral("%1%").arg(z));
    m_zoom->setCurrentText(QStringLiteral("100%"));
    m_zoom->setToolTip(QStringLiteral("显示比例 (Ctrl+滚轮)"));
    auto zoomFromBox = [this] {
        bool ok = false;
        // "125%" and " 125 " both give 1.25. Text that does not parse leaves the zoom alone. The
        // box is then rewritten to the zoom the canvas accepted, so "300%" shows "200%".
        const double z = m_zoom->currentText().remove(u'%').trimmed().toDouble(&ok);
        if (ok) SetZoom(z / 100);
        m_zoom->setCurrentText(QStringLiteral("%1%").arg(qRound(m_canvas->Zoom() * 100)));
    };
    connect(m_zoom, &QComboBox::activated, this, zoomFromBox);
    // Picking from the list and finishing typed text both apply the zoom.
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, zoomFromBox);
    m_layoutBar->addWidget(m_zoom);
}

TReportTemplate& TReportDesignerFrm::Template() const { return m_rep.Template(); }

void TReportDesignerFrm::EnsurePage() {
    // An empty template designs as one empty A4 page.
    if (Template().Pages.isEmpty()) Template().Pages << TReportPage{};
}

TReportPage& TReportDesignerFrm::CurrentPage() const {
    const int i = m_canvas ? m_canvas->PageIndex() : 0;
    // Before the canvas exists, index 0 is used. An index past the end falls back to the last
    // page.
    return Template().Pages[std::min(i, int(Template().Pages.size()) - 1)];
}

int TReportDesignerFrm::PageIndex() const { return m_canvas->PageIndex(); }

void TReportDesignerFrm::BuildFieldList() {
    m_fields->clear();
    for (const auto& [name, ds] : m_rep.DataSets()) {
        auto* top = new QTreeWidgetItem(m_fields, {name});
        top->setFlags(Qt::ItemIsEnabled);
        for (const TField* f : ds->Fields()) {
            // The display label is added only when it is set and differs from the field name.
            const QString label = f->DisplayLabel.isEmpty() || f->DisplayLabel == f->FieldName
                                      ? f->FieldName
                                      : f->FieldName + QStringLiteral(" - ") + f->DisplayLabel;
            auto* item = new QTreeWidgetItem(top, {label});
            // The expression reads [name."field"]. The canvas drop passes it back as the text of a
            // new object.
            item->setData(0, Qt::UserRole, QStringLiteral("[%1.\"%2\"]").arg(name, f->FieldName));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
    }
    auto* vars = new QTreeWidgetItem(m_fields, {QStringLiteral("变量")});
    vars->setFlags(Qt::ItemIsEnabled);
    QStringList names;
    for (const auto& v : m_rep.Variables()) names << v.first;
    // The built-in names follow the report's own variables and become [Page], [TotalPages] and so
    // on when dropped.
    names << "Page" << "TotalPages" << "Date" << "Line";
    for (const QString& n : names) {
        auto* item = new QTreeWidgetItem(vars, {n});
        item->setData(0, Qt::UserRole, QStringLiteral("[%1]").arg(n));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    m_fields->expandAll();
}

TReportBand* TReportDesignerFrm::SelectedBand() const {
    auto& bands = CurrentPage().Bands;
    const int b = m_canvas->SelectedBand();
    return b >= 0 && b < bands.size() ? &bands[b] : nullptr;
}

QList<TReportObject*> TReportDesignerFrm::SelectedObjects() const {
    QList<TReportObject*> out;
    auto& bands = CurrentPage().Bands;
    for (const TDesignItem& i : m_canvas->Selection())
        if (i.Band < bands.size() && i.Object < bands[i.Band].Objects.size()) out << &bands[i.Band].Objects[i.Object];
    return out;
}

TReportObject* TReportDesignerFrm::SelectedObject() const {
    const QList<TReportObject*> objects = SelectedObjects();
    return objects.isEmpty() ? nullptr : objects.first();
}

void TReportDesignerFrm::Commit(const QString& what) {
    const QByteArray after = Template().ToXml();
    // An edit that leaves the XML unchanged pushes no undo step.
    if (after == m_snapshot) return;
    auto apply = [this](const QByteArray& xml) {
        // The page and the selection stay where they are when they still exist.
        const int page = m_canvas->PageIndex(), band = m_canvas->SelectedBand();
        const QList<TDesignItem> selection = m_canvas->Selection();
        // The assignment replaces the contents in place, so pointers into the old bands and
        // objects no longer hold. That is why the canvas is given the template again.
        Template() = TReportTemplate::FromXml(xml);
        // The snapshot follows the applied XML so the next Commit diffs against what undo or redo
        // restored.
        m_snapshot = xml;
        EnsurePage();
        m_canvas->SetTemplate(&Template(), page);
        TemplateReplaced();
        // A band index no longer on the page becomes -1. SetSelection itself drops the objects
        // that vanished.
        m_canvas->SetSelection(band < CurrentPage().Bands.size() ? band : -1, selection);
    };
    m_undo.push(new TemplateChange(apply, m_snapshot, after, what));
    m_snapshot = after;
    // Band heights or paper may have changed, and the canvas size follows its sizeHint.
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
    SyncPageBox();
    SyncPaperBox();
    SyncTitle();
}

void TReportDesignerFrm::TemplateReplaced() {
    SyncPageBox();
    SyncPaperBox();
    SyncTitle();
    m_properties->Rebuild();
}

void TReportDesignerFrm::SyncTitle() { setWindowTitle(QStringLiteral("报表设计 - ") + Template().Title); }

void TReportDesignerFrm::SyncPageBox() {
    m_pages->clear();
    for (int i = 0; i < Template().Pages.size(); ++i) m_pages->addItem(QStringLiteral("第 %1 页").arg(i + 1));
    m_pages->setCurrentIndex(m_canvas->PageIndex());
}

void TReportDesignerFrm::SyncPaperBox() {
    // The box names the page's own paper; a size of no list is shown as it is.
    const TReportPage& page = CurrentPage();
    // The custom entry is always last. Only the entries before it carry size data.
    const int custom = m_paper->count() - 1;
    for (int i = 0; i < custom; ++i) {
        const QVariantList v = m_paper->itemData(i).toList();
        // An entry matches when width, height and orientation agree within Near's tolerance. The
        // custom entry's text is reset so it no longer shows an old size.
        if (Near(v[0].toDouble(), page.Width) && Near(v[1].toDouble(), page.Height) && v[2].toBool() == page.Landscape) {
            m_paper->setItemText(custom, QStringLiteral("自定义"));
            m_paper->setCurrentIndex(i);
            return;
        }
    }
    m_paper->setItemText(custom, QStringLiteral("自定义 %1×%2 mm%3")
                                     .arg(page.PaperWidth())
                                     .arg(page.PaperHeight())
                                     .arg(page.Landscape ? QStringLiteral(" 横向") : QString()));
    m_paper->setCurrentIndex(custom);
}

void TReportDesignerFrm::SetPageIndex(int page) {
    if (page < 0 || page >= Template().Pages.size()) return;
    m_canvas->SetTemplate(&Template(), page);
    SyncPageBox();
    SyncPaperBox();
    m_properties->Rebuild();
}

void TReportDesignerFrm::AddPage() {
    // The new page copies every setting of the current page except its bands and its name. With
    // two pages, the new one is named Page3.
    TReportPage page = CurrentPage();
    page.Bands.clear();
    page.Name = QStringLiteral("Page%1").arg(Template().Pages.size() + 1);
    Template().Pages << page;
    Commit(QStringLiteral("添加页"));
    // The boxes synced by Commit still show the old page, so SetPageIndex is what switches to and
    // shows the new one.
    SetPageIndex(int(Template().Pages.size()) - 1);
}

void TReportDesignerFrm::DeletePage() {
    // At least one page always remains.
    if (Template().Pages.size() < 2) return;
    const int page = PageIndex();
    Template().Pages.removeAt(page);
    // The canvas is repointed before Commit so its page index stays valid. Deleting page 3 of 3
    // shows page 2, index 1.
    m_canvas->SetTemplate(&Template(), std::min(page, int(Template().Pages.size()) - 1));
    Commit(QStringLiteral("删除页"));
    m_properties->Rebuild();
}

void TReportDesignerFrm::SetZoom(double zoom) {
    m_canvas->SetZoom(zoom);
    m_zoom->setCurrentText(QStringLiteral("%1%").arg(qRound(m_canvas->Zoom() * 100)));
}

void TReportDesignerFrm::AddBand(TBandKind kind) {
    auto& bands = CurrentPage().Bands;
    TReportBand band;
    band.Kind = kind;
    band.Height = 10;
    if (kind == TBandKind::MasterData || kind == TBandKind::ColumnHeader) band.DataSet = QStringLiteral("d0");
    if (kind == TBandKind::DetailData || kind == TBandKind::DetailHeader) band.DataSet = QStringLiteral("d1");
    // Bands keep the order in which they print; section bands join the selected section.
    const int at = BandInsertIndex(bands, kind, m_canvas->SelectedBand());
    bands.insert(at, band);
    Commit(QStringLiteral("添加区域"));
    m_canvas->Select(at, -1);
}

void TReportDesignerFrm::MoveSelectedBand(int step) {
    const int at = MoveBand(CurrentPage().Bands, m_canvas->SelectedBand(), step);
    // A negative index from MoveBand leaves without a commit or a selection change.
    if (at < 0) return;
    Commit(step < 0 ? QStringLiteral("区域上移") : QStringLiteral("区域下移"));
    m_canvas->Select(at, -1);
}

void TReportDesignerFrm::AddObject(TObjectKind kind) {
    auto& bands = CurrentPage().Bands;
    int b = m_canvas->SelectedBand();
    // With no band selected, the object goes to the first band. A page without bands gets a
    // message instead.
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
    // Lines are 60 mm long and flat. Barcodes are 50 mm wide and up to 15 mm high. Pictures are
    // square, up to 20 mm. Each is capped by the band's height.
    if (kind == TObjectKind::Line) o.Height = 0, o.Width = 60;
    if (kind == TObjectKind::Barcode) o.Text = QStringLiteral("123456789012"), o.Width = 50, o.Height = std::min(15.0, bands[b].Height);
    if (kind == TObjectKind::Picture) o.Width = o.Height = std::min(20.0, bands[b].Height);
    bands[b].Objects << o;
    Commit(QStringLiteral("添加对象"));
    m_canvas->Select(b, int(bands[b].Objects.size()) - 1);
}

void TReportDesignerFrm::DeleteSelection() {
    auto& bands = CurrentPage().Bands;
    auto items = m_canvas->Selection();
    const int b = m_canvas->SelectedBand();
    if (!items.isEmpty()) {
        // From the last, so the indexes of the others hold.
        std::sort(items.begin(), items.end(), [](const TDesignItem& x, const TDesignItem& y) {
            return x.Band != y.Band ? x.Band > y.Band : x.Object > y.Object;
        });
        for (const TDesignItem& i : items) bands[i.Band].Objects.removeAt(i.Object);
        // The band stays current after its objects go, so Delete pressed again removes the band
        // itself.
        m_canvas->Select(b, -1);
    } else if (b >= 0) {
        // With no objects selected, Delete removes the current band and all of its objects.
        bands.removeAt(b);
        m_canvas->Select(-1, -1);
    } else {
        return;
    }
    Commit(QStringLiteral("删除"));
}

void TReportDesignerFrm::Copy() {
    const QList<TReportObject*> objects = SelectedObjects();
    if (objects.isEmpty()) return;
    // The objects travel as a template of one band, so any designer can paste them.
    TReportTemplate copied;
    copied.Pages << TReportPage{};
    copied.Pages[0].Bands << TReportBand{};
    for (const TReportObject* o : objects) copied.Pages[0].Bands[0].Objects << *o;
    auto* mime = new QMimeData;
    mime->setData(ObjectsMimeType(), copied.ToXml());
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(mime);
}

void TReportDesignerFrm::Cut() {
    if (m_canvas->Selection().isEmpty()) return;
    Copy();
    DeleteSelection();
}

void TReportDesignerFrm::Paste() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(ObjectsMimeType())) return;
    QList<TReportObject> objects;
    try {
        const TReportTemplate copied = TReportTemplate::FromXml(mime->data(ObjectsMimeType()));
        for (const TReportPage& p : copied.Pages)
            for (const TReportBand& b : p.Bands) objects << b.Objects;
    } catch (const Exception&) {
        return;   // not ours after all
    }
    auto& bands = CurrentPage().Bands;
    if (objects.isEmpty()) return;
    if (bands.isEmpty()) {
        ShowInfo(QStringLiteral("请先添加一个区域."));
        return;
    }
    // With no band selected, the objects are pasted into the first band.
    const int b = std::max(0, m_canvas->SelectedBand());
    // A copy pasted beside its original is moved off it, so both can be seen.
    const bool covers = std::any_of(objects.begin(), objects.end(), [&](const TReportObject& o) {
        return std::any_of(bands[b].Objects.begin(), bands[b].Objects.end(),
                           [&](const TReportObject& x) { return Near(x.Left, o.Left) && Near(x.Top, o.Top); });
    });
    QList<TDesignItem> pasted;
    for (TReportObject o : objects) {
        if (covers) o.Left += 2, o.Top += 2;
        pasted << TDesignItem{b, int(bands[b].Objects.size())};
        bands[b].Objects << o;
    }
    Commit(QStringLiteral("粘贴"));
    m_canvas->SetSelection(b, pasted);
}

void TReportDesignerFrm::AlignSelection(TAlign how) {
    const QList<TReportObject*> objects = SelectedObjects();
    if (objects.size() < 2) return;
    // The first selected object is copied as the reference, so it is never moved itself.
    const TReportObject ref = *objects.first();
    for (TReportObject* o : objects.mid(1)) {
        switch (how) {
        case TAlign::Left: o->Left = ref.Left; break;
        // With the reference at Left 10 and Width 30, the right edge is at 40. An object 12 mm
        // wide then gets Left 28.
        case TAlign::Right: o->Left = ref.Left + ref.Width - o->Width; break;
        case TAlign::Top: o->Top = ref.Top; break;
        case TAlign::Bottom: o->Top = ref.Top + ref.Height - o->Height; break;
        case TAlign::HCenter: o->Left = ref.Left + (ref.Width - o->Width) / 2; break;
        case TAlign::VCenter: o->Top = ref.Top + (ref.Height - o->Height) / 2; break;
        case TAlign::SameWidth: o->Width = ref.Width; break;
        case TAlign::SameHeight: o->Height = ref.Height; break;
        }
        // Centring an object wider than the reference can give a negative position, so Left and
        // Top are clamped at 0.
        o->Left = std::max(0.0, o->Left);
        o->Top = std::max(0.0, o->Top);
    }
    Commit(QString::fromUtf8(kAlignMenu[int(how)].caption));
    // Commit does not rebuild the panel, so the new values are shown here.
    m_properties->Rebuild();
}

void TReportDesignerFrm::SetPaper(double width, double height, bool landscape) {
    TReportPage& page = CurrentPage();
    page.Width = width;
    page.Height = height;
    page.Landscape = landscape;
    Commit(QStringLiteral("纸张"));
    m_canvas->resize(m_canvas->sizeHint());
    m_properties->Rebuild();
}

void TReportDesignerFrm::OpenFile(const QString& fileName) {
    // The template keeps its identifier: a later save writes the file's content to this row.
    m_rep.LoadFromFile(fileName);
    EnsurePage();
    m_canvas->SetTemplate(&Template());
    // The open is committed so it can be undone back to the previous template.
    Commit(QStringLiteral("打开"));
    TemplateReplaced();
}

void TReportDesignerFrm::SaveAsFile(const QString& fileName) { m_rep.SaveToFile(fileName); }

void TReportDesignerFrm::SaveToDatabase() {
    m_rep.SaveTemplate();
    // The clean mark records this undo index as saved. Undoing or redoing away from it makes
    // reject ask again.
    m_undo.setClean();
}

void TReportDesignerFrm::ShowPreview() {
    try {
        // Prepare and the preview can throw for an unfinished template. The error is shown and the
        // designer stays open.
        TReportPreviewFrm frm(m_rep.Prepare(), Template().Title, this);
        frm.exec();
    } catch (const Exception& e) {
        // A template being written may still name something unknown: say so and keep designing.
        MessageBox(e.Message(), windowTitle(), TMsgIcon::Warning);
    }
}

void TReportDesignerFrm::reject() {
    // Answering no closes the dialog without saving, and the in-memory edits stay in the template.
    if (!m_undo.isClean() && Confirm(QStringLiteral("报表已修改,是否保存到数据库?"))) SaveToDatabase();
    QDialog::reject();
}
