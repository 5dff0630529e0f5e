/*
 * Builds one in-memory list of every table and generates the SQL that creates each one for SQLite
 * or PostgreSQL. Small factories such as Key, Int, Text and Float each produce one TColumnDef.
 * Builders such as DocumentHeader, GoodsLine, TradeHeader, Settlement, SizeLine and Partner put
 * together the column groups that several tables share. BuildTables appends all tables in creation
 * order, and SchemaTables caches that list once. The public functions read TTableDef values to
 * produce bracketed names, engine column types, and the create table and create index statements
 * for a table.
 */
#include "DbSchema.h"

#include <QSet>

namespace {

// Aggregate order is name, kind, width, key, references, notNullDefault. Key gives an Integer
// primary key, named "Id" unless another name is passed, with no reference and no default.
TColumnDef Key(const QString& name = QStringLiteral("Id")) { return {name, TColumnKind::Integer, 0, true, {}, {}}; }
// A non-empty references value turns the column into a foreign key. CreateTableStatements appends
// "(Id)" when the value has no parenthesis, and IndexedColumns gives the column an index.
TColumnDef Int(const QString& name, const QString& references = {}) {
    return {name, TColumnKind::Integer, 0, false, references, {}};
}
// The width is used only for Text, where SqlType turns it into varchar(width).
TColumnDef Text(const QString& name, int width) { return {name, TColumnKind::Text, width, false, {}, {}}; }
TColumnDef Memo(const QString& name) { return {name, TColumnKind::Memo, 0, false, {}, {}}; }
TColumnDef Float(const QString& name) { return {name, TColumnKind::Float, 0, false, {}, {}}; }
TColumnDef Date(const QString& name) { return {name, TColumnKind::Date, 0, false, {}, {}}; }
TColumnDef Stamp(const QString& name) { return {name, TColumnKind::DateTime, 0, false, {}, {}}; }
TColumnDef Bool(const QString& name) { return {name, TColumnKind::Boolean, 0, false, {}, {}}; }
TColumnDef Blob(const QString& name) { return {name, TColumnKind::Binary, 0, false, {}, {}}; }

// Returns one Float column per name, in the order the names are given.
QList<TColumnDef> Floats(const QStringList& names) {
    QList<TColumnDef> out;
    for (const QString& n : names) out << Float(n);
    return out;
}

// Columns every document header has (the note is `Notex` on the commission document).
QList<TColumnDef> DocumentHeader(const QString& note = QStringLiteral("Note")) {
    // These eight columns open every document table. When the table's uniqueCode is set, Code gets
    // a unique index in CreateTableStatements.
    return {Key(),           Text("Code", 20),     Date("BizDate"),  Text(note, 50),
            Text("Billman", 20), Stamp("BillTime"), Text("Checkman", 20), Stamp("CheckTime")};
}

// Currency pair: BizhongId references bizhong(Id), and BizhongRate holds the rate used for that
// document.
QList<TColumnDef> Currency() { return {Int("BizhongId", "bizhong"), Float("BizhongRate")}; }

TTableDef Document(const QString& name, const QList<TColumnDef>& columns) {
    // Sets uniqueCode, so each document table gets "ux_<table>_code" on Code. The note column is
    // always "Note" here, which is why salemancut is built separately.
    return {name, DocumentHeader() + columns, true};
}

// Goods lines of purchases and sales (and their size lines).
QList<TColumnDef> GoodsLine(const QString& header) {
    // Line tables are keyed by dlId, not Id. MastId references the header table's Id, so each line
    // belongs to one header row.
    return {Key("dlId"), Int("MastId", header), Int("WareId", "ware"), Text("Color", 10), Text("Size", 10),
            Float("Qty"), Float("Price"), Float("Fund"), Float("Price1"), Text("dlNote", 50)};
}

// Purchase and sale headers: the partner, the type table and the employee column differ.
QList<TColumnDef> TradeHeader(const QString& partner, const QString& types, const QString& person) {
    // The list is built in order: partner, warehouse, type, tax, employee, the local totals and
    // the paying bank. Then come the currency pair and the totals in the partner's currency.
    return QList<TColumnDef>{Int("ClientId", partner), Int("HouseId", "warehouse"), Int("TypeId", types),
                             Int("TaxRate"), Int(person, "employee"), Float("ShldFund"), Float("RecpFund"),
                             Int("RecpBankId", "fn_bank")} +
           Currency() + Floats({"ShldFund1", "RecpFund1"});
}

// Receipts and payments: the partner table and the name of the settled total differ.
TTableDef Settlement(const QString& name, const QString& partner, const QString& settled) {
    // The settled name yields two columns. For example, "RecFund" gives RecFund and RecFund1,
    // placed between OtherFund1 and DisFund.
    return Document(name, QList<TColumnDef>{Int("ClientId", partner)} +
                              Floats({"Prefund", "Prefund1", "OtherFund", "OtherFund1", settled, settled + "1",
                                      "DisFund", "DisFund1"}) +
                              QList<TColumnDef>{Int("Sign"), Int("BankId", "fn_bank"), Int("HandmanId", "employee")} +
                              Currency());
}

QList<TColumnDef> SizeLine(const QString& detail) {
    // Detail tables are keyed by dlId, so the reference names the column explicitly. Because of
    // the parenthesis, CreateTableStatements keeps "buydl(dlId)" as written instead of adding
    // "(Id)".
    return {Key(), Int("BilldlId", detail + "(dlId)"), Int("SizeId", "sizes"), Float("Qty")};
}

QList<TColumnDef> Partner(bool withDistrict) {
    // These are the shared contact columns of client and supplier.
    QList<TColumnDef> c{Key(),          Text("Name", 50),     Text("LookId", 20), Text("TaxId", 30),
                        Text("LawMan", 20), Text("Bank", 50),  Text("BankId", 30), Text("Linkman", 30),
                        Text("Tel", 50),    Text("Fax", 50),   Text("Addr", 50),   Text("Zip", 6),
                        Text("Url", 50),    Text("Email", 50), Memo("Note")};
    // DistrictId, referencing districts, is added only when withDistrict is true; BuildTables
    // passes true for client and false for supplier.
    if (withDistrict) c << Int("DistrictId", "districts");
    return c;
}

QList<TColumnDef> Tree() {
    // SlfId and PrtId are plain integers with no reference and are not lookup names, so
    // IndexedColumns gives them no index.
    return {Key(), Text("Code", 50), Text("Name", 30), Text("Note", 50), Int("SlfId"), Int("PrtId")};
}

// Layout shared by sizes and the four fn_*_item tables.
QList<TColumnDef> NamedItem() { return {Key(), Text("Name", 30), Text("Note", 50)}; }

// Order is significant: every table comes after the tables its references name. For example,
// wareclass and costing come before ware, and buy comes before buydl.
QList<TTableDef> BuildTables() {
    QList<TTableDef> t;
    // Reference data.
    t << TTableDef{"wareclass", Tree()};
    t << TTableDef{"districts", Tree()};
    t << TTableDef{"costing", {Key(), Text("Name", 20)}};
    // CostId carries notNullDefault "0", so its definition becomes "not null default 0 references
    // costing(Id)".
    t << TTableDef{"ware",
                   {Key(), Int("ClassId", "wareclass"), Text("Code", 30), Text("Name", 30), Text("PartNo", 200),
                    Text("Brand", 30), Text("Package", 20), Text("Barcode", 20), Text("LookId", 20), Text("Unit", 10),
                    Float("InPrice"), Float("OutPrice"), Float("MinQty"), Float("MaxQty"), Text("Note", 50),
                    // Every goods item has a cost method: weighted average unless chosen.
                    {"CostId", TColumnKind::Integer, 0, false, "costing", "0"}}};
    // The goods list (TWareSet, every stock report once per warehouse) reads in this order.
    t.last().listOrder = QStringLiteral("(coalesce(ClassId,0)),Name,PartNo,Brand,Package,[Unit],Id");
    t << TTableDef{"client", Partner(true)};
    t << TTableDef{"supplier", Partner(false)};
    t << TTableDef{"employee",
                   {Key(), Text("Name", 30), Text("Sex", 2), Text("Tel", 30), Text("Addr", 50), Memo("Note")}};
    t << TTableDef{"warehouse",
                   {Key(), Text("Name", 20), Text("Mgr", 30), Text("Tel", 50), Text("Addr", 50), Text("Note", 50)}};
    t << TTableDef{"bizhong", {Key(), Text("Name", 30), Float("Rate")}};
    t << TTableDef{"sizes", NamedItem()};
    t << TTableDef{"fn_bank", {Key(), Text("Name", 30), Float("Balance"), Text("Note", 50)}};
    // Four item tables share the NamedItem layout; each gets its own name.
    for (const char* item : {"fn_shouldin_item", "fn_shouldout_item", "fn_income_item", "fn_outlay_item"})
        t << TTableDef{item, NamedItem()};
    t << TTableDef{"buytype", {Key(), Text("Name", 20), Int("Sign")}};
    t << TTableDef{"saletype", {Key(), Text("Name", 20), Int("Sign")}};

    // System tables.
    t << TTableDef{"operator",
                   {{"LoginId", TColumnKind::Text, 20, true, {}, {}}, Text("Password", 255), Text("Name", 30),
                    Text("Contact", 50), Text("Note", 50), Memo("Rights"), Memo("Menus")}};
    // Both "key" and "label" are in ReservedNames, so these columns are written [Key] and [Label].
    t << TTableDef{"options", {Key("Key"), Text("Label", 50), Memo("List")}};
    // The table name and the Value column are reserved, so statements use [keyvalue] and [Value].
    t << TTableDef{"keyvalue",
                   {Key("KeyId"), Int("Vint"), Memo("Vstr"), Float("Vfloat"), Bool("Vbool"), Memo("Value")}};
    t << TTableDef{"Company",
                   {Key(), Text("CompanyName", 100), Text("Manager", 30), Text("Tel", 50), Text("Fax", 50),
                    Text("Address", 100), Text("Zip", 10), Memo("Profile"), Int("UseCount"), Bool("Updated")}};
    t << TTableDef{"report", {Key(), Int("GrpId"), Text("Title", 100), Blob("Fr3File")}};
    t << TTableDef{"syscols", {Key("F02"), Memo("F06")}};
    t << TTableDef{"upgrade", {Key(), Text("Version", 50), Memo("SqlText")}};
    // This table has no key column, so KeyColumn returns an empty string. The name "backup" is
    // reserved and is written [backup].
    t << TTableDef{"backup", {Int("TypeId"), Text("BackDir", 255)}};
    // Identity makes SqlType emit the key clause itself. The database assigns Id on insert.
    t << TTableDef{"link",
                   {{"Id", TColumnKind::Identity, 0, true, {}, {}}, Int("GroupId"), Text("Title", 100),
                    Text("lpFile", 255), Text("lpParameters", 255), Text("Note", 255)}};
    // The single Version column has no key, so the version table has no primary key.
    t << TTableDef{SchemaVersionTable, {Int("Version")}};
    // The key each document save carries, kept with the document it saved for a month: a save
    // made again after a dropped connection finds what the first attempt committed.
    t << TTableDef{"savekey",
                   {{"SaveKey", TColumnKind::Text, 40, true, {}, {}}, Text("HeaderTable", 30), Int("DocId"),
                    Stamp("SaveTime")}};

    // Carry-forward snapshots.
    t << TTableDef{"carry", {Key(), Date("EndDate")}};
    // Id keeps the layers in the order they were written, so that first-in-first-out and
    // last-in-first-out go on from a carry-forward exactly as from the whole history.
    t << TTableDef{"carrystock",
                   {{"Id", TColumnKind::Identity, 0, true, {}, {}}, Int("MastId", "carry"), Int("HouseId", "warehouse"), Int("WareId", "ware"), Float("Qty"),
                    Float("Price")}};
    // The carry balance tables have no key; rows are tied to a carry snapshot through MastId.
    t << TTableDef{"carryshldin",
                   {Int("MastId", "carry"), Int("ClientId", "client"), Float("Fund"), Float("Prefund")}};
    t << TTableDef{"carryshldout",
                   {Int("MastId", "carry"), Int("ClientId", "supplier"), Float("Fund"), Float("Prefund")}};

    // Purchases and sales.
    t << Document("buy", TradeHeader("supplier", "buytype", "BuymanId"));
    // A purchase's lines and size lines follow its header, so the references to buy and buydl
    // resolve.
    t << TTableDef{"buydl", GoodsLine("buy")};
    t << TTableDef{"buydlsizes", SizeLine("buydl")};
    t << Document("sale", TradeHeader("client", "saletype", "SalemanId"));
    // Sale lines are the goods line plus a Cost column appended at the end.
    t << TTableDef{"saledl", GoodsLine("sale") << Float("Cost")};
    t << TTableDef{"saledlsizes", SizeLine("saledl")};

    // Transfers and stock counts.
    t << Document("move", {Int("InId", "warehouse"), Int("OutId", "warehouse"), Int("HandmanId", "employee"),
                           Float("WareFund")});
    // Transfer lines differ from goods lines: they have no Price1, and dlNote is 250 characters
    // wide.
    t << TTableDef{"movedl",
                   {Key("dlId"), Int("MastId", "move"), Int("WareId", "ware"), Text("Color", 10), Text("Size", 10),
                    Float("Qty"), Float("Price"), Float("Fund"), Text("dlNote", 250)}};
    t << TTableDef{"movedlsizes", SizeLine("movedl")};
    t << Document("regulate", {Int("HouseId", "warehouse"), Int("HandmanId", "employee"), Float("Fund")});
    t << TTableDef{"regulatedl",
                   {Key("dlId"), Int("MastId", "regulate"), Int("WareId", "ware"), Text("Color", 10),
                    Text("Size", 10), Float("BookQty"), Float("ReguQty"), Float("Qty"), Float("Price"),
                    Float("Fund"), Text("dlNote", 50)}};
    // Count size lines repeat the book and counted quantities after the ordinary size-line
    // columns.
    t << TTableDef{"regulatedlsizes", SizeLine("regulatedl") + Floats({"BookQty", "ReguQty"})};

    // Receipts, payments, other receivables and payables.
    t << Settlement("receipt", "client", "RecFund");
    // Each receipt line points to the sale it settles and repeats that sale's code.
    t << TTableDef{"receiptdl",
                   {Key("dlId"), Int("MastId", "receipt"), Int("SaleId", "sale"), Text("SaleCode", 20),
                    Float("dlRecFund"), Float("dlDisFund"), Text("dlNote", 50)}};
    t << Settlement("payment", "supplier", "PayFund");
    t << TTableDef{"paymentdl",
                   {Key("dlId"), Int("MastId", "payment"), Int("BuyId", "buy"), Text("BuyCode", 30),
                    Float("dlPayFund"), Float("dlDisFund"), Text("dlNote", 50)}};
    // This tail is shared by the two other-receivable and other-payable documents and ends with
    // the currency pair.
    const QList<TColumnDef> shouldTail = QList<TColumnDef>{Float("Fund"), Float("Fund1"), Int("Sign"),
                                                           Int("HandmanId", "employee")} + Currency();
    t << Document("fn_shouldin",
                  QList<TColumnDef>{Int("ClientId", "client"), Int("ItemId", "fn_shouldin_item")} + shouldTail);
    t << Document("fn_shouldout",
                  QList<TColumnDef>{Int("ClientId", "supplier"), Int("ItemId", "fn_shouldout_item")} + shouldTail);

    // Cash and bank.
    const QList<TColumnDef> moneyTail = QList<TColumnDef>{Int("BankId", "fn_bank"), Float("Fund"), Float("Fund1"),
                                                          Int("ClientId", "client"), Int("HandmanId", "employee")} +
                                        Currency();
    // Income and outlay share moneyTail and differ only in the item table that ItemId references.
    t << Document("fn_income", QList<TColumnDef>{Int("ItemId", "fn_income_item")} + moneyTail);
    t << Document("fn_outlay", QList<TColumnDef>{Int("ItemId", "fn_outlay_item")} + moneyTail);
    t << Document("fn_bnktransfer", {Int("InId", "fn_bank"), Int("OutId", "fn_bank"), Float("OutFund"),
                                     Float("InFund"), Bool("Exchange"), Int("HandmanId", "employee")});

    // Salesman commission.
    t << TTableDef{"salemancutformula", {Key(), Text("Name", 50), Memo("Expression"), Memo("Notex")}};
    // Built directly rather than through Document because its header note column is "Notex"; the
    // third member, true, still makes Code unique.
    t << TTableDef{"salemancut",
                   DocumentHeader("Notex") + QList<TColumnDef>{Int("SalemanId", "employee"), Float("Fundt"),
                                                                Float("Qtyt"), Int("Billt"),
                                                                Int("FormulaId", "salemancutformula"),
                                                                Float("Cutfund")},
                   true};
    // A sale is on one commission at most, also when two workstations pick it at once.
    t << TTableDef{"salemancutdl", {Key("dlId"), Int("MastId", "salemancut"), Int("SaleId", "sale")}, false, {"SaleId"}};
    // The returned list is copied once into the static in SchemaTables.
    return t;
}

// Reserved in SQLite or PostgreSQL (or written bracketed by the program's statements).
const QSet<QString>& ReservedNames() {
    // Entries are lowercase, and SqlName lowercases before looking up, so "Note", "NOTE" and
    // "note" are all bracketed.
    static const QSet<QString> names{"note", "size", "unit", "color", "key", "label", "list", "value", "password",
                                     "backup", "keyvalue", "notex"};
    return names;
}

QString IndexName(const QString& table, const QString& column, bool unique) {
    // The lowercase table and column names are joined after a prefix. For example, ("buydl",
    // "MastId", false) gives "ix_buydl_mastid", and unique=true gives "ux_…".
    return QStringLiteral("%1_%2_%3").arg(unique ? "ux" : "ix", table.toLower(), column.toLower());
}

} // namespace

// Linear, case-insensitive search that returns the first match or nullptr. For SchemaTables
// entries the pointer stays valid for the life of the program, because the list is a
// function-local static.
const TColumnDef* TTableDef::Column(const QString& wanted) const {
    for (const TColumnDef& c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Returns the name of the first column flagged as key. Tables such as backup, dbversion and
// carryshldin have none and return an empty string.
QString TTableDef::KeyColumn() const {
    for (const TColumnDef& c : columns)
        if (c.key) return c.name;
    return {};
}

const QList<TTableDef>& SchemaTables() {
    // Built on the first call only. C++ initialises a function-local static once, even when
    // several threads call at the same time.
    static const QList<TTableDef> tables = BuildTables();
    return tables;
}

// Case-insensitive, so "BUY" finds "buy". Returns nullptr for an unknown name.
const TTableDef* FindSchemaTable(const QString& name) {
    for (const TTableDef& t : SchemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString SqlName(const QString& name) {
    // For example, "Note" becomes "[Note]", while "Name" is returned unchanged.
    return ReservedNames().contains(name.toLower()) ? u'[' + name + u']' : name;
}

QString SqlType(const TColumnDef& column, TEngine engine) {
    const bool pg = engine == TEngine::PostgreSQL;
    switch (column.kind) {
    // Integers and booleans share one storage type; a Boolean is stored as 0 or 1.
    case TColumnKind::Integer:
    case TColumnKind::Boolean:
        return QStringLiteral("integer");
    case TColumnKind::Text:
        // For example, Text("Code", 20) becomes varchar(20). A Text column whose width is 0 gives
        // varchar(0).
        return QStringLiteral("varchar(%1)").arg(column.width);
    case TColumnKind::Memo:
        return QStringLiteral("text");
    case TColumnKind::Float:
        return QStringLiteral("double precision");
    case TColumnKind::Date:
        return QStringLiteral("date");
    case TColumnKind::DateTime:
        // The two engines name the date-time and binary types differently; every other kind uses
        // the same text on both.
        return pg ? QStringLiteral("timestamp") : QStringLiteral("datetime");
    case TColumnKind::Binary:
        return pg ? QStringLiteral("bytea") : QStringLiteral("blob");
    case TColumnKind::Identity:
        // The primary key clause is part of the type here, which is why CreateTableStatements adds
        // no key clause for Identity columns.
        return pg ? QStringLiteral("integer generated by default as identity primary key")
                  : QStringLiteral("integer primary key autoincrement");
    }
    // Reached only for a kind value outside the enumerators, and then gives an empty type.
    return {};
}

QString UniqueIndexStatement(const QString& table, const QString& column) {
    // For example, ("salemancutdl", "SaleId") gives "create unique index ux_salemancutdl_saleid on
    // salemancutdl (SaleId)".
    return QStringLiteral("create unique index %1 on %2 (%3)")
        .arg(IndexName(table, column, true), SqlName(table), SqlName(column));
}

// The index name uses "listorder" as its column part. listOrder is inserted raw, not through
// SqlName, so reserved words in it must already be bracketed, as [Unit] is in ware's order.
QString ListOrderIndexStatement(const TTableDef& table) {
    // "if not exists": an upgrade may meet a database that already has it.
    return QStringLiteral("create index if not exists %1 on %2 (%3)")
        .arg(IndexName(table.name, QStringLiteral("listorder"), false), SqlName(table.name), table.listOrder);
}

QStringList IndexedColumns(const TTableDef& table) {
    // These names get an index even without a reference. BizDate is the date column of every
    // document header.
    static const QStringList lookups{"MastId", "WareId", "HouseId", "BizDate", "ClientId", "BilldlId"};
    QStringList out;
    for (const TColumnDef& c : table.columns) {
        // The key already has its primary key index. Columns in table.unique get a unique index
        // from CreateTableStatements, so a second ordinary index on them is skipped.
        if (c.key || table.unique.contains(c.name)) continue;
        // For buydl, this gives MastId and WareId. BilldlId is already indexed because it has a
        // reference.
        if (!c.references.isEmpty() || lookups.contains(c.name)) out << c.name;
    }
    return out;
}

QStringList CreateTableStatements(const TTableDef& table, TEngine engine) {
    QStringList columns;
    for (const TColumnDef& c : table.columns) {
        QString text = SqlName(c.name) + u' ' + SqlType(c, engine);
        // Identity already carries "primary key" from SqlType, so adding it here would write the
        // clause twice.
        if (c.key && c.kind != TColumnKind::Identity) text += QStringLiteral(" not null primary key");
        // notNullDefault text is appended as written, for example " not null default 0".
        if (!c.notNullDefault.isEmpty()) text += QStringLiteral(" not null default ") + c.notNullDefault;
        if (!c.references.isEmpty()) {
            QString target = c.references;
            // A bare table name targets its Id column: "ware" becomes "ware(Id)", while
            // "buydl(dlId)" is kept as is.
            if (!target.contains(u'(')) target += QStringLiteral("(Id)");
            text += QStringLiteral(" references ") + target;
        }
        columns << text;
    }
    QStringList out;
    // Column definitions are joined with ", " in declaration order inside one create table
    // statement, which always comes first in the list.
    out << QStringLiteral("create table %1 (%2)").arg(SqlName(table.name), columns.join(QStringLiteral(", ")));
    // Ordinary indexes follow the create table statement that they depend on.
    for (const QString& column : IndexedColumns(table))
        out << QStringLiteral("create index %1 on %2 (%3)")
                   .arg(IndexName(table.name, column, false), SqlName(table.name), SqlName(column));
    // For buy, this gives "create unique index ux_buy_code on buy (Code)".
    if (table.uniqueCode)
        out << QStringLiteral("create unique index %1 on %2 (Code)").arg(IndexName(table.name, "Code", true),
                                                                          SqlName(table.name));
    for (const QString& column : table.unique) out << UniqueIndexStatement(table.name, column);
    // The list-order index comes last; in BuildTables only ware sets listOrder.
    if (!table.listOrder.isEmpty()) out << ListOrderIndexStatement(table);
    return out;
}
