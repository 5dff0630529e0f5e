/*
 * Maps the Supplier and client tables onto RSupplier and RClient. TPartnerFields declares, reads
 * and writes the columns both tables share. Each Set's constructor adds Id, then the shared
 * fields, and its ReadRecord and ToValues wrap ReadPartner and PartnerValues. The client Set adds
 * district columns through a left join. OpenById loads one row, which ClientById and SupplierById
 * use to fetch a single record without a list.
 */
#include "TClientSet.h"

namespace {

// The left join keeps customers without a district, whose joined columns are then NULL. DistId
// repeats DistrictId under a second name.
const QString ClientSelect = QStringLiteral(
    "select c.*, d.Code as DistCode, d.Name as DistName, c.DistrictId as DistId from client c left join districts d "
    "on d.Id=c.DistrictId");

// The columns a keyword filter searches in both partner lists.
const QStringList PartnerKeywords{QStringLiteral("Name"),   QStringLiteral("Tel"),     QStringLiteral("LookId"),
                                  QStringLiteral("TaxId"),  QStringLiteral("BankId"),  QStringLiteral("Linkman"),
                                  QStringLiteral("Fax")};

} // namespace

void TPartnerFields::DeclarePartnerFields(TSqlSet& set, const QString& nameLabel) {
    // Every shared column except Note is a wide string of the given width. The lambda only saves
    // repeating the field type and flag.
    auto text = [&set](const char* name, const QString& label, int size) {
        return set.AddField<TWideStringField>(QString::fromLatin1(name), label, true, size);
    };
    // Only the name's label differs between the tables, so the caller supplies it.
    NameFld = text("Name", nameLabel, 50);
    LookIdFld = text("LookId", QStringLiteral("助查码"), 20);
    TaxIdFld = text("TaxId", QStringLiteral("税号"), 30);
    LawManFld = text("LawMan", QStringLiteral("法人代表"), 20);
    BankFld = text("Bank", QStringLiteral("开户银行"), 50);
    BankIdFld = text("BankId", QStringLiteral("银行帐号"), 30);
    LinkmanFld = text("Linkman", QStringLiteral("联系人"), 30);
    TelFld = text("Tel", QStringLiteral("联系电话"), 50);
    FaxFld = text("Fax", QStringLiteral("传真号码"), 50);
    AddrFld = text("Addr", QStringLiteral("联系地址"), 50);
    ZipFld = text("Zip", QStringLiteral("邮编"), 6);
    UrlFld = text("Url", QStringLiteral("网址"), 50);
    EmailFld = text("Email", QStringLiteral("电子信箱"), 50);
    // Note is a memo field, so it takes no width.
    NoteFld = set.AddField<TMemoField>(QStringLiteral("Note"), QStringLiteral("备注"));
}

// Takes RSupplier so that an RClient, which derives from it, is filled by the same call. Id is
// left to the caller.
void TPartnerFields::ReadPartner(RSupplier& r) const {
    r.Name = NameFld->AsString();
    r.LookId = LookIdFld->AsString();
    r.TaxId = TaxIdFld->AsString();
    r.LawMan = LawManFld->AsString();
    r.Bank = BankFld->AsString();
    r.BankId = BankIdFld->AsString();
    r.Linkman = LinkmanFld->AsString();
    r.Tel = TelFld->AsString();
    r.Fax = FaxFld->AsString();
    r.Addr = AddrFld->AsString();
    r.Zip = ZipFld->AsString();
    r.Url = UrlFld->AsString();
    r.Email = EmailFld->AsString();
    r.Note = NoteFld->AsString();
}

// Includes Id, which the insert writes and the update uses in its where clause. Being static, it
// needs no field pointers.
QVariantMap TPartnerFields::PartnerValues(const RSupplier& r) {
    return {{QStringLiteral("Id"), r.Id},         {QStringLiteral("Name"), r.Name},
            {QStringLiteral("LookId"), r.LookId}, {QStringLiteral("TaxId"), r.TaxId},
            {QStringLiteral("LawMan"), r.LawMan}, {QStringLiteral("Bank"), r.Bank},
            {QStringLiteral("BankId"), r.BankId}, {QStringLiteral("Linkman"), r.Linkman},
            {QStringLiteral("Tel"), r.Tel},       {QStringLiteral("Fax"), r.Fax},
            {QStringLiteral("Addr"), r.Addr},     {QStringLiteral("Zip"), r.Zip},
            {QStringLiteral("Url"), r.Url},       {QStringLiteral("Email"), r.Email},
            {QStringLiteral("Note"), r.Note}};
}

// ---------------------------------------------------------------------------------------------

TSupplierSet::TSupplierSet()
    : TMasterSetOf<RSupplier>(
          {QStringLiteral("supplier"), QStringLiteral("select * from Supplier"),
           QStringLiteral("insert into Supplier(Id,Name,LookId,TaxId,LawMan,Bank,BankId,Linkman,Tel,Fax,Addr,Zip,Url,"
                          "Email,[Note])values(:Id,:Name,:LookId,:TaxId,:LawMan,:Bank,:BankId,:Linkman,:Tel,:Fax,:Addr,"
                          ":Zip,:Url,:Email,:Note)"),
           QStringLiteral("update Supplier set Name=:Name,LookId=:LookId,TaxId=:TaxId,Lawman=:Lawman,Bank=:Bank,"
                          "BankId=:BankId,Linkman=:Linkman,Tel=:Tel,Fax=:Fax,Addr=:Addr,Zip=:Zip,Url=:Url,"
                          "Email=:Email,[Note]=:Note where Id=:Id"),
           QStringLiteral("delete from Supplier where Id=:Id"), PartnerKeywords, TDeleteFailure::ListShowsData}) {
    // TPartnerFields is not itself a Set, so the Set passes itself in and the shared fields are
    // added after Id.
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    DeclarePartnerFields(*this, QStringLiteral("供应商名称"));
}

// Replaces the list's select with a query by Id. An id with no row, such as -1, leaves the set
// open and empty and returns false.
bool TSupplierSet::OpenById(int id) {
    Open(QStringLiteral("select * from Supplier where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    return RecordCount() == 1;
}

RSupplier TSupplierSet::ReadRecord() const {
    RSupplier r;
    r.Id = IdFld->AsInteger();
    ReadPartner(r);
    return r;
}

QVariantMap TSupplierSet::ToValues(const RSupplier& r) const { return PartnerValues(r); }

// ---------------------------------------------------------------------------------------------

TClientSet::TClientSet()
    : TMasterSetOf<RClient>(
          {QStringLiteral("client"), ClientSelect,
           QStringLiteral("insert into client(Id,Name,LookId,TaxId, LawMan,Bank,BankId,Linkman,Tel,Fax,Addr,Zip,Url,"
                          "Email,[Note],DistrictId)values(:Id,:Name,:LookId,:TaxId,:LawMan,:Bank,:BankId,:Linkman,:Tel,"
                          ":Fax,:Addr,:Zip,:Url,:Email,:Note,:DistrictId)"),
           QStringLiteral("update client set Name=:Name,LookId=:LookId,TaxId=:TaxId,Lawman=:Lawman,Bank=:Bank,"
                          "BankId=:BankId,Linkman=:Linkman,Tel=:Tel,Fax=:Fax,Addr=:Addr,Zip=:Zip,Url=:Url,"
                          "Email=:Email,[Note]=:Note,DistrictId=:DistrictId where Id=:Id"),
           QStringLiteral("delete from client where Id=:Id"), PartnerKeywords, TDeleteFailure::ListShowsData}) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    DeclarePartnerFields(*this, QStringLiteral("客户名称"));
    // DistrictId is the stored key. DistId, DistCode and DistName come from the join, and only
    // DistName gets a display label.
    DistrictIdFld = AddField<TIntegerField>(QStringLiteral("DistrictId"), QStringLiteral("DistrictId"), false);
    DistIdFld = AddField<TIntegerField>(QStringLiteral("DistId"), QStringLiteral("DistId"), false);
    DistCodeFld = AddField<TWideStringField>(QStringLiteral("DistCode"), QStringLiteral("DistCode"), false, 50);
    DistNameFld = AddField<TWideStringField>(QStringLiteral("DistName"), QStringLiteral("区域"), true, 30);
}

bool TClientSet::OpenById(int id) {
    // The where clause is appended to the join select, so the single row still carries the
    // district columns.
    Open(ClientSelect + QStringLiteral("  where c.Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    return RecordCount() == 1;
}

RClient TClientSet::ReadRecord() const {
    RClient r;
    r.Id = IdFld->AsInteger();
    ReadPartner(r);
    r.DistrictId = NullableInt(DistrictIdFld);
    r.DistCode = DistCodeFld->AsString();
    r.DistName = DistNameFld->AsString();
    return r;
}

QVariantMap TClientSet::ToValues(const RClient& r) const {
    QVariantMap values = PartnerValues(r);
    // A district of 0 or less counts as none, like a missing one. For example, DistrictId 5 passes
    // through with its code and name, while 0 is written as NULL and the code and name are
    // cleared.
    const bool hasDistrict = r.DistrictId && *r.DistrictId > 0;
    const QVariant district = hasDistrict ? QVariant(*r.DistrictId) : QVariant();
    values.insert(QStringLiteral("DistrictId"), district);
    // DistId, DistCode and DistName have no parameter in the insert or update. They mirror the
    // joined columns of the loaded rows.
    values.insert(QStringLiteral("DistId"), district);
    values.insert(QStringLiteral("DistCode"), hasDistrict ? r.DistCode : QString());
    values.insert(QStringLiteral("DistName"), hasDistrict ? r.DistName : QString());
    return values;
}

// Uses a Set of its own for the single lookup and returns nullopt when no customer has that id.
std::optional<RClient> ClientById(int id) {
    TClientSet set;
    if (!set.OpenById(id)) return std::nullopt;
    return set.AsData();
}

std::optional<RSupplier> SupplierById(int id) {
    TSupplierSet set;
    if (!set.OpenById(id)) return std::nullopt;
    return set.AsData();
}
