// The document pattern, checked for every document kind on both engines.

#include "DocumentKinds.h"
#include "TradeFixture.h"

#include "core/Errors.h"
#include "core/Format.h"
#include "core/TOperator.h"

#include <functional>

namespace {

// dlIds of the document's lines in dlId order.
QList<int> LineIds(const QString& table, int mastId) {
    QList<int> ids;
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select dlId from %1 where MastId=%2 order by dlId").arg(table).arg(mastId));
    while (q.next()) ids << q.value(0).toInt();
    return ids;
}

} // namespace

using DocumentPattern = TradeTest;

TEST_P(DocumentPattern, NewDocumentsTakeTheNextIdCodeAndLineKeys) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        // Codes are the kind's prefix, then the server's date as yymm, then a four-digit sequence,
        // so the first document of the month ends in 0001 and the second in 0002.
        const QString head = K::Prefix() + FormatDateTime(QStringLiteral("yymm"), Database.ServerNow());
        auto first = MakeBill<K>(2);
        // The message starts non-empty so the test can show that a successful Save clears it.
        QString message = QStringLiteral("old");
        ASSERT_TRUE(K::Bill::Save(first, message)) << message.toStdString();
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(first.Id, 1);
        EXPECT_EQ(first.Code, head + QStringLiteral("0001"));
        // Save fills the preparer from the logged-in operator and stamps BillTime itself; the
        // record only supplies the business fields.
        EXPECT_EQ(first.Billman, QStringLiteral("sa"));
        EXPECT_TRUE(first.BillTime.isValid());
        // Line keys are handed out from 1 and written back into the record, and each line's MastId
        // is set to the new header Id.
        EXPECT_EQ(first.Details[0].dlId, 1);
        EXPECT_EQ(first.Details[1].dlId, 2);
        EXPECT_EQ(first.Details[1].MastId, 1);

        auto second = SavedBill<K>(3);
        EXPECT_EQ(second.Id, 2);
        EXPECT_EQ(second.Code, head + QStringLiteral("0002"));
        // The second document's lines continue the kind's line key sequence after the first
        // document's keys 1 and 2, giving 3, 4 and 5.
        EXPECT_EQ(LineIds(K::Lines(), 2), (QList<int>{3, 4, 5}));
        // Two lines plus three lines give five size rows, one for each saved line.
        EXPECT_EQ(Count(K::Sizes()), 5);
    });
}

TEST_P(DocumentPattern, LoadReadsBackWhatWasSavedWithNamesAndDocumentCurrencyAmounts) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        auto bill = MakeBill<K>(2);
        bill.Details[1].Price1 = 3.333;
        bill.Details[1].Qty = 3;
        bill.RecpBankId = 1;
        bill.RecpFund1 = 5;
        QString message;
        ASSERT_TRUE(K::Bill::Save(bill, message));

        // Only Id is set, so every other field checked below must have come from Load.
        typename K::Record loaded;
        loaded.Id = bill.Id;
        ASSERT_TRUE(K::Bill::Load(loaded));
        EXPECT_EQ(loaded.Code, bill.Code);
        EXPECT_EQ(loaded.BizDate, bill.BizDate);
        // The warehouse and bank names are joined in from their tables by Load; the saved record
        // never carried them.
        EXPECT_EQ(loaded.HouseName, QStringLiteral("仓库1"));
        EXPECT_EQ(loaded.RecpBankName, QStringLiteral("现金"));
        EXPECT_EQ(loaded.TypeName.isEmpty(), false);
        EXPECT_EQ(loaded.TaxRate, 17);
        EXPECT_EQ(loaded.Note, QStringLiteral("备注"));
        EXPECT_DOUBLE_EQ(loaded.RecpFund1, 5);
        // A freshly saved document is unapproved: no approver and a null approval time.
        EXPECT_TRUE(loaded.Checkman.isEmpty());
        EXPECT_FALSE(loaded.CheckTime.isValid());
        ASSERT_EQ(loaded.Details.size(), 2);
        EXPECT_EQ(loaded.Details[0].WareCode, QStringLiteral("W1"));
        EXPECT_EQ(loaded.Details[1].WareName, QStringLiteral("货品2"));
        EXPECT_DOUBLE_EQ(*loaded.Details[1].Fund1, 10.0); // 3 x 3.333 in the money format
        ASSERT_EQ(loaded.Details[1].Sizes.size(), 1);
        EXPECT_EQ(loaded.Details[1].Sizes[0].SizeId, 1);
        EXPECT_EQ(loaded.Details[1].Sizes[0].Qty, 2 + 1);
    });
}

// SQLite would keep these; the server would refuse them with its raw statement.
TEST_P(DocumentPattern, TextTooLongForItsColumnOrWithANulIsRefusedByFieldOnBothEngines) {
    // A templated lambda gives K directly, where the other tests take it with decltype of the
    // argument.
    ForEachKind([&]<class K>(K) {
        struct Case {
            const char* what;
            std::function<void(typename K::Record&)> spoil;
            const char* said;
        };
        // Each case spoils one text field and expects the refusal to name that field: a
        // 51-character note or line note, or a NUL in a header or line field.
        const QList<Case> cases{
            {"a note of 51 characters", [](auto& b) { b.Note = QString(51, u'注'); }, "Note 有 51 个字符, 最多 50 个"},
            {"a NUL in the note", [](auto& b) { b.Note = QStringLiteral("a") + QChar(0) + QStringLiteral("b"); }, "Note 中有 NUL"},
            {"a line note of 51 characters", [](auto& b) { b.Details[1].dlNote = QString(51, u'x'); }, "dlNote 有 51 个字符"},
            {"a NUL in a colour", [](auto& b) { b.Details[0].Color = QString(QChar(0)); }, "Color 中有 NUL"},
        };
        for (const Case& c : cases) {
            auto bill = MakeBill<K>(2);
            c.spoil(bill);
            QString message;
            // One engine may report the refusal through Save's false result and the other by
            // throwing, so both paths leave the text in message and a single check covers them.
            try {
                EXPECT_FALSE(K::Bill::Save(bill, message)) << c.what;
            } catch (const Exception& e) {
                message = e.Message();
            }
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.said))) << K::Name().toStdString() << ", " << c.what << ": "
                                                                     << message.toStdString();
            // A refused save leaves no header and no lines behind.
            EXPECT_EQ(Count(K::Header()), 0) << c.what;
            EXPECT_EQ(Count(K::Lines()), 0) << c.what;
        }
        // Exactly the width is kept, characters outside the BMP counted once.
        auto bill = MakeBill<K>(1);
        // This is 49 BMP characters and one emoji, which QString stores as two UTF-16 units, so
        // the length is 51 but the count of characters is 50, which must still fit.
        bill.Note = QString(49, u'注') + QString::fromUcs4(U"\U0001F600", 1);
        QString message;
        EXPECT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();
    });
}

TEST_P(DocumentPattern, LoadOfAMissingIdIsFalseAndLeavesAResetRecord) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        auto bill = MakeBill<K>(2);
        // The tables are empty, so no document has Id 42.
        bill.Id = 42;
        EXPECT_FALSE(K::Bill::Load(bill));
        // Load keeps the requested Id but clears the rest of the record, including its lines and
        // code.
        EXPECT_EQ(bill.Id, 42);
        EXPECT_TRUE(bill.Details.isEmpty());
        EXPECT_TRUE(bill.Code.isEmpty());
    });
}

TEST_P(DocumentPattern, FewerLinesDeleteExactlyTheRemovedLinesAndTheirSizes) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        QString message;
        // A second document is saved first so the test can show that its lines are untouched by
        // the edit below.
        auto other = SavedBill<K>(2);
        auto bill = SavedBill<K>(3);
        const int removed = bill.Details[1].dlId;
        const int kept0 = bill.Details[0].dlId, kept2 = bill.Details[2].dlId;

        // Removing the middle line shifts the old third line to index 1, so the quantity change
        // below lands on the line with key kept2.
        bill.Details.removeAt(1);
        bill.Details[1].Qty = 9;
        // The appended line has dlId 0, so Save inserts it under a fresh key instead of reusing
        // the removed one.
        bill.Details.append(MakeBill<K>(1).Details[0]);
        ASSERT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();

        const QList<int> ids = LineIds(K::Lines(), bill.Id);
        ASSERT_EQ(ids.size(), 3);
        EXPECT_EQ(ids[0], kept0);
        EXPECT_EQ(ids[1], kept2);
        // With the other document on keys 1 and 2 and this one on 3, 4 and 5, removing 4 and
        // adding a line gives 3, 5 and 6.
        EXPECT_GT(ids[2], kept2);
        EXPECT_EQ(bill.Details[2].dlId, ids[2]);
        EXPECT_EQ(Count(K::Sizes(), QStringLiteral("BilldlId=%1").arg(removed)), 0);
        EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Qty from %1 where dlId=%2").arg(K::Lines()).arg(kept2)).toDouble(), 9);
        EXPECT_EQ(LineIds(K::Lines(), other.Id).size(), 2);
        // The other document's two size rows remain, plus one row for each of this document's
        // three current lines.
        EXPECT_EQ(Count(K::Sizes()), 2 + 3);
    });
}

TEST_P(DocumentPattern, ADocumentWithoutLinesLosesAllItsLinesAndSizes) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        QString message;
        auto bill = SavedBill<K>(3);
        // An empty line list is a valid save: the header stays and every line and size row goes.
        bill.Details.clear();
        ASSERT_TRUE(K::Bill::Save(bill, message));
        EXPECT_EQ(Count(K::Lines()), 0);
        EXPECT_EQ(Count(K::Sizes()), 0);
        EXPECT_EQ(Count(K::Header()), 1);
    });
}

TEST_P(DocumentPattern, SizeLinesAreUpdatedInsertedAndDeletedByQuantity) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        QString message;
        auto bill = SavedBill<K>(1);
        const int dlId = bill.Details[0].dlId;
        // Size 1 with quantity 0 is dropped, while sizes 2 and 3 are inserted for the line.
        bill.Details[0].Sizes = {K::Size(1, 0), K::Size(2, 5), K::Size(3, 6)};
        ASSERT_TRUE(K::Bill::Save(bill, message));
        EXPECT_EQ(Count(K::Sizes(), QStringLiteral("BilldlId=%1 and SizeId=1").arg(dlId)), 0);
        EXPECT_EQ(Scalar(QStringLiteral("select Qty from %1 where BilldlId=%2 and SizeId=3").arg(K::Sizes()).arg(dlId)).toInt(), 6);
        // Only kinds whose size record has an Id field are checked to get back the keys Save
        // generated; i=1 maps to SizeId 2 and i=2 maps to SizeId 3.
        if constexpr (requires { bill.Details[0].Sizes[0].Id; }) {
            for (int i : {1, 2})
                EXPECT_EQ(bill.Details[0].Sizes[i].Id,
                          Scalar(QStringLiteral("select Id from %1 where BilldlId=%2 and SizeId=%3")
                                     .arg(K::Sizes()).arg(dlId).arg(i + 1)).toInt());
        }
        // The key of size 2 is remembered to show that the next save updates that row in place
        // instead of deleting and reinserting it.
        const int size2 = Scalar(QStringLiteral("select Id from %1 where SizeId=2").arg(K::Sizes())).toInt();

        bill.Details[0].Sizes = {K::Size(2, 7)};
        ASSERT_TRUE(K::Bill::Save(bill, message));
        EXPECT_EQ(Scalar(QStringLiteral("select Qty from %1 where BilldlId=%2 and SizeId=2").arg(K::Sizes()).arg(dlId)).toInt(), 7);
        EXPECT_EQ(Scalar(QStringLiteral("select Id from %1 where BilldlId=%2 and SizeId=2").arg(K::Sizes()).arg(dlId)).toInt(), size2);
        EXPECT_EQ(Count(K::Sizes()), 2); // size 3 stays: only Qty 0 removes a size line
    });
}

// The header guards: each case changes the stored document behind the editor's back, then the
// editor saves (or deletes) and must get the message with nothing changed.
struct GuardCase {
    // The name is used in the trace output.
    const char* name;
    // It is run against the stored header table and Id after the document is saved, and stands for
    // another user's change.
    std::function<void(const QString& table, int id)> meanwhile;
    // The operator who then tries to save and delete.
    QString operatorId;
    // Both messages are compared verbatim.
    QString saveMessage;
    QString deleteMessage;
};

TEST_P(DocumentPattern, GuardsRefuseChangesWithTheirMessageAndChangeNothing) {
    const QList<GuardCase> cases{
        {"approved by another user",
         [](const QString& table, int id) {
             // The approval columns are written directly instead of through Check, and the save
             // refusal must quote that approver and time to the second.
             Database.Execute(QStringLiteral("update %1 set Checkman='li', CheckTime=:T where Id=%2").arg(table).arg(id),
                              {DBParam("T", QDateTime(QDate(2013, 9, 4), QTime(8, 30, 5)))});
         },
         QStringLiteral("sa"), QStringLiteral("单据已经被用户li在2013-09-04 08:30:05时审核."),
         QStringLiteral("单据已经被其他用户li审核,不允许删除.")},
        {"another preparer", [](const QString&, int) {}, QStringLiteral("li"),
         QStringLiteral("操作员li不是单据的编制人sa,不允许修改."), QStringLiteral("操作员li不是单据的编制人sa,不允许删除.")},
        {"deleted meanwhile",
         [](const QString& table, int id) {
             // The sizes, lines and header are deleted child first, with the table names built as
             // header+"dlsizes" and header+"dl". All rows are removed, not only this document's.
             Database.Execute(QStringLiteral("delete from %1sizes").arg(table + "dl"));
             Database.Execute(QStringLiteral("delete from %1dl").arg(table));
             Database.Execute(QStringLiteral("delete from %1 where Id=%2").arg(table).arg(id));
         },
         QStringLiteral("sa"), QStringLiteral("单据已经被删除."), QStringLiteral("记录已经被其他用户删除.")},
    };
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        for (const GuardCase& c : cases) {
            SCOPED_TRACE(K::Name().toStdString() + ": " + c.name);
            // The operator is reset on each pass, since the previous case may have switched it.
            Operator.Load(QStringLiteral("sa"));
            QString message;
            auto bill = SavedBill<K>(2);
            c.meanwhile(K::Header(), bill.Id);
            SwitchOperator(c.operatorId);
            // The counts are taken after the interference, so in the deleted case the edit is
            // compared against empty tables.
            const int lines = Count(K::Lines()), sizes = Count(K::Sizes());

            auto edited = bill;
            edited.Note = QStringLiteral("改了");
            // The edit would delete one line and insert another, so a refused save has real line
            // changes to hold back.
            edited.Details.removeAt(0);
            edited.Details.append(MakeBill<K>(1).Details[0]);
            EXPECT_FALSE(K::Bill::Save(edited, message));
            EXPECT_EQ(message, c.saveMessage);
            EXPECT_EQ(edited.Details[1].dlId, 0); // the record is as it was
            EXPECT_EQ(Count(K::Header(), QStringLiteral("[Note]='改了'")), 0);
            EXPECT_EQ(Count(K::Lines()), lines);
            EXPECT_EQ(Count(K::Sizes()), sizes);

            // Delete is tried with the unedited record and must be refused with its own message.
            EXPECT_FALSE(K::Bill::Delete(bill, message));
            EXPECT_EQ(message, c.deleteMessage);
            EXPECT_EQ(Count(K::Lines()), lines);
            EXPECT_EQ(Count(K::Sizes()), sizes);
        }
    });
}

TEST_P(DocumentPattern, DeleteRemovesTheHeaderLinesAndSizesOfThePreparersDocument) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        QString message;
        // One document with one line is kept to show that Delete removes only its own document's
        // header, line and size.
        SavedBill<K>(1);
        auto bill = SavedBill<K>(3);
        ASSERT_TRUE(K::Bill::Delete(bill, message)) << message.toStdString();
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(Count(K::Header()), 1);
        EXPECT_EQ(Count(K::Lines()), 1);
        EXPECT_EQ(Count(K::Sizes()), 1);
    });
}

// Check toggles: it approves an unapproved document and withdraws the approval when it is already
// approved.
TEST_P(DocumentPattern, ApprovalUsesTheServerClockAndOnlyTheApproverWithdrawsIt) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        QString message;
        auto bill = SavedBill<K>(1);

        SwitchOperator(QStringLiteral("li"));
        // One second is taken off to allow for the server storing time to the second.
        const QDateTime before = Database.ServerNow().addSecs(-1);
        ASSERT_TRUE(K::Bill::Check(bill));
        EXPECT_EQ(bill.Checkman, QStringLiteral("li"));
        EXPECT_GE(bill.CheckTime, before);
        EXPECT_EQ(Count(K::Header(), QStringLiteral("Checkman='li' and CheckTime is not null")), 1);

        SwitchOperator(QStringLiteral("wang"));
        // The message boxes are cleared so Last() is the message from this Check call.
        messages.boxes.clear();
        EXPECT_FALSE(K::Bill::Check(bill));
        EXPECT_TRUE(messages.Last().contains(QStringLiteral("不能反审核该单据,因为您不是该单据的审核人.")));
        EXPECT_EQ(Count(K::Header(), QStringLiteral("Checkman='li' and CheckTime is not null")), 1);

        SwitchOperator(QStringLiteral("li"));
        // The approver calling Check again withdraws the approval and clears both fields in the
        // record and the row.
        ASSERT_TRUE(K::Bill::Check(bill));
        EXPECT_TRUE(bill.Checkman.isEmpty());
        EXPECT_FALSE(bill.CheckTime.isValid());
        EXPECT_EQ(Count(K::Header(), QStringLiteral("CheckTime is null")), 1);
    });
}

TEST_P(DocumentPattern, ApprovalNeedsTheKindsRight) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        QString message;
        auto bill = SavedBill<K>(1);
        // The operator is given a rights list that this test expects to lack the kind's approval
        // right.
        SwitchOperator(QStringLiteral("li"), QStringLiteral(",16,17,"));
        messages.boxes.clear();
        // Missing the right aborts with a message that names the right in parentheses, and the
        // document stays unapproved.
        EXPECT_THROW(K::Bill::Check(bill), EAbort);
        EXPECT_TRUE(messages.Last().contains(QStringLiteral("(%1)").arg(K::CheckRight())));
        EXPECT_EQ(Count(K::Header(), QStringLiteral("CheckTime is null")), 1);
    });
}

TEST_P(DocumentPattern, ApprovingADocumentAnotherUserApprovedMeanwhileChangesNothing) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        QString message;
        auto bill = SavedBill<K>(1);
        // The copy is taken before approval, so it still shows the document as unapproved.
        auto stale = bill;
        SwitchOperator(QStringLiteral("li"));
        ASSERT_TRUE(K::Bill::Check(bill));
        SwitchOperator(QStringLiteral("wang"));
        // Checking the stale copy must not withdraw or replace the other operator's approval.
        EXPECT_FALSE(K::Bill::Check(stale));
        EXPECT_EQ(Count(K::Header(), QStringLiteral("Checkman='li'")), 1);
    });
}

TEST_P(DocumentPattern, NavigationStopsWithZeroAtBothEnds) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        int last = -1;
        // On an empty table LastId returns false and sets its output to 0.
        EXPECT_FALSE(K::Bill::LastId(last));
        EXPECT_EQ(last, 0);
        QString message;
        QList<typename K::Record> bills;
        for (int i = 0; i < 3; ++i) {
            bills << MakeBill<K>(1);
            ASSERT_TRUE(K::Bill::Save(bills.last(), message));
        }
        EXPECT_TRUE(K::Bill::LastId(last));
        EXPECT_EQ(last, 3);
        // The documents get Ids 1, 2 and 3, so there is no Id before the first and none after the
        // last, and both ends return 0.
        EXPECT_EQ(K::Bill::PriorId(bills[0]), 0);
        EXPECT_EQ(K::Bill::NextId(bills[0]), 2);
        EXPECT_EQ(K::Bill::PriorId(bills[2]), 2);
        EXPECT_EQ(K::Bill::NextId(bills[2]), 0);
    });
}

TEST_P(DocumentPattern, AfterSaveRefusingRollsBackHeaderLinesAndSizes) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        QString message;
        auto bill = MakeBill<K>(2);
        int seenId = 0;
        // The after-save callback runs after the header and lines are written, and returning false
        // rolls all of them back.
        EXPECT_FALSE(K::Bill::Save(bill, message, [&](const auto& saved) {
            seenId = saved.Id;
            EXPECT_EQ(Count(K::Lines(), QStringLiteral("MastId=%1").arg(saved.Id)), 2); // written before the check
            return false;
        }));
        // The callback saw Id 1, but after the rollback the record's Id, Code and line keys are
        // back to 0 and empty.
        EXPECT_EQ(seenId, 1);
        EXPECT_EQ(bill.Id, 0);
        EXPECT_TRUE(bill.Code.isEmpty());
        EXPECT_EQ(bill.Details[0].dlId, 0);
        EXPECT_EQ(Count(K::Header()) + Count(K::Lines()) + Count(K::Sizes()), 0);

        // The same record saves afterwards as a new document.
        ASSERT_TRUE(K::Bill::Save(bill, message));
        auto edited = bill;
        edited.Details.removeAt(0);
        edited.Note = QStringLiteral("改了");
        // Refusing an edit keeps both stored lines, their sizes and the old note.
        EXPECT_FALSE(K::Bill::Save(edited, message, [](const auto&) { return false; }));
        EXPECT_EQ(Count(K::Lines()), 2);
        EXPECT_EQ(Count(K::Sizes()), 2);
        EXPECT_EQ(Count(K::Header(), QStringLiteral("[Note]='改了'")), 0);
    });
}

TEST_P(DocumentPattern, AStatementFailingHalfWayRollsEverythingBackAndThrows) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        QString message;
        auto bill = MakeBill<K>(3);
        bill.Details[2].Sizes.append(K::Size(99, 1)); // no such size: the last statement fails
        // The failure surfaces as an EDatabaseError, and the header and lines written before it
        // are rolled back with the record's Id reset.
        EXPECT_THROW(K::Bill::Save(bill, message), EDatabaseError);
        EXPECT_EQ(bill.Id, 0);
        EXPECT_EQ(Count(K::Header()) + Count(K::Lines()) + Count(K::Sizes()), 0);

        bill.Details[2].Sizes.removeLast();
        ASSERT_TRUE(K::Bill::Save(bill, message));
        auto edited = bill;
        edited.Note = QStringLiteral("改了");
        edited.Details.removeAt(0);
        edited.Details[0].WareId = 999; // no such goods item
        EXPECT_THROW(K::Bill::Save(edited, message), EDatabaseError);
        EXPECT_EQ(Count(K::Header(), QStringLiteral("[Note]='改了'")), 0);
        EXPECT_EQ(Count(K::Lines()), 3);
        EXPECT_EQ(Count(K::Sizes()), 3);
        // No transaction is left open after the throw.
        EXPECT_FALSE(Database.InTransaction());
    });
}

TEST_P(DocumentPattern, ALineKeyOfAnotherDocumentIsNotTakenOver) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        QString message;
        auto first = SavedBill<K>(1), second = SavedBill<K>(1);
        // This line borrows the key of the first document's line.
        second.Details[0].dlId = first.Details[0].dlId;
        EXPECT_FALSE(K::Bill::Save(second, message));
        // The first document still owns its line, and no third line appears.
        EXPECT_EQ(LineIds(K::Lines(), first.Id), QList<int>{first.Details[0].dlId});
        EXPECT_EQ(Count(K::Lines()), 2);
    });
}

TEST_P(DocumentPattern, ANewDocumentNeedsTheRightToCreateIt) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        // The operator gets a rights list that this test expects to lack the right to create this
        // kind.
        SwitchOperator(QStringLiteral("li"), QStringLiteral(",53,55,"));
        QString message;
        auto bill = MakeBill<K>(1);
        // Saving a new document then aborts before anything is written.
        EXPECT_THROW(K::Bill::Save(bill, message), EAbort);
        EXPECT_EQ(Count(K::Header()), 0);
    });
}

// Every test in this file runs for each document kind on both database engines.
INSTANTIATE_DB_TEST(DocumentPattern);
