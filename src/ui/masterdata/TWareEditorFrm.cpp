/*
 * Builds the goods record editor as rows of labelled boxes and fills them from a copy of the
 * record. Confirm validates the input and writes it back through the caller's save function.
 * Confirm checks the name, the cost method and the uniqueness of the code before it reads any
 * number, then builds a new record from the copy and the boxes. The copy is replaced only after
 * the save succeeds, so a refused save leaves it as it was. The pick boxes are editable, so typed
 * text is saved as well as list entries.
 */
#include "ui/masterdata/TWareEditorFrm.h"

#include "ui/base/TEdit.h"
#include "ui/base/TqyComboBox.h"
#include "core/Rights.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "core/TPickListSet.h"
#include "data/PinyinInitials.h"
#include "data/TWareSet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// A number typed into a goods field. An empty box is not a number here: the item keeps what
// the user typed or nothing is saved.
double ReadNumber(TqyEdit* edit) {
    // An empty box is refused rather than read as zero; the EAbort stops Confirm with the focus on
    // that box.
    if (edit->text().isEmpty()) {
        MessageBox(QStringLiteral("\"\" 不是有效的数字."));
        edit->setFocus();
        throw EAbort();
    }
    return edit->AsDouble();
}

} // namespace

const QStringList& TWareEditorFrm::CostMethods() {
    static const QStringList methods = {QStringLiteral("加权平均法"), QStringLiteral("移动加权平均法"),
                                        QStringLiteral("先进先出法"), QStringLiteral("后进先出法")};
    return methods;
}

QComboBox* TWareEditorFrm::AddPickBox(const QString& label, const QString& name, int pickList) {
    auto* box = new TqyComboBox(ClientArea());
    box->setObjectName(name);
    box->setEditable(true);
    TOptions options;
    box->addItems(options.GetLines(pickList));
    // Starts with no entry selected, so the box stays empty until the constructor sets the
    // record's text.
    box->setCurrentIndex(-1);
    AddRow(label, box);
    return box;
}

TqyEdit* TWareEditorFrm::AddNumber(const QString& label, const QString& name,
                                   const std::optional<double>& value) {
    TqyEdit* edit = AddEdit(label, name);
    edit->SetEditType(TqyEdit::etNumber);
    // NULL reads as 0 throughout the program, so it shows as "0".
    edit->setText(QString::number(value.value_or(0.0), 'g', QLocale::FloatingPointShortest));
    return edit;
}

TWareEditorFrm::TWareEditorFrm(const RWare& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("WareEditorFrm"));
    setWindowTitle(CaptionFor(record.Id, record.Name));
    CodeEdit = AddEdit(QStringLiteral("货号"), QStringLiteral("CodeEdit"));
    NameBox = AddPickBox(DisplaySettings.NameCaption, QStringLiteral("NameBox"), 2);
    LookIdEdit = AddEdit(QStringLiteral("助查码"), QStringLiteral("LookIdEdit"));
    PartNoBox = AddPickBox(DisplaySettings.SpecCaption, QStringLiteral("PartNoBox"), 3);
    BrandBox = AddPickBox(DisplaySettings.BrandCaption, QStringLiteral("BrandBox"), 4);
    PackageBox = AddPickBox(DisplaySettings.PackageCaption, QStringLiteral("PackageBox"), 5);
    BarcodeEdit = AddEdit(QStringLiteral("条码"), QStringLiteral("BarcodeEdit"));
    UnitBox = AddPickBox(QStringLiteral("单位"), QStringLiteral("UnitBox"), 0);
    InPriceEdit = AddNumber(QStringLiteral("入库参考价"), QStringLiteral("InPriceEdit"), record.InPrice);
    OutPriceEdit = AddNumber(QStringLiteral("出库参考价"), QStringLiteral("OutPriceEdit"), record.OutPrice);
    MinQtyEdit = AddNumber(QStringLiteral("库存下限"), QStringLiteral("MinQtyEdit"), record.MinQty);
    MaxQtyEdit = AddNumber(QStringLiteral("库存上限"), QStringLiteral("MaxQtyEdit"), record.MaxQty);
    NoteEdit = AddEdit(QStringLiteral("备注"), QStringLiteral("NoteEdit"));

    // The category row pairs a read-only box with a "..." button, so the category can only be
    // changed through the box's Pick.
    auto* cataRow = new QWidget(ClientArea());
    auto* cataLayout = new QHBoxLayout(cataRow);
    cataLayout->setContentsMargins(0, 0, 0, 0);
    CataEdit = new TEdit(cataRow);
    CataEdit->setObjectName(QStringLiteral("CataEdit"));
    CataEdit->SetKind(TLookupKind::Category);
    CataEdit->setReadOnly(true);
    CataBtn = new QPushButton(QStringLiteral("..."), cataRow);
    CataBtn->setObjectName(QStringLiteral("CataBtn"));
    CataBtn->setFixedWidth(30);
    cataLayout->addWidget(CataEdit, 1);
    cataLayout->addWidget(CataBtn);
    AddRow(QStringLiteral("类别"), cataRow);
    connect(CataBtn, &QPushButton::clicked, CataEdit, &TEdit::Pick);

    CostBox = new TqyComboBox(ClientArea());
    CostBox->setObjectName(QStringLiteral("CostBox"));
    // Items are added in CostMethods order, so an item's index is its CostId.
    CostBox->addItems(CostMethods());
    AddRow(QStringLiteral("成本核算法"), CostBox);

    CodeEdit->setText(record.Code);
    NameBox->setCurrentText(record.Name);
    LookIdEdit->setText(record.LookId);
    PartNoBox->setCurrentText(record.PartNo);
    BrandBox->setCurrentText(record.Brand);
    PackageBox->setCurrentText(record.Package);
    BarcodeEdit->setText(record.Barcode);
    UnitBox->setCurrentText(record.Unit);
    NoteEdit->setText(record.Note);
    // A special node of the tree (id -1) shows its name; the item is saved without a category.
    if (record.ClassId) CataEdit->SetCategory(*record.ClassId, record.CataCode, record.CataName);
    // A CostId outside 0 to 3 leaves no method selected, and Confirm then refuses to save until
    // one is chosen.
    CostBox->setCurrentIndex(record.CostId >= 0 && record.CostId < CostMethods().size() ? record.CostId : -1);
}

void TWareEditorFrm::Execute(const RWare& record, const TSave& save) {
    Operator.RequireRight(Right::Wares);
    // The active window becomes the parent, because the caller passes none.
    TWareEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TWareEditorFrm::Confirm() {
    if (!Filled(NameBox->lineEdit(), [] { MessageBox(QStringLiteral("品名必须填写")); })) return false;
    if (CostBox->currentIndex() < 0) {
        MessageBox(QStringLiteral("必须选择一种成本核算法."));
        CostBox->setFocus();
        return false;
    }
    // CodeOwner is given the record's own id, so keeping the item's current code is not a clash; a
    // non-empty result is the name of the item holding the code.
    const QString owner = TWareSet::CodeOwner(CodeEdit->text(), m_record.Id);
    if (!owner.isEmpty()) {
        MessageBox(QStringLiteral("货号 %1 已由货品\"%2\"使用,请换一个货号.").arg(CodeEdit->text().trimmed(), owner));
        CodeEdit->setFocus();
        CodeEdit->selectAll();
        return false;
    }
    // Works on a copy, so nothing reaches m_record until the save succeeds.
    RWare r = m_record;
    r.Code = CodeEdit->text().trimmed();
    r.Name = NameBox->currentText();
    // Left empty, the look-up code is the name's pinyin initials (still editable next time).
    if (LookIdEdit->text().trimmed().isEmpty()) LookIdEdit->setText(PinyinInitials(r.Name));
    r.LookId = LookIdEdit->text();
    r.PartNo = PartNoBox->currentText();
    r.Brand = BrandBox->currentText();
    r.Package = PackageBox->currentText();
    r.Barcode = BarcodeEdit->text();
    r.Unit = UnitBox->currentText();
    // Read after all the checks and text fields; an empty number box ends Confirm here with an
    // EAbort.
    r.InPrice = ReadNumber(InPriceEdit);
    r.OutPrice = ReadNumber(OutPriceEdit);
    r.MinQty = ReadNumber(MinQtyEdit);
    r.MaxQty = ReadNumber(MaxQtyEdit);
    r.Note = NoteEdit->text();
    const QVariant classId = CataEdit->IdAsVariant();
    const RWareCata cata = CataEdit->CategoryRecord();
    // Only a positive id counts as a category: a null id or a special node's -1 saves the item
    // unclassified, with its code and name cleared.
    const bool classed = !classId.isNull() && classId.toInt() > 0;
    r.ClassId = classed ? std::optional<int>(classId.toInt()) : std::nullopt;
    r.CataCode = classed ? cata.Code : QString();
    r.CataName = classed ? cata.Name : QString();
    r.CostId = CostBox->currentIndex();
    r.CostName = CostBox->currentText();
    // m_save gets the record by reference, so whatever it writes into r is kept in m_record.
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
