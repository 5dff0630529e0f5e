/*
 * Implements the receivable and payable settlement bills as one template over TSide.
 * TSettlementTraits gives the base document code the tables, SQL and field mapping of the side,
 * and TSettlementBill adds the checks and amounts. Save first refuses lines whose documents are
 * gone or in another currency. It then hands the bill to the base Save with a check that locks the
 * settled documents and refuses any document settled beyond its amount. Amounts with the suffix 1
 * are in the bill's currency; the others are in local currency at BizhongRate.
 */
#include "TSettlementBill.h"

#include "core/Format.h"
#include "core/ValueBounds.h"
#include "documents/TDocumentValidation.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

// Amounts are compared as whole cents, so two sums equal to the cent never differ by a
// floating-point remainder.
qint64 Cents(double value) { return SaturatedCents(value); }
// For example, 12345 cents gives 123.45.
QString MoneyText(qint64 cents) { return FormatFloat(QStringLiteral("0.00"), double(cents) / 100); }

} // namespace

template <TSide S> const TDocumentKind& TSettlementTraits<S>::Kind() {
    // Built on the first call for each side and kept for the rest of the run; C++ runs this
    // initialisation only once, even across threads.
    static const TDocumentKind kind = [] {
        const TFinanceSide& s = SideOf(S);
        // The side's Settled column name is reused with a 1 appended for its bill-currency twin in
        // the insert and update. The update touches only a bill whose Billman matches and that has
        // no CheckTime yet.
        return TDocumentKind{
            .HeaderTable = s.Settle,
            .LineTable = s.SettleLines,
            .CodePrefix = s.SettleCodePrefix,
            .CreateRight = s.SettleCreateRight,
            .CheckRight = s.SettleCheckRight,
            .LoadHeaderSql = QStringLiteral("select m.*, c.Name as ClientName, b.Name as BankName, e.Name as HandmanName "
                                            "from ((( %1 m left join %2 c on c.Id=m.ClientId) left join fn_bank b on "
                                            "b.Id=m.BankId) left join employee e on e.Id=m.HandmanId) where m.Id=:Id")
                                 .arg(s.Settle, s.Partner),
            .LoadLinesSql = QStringLiteral("select d.*, d.%1 as DocumentId, d.%2 as DocumentCode, d.%3 as "
                                           "dlSettledFund, b.BizDate as DocumentDate, t.Sign*b.ShldFund1 as Shlfund, "
                                           "b.RecpFund1, t.Name as TypeName, z.Name as BizhongName, e.Name as "
                                           "PersonName from (((( %4 d left join %5 b on b.Id=d.%1) left join employee e "
                                           "on e.Id=b.%6) left join bizhong z on z.Id=b.BizhongId) left join %7 t on "
                                           "t.Id=b.TypeId) where d.MastId=:MastId order by d.dlId")
                                .arg(s.DocumentId, s.DocumentCode, s.LineSettled, s.SettleLines, s.Trade,
                                     s.TradePerson, s.TradeType),
            .InsertHeaderSql = QStringLiteral("insert into %1(Code,BizDate,ClientId,Prefund,OtherFund,BankId,%2,DisFund,"
                                              "Sign,BizhongId,BizhongRate,%2%3,DisFund1,Prefund1,OtherFund1,HandmanId,"
                                              "Billman,BillTime,[Note],Id)values(:Code,:BizDate,:ClientId,:Prefund,"
                                              ":OtherFund,:BankId,:Settled,:DisFund,:Sign,:BizhongId,:BizhongRate,"
                                              ":Settled1,:DisFund1,:Prefund1,:OtherFund1,:HandmanId,:Billman,:BillTime,"
                                              ":Note,:Id)")
                                   .arg(s.Settle, s.Settled, QStringLiteral("1")),
            .UpdateHeaderSql = QStringLiteral("update %1 set BizDate=:BizDate,ClientId=:ClientId,Prefund=:Prefund,"
                                              "OtherFund=:OtherFund,BankId=:BankId,%2=:Settled,DisFund=:DisFund,"
                                              "Sign=:Sign,BizhongId=:BizhongId,BizhongRate=:BizhongRate,%2%3=:Settled1,"
                                              "DisFund1=:DisFund1,Prefund1=:Prefund1,OtherFund1=:OtherFund1,"
                                              "HandmanId=:HandmanId,[Note]=:Note where Id=:Id and Billman=:Billman and "
                                              "CheckTime is null")
                                   .arg(s.Settle, s.Settled, QStringLiteral("1")),
            .InsertLineSql = QStringLiteral("insert into %1( MastId, %2, %3, %4, dlDisFund, dlNote, dlId)values(:MastId,"
                                            ":DocumentId,:DocumentCode,:dlSettledFund,:dlDisFund,:dlNote,:dlId)")
                                 .arg(s.SettleLines, s.DocumentId, s.DocumentCode, s.LineSettled),
            // A line stays with its document: a dlId of another document updates nothing.
            .UpdateLineSql = QStringLiteral("update %1 set %2=:DocumentId, %3=:DocumentCode, %4=:dlSettledFund, "
                                            "dlDisFund=:dlDisFund, dlNote=:dlNote where dlId=:dlId and MastId=:MastId")
                                 .arg(s.SettleLines, s.DocumentId, s.DocumentCode, s.LineSettled),
            .UpdateKeepsCodeAndTime = true,
        };
    }();
    return kind;
}

// Binds the editable header values; Code, Billman, BillTime and Id, which the insert also names,
// are not among them.
template <TSide S> TDBParameters TSettlementTraits<S>::HeaderValues(const RSettlement& b) {
    return {DBParam(QStringLiteral("BizDate"), NullableValue(b.BizDate)),
            DBParam(QStringLiteral("ClientId"), NullableValue(b.ClientId)),
            DBParam(QStringLiteral("Prefund"), b.Prefund),
            DBParam(QStringLiteral("OtherFund"), b.OtherFund),
            DBParam(QStringLiteral("BankId"), NullableValue(b.BankId)),
            DBParam(QStringLiteral("Settled"), b.SettledFund),
            DBParam(QStringLiteral("DisFund"), b.DisFund),
            DBParam(QStringLiteral("Sign"), b.Sign),
            DBParam(QStringLiteral("BizhongId"), NullableValue(b.BizhongId)),
            DBParam(QStringLiteral("BizhongRate"), b.BizhongRate),
            DBParam(QStringLiteral("Settled1"), b.SettledFund1),
            DBParam(QStringLiteral("DisFund1"), b.DisFund1),
            DBParam(QStringLiteral("Prefund1"), b.Prefund1),
            DBParam(QStringLiteral("OtherFund1"), b.OtherFund1),
            DBParam(QStringLiteral("HandmanId"), NullableValue(b.HandmanId)),
            DBParam(QStringLiteral("Note"), TextValue(b.Note))};
}

template <TSide S> void TSettlementTraits<S>::ReadHeader(RSettlement& b, const QSqlRecord& row) {
    const TFinanceSide& s = SideOf(S);
    ReadDocumentHeader(b, row);
    auto money = [&row](const QString& name) { return row.value(name).toDouble(); };
    b.ClientId = ReadNullableInt(row, QStringLiteral("ClientId"));
    b.ClientName = ReadText(row, QStringLiteral("ClientName"));
    b.Prefund = money(QStringLiteral("Prefund"));
    b.OtherFund = money(QStringLiteral("OtherFund"));
    // The settled column is named by the side, so it is read by that name.
    b.SettledFund = money(s.Settled);
    b.DisFund = money(QStringLiteral("DisFund"));
    b.Prefund1 = money(QStringLiteral("Prefund1"));
    b.OtherFund1 = money(QStringLiteral("OtherFund1"));
    b.SettledFund1 = money(s.Settled + QStringLiteral("1"));
    b.DisFund1 = money(QStringLiteral("DisFund1"));
    // The totals are not among the inserted columns, so they are rebuilt here from their three
    // parts, rounded to the cent.
    b.TotalFund = RoundFloat(b.Prefund + b.OtherFund + b.SettledFund, 2);
    b.TotalFund1 = RoundFloat(b.Prefund1 + b.OtherFund1 + b.SettledFund1, 2);
    b.Sign = row.value(QStringLiteral("Sign")).toInt();
    b.BizhongId = ReadNullableInt(row, QStringLiteral("BizhongId"));
    b.BizhongRate = money(QStringLiteral("BizhongRate"));
    b.BankId = ReadNullableInt(row, QStringLiteral("BankId"));
    b.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    b.BankName = ReadText(row, QStringLiteral("BankName"));
    b.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
}

// Binds a line's own values; MastId and dlId, which both line statements use, are not among them.
template <TSide S> TDBParameters TSettlementTraits<S>::LineValues(const RSettlementdl& l) {
    return {DBParam(QStringLiteral("DocumentId"), l.DocumentId),
            DBParam(QStringLiteral("DocumentCode"), TextValue(l.DocumentCode)),
            DBParam(QStringLiteral("dlSettledFund"), l.dlSettledFund),
            DBParam(QStringLiteral("dlDisFund"), l.dlDisFund),
            DBParam(QStringLiteral("dlNote"), TextValue(l.dlNote))};
}

template <TSide S> void TSettlementTraits<S>::ReadLine(RSettlementdl& l, const QSqlRecord& row) {
    l.dlId = row.value(QStringLiteral("dlId")).toInt();
    l.MastId = row.value(QStringLiteral("MastId")).toInt();
    // DocumentId and DocumentCode come from the aliases in LoadLinesSql, whatever the side calls
    // those columns.
    l.DocumentId = row.value(QStringLiteral("DocumentId")).toInt();
    l.DocumentCode = ReadText(row, QStringLiteral("DocumentCode"));
    l.dlSettledFund = row.value(QStringLiteral("dlSettledFund")).toDouble();
    l.dlDisFund = row.value(QStringLiteral("dlDisFund")).toDouble();
    l.dlNote = ReadText(row, QStringLiteral("dlNote"));
    l.Person = ReadText(row, QStringLiteral("PersonName"));
    l.DocumentType = ReadText(row, QStringLiteral("TypeName"));
    l.BizhongName = ReadText(row, QStringLiteral("BizhongName"));
    l.DocumentDate = ReadDateTime(row, QStringLiteral("DocumentDate"));
    // Shlfund already carries the type's sign; both it and RecpFund1 are null when the document
    // row no longer exists.
    l.ShldFund = ReadNullableFloat(row, QStringLiteral("Shlfund"));
    l.RecpFund = ReadNullableFloat(row, QStringLiteral("RecpFund1"));
}

// ---------------------------------------------------------------------------------------------

template <TSide S> bool TSettlementBill<S>::Save(RSettlement& bill, QString& message) {
    // The documents are checked before the base Save, so a bill pointing at deleted or
    // foreign-currency documents is refused without the base Save being called.
    message.clear();
    const QString refused = DocumentsRefused(bill);
    if (!refused.isEmpty()) {
        message = refused;
        return false;
    }
    QString refusal;
    const bool saved = TDocumentBill<TSettlementTraits<S>>::Save(bill, message, [&refusal](const RSettlement& saving) {
        // Runs inside the base Save; AfterCheck is called only once the bill has passed the
        // over-settlement check.
        refusal = OverSettlement(saving);
        if (refusal.isEmpty() && AfterCheck) AfterCheck();
        return refusal.isEmpty();
    });
    // The base Save's own message wins; the over-settlement text is used only when the base Save
    // left none.
    if (!saved && message.isEmpty()) message = refusal;
    return saved;
}

template <TSide S> QString TSettlementBill<S>::DocumentsRefused(const RSettlement& bill) {
    // A document deleted meanwhile is said plainly here; one deleted during the save is kept out
    // by the lines' foreign key. A line settles its document in the bill's currency, so a
    // document in another one would be settled by a wrong amount.
    if (bill.Details.isEmpty()) return {};
    const TFinanceSide& s = SideOf(S);
    QStringList ids;
    // The ids go into the statement as numbers; a document repeated on several lines is simply
    // listed twice.
    for (const RSettlementdl& line : bill.Details) ids << QString::number(line.DocumentId);
    struct TFound {
        QString code, currency;
        std::optional<int> currencyId;
    };
    QHash<int, TFound> found;
    // One read for all lines: the code, currency id and currency name of each document still
    // present.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select m.Id, m.Code, m.BizhongId, z.Name from %1 m left join "
                                                         "bizhong z on z.Id=m.BizhongId where m.Id in (%2)")
                                              .arg(s.Trade, ids.join(u',')));
         q.next();)
        found.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(3).toString(),
                                          q.value(2).isNull() ? std::nullopt : std::optional<int>(q.value(2).toInt())});
    QString currency;
    // The bill's currency name is used only in the message; it stays empty when the bill has none.
    if (bill.BizhongId) {
        QSqlQuery q = Database.OpenQuery(QStringLiteral("select Name from bizhong where Id=:Id"),
                                         {DBParam(QStringLiteral("Id"), *bill.BizhongId)});
        if (q.next()) currency = q.value(0).toString();
    }
    QString message;
    for (const RSettlementdl& line : bill.Details) {
        // Currencies compare as optional ids: a document and a bill that both have none match,
        // while one set against one unset do not.
        const auto document = found.constFind(line.DocumentId);
        // Lines are checked in their own order and every problem is added on a new line of the
        // message. A missing document is named by its code, or by its id when the line has no
        // code.
        if (document == found.constEnd())
            message += QStringLiteral("\r\n结算的单据%1已经被删除.")
                           .arg(line.DocumentCode.isEmpty() ? QString::number(line.DocumentId) : line.DocumentCode);
        else if (document->currencyId != bill.BizhongId)
            message += QStringLiteral("\r\n单据%1的币种是%2,与本单的币种%3不同,不能在本单结算.")
                           .arg(document->code, document->currency, currency);
    }
    return message;
}

// Returns an empty text when no document of the bill is settled beyond its amount; otherwise it
// returns one message line per such document.
template <TSide S> QString TSettlementBill<S>::OverSettlement(const RSettlement& bill) {
    const TFinanceSide& s = SideOf(S);
    QList<int> ids;
    // Each document is listed once, however many lines settle it.
    for (const RSettlementdl& line : bill.Details)
        if (!ids.contains(line.DocumentId)) ids << line.DocumentId;
    if (ids.isEmpty()) return {};
    std::sort(ids.begin(), ids.end()); // one lock order for every workstation
    QStringList idTexts;
    for (int id : ids) idTexts << QString::number(id);
    const QString idList = idTexts.join(u',');

    // Writing the settled documents' rows locks them until this transaction ends: a workstation
    // settling one of them at the same time waits here, then reads the sums with our lines in.
    Database.Execute(QStringLiteral("update %1 set Id=Id where Id in (%2)").arg(s.Trade, idList));

    QHash<int, qint64> settledOf;
    // Sums, per document, every settlement line's settled money plus its discount under its bill's
    // Sign. This bill's lines are included, since they were written earlier in the same
    // transaction.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select d.%1, sum(m.Sign*(d.%2+d.dlDisFund)) from %3 d inner "
                                                         "join %4 m on m.Id=d.MastId where d.%1 in (%5) group by d.%1")
                                              .arg(s.DocumentId, s.LineSettled, s.SettleLines, s.Settle, idList));
         q.next();)
        settledOf.insert(q.value(0).toInt(), Cents(q.value(1).toDouble()));

    QString refusal;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select m.Id, m.Code, t.Sign*m.ShldFund1, t.Sign*m.RecpFund1 "
                                                         "from %1 m left join %2 t on t.Id=m.TypeId where m.Id in (%3)")
                                              .arg(s.Trade, s.TradeType, idList));
         q.next();) {
        const int id = q.value(0).toInt();
        const qint64 amount = Cents(q.value(2).toDouble());
        // The settled figure is the document's signed on-the-spot money plus the settlement sums;
        // a document with no settlement lines adds 0.
        const qint64 settled = Cents(q.value(3).toDouble()) + settledOf.value(id);
        // A return's amount is negative: it is settled by money going the other way.
        const bool over = amount >= 0 ? settled > amount : settled < amount;
        if (over)
            refusal += QStringLiteral("\r\n单据%1已结算%2,超过了单据金额%3,不允许保存.")
                           .arg(q.value(1).toString(), MoneyText(settled), MoneyText(amount));
    }
    return refusal;
}

// Checks the required header fields first and returns at once if any is missing. It then checks
// the preparer, the line count, each line's amounts and repeated documents, gathering the
// messages.
template <TSide S> QString TSettlementBill<S>::Validate(const RSettlement& bill) {
    TDocumentValidation check;
    check.Require(bill.Sign == 1 || bill.Sign == -1, QStringLiteral("方向"));
    check.Require(bill.ClientId.has_value(), QStringLiteral("单位"));
    check.Require(bill.BankId.has_value(), QStringLiteral("帐户"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    const RSettlementdls& lines = bill.Details;
    if (!check.LineCount(lines.size())) return check.Message();
    // Money goes one way, the header's direction; a line settling nothing (or less than
    // nothing) is a slip. A document may be closed by its discount alone.
    TBoundedFindings amounts;
    // For example, settled 0 with discount 5 passes, settled 0 with discount 0 fails, and any
    // negative value fails; the message numbers the lines from 1.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].dlSettledFund < 0 || lines[i].dlDisFund < 0 || (lines[i].dlSettledFund == 0 && lines[i].dlDisFund == 0))
            amounts.Add(QStringLiteral("\r\n明细第 %1 行本次结算必须大于0").arg(i + 1));
    check.Add(amounts.Text());
    // A document may appear on only one line of the bill.
    check.Repeats(lines, [](const RSettlementdl& line) { return line.DocumentId; });
    return check.Message();
}

// Derives every amount from the lines and the rate: the bill-currency sums come first, each
// rounded to the cent, then each local amount from the rounded figure. For example, lines of 100
// and 50.5 at rate 7 give SettledFund1 150.5 and SettledFund 1053.5.
template <TSide S> void TSettlementBill<S>::ComputeAmounts(RSettlement& b) {
    double settled = 0, discount = 0;
    for (const RSettlementdl& line : b.Details) {
        settled += line.dlSettledFund;
        discount += line.dlDisFund;
    }
    auto local = [&b](double amount) { return RoundFloat(amount * b.BizhongRate, 2); };
    b.SettledFund1 = RoundFloat(settled, 2);
    b.DisFund1 = RoundFloat(discount, 2);
    b.Prefund1 = RoundFloat(b.Prefund1, 2);
    b.OtherFund1 = RoundFloat(b.OtherFund1, 2);
    b.TotalFund1 = RoundFloat(b.Prefund1 + b.OtherFund1 + b.SettledFund1, 2);
    b.SettledFund = local(b.SettledFund1);
    b.DisFund = local(b.DisFund1);
    b.Prefund = local(b.Prefund1);
    b.OtherFund = local(b.OtherFund1);
    // Summed from the rounded local parts, so the total always equals what its parts show.
    b.TotalFund = RoundFloat(b.Prefund + b.OtherFund + b.SettledFund, 2);
}

// Replaces each line's DocumentCode with the document's current code; a document no longer present
// gets an empty code.
template <TSide S> void TSettlementBill<S>::ReadDocumentCodes(RSettlement& bill) {
    const TFinanceSide& s = SideOf(S);
    QStringList ids;
    for (const RSettlementdl& line : bill.Details) ids << QString::number(line.DocumentId);
    if (ids.isEmpty()) return;
    QHash<int, QString> codes;
    for (QSqlQuery q = Database.OpenQuery(
             QStringLiteral("select Id, Code from %1 where Id in (%2)").arg(s.Trade, ids.join(u',')));
         q.next();)
        codes.insert(q.value(0).toInt(), q.value(1).toString());
    for (RSettlementdl& line : bill.Details) line.DocumentCode = codes.value(line.DocumentId);
}

// The templates are defined in this file, so only these two sides are available to other files.
template struct TSettlementTraits<TSide::Receivable>;
template struct TSettlementTraits<TSide::Payable>;
template class TSettlementBill<TSide::Receivable>;
template class TSettlementBill<TSide::Payable>;
