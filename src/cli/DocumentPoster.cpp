/*
 * Turns one JSON object into a saved, deleted or approved document through the same bill services
 * the windows use. Post reads "kind" and dispatches to a Post function for that kind. Each builds
 * its record type and hands Finish a header reader and a validator. Finish loads the document by
 * Id or starts a new one, then either deletes it or reads the header and lines, validates, saves
 * and optionally approves. TFields type-checks each named field and records every name asked for,
 * so Done can refuse leftover fields. Malformed input is thrown as BadDocument and becomes the
 * result's message in Post.
 */
#include "DocumentPoster.h"

#include "core/Errors.h"
#include "core/TDatabase.h"
#include "core/TDisplaySettings.h"
#include "finance/TBnkTransferBill.h"
#include "finance/TMoneyBill.h"
#include "finance/TSettlementBill.h"
#include "finance/TShouldBill.h"
#include "stock/TMoveBill.h"
#include "stock/TRegulateBill.h"
#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"
#include "trade/TSalecutFormulaSet.h"
#include "trade/TSalemancutBill.h"
#include "trade/TTradeAmounts.h"

#include <QJsonArray>
#include <algorithm>
#include <QSet>
#include <cmath>

namespace {

// A refusal of the object itself (an unknown field, a value of the wrong type).
struct BadDocument {
    // The refusal text; Post copies it into the result's Message.
    QString message;
};

// Reads the fields of one JSON object by name and refuses the names nobody asked for.
class TFields {
public:
    // Keeps a reference to the object, so the object must outlive the reader. Every read goes
    // through Take, which records the name.
    explicit TFields(const QJsonObject& object) : m_object(object) {}

    // Checks presence without marking the name as read, so a later read is still needed for Done
    // to accept it.
    bool Has(const char* name) const { return m_object.contains(QLatin1String(name)); }

    // Optional targets keep their value when the field is absent and are reset by a JSON null.
    void Int(const char* name, std::optional<int>& target) { Numeric(name, target, true); }
    void Number(const char* name, std::optional<double>& target) { Numeric(name, target, false); }
    // Plain targets keep their value when the field is absent, and a JSON null stores 0.
    void Int(const char* name, int& target) { Plain(name, target, true); }
    void Number(const char* name, double& target) { Plain(name, target, false); }
    // A JSON null gives an empty text. Numbers, flags, lists and objects are refused.
    void Text(const char* name, QString& target) {
        if (!Take(name)) return;
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (!v.isString() && !v.isNull())
            throw BadDocument{QStringLiteral("%1 must be a text").arg(QLatin1String(name))};
        target = v.toString();
    }
    // Any non-string value converts to empty text, which fails to parse, so everything but an ISO
    // date string is refused. The date is stored as midnight.
    void Date(const char* name, QDateTime& target) {
        if (!Take(name)) return;
        const QDate date = QDate::fromString(m_object.value(QLatin1String(name)).toString(), Qt::ISODate);
        if (!date.isValid()) throw BadDocument{QStringLiteral("%1 must be a date yyyy-mm-dd").arg(QLatin1String(name))};
        target = QDateTime(date, QTime(0, 0));
    }
    // An absent flag reads as false. Only JSON true or false is accepted; 0 and 1 are refused.
    bool Flag(const char* name) {
        if (!Take(name)) return false;
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (!v.isBool()) throw BadDocument{QStringLiteral("%1 must be true or false").arg(QLatin1String(name))};
        return v.toBool();
    }
    // An absent list reads as empty, just like a given [].
    QJsonArray Array(const char* name) {
        if (!Take(name)) return {};
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (!v.isArray()) throw BadDocument{QStringLiteral("%1 must be a list").arg(QLatin1String(name))};
        return v.toArray();
    }
    // Every field of the object has been read.
    void Done(const QString& where) const {
        for (const QString& key : m_object.keys())
            if (!m_taken.contains(key)) throw BadDocument{QStringLiteral("unknown field %1%2").arg(where, key)};
    }

private:
    // A number (a whole one when asked), or null for none.
    template <class T> void Numeric(const char* name, std::optional<T>& target, bool whole) {
        if (!Take(name)) return;
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (v.isNull()) {
            target.reset();
            return;
        }
        // For whole numbers the value must equal its floor: 3 and 3.0 pass, 3.5 is refused. Any
        // text, flag or list is refused for either kind.
        if (!v.isDouble() || (whole && v.toDouble() != std::floor(v.toDouble())))
            throw BadDocument{QStringLiteral("%1 must be a %2").arg(QLatin1String(name),
                                                                     whole ? QStringLiteral("whole number")
                                                                           : QStringLiteral("number"))};
        // For int targets the cast meets a value already checked to be whole.
        target = static_cast<T>(v.toDouble());
    }
    template <class T> void Plain(const char* name, T& target, bool whole) {
        // Starts from the current value, so an absent field leaves the target unchanged, while
        // null becomes 0 through value_or.
        std::optional<T> value = target;
        Numeric(name, value, whole);
        target = value.value_or(0);
    }
    // Records the name even when it is absent, so asking for an optional field never makes Done
    // complain.
    bool Take(const char* name) {
        const QString key = QLatin1String(name);
        m_taken.insert(key);
        return m_object.contains(key);
    }
    const QJsonObject& m_object;
    QSet<QString> m_taken;
};

// row is 1-based and is used only in the refusal text.
QJsonObject LineObject(const QJsonValue& value, int row) {
    if (!value.isObject()) throw BadDocument{QStringLiteral("line %1 must be an object").arg(row)};
    return value.toObject();
}

QString LinePlace(int row) { return QStringLiteral("in line %1: ").arg(row); }

// The goods columns every kind's line has; sizes as [{"SizeId":1,"Qty":2}].
template <class Line> void ReadGoodsLine(TFields& f, Line& line, int row) {
    f.Int("dlId", line.dlId);
    f.Int("WareId", line.WareId);
    f.Text("Color", line.Color);
    f.Text("Size", line.Size);
    f.Text("dlNote", line.dlNote);
    const QJsonArray sizes = f.Array("Sizes");
    // A non-empty Sizes list replaces the line's size lines. An absent or empty list keeps those
    // copied from the stored line.
    if (!sizes.isEmpty()) line.Sizes.clear();
    for (const QJsonValue& value : sizes) {
        const QJsonObject object = LineObject(value, row);
        TFields sf(object);
        // Each size object may hold only SizeId and Qty; any other key is refused with the line
        // number.
        typename decltype(line.Sizes)::value_type size{};
        sf.Int("SizeId", size.SizeId);
        sf.Int("Qty", size.Qty);
        sf.Done(LinePlace(row) + QStringLiteral("size: "));
        line.Sizes.append(size);
    }
}

// The lines of the object in place of the record's: a line with a dlId the record has starts
// from the stored one (its size lines stay unless given).
template <class Bill, class ReadLine> void ReadLines(TFields& f, Bill& bill, ReadLine readLine) {
    // Without "lines" the stored details stay as they are.
    if (!f.Has("lines")) {
        f.Array("lines");
        return;
    }
    // The stored lines are copied before the list is cleared, so a given line can start from its
    // stored counterpart by dlId.
    const auto stored = bill.Details;
    bill.Details.clear();
    int row = 0;
    for (const QJsonValue& value : f.Array("lines")) {
        ++row;
        const QJsonObject object = LineObject(value, row);
        typename decltype(bill.Details)::value_type line{};
        // dlId is read straight from the object to pick the starting line before the line's own
        // reader runs. A missing or 0 dlId starts a blank new line.
        const int dlId = object.value(QStringLiteral("dlId")).toInt();
        const auto own = std::find_if(stored.begin(), stored.end(), [dlId](const auto& old) { return old.dlId == dlId; });
        // A line of another document would be taken from it, or collide with it on saving.
        if (dlId > 0 && own == stored.end())
            throw BadDocument{LinePlace(row) + QStringLiteral("dlId %1 is not a line of this document").arg(dlId)};
        // Starting from the stored line keeps every column the JSON line leaves out.
        if (dlId > 0) line = *own;
        TFields lf(object);
        readLine(lf, line, row);
        lf.Done(LinePlace(row));
        bill.Details.append(line);
    }
}

// Loads the stored document of "Id" (or starts a new one dated today); false when there is no
// such document.
template <class Bill, class Record> bool Start(TFields& f, Record& bill) {
    // An Id of 0 or an absent Id means a new document.
    f.Int("Id", bill.Id);
    if (bill.Id > 0) return Bill::Load(bill);
    // A new document is dated on the server's current date at midnight. A BizDate field read later
    // replaces it.
    bill.BizDate = QDateTime(Database.ServerNow().date(), QTime(0, 0));
    return true;
}

template <class Bill, class Record> TPostResult Finish(TFields& f, Record& bill, const QString& kind,
                                                       const std::function<void(Record&)>& readHeader,
                                                       const std::function<QString(const Record&)>& validate) {
    TPostResult result;
    result.Kind = kind;
    // When no document has that Id, the result carries that Id with Done false.
    if (!Start<Bill>(f, bill)) {
        // The other fields are not read: they belong to a document that is not there.
        result.Message = QStringLiteral("没有 Id 为 %1 的单据 (不存在或已经被删除).").arg(bill.Id);
        result.Id = bill.Id;
        return result;
    }
    // Both flags are read before branching so that Done accepts them in either branch.
    const bool remove = f.Flag("delete");
    const bool approve = f.Flag("approve");
    if (remove) {
        // A delete object may hold only kind, Id, delete and approve; any other field is refused
        // before anything is deleted.
        f.Done({});
        result.Id = bill.Id;
        result.Code = bill.Code;
        // Done and the message come straight from the service's Delete.
        result.Done = Bill::Delete(bill, result.Message);
        return result;
    }
    // Each field left out keeps the loaded or new document's value.
    f.Date("BizDate", bill.BizDate);
    f.Text("Note", bill.Note);
    f.Text("SaveKey", bill.SaveKey);
    // The kind's own fields and lines are read, and amounts computed, before Done, so Done judges
    // the object against every name any reader asked for.
    readHeader(bill);
    f.Done({});
    // A non-empty validation text refuses the document without saving it.
    result.Message = validate(bill);
    if (!result.Message.isEmpty()) return result;
    if (!Bill::Save(bill, result.Message)) {
        // A failed save without a reason gets a fixed fallback message.
        if (result.Message.isEmpty()) result.Message = QStringLiteral("保存失败,原因未知.");
        return result;
    }
    result.Id = bill.Id;
    result.Code = bill.Code;
    // Approval runs only when asked for and only when the document has no CheckTime yet. If the
    // check fails, the document stays saved and the result carries its Id and Code, but Done is
    // false.
    if (approve && !bill.CheckTime.isValid() && !Bill::Check(bill)) {
        result.Message = QStringLiteral("单据已保存,但审核失败.");
        return result;
    }
    result.Done = true;
    return result;
}

template <class Bill, class Record>
TPostResult PostTrade(TFields& f, const QString& kind, const char* person, std::optional<int> Record::*personId) {
    Record bill;
    auto header = [&](Record& b) {
        f.Int("HouseId", b.HouseId);
        f.Int("ClientId", b.ClientId);
        f.Int(person, b.*personId);
        f.Int("TypeId", b.TypeId);
        f.Int("BizhongId", b.BizhongId);
        f.Number("BizhongRate", b.BizhongRate);
        f.Int("TaxRate", b.TaxRate);
        f.Number("RecpFund1", b.RecpFund1);
        f.Int("RecpBankId", b.RecpBankId);
        // A trade line takes the common goods columns plus Qty and Price1.
        ReadLines(f, b, [](TFields& lf, auto& line, int row) {
            ReadGoodsLine(lf, line, row);
            lf.Number("Qty", line.Qty);
            lf.Number("Price1", line.Price1);
        });
        // Amounts are worked out from the read lines with the configured price decimals before
        // validation sees the record.
        TTradeAmounts::Compute(b, DisplaySettings.PriceDecimals);
    };
    return Finish<Bill, Record>(f, bill, kind, header, [](const Record& b) { return Bill::Validate(b); });
}

TPostResult PostMove(TFields& f, const QString& kind) {
    RMove bill;
    auto header = [&](RMove& b) {
        f.Int("InId", b.InId);
        f.Int("OutId", b.OutId);
        f.Int("HandmanId", b.HandmanId);
        ReadLines(f, b, [](TFields& lf, RMovedl& line, int row) {
            ReadGoodsLine(lf, line, row);
            lf.Number("Qty", line.Qty);
        });
        // Line prices are set after all lines are read and before validation.
        TMoveBill::PriceLines(b);
    };
    return Finish<TMoveBill, RMove>(f, bill, kind, header, [](const RMove& b) {
        return TMoveBill::Validate(b, DisplaySettings.AllowDuplicateLines);
    });
}

TPostResult PostRegulate(TFields& f, const QString& kind) {
    RRegulate bill;
    auto header = [&](RRegulate& b) {
        f.Int("HouseId", b.HouseId);
        f.Int("HandmanId", b.HandmanId);
        // Adjustment lines read their own column set, with ReguQty and without Sizes.
        ReadLines(f, b, [](TFields& lf, RRegulatedl& line, int) {
            lf.Int("dlId", line.dlId);
            lf.Int("WareId", line.WareId);
            lf.Text("Color", line.Color);
            lf.Text("Size", line.Size);
            lf.Text("dlNote", line.dlNote);
            lf.Number("ReguQty", line.ReguQty);
        });
        // Line figures are computed after reading, ahead of validation.
        TRegulateBill::ComputeLines(b);
    };
    return Finish<TRegulateBill, RRegulate>(f, bill, kind, header, [](const RRegulate& b) {
        return TRegulateBill::Validate(b, DisplaySettings.AllowDuplicateLines);
    });
}

// A receipt or payment: its lines name the settled documents (SaleId / BuyId) with the amount
// settled (dlRecFund / dlPayFund) and the discount, in the document's currency.
template <TSide S> TPostResult PostSettlement(TFields& f, const QString& kind) {
    using Bill = TSettlementBill<S>;
    const TFinanceSide& side = SideOf(S);
    // Kept as byte arrays outside the lambda because TFields takes const char* names, and these
    // pointers must stay valid while the lines are read.
    const QByteArray documentId = side.DocumentId.toLatin1(), settled = side.LineSettled.toLatin1();
    RSettlement bill;
    auto header = [&](RSettlement& b) {
        f.Int("ClientId", b.ClientId);
        f.Int("BankId", b.BankId);
        f.Int("HandmanId", b.HandmanId);
        f.Int("Sign", b.Sign);
        f.Int("BizhongId", b.BizhongId);
        f.Number("BizhongRate", b.BizhongRate);
        f.Number("Prefund1", b.Prefund1);
        f.Number("OtherFund1", b.OtherFund1);
        ReadLines(f, b, [&](TFields& lf, RSettlementdl& line, int) {
            lf.Int("dlId", line.dlId);
            lf.Int(documentId.constData(), line.DocumentId);
            lf.Number(settled.constData(), line.dlSettledFund);
            lf.Number("dlDisFund", line.dlDisFund);
            lf.Text("dlNote", line.dlNote);
        });
        // Codes of the settled documents are read before the amounts are computed.
        Bill::ReadDocumentCodes(b);
        Bill::ComputeAmounts(b);
    };
    return Finish<Bill, RSettlement>(f, bill, kind, header, [](const RSettlement& b) { return Bill::Validate(b); });
}

template <TSide S> TPostResult PostShould(TFields& f, const QString& kind) {
    using Bill = TShouldBill<S>;
    RShould bill;
    auto header = [&](RShould& b) {
        f.Int("ClientId", b.ClientId);
        f.Int("ItemId", b.ItemId);
        f.Int("HandmanId", b.HandmanId);
        f.Int("Sign", b.Sign);
        f.Int("BizhongId", b.BizhongId);
        f.Number("BizhongRate", b.BizhongRate);
        f.Number("Fund1", b.Fund1);
        Bill::ComputeAmounts(b);
    };
    return Finish<Bill, RShould>(f, bill, kind, header, [](const RShould& b) { return Bill::Validate(b); });
}

// Other income or an expense: Fund1 in the document's currency.
template <TMoneyKind K> TPostResult PostMoney(TFields& f, const QString& kind) {
    using Bill = TMoneyBill<K>;
    RMoneyDocument bill;
    auto header = [&](RMoneyDocument& b) {
        f.Int("ItemId", b.ItemId);
        f.Int("BankId", b.BankId);
        f.Int("ClientId", b.ClientId);
        f.Int("HandmanId", b.HandmanId);
        f.Int("BizhongId", b.BizhongId);
        f.Number("BizhongRate", b.BizhongRate);
        f.Number("Fund1", b.Fund1);
        Bill::ComputeAmounts(b);
    };
    return Finish<Bill, RMoneyDocument>(f, bill, kind, header, [](const RMoneyDocument& b) { return Bill::Validate(b); });
}

TPostResult PostBankTransfer(TFields& f, const QString& kind) {
    RBnkTransfer bill;
    auto header = [&](RBnkTransfer& b) {
        f.Int("OutId", b.OutId);
        f.Int("InId", b.InId);
        f.Int("HandmanId", b.HandmanId);
        f.Number("OutFund", b.OutFund);
        f.Number("InFund", b.InFund);
        // Set only when present, so an existing document keeps its stored value; Flag alone would
        // turn an absent field into false.
        if (f.Has("Exchange")) b.Exchange = f.Flag("Exchange");
        TBnkTransferBill::ComputeAmounts(b);
    };
    return Finish<TBnkTransferBill, RBnkTransfer>(f, bill, kind, header,
                                                  [](const RBnkTransfer& b) { return TBnkTransferBill::Validate(b); });
}

// A commission: its lines name the sales (SaleId). The sales' figures, the totals and the
// commission by the formula are worked out here as the window works them out.
TPostResult PostSalemancut(TFields& f, const QString& kind) {
    RSalemancut bill;
    auto header = [&](RSalemancut& b) {
        f.Int("SalemanId", b.SalemanId);
        f.Int("FormulaId", b.FormulaId);
        ReadLines(f, b, [](TFields& lf, RSalemancutdl& line, int) {
            lf.Int("dlId", line.dlId);
            lf.Int("SaleId", line.SaleId);
        });
        // All SaleIds are gathered so their figures come from one SaleLines call.
        QList<int> sales;
        for (const RSalemancutdl& line : b.Details) sales << line.SaleId;
        const RSalemancutdls figures = TSalemancutBill::SaleLines(sales);
        for (int row = 0; row < b.Details.size(); ++row) {
            RSalemancutdl& line = b.Details[row];
            const auto found = std::find_if(figures.begin(), figures.end(),
                                            [&line](const RSalemancutdl& s) { return s.SaleId == line.SaleId; });
            if (found == figures.end())
                throw BadDocument{LinePlace(row + 1) + QStringLiteral("no sale %1").arg(line.SaleId)};
            const int dlId = line.dlId;
            // The line is replaced by the sale's figures and then gets its own dlId back, so an
            // existing line is updated rather than added.
            line = *found;
            line.dlId = dlId;
        }
        TSalemancutBill::ComputeTotals(b);
        // With no formula the commission is left unset, and validation decides the outcome.
        if (!b.FormulaId) return; // refused by the checks
        // A FormulaId with no stored formula is a refusal of the object.
        RSalecutFormula formula{.Id = *b.FormulaId};
        if (!TSalecutFormulaSet::Load(formula)) throw BadDocument{QStringLiteral("no formula %1").arg(*b.FormulaId)};
        double cut = 0;
        QString message;
        // Evaluation uses the totals just computed, and its failure message becomes the refusal.
        if (!TSalemancutBill::Evaluate(formula.Expression, *b.Fundt, *b.Qtyt, *b.Billt, cut, message))
            throw BadDocument{message};
        b.Cutfund = cut;
    };
    return Finish<TSalemancutBill, RSalemancut>(f, bill, kind, header,
                                                [](const RSalemancut& b) { return TSalemancutBill::Validate(b); });
}

} // namespace

TPostResult TDocumentPoster::Post(const QJsonObject& document) {
    TPostResult result;
    // Kind is taken from the raw object first, so a refused document still reports the kind it
    // gave.
    result.Kind = document.value(QStringLiteral("kind")).toString();
    try {
        TFields f(document);
        QString kind;
        // Read through the field reader so "kind" counts as a known field for Done.
        f.Text("kind", kind);
        if (kind == QLatin1String("buy")) return PostTrade<TBuyBill, RBuy>(f, kind, "BuymanId", &RBuy::BuymanId);
        if (kind == QLatin1String("sale")) return PostTrade<TSaleBill, RSale>(f, kind, "SalemanId", &RSale::SalemanId);
        if (kind == QLatin1String("move")) return PostMove(f, kind);
        if (kind == QLatin1String("regulate")) return PostRegulate(f, kind);
        if (kind == QLatin1String("receipt")) return PostSettlement<TSide::Receivable>(f, kind);
        if (kind == QLatin1String("payment")) return PostSettlement<TSide::Payable>(f, kind);
        if (kind == QLatin1String("fn_shouldin")) return PostShould<TSide::Receivable>(f, kind);
        if (kind == QLatin1String("fn_shouldout")) return PostShould<TSide::Payable>(f, kind);
        if (kind == QLatin1String("fn_income")) return PostMoney<TMoneyKind::Income>(f, kind);
        if (kind == QLatin1String("fn_outlay")) return PostMoney<TMoneyKind::Outlay>(f, kind);
        if (kind == QLatin1String("fn_bnktransfer")) return PostBankTransfer(f, kind);
        if (kind == QLatin1String("salemancut")) return PostSalemancut(f, kind);
        // An empty kind and an unknown kind get different messages; the unknown one lists the
        // accepted kinds.
        result.Message = kind.isEmpty() ? QStringLiteral("no kind given")
                                        : QStringLiteral("unknown kind %1 (buy, sale, move, regulate, receipt, payment, "
                                                         "fn_shouldin, fn_shouldout, fn_income, fn_outlay, fn_bnktransfer, "
                                                         "salemancut)")
                                              .arg(kind);
    } catch (const BadDocument& bad) {
        result.Message = bad.message;
    } catch (const EAbort&) {
        // A missing right: the service has said so through the message interface.
        result.Message.clear();
    }
    return result;
}
