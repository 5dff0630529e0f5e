#pragma once
// The document pattern: load, save in one transaction with the keep-list diff of the lines and
// their size lines, delete, approve/unapprove and navigation by Id. A document kind states only
// its differences in a traits class:
//
//   struct Traits {
//       using Record = RBuy;                               // header record, lines in Details
//       static const TDocumentKind& Kind();
//       static TDBParameters HeaderValues(const Record&);  // all but Code, BillTime, Billman, Id
//       static void ReadHeader(Record&, const QSqlRecord&);
//       static TDBParameters LineValues(const Line&);      // all but MastId, dlId
//       static void ReadLine(Line&, const QSqlRecord&);
//       // only when the size lines have more than Qty (the kind's SizeExtraColumns):
//       static QList<int> SizeExtra(const Size&);
//       static void ReadSizeExtra(Size&, const QList<int>&);
//       // only for a kind that moves stock: the warehouse it issues from and what it does there
//       static TStockIssue StockIssue(const Record&);
//   };
//
// The record has Id, Code, BillTime, Billman, Checkman, CheckTime; it may have Details (lines with
// dlId), and lines may have Sizes (SizeId, Qty and, when the record keeps it, Id).

#include "DocumentBounds.h"
#include "DocumentStockCheck.h"
#include "SaveKeys.h"
#include "StockPeriod.h"
#include "TDocumentSteps.h"
#include "TDocumentValidation.h"
#include "TStockTouch.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/SettingKeys.h"
#include "core/TOperator.h"
#include "core/TransactionGuard.h"

#include <QSet>
#include <functional>

template <class Traits> class TDocumentBill {
public:
    using Record = typename Traits::Record;
    // Runs inside the save transaction after everything is written; false rolls it all back.
    using AfterSave = std::function<bool(const Record&)>;

    // Fills the record of bill.Id; false (and the record reset) when there is no such document.
    static bool Load(Record& bill) {
        const int id = bill.Id;
        bill = Record{};
        bill.Id = id;
        TDocumentSteps steps(Traits::Kind());
        if (!steps.LoadHeader(id, [&](const QSqlRecord& row) { Traits::ReadHeader(bill, row); })) {
            bill = Record{};
            bill.Id = id;
            return false;
        }
        if constexpr (HasLines) {
            steps.LoadLines(id, [&](const QSqlRecord& row) {
                bill.Details.emplace_back();
                Traits::ReadLine(bill.Details.last(), row);
            });
            if constexpr (HasSizes) {
                const auto sizes = steps.LoadSizes(id);
                for (auto& line : bill.Details)
                    for (const auto& z : sizes.value(line.dlId)) {
                        typename std::decay_t<decltype(line.Sizes)>::value_type size{};
                        if constexpr (requires { size.Id; }) size.Id = z.Id;
                        size.SizeId = z.SizeId;
                        size.Qty = z.Qty;
                        if constexpr (requires { Traits::ReadSizeExtra(size, z.Extra); })
                            Traits::ReadSizeExtra(size, z.Extra);
                        line.Sizes.append(size);
                    }
            }
        }
        return true;
    }

    // Saves header, lines and size lines in one transaction. True when all was written and
    // committed: Id, Code, BillTime, new dlIds and size-line Ids are then in the record. False
    // with the guard's message (or none when a line statement touched no row, or AfterSave
    // refused): nothing is written and the record is as it was. A new document's preparer is the
    // current operator. A kind that moves stock (its traits give StockIssue) has the negative-
    // stock check run inside the transaction, and the user asked outside it (TDocumentStockCheck).
    // Database errors roll back and are thrown on; a new document without the kind's create
    // right throws EAbort. A goods document (the kind's StockLinesSql) in a period closed by a
    // carry-forward is refused with the message that names the carry date; its save clears the
    // later sale costs of what it touches (TStockTouch). A document with more lines than
    // MaxDocumentLines, or with a value out of bounds (TDocumentBounds), is refused first.
    static bool Save(Record& bill, QString& message, const AfterSave& afterSave = {}) {
        message.clear();
        const TDocumentKind& kind = Traits::Kind();
        if (bill.Id == 0 && kind.CreateRight) Operator.RequireRight(kind.CreateRight);
        message = OutOfBounds(bill);
        if (!message.isEmpty()) return false;
        if constexpr (ChecksStock) {
            const int control = TDocumentStockCheck::Control();
            if (control != NegativeStock::Ignore) {
                TStockIssue issue = Traits::StockIssue(bill);
                issue.Table = kind.HeaderTable;
                issue.Id = bill.Id;
                TDocumentStockCheck check(control, std::move(issue));
                // Stock that keeps changing under the save is given up on after a few rounds.
                for (int round = 1;; ++round) {
                    bool stockHeld = true;
                    const bool saved = SaveInTransaction(bill, message, [&](const Record& saving) {
                        stockHeld = check.Holds();
                        return stockHeld && (!afterSave || afterSave(saving));
                    });
                    if (saved || stockHeld) return saved;
                    // Rolled back: the user is told, with no transaction open.
                    if (!check.Ask(message)) return false;
                    if (round == 3) {
                        message = QStringLiteral("库存正被其他单据同时改变,单据未保存,请重新保存.");
                        return false;
                    }
                }
            }
        }
        return SaveInTransaction(bill, message, afterSave);
    }

    // Deletes the current operator's unapproved document; false with the message that tells why.
    // A goods document clears the later sale costs of what it touched, in the same transaction.
    static bool Delete(const Record& bill, QString& message) {
        const TDocumentKind& kind = Traits::Kind();
        if (!MovesStock()) return TDocumentSteps(kind).Delete(bill.Id, message);
        return TDocumentSteps(kind).Delete(bill.Id, message, [&kind, &bill](QString& refusal) {
            if (!StockPeriodOpen(kind, bill.Id, {}, refusal)) return false;
            TStockTouch::ClearLaterCosts(TStockTouch::Read(kind, bill.Id), {});
            return true;
        });
    }

    // Approves an unapproved document, or withdraws the approval of one's own approval. A goods
    // document in a closed period is refused with a message.
    static bool Check(Record& bill) {
        QString message;
        if (MovesStock() && !StockPeriodOpen(Traits::Kind(), bill.Id, {}, message)) {
            ShowInfo(message);
            return false;
        }
        return TDocumentSteps(Traits::Kind()).Check(bill.Id, bill.Checkman, bill.CheckTime);
    }

    static int PriorId(const Record& bill) { return TDocumentSteps(Traits::Kind()).PriorId(bill.Id); }
    static int NextId(const Record& bill) { return TDocumentSteps(Traits::Kind()).NextId(bill.Id); }
    static bool LastId(int& id) { return TDocumentSteps(Traits::Kind()).LastId(id); }

private:
    static constexpr bool ChecksStock = requires(const Record& r) { Traits::StockIssue(r); };
    static constexpr bool HasLines = requires(Record r) { r.Details; };
    static constexpr bool HasSizes = requires(Record r) { r.Details.front().Sizes; };
    static bool MovesStock() { return !Traits::Kind().StockLinesSql.isEmpty(); }
    static QDate DateOf(const Record& bill) {
        if constexpr (requires { bill.BizDate.date(); })
            return bill.BizDate.date();
        else
            return {};
    }

    // Why the document's values cannot be stored; empty when they can.
    static QString OutOfBounds(const Record& bill) {
        TDocumentBounds bounds;
        bounds.Header(Traits::HeaderValues(bill));
        if constexpr (HasLines) {
            if (bill.Details.size() > MaxDocumentLines) return TooManyLines(bill.Details.size());
            for (qsizetype i = 0; i < bill.Details.size(); ++i) bounds.Line(i + 1, Traits::LineValues(bill.Details[i]));
        }
        return bounds.Message();
    }

    static bool SaveInTransaction(Record& bill, QString& message, const AfterSave& afterSave) {
        if constexpr (requires { bill.SaveKey; })
            if (bill.SaveKey.isEmpty()) bill.SaveKey = NewSaveKey();
        const Record before = bill;
        bool saved = false;
        try {
            TransactionGuard tx(Database);
            saved = SaveSteps(bill, message) && (!afterSave || afterSave(bill));
            if (saved) {
                if constexpr (requires { bill.SaveKey; })
                    KeepSaveKey(bill.SaveKey, Traits::Kind().HeaderTable, bill.Id);
                tx.commit();
            }
        } catch (const EDatabaseError& e) {
            bill = before;
            // The key tells whether an earlier attempt, or this one before its connection
            // dropped, committed the document.
            if constexpr (requires { bill.SaveKey; }) {
                const int id = SavedDocument(bill.SaveKey, e);
                if (id > 0) {
                    bill.Id = id;
                    Load(bill);
                    return true;
                }
            }
            throw;
        } catch (...) {
            bill = before;
            throw;
        }
        if (!saved) {
            bill = before; // keys handed out by a rolled-back save mean nothing
        } else if constexpr (requires { bill.SaveKey; }) {
            bill.SaveKey.clear(); // the next save is another one
        }
        return saved;
    }

    // A goods document: the period check, the write, then the costs it makes stale.
    static bool SaveSteps(Record& bill, QString& message) {
        if (!MovesStock()) return WriteSteps(bill, message);
        const TDocumentKind& kind = Traits::Kind();
        if (!StockPeriodOpen(kind, bill.Id, DateOf(bill), message)) return false;
        const TStockTouch before = TStockTouch::Read(kind, bill.Id);
        if (!WriteSteps(bill, message)) return false;
        TStockTouch::ClearLaterCosts(before, TStockTouch::Read(kind, bill.Id));
        return true;
    }

    // The three steps in their fixed order; the first that fails ends the save.
    static bool WriteSteps(Record& bill, QString& message) {
        TDocumentSteps steps(Traits::Kind());
        const TDBParameters header = Traits::HeaderValues(bill);
        if (bill.Id == 0) {
            bill.Billman = Operator.LoginId; // the preparer is whoever saves it first
            if (!steps.InsertHeader(bill.Id, bill.Code, bill.BillTime, bill.Billman, header, message)) return false;
        } else if (!steps.UpdateHeader(bill.Id, bill.Code, bill.BillTime, header, message)) {
            return false;
        }
        if constexpr (HasLines) {
            QList<TDocumentSteps::LineWrite> lines;
            QList<TDocumentSteps::SizeWrite> sizes;
            for (auto& line : bill.Details) {
                line.MastId = bill.Id;
                lines << TDocumentSteps::LineWrite{&line.dlId, Traits::LineValues(line)};
                if constexpr (HasSizes) {
                    for (auto& size : line.Sizes) {
                        TDocumentSteps::SizeWrite write{&line.dlId, size.SizeId, size.Qty, {}, nullptr};
                        if constexpr (requires { size.Id; }) write.Id = &size.Id;
                        if constexpr (requires { Traits::SizeExtra(size); }) write.Extra = Traits::SizeExtra(size);
                        sizes << write;
                    }
                }
            }
            if (!steps.WriteLines(bill.Id, lines, sizes)) return false;
        }
        return true;
    }
};
