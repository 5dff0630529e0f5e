/*
 * Edits a supplier record. One constructor lays out the partner fields and fills them from the
 * record; the public one delegates to it and stores the record and the save callback, so a
 * subclass can build the same fields with its own saving. ReadPartner reads the boxes back,
 * filling an empty look-up code from the name's pinyin initials, and Confirm joins it with the
 * save callback, updating the stored record only on success.
 */
#include "ui/masterdata/TSupplierEditorFrm.h"

#include "data/PinyinInitials.h"

#include "ui/base/TqyEdit.h"
#include "ui/base/TqyMemo.h"
#include "core/Rights.h"
#include "core/TOperator.h"

#include <QApplication>

TSupplierEditorFrm::TSupplierEditorFrm(const RSupplier& record, QWidget* parent) : TRecordEditorFrm(parent) {
    // A new record is titled "新建", an existing one by its name.
    setWindowTitle(CaptionFor(record.Id, record.Name));
    // The asterisk marks the name as required; ReadPartner enforces it.
    NameEdit = AddEdit(QStringLiteral("单位名称*"), QStringLiteral("NameEdit"));
    LookIdEdit = AddEdit(QStringLiteral("助查码"), QStringLiteral("LookIdEdit"));
    TaxIdEdit = AddEdit(QStringLiteral("税号"), QStringLiteral("TaxIdEdit"));
    BankEdit = AddEdit(QStringLiteral("开户银行"), QStringLiteral("BankEdit"));
    BankIdEdit = AddEdit(QStringLiteral("银行帐号"), QStringLiteral("BankIdEdit"));
    LinkmanEdit = AddEdit(QStringLiteral("联系人"), QStringLiteral("LinkmanEdit"));
    TelEdit = AddEdit(QStringLiteral("联系电话"), QStringLiteral("TelEdit"));
    FaxEdit = AddEdit(QStringLiteral("传真号码"), QStringLiteral("FaxEdit"));
    AddrEdit = AddEdit(QStringLiteral("联系地址"), QStringLiteral("AddrEdit"));
    ZipEdit = AddEdit(QStringLiteral("邮编"), QStringLiteral("ZipEdit"));
    UrlEdit = AddEdit(QStringLiteral("网址"), QStringLiteral("UrlEdit"));
    EmailEdit = AddEdit(QStringLiteral("电子邮件"), QStringLiteral("EmailEdit"));
    NoteMemo = AddMemo(QStringLiteral("备注"), QStringLiteral("NoteMemo"));
    NameEdit->setText(record.Name);
    LookIdEdit->setText(record.LookId);
    TaxIdEdit->setText(record.TaxId);
    BankEdit->setText(record.Bank);
    BankIdEdit->setText(record.BankId);
    LinkmanEdit->setText(record.Linkman);
    TelEdit->setText(record.Tel);
    FaxEdit->setText(record.Fax);
    AddrEdit->setText(record.Addr);
    ZipEdit->setText(record.Zip);
    UrlEdit->setText(record.Url);
    EmailEdit->setText(record.Email);
    NoteMemo->setPlainText(record.Note);
}

TSupplierEditorFrm::TSupplierEditorFrm(const RSupplier& record, TSave save, QWidget* parent)
    : TSupplierEditorFrm(record, parent) {
    // The object name is set only here, so a subclass using the protected constructor sets its
    // own.
    setObjectName(QStringLiteral("SupplierEditorFrm"));
    // Only this constructor sets the record and callback; the protected one leaves them
    // default-constructed.
    m_record = record;
    m_save = std::move(save);
}

void TSupplierEditorFrm::Execute(const RSupplier& record, const TSave& save) {
    Operator.RequireRight(Right::Suppliers);
    TSupplierEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TSupplierEditorFrm::ReadPartner(RSupplier& r) {
    if (!Filled(NameEdit, ShowNameRequired)) return false;
    r.Name = NameEdit->text();
    // Left empty, the look-up code is the name's pinyin initials (still editable next time).
    if (LookIdEdit->text().trimmed().isEmpty()) LookIdEdit->setText(PinyinInitials(r.Name));
    r.LookId = LookIdEdit->text();
    r.TaxId = TaxIdEdit->text();
    r.Bank = BankEdit->text();
    r.BankId = BankIdEdit->text();
    r.Linkman = LinkmanEdit->text();
    r.Tel = TelEdit->text();
    r.Fax = FaxEdit->text();
    r.Addr = AddrEdit->text();
    r.Zip = ZipEdit->text();
    r.Url = UrlEdit->text();
    r.Email = EmailEdit->text();
    r.Note = NoteMemo->toPlainText();
    return true;
}

bool TSupplierEditorFrm::Confirm() {
    // Works on a copy, so a failed read or save leaves the stored record unchanged.
    RSupplier r = m_record;
    // Short-circuits: the save callback is never called when the name is empty.
    if (!ReadPartner(r) || !m_save(r)) return false;
    m_record = r;
    return true;
}
